#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceRequest.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudTransport.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvCloudKeys.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvReplyStatus.h"

#include <QStringDecoder>

namespace qv::sdk {

QvServiceRequest::QvServiceRequest(QvServiceController &owner, const QvCloudOperations::Operation &operation)
    : mOwner(owner)
    , mOperation(operation)
{
}

QvServiceRequest::~QvServiceRequest() = default;

void QvServiceRequest::send(const QVariantMap &request)
{
    willSend(request);
    QvCloudTransport::Request wire;
    wire.host = mOperation.host;
    wire.path = QLatin1String(mOperation.path);
    wire.body = requestBody(request);
    wire.contentType = contentType();
    wire.headers = extraHeaders();
    if (mOperation.userAgentAction)
        wire.userAgent = QvCloudOperations::userAgent(mOperation.userAgentAction);
    QvCloudTransport::send(std::move(wire), weak_from_this());
}

QByteArray QvServiceRequest::requestBody(const QVariantMap &request) const
{
    return mOperation.builder ? mOperation.builder(request).XMLData() : QByteArray();
}

QByteArray QvServiceRequest::contentType() const
{
    return QByteArrayLiteral("application/xml");
}

QList<QPair<QByteArray, QByteArray>> QvServiceRequest::extraHeaders() const
{
    return {};
}

void QvServiceRequest::didReceiveResponse(int)
{
    mWebData.clear();
}

void QvServiceRequest::didReceiveData(QByteArrayView data)
{
    mWebData.append(data);
}

void QvServiceRequest::connectionDidFinishLoading()
{
    // A body that is not UTF-8 reaches the parse as no text.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(mWebData);
    if (utf8.hasError())
        text = QString();
    else if (text.isNull())
        text = QStringLiteral("");
    mOwner.addToOperationQueue([self = shared_from_this(), text] { self->handleDataReceiveFromServer(text); });
}

void QvServiceRequest::didFailWithError(int, const QString &description)
{
    mParsedDataDict = {{QLatin1String(keys::kServerStatus), description},
                       {QLatin1String(keys::kOperation), mOperation.replyOperation}};
    done();
}

void QvServiceRequest::handleDataReceiveFromServer(const QString &replyText)
{
    mResponseXMLStr = replyText;
    const QvReplyStatus::ServiceStatus *service = QvReplyStatus::serviceStatusForOperation(mOperation.operation);
    const QvReplyStatus::Reply read = QvReplyStatus::readReply(replyText, *service, mOperation.replyOperation);
    mWebDataDict = read.tree;
    if (read.errorPage) {
        processServerStatusResponse(replyText);
        return;
    }
    mParsedDataDict = read.reply;
    parseServiceReply();
    done();
}

void QvServiceRequest::processServerStatusResponse(const QString &replyText)
{
    mParsedDataDict = QvReplyStatus::processServerStatusResponse(replyText, mOperation.replyOperation);
    done();
}

void QvServiceRequest::done()
{
    mOwner.doneParsingWithData(mParsedDataDict, this);
}

} // namespace qv::sdk
