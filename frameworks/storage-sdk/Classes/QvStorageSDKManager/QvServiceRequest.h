#pragma once
// One cloud request and its state, from sending to its posted reply: the
// wrapper of a service controller. It builds and sends the operation's
// document, gathers the reply bytes on the main thread, has the reply
// parsed on the client's parse queue and hands the finished CloudReply to
// its owner. A transfer failure ends in a reply with "Server-Status" and
// "Operation" on the main thread. Services with readings of their own
// derive from it and override parseServiceReply().

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvCloudOperations.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvConnectionDelegate.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QVariantMap>

#include <memory>

namespace qv::sdk {

class QvServiceController;

class QvServiceRequest : public QvConnectionDelegate, public std::enable_shared_from_this<QvServiceRequest>
{
public:
    QvServiceRequest(QvServiceController &owner, const QvCloudOperations::Operation &operation);
    ~QvServiceRequest() override;

    // Builds the document on the caller's thread and sends it.
    void send(const QVariantMap &request);
    // Called by send() before the document is built: a service reads the
    // request keys of its own here.
    virtual void willSend(const QVariantMap &) {}

    [[nodiscard]] const QvCloudOperations::Operation &operation() const { return mOperation; }

    // Main thread.
    void didReceiveResponse(int httpStatus) override;
    void didReceiveData(QByteArrayView data) override;
    void connectionDidFinishLoading() override;
    void didFailWithError(int code, const QString &description) override;

    // The parse job, on the parse queue.
    void handleDataReceiveFromServer(const QString &replyText);

protected:
    // The body on the wire; the operation's document unless the service
    // builds its own.
    [[nodiscard]] virtual QByteArray requestBody(const QVariantMap &request) const;
    // The body's Content-Type and further headers of the request.
    [[nodiscard]] virtual QByteArray contentType() const;
    [[nodiscard]] virtual QList<QPair<QByteArray, QByteArray>> extraHeaders() const;
    // The service's reading of an XML reply: mParsedDataDict holds
    // "Operation" and the service's status (and "Message") of mWebDataDict.
    virtual void parseServiceReply() {}
    // The reply of a body that is not XML.
    virtual void processServerStatusResponse(const QString &replyText);

    // Hands mParsedDataDict to the owner, which posts it and releases this.
    void done();
    [[nodiscard]] QvServiceController &owner() const { return mOwner; }

    QString mResponseXMLStr;  // the reply body as text, for readings of the raw text
    QByteArray mWebData;
    QVariantMap mWebDataDict;
    QVariantMap mParsedDataDict;

private:
    QvServiceController &mOwner;
    const QvCloudOperations::Operation &mOperation;
};

} // namespace qv::sdk
