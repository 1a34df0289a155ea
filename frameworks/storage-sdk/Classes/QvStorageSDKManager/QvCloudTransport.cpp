#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudTransport.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudSettings.h"
#include "platform/foundation/MainQueue.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>

#include <atomic>
#include <variant>

namespace qv::sdk {

namespace {

std::atomic<qint64> g_transferTimeoutMs {QvCloudTransport::kTransferTimeout.count()};

// The manager of the process, made on the main thread when first needed and
// gone with the application object.
QNetworkAccessManager &manager()
{
    static QPointer<QNetworkAccessManager> shared;
    if (!shared)
        shared = new QNetworkAccessManager(QCoreApplication::instance());
    return *shared;
}

// The request on the wire, or why it cannot be sent.
std::variant<QNetworkRequest, QString> networkRequest(const QvCloudTransport::Request &request)
{
    const QvCloudSettings::Values settings = QvCloudSettings::current();
    const bool feedback = request.host == QvCloudOperations::Host::Feedback;
    const QString host = feedback ? settings.feedbackHost : settings.apiHost;
    const char *key = feedback ? QvCloudSettings::kCloudFeedbackHost : QvCloudSettings::kCloudAPIHost;
    if (host.isEmpty())
        return QStringLiteral("No cloud host is set (%1 of %2)").arg(QLatin1String(key), QLatin1String(QvCloudSettings::kDomain));
    if (!QvCloudSettings::isValidHost(host))
        return QStringLiteral("The cloud host setting %1 is not a host[:port]: %2").arg(QLatin1String(key), host);
    const QUrl url(QStringLiteral("https://") + host + request.path, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || url.path() != request.path)
        return QStringLiteral("The cloud host setting %1 gives no valid address: %2").arg(QLatin1String(key), host);

    QString refused;
    const std::optional<QSslConfiguration> ssl = QvCloudTransport::sslConfiguration(&refused);
    if (!ssl)
        return refused;

    QNetworkRequest wire(url);
    wire.setSslConfiguration(*ssl);
    wire.setTransferTimeout(int(g_transferTimeoutMs.load()));
    wire.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    for (const auto &[name, value] : request.headers)
        wire.setRawHeader(name, value);
    wire.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    if (!request.userAgent.isEmpty())
        wire.setHeader(QNetworkRequest::UserAgentHeader, request.userAgent);
    return wire;
}

// A response came (whatever its status), rather than a failure without one.
bool isResponse(const QNetworkReply &reply)
{
    if (!reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        return false;
    const QNetworkReply::NetworkError error = reply.error();
    return error == QNetworkReply::NoError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

void finished(QNetworkReply *reply, const std::weak_ptr<QvConnectionDelegate> &weak)
{
    reply->deleteLater();
    const std::shared_ptr<QvConnectionDelegate> delegate = weak.lock();
    if (!delegate)
        return;
    if (!isResponse(*reply)) {
        QString description = reply->errorString();
        if (reply->error() == QNetworkReply::OperationCanceledError)
            description = QStringLiteral("The request timed out");
        delegate->didFailWithError(int(reply->error()), description);
        return;
    }
    delegate->didReceiveResponse(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt());
    delegate->didReceiveData(reply->readAll());
    delegate->connectionDidFinishLoading();
}

} // namespace

void QvCloudTransport::send(Request request, std::weak_ptr<QvConnectionDelegate> delegate)
{
    MainQueue::async([request = std::move(request), delegate = std::move(delegate)] {
        auto wire = networkRequest(request);
        if (const QString *refused = std::get_if<QString>(&wire)) {
            if (const auto live = delegate.lock())
                live->didFailWithError(QNetworkReply::ProtocolInvalidOperationError, *refused);
            return;
        }
        QNetworkReply *reply = manager().post(std::get<QNetworkRequest>(wire), request.body);
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, delegate] { finished(reply, delegate); });
    });
}

std::optional<QSslConfiguration> QvCloudTransport::sslConfiguration(QString *error)
{
    const QString caFile = QvCloudSettings::current().trustedCAFile;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    if (!caFile.isEmpty()) {
        const QList<QSslCertificate> extra = QSslCertificate::fromPath(caFile, QSsl::Pem);
        if (extra.isEmpty()) {
            if (error)
                *error = QStringLiteral("The trusted CA file %1 holds no certificate").arg(caFile);
            return std::nullopt;
        }
        ssl.addCaCertificates(extra);
    }
    return ssl;
}

void QvCloudTransport::setTransferTimeout(std::chrono::milliseconds timeout)
{
    g_transferTimeoutMs.store(timeout.count());
}

std::chrono::milliseconds QvCloudTransport::transferTimeout()
{
    return std::chrono::milliseconds(g_transferTimeoutMs.load());
}

} // namespace qv::sdk
