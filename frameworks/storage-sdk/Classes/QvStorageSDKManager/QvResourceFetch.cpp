#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvResourceFetch.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudTransport.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace qv::sdk {

QvResourceFetch::QvResourceFetch(std::function<bool()> cancelled, std::chrono::milliseconds timeout)
    : mCancelled(std::move(cancelled))
    , mTimeout(timeout)
{
}

QvResourceFetch::~QvResourceFetch() = default;

std::optional<QByteArray> QvResourceFetch::fetch(const QUrl &url)
{
    if (!url.isValid() || url.scheme() != u"https" || url.host().isEmpty())
        return std::nullopt;
    if (mCancelled && mCancelled())
        return std::nullopt;
    const std::optional<QSslConfiguration> ssl = QvCloudTransport::sslConfiguration(nullptr);
    if (!ssl)
        return std::nullopt;
    if (!mManager)
        mManager = std::make_unique<QNetworkAccessManager>();

    QNetworkRequest request(url);
    request.setSslConfiguration(*ssl);
    request.setTransferTimeout(int(mTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    const std::unique_ptr<QNetworkReply> reply(mManager->get(request));

    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QTimer poll;
    if (mCancelled) {
        QObject::connect(&poll, &QTimer::timeout, &loop, [this, &reply] {
            if (mCancelled())
                reply->abort();
        });
        poll.start(kCancelPoll);
    }
    if (!reply->isFinished())
        loop.exec();
    poll.stop();

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->error() != QNetworkReply::NoError || status < 200 || status > 299)
        return std::nullopt;
    return reply->readAll();
}

} // namespace qv::sdk
