#include "testing/cloud-server/CloudHttpServer.h"

#include "testing/cloud-server/CloudStore.h"
#include "testing/cloud-server/RequestLog.h"

#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QMetaEnum>

namespace qv::cloudserver {

namespace {

CloudRequest toCloudRequest(const QHttpServerRequest &request)
{
    CloudRequest cloud;
    const QMetaEnum methods = QMetaEnum::fromType<QHttpServerRequest::Method>();
    cloud.method = QString::fromLatin1(methods.valueToKey(int(request.method()))).toUpper();
    cloud.path = request.url().path();
    cloud.headers = request.headers();
    cloud.body = request.body();
    cloud.document = CopElement::fromDocument(cloud.body);
    return cloud;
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
    const CloudRoutes::Handler *handler = _routes.find(request.path);
    if (!handler)
        return CloudAnswer::errorPage(QStringLiteral("Not Found"), 404);
    if (request.method != QLatin1String("POST"))
        return CloudAnswer::errorPage(QStringLiteral("Method Not Allowed"), 405);
    if (const std::optional<CloudStore::Answer> told = _store.answer(request.path)) {
        if (told->errorTitle)
            return CloudAnswer::errorPage(*told->errorTitle, told->httpStatus);
        return CloudAnswer::cop(
            CloudAnswer::copReply(told->errorNumber, told->message, told->errorCode.value_or(QString())));
    }
    return (*handler)(request);
}

bool CloudHttpServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const CloudRequest cloud = toCloudRequest(request);
    _log.append(cloud);
    const CloudAnswer reply = answer(cloud);
    QHttpServerResponder responder = makeResponder(request, socket);
    responder.write(reply.body, reply.contentType,
                    static_cast<QHttpServerResponder::StatusCode>(reply.httpStatus));
    return true;
}

void CloudHttpServer::missingHandler(const QHttpServerRequest &request, QTcpSocket *socket)
{
    const CloudAnswer reply = CloudAnswer::errorPage(QStringLiteral("Not Found"), 404);
    makeResponder(request, socket).write(reply.body, reply.contentType,
                                         QHttpServerResponder::StatusCode::NotFound);
}

} // namespace qv::cloudserver
