#include "testing/cloud-server/CloudHttpServer.h"

#include "testing/cloud-server/CloudStore.h"
#include "testing/cloud-server/RequestLog.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHash>
#include <QMetaEnum>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace qv::cloudserver {

namespace {

CloudRequest toCloudRequest(const QHttpServerRequest &request)
{
    CloudRequest cloud;
    const QMetaEnum methods = QMetaEnum::fromType<QHttpServerRequest::Method>();
    cloud.method = QString::fromLatin1(methods.valueToKey(int(request.method()))).toUpper();
    cloud.path = request.url().path();
    cloud.query = request.url().query(QUrl::FullyDecoded);
    cloud.headers = request.headers();
    cloud.body = request.body();
    cloud.document = CopElement::fromDocument(cloud.body);
    return cloud;
}

QByteArray reasonPhrase(int status)
{
    static const QHash<int, QByteArray> kPhrases {
        {200, "OK"}, {307, "Temporary Redirect"}, {400, "Bad Request"}, {404, "Not Found"},
        {405, "Method Not Allowed"}, {500, "Internal Server Error"}, {502, "Bad Gateway"},
        {503, "Service Unavailable"}, {504, "Gateway Timeout"},
    };
    return kPhrases.value(status, "Status");
}

// The answer as HTTP/1.1 bytes, written straight to the socket so that it
// may also be written later than the request's handling.
void writeAnswer(QTcpSocket *socket, const CloudAnswer &reply)
{
    if (!socket || socket->state() != QAbstractSocket::ConnectedState)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.httpStatus) + ' '
        + reasonPhrase(reply.httpStatus) + "\r\nContent-Type: " + reply.contentType
        + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    socket->write(head + "\r\n" + reply.body);
}

} // namespace

CloudHttpServer::CloudHttpServer(const CloudRoutes &routes, const CloudStore &store, RequestLog &log,
                                 QObject *parent)
    : QAbstractHttpServer(parent)
    , _routes(routes)
    , _store(store)
    , _log(log)
{
}

CloudAnswer CloudHttpServer::answer(const CloudRequest &request) const
{
    // Documents answer any method, so that a redirect may lead to one.
    if (const CloudRoutes::Handler *documents = _routes.findDocument(request.path))
        return (*documents)(request);
    const CloudRoutes::Handler *handler = _routes.find(request.path);
    if (!handler)
        return CloudAnswer::errorPage(QStringLiteral("Not Found"), 404);
    if (request.method != _routes.method(request.path))
        return CloudAnswer::errorPage(QStringLiteral("Method Not Allowed"), 405);
    const std::optional<CloudStore::Answer> told = _store.answer(request.path);
    if (told && told->redirect) {
        CloudAnswer moved = CloudAnswer::errorPage(QStringLiteral("Temporary Redirect"), 307);
        moved.location = told->redirect->toUtf8();
        return moved;
    }
    if (told && told->replacesAnswer()) {
        if (told->errorTitle)
            return CloudAnswer::errorPage(*told->errorTitle, told->httpStatus);
        return CloudAnswer::cop(
            CloudAnswer::copReply(*told->errorNumber, told->message, told->errorCode.value_or(QString())));
    }
    return (*handler)(request);
}

bool CloudHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const CloudRequest cloud = toCloudRequest(request);
    _log.append(cloud);
    const std::optional<CloudStore::Answer> told =
        _routes.find(cloud.path) ? _store.answer(cloud.path) : std::nullopt;
    if (told && told->dropConnection) {
        QMetaObject::invokeMethod(socket, &QTcpSocket::abort, Qt::QueuedConnection);
        return true;
    }
    const CloudAnswer reply = answer(cloud);
    if (told && told->delayMilliseconds > 0) {
        QTimer::singleShot(told->delayMilliseconds, socket,
                           [socket = QPointer<QTcpSocket>(socket), reply] { writeAnswer(socket, reply); });
        return true;
    }
    writeAnswer(socket, reply);
    return true;
}

void CloudHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const CloudAnswer reply = CloudAnswer::errorPage(QStringLiteral("Not Found"), 404);
    makeResponder(request, socket).write(reply.body, reply.contentType,
                                         QHttpServerResponder::StatusCode::NotFound);
}

} // namespace qv::cloudserver
