#pragma once
// One device-information query (sub-codes 100 to 104 of operation 4): the
// request of its owner QvDeviceInfoController with this service's reading of
// the reply. The sync query (103) fetches each module document the reply
// names and searches it as text; the product query (104) fetches the
// component list and reads it with an XML event reader. Fetches are https
// only and run one after another inside the parse. Built on the caller's
// thread, connection on the main thread, parse on the parse queue.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceRequest.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

namespace qv::sdk {

class QvDeviceInfoControllerWrapper : public QvServiceRequest
{
public:
    using QvServiceRequest::QvServiceRequest;

    void parseDeviceInfoData();
    void willSend(const QVariantMap &request) override;

protected:
    void parseServiceReply() override { parseDeviceInfoData(); }

private:
    // A document the reply names: https only, with the requests' time-out;
    // nothing, and why, when it cannot be had.
    [[nodiscard]] std::optional<QByteArray> fetchDocument(const QString &address, QString *error) const;
    // The contents dictionary of one Module element or a list of them.
    [[nodiscard]] QVariantMap moduleContents(const QVariant &modules) const;
    // The device's contents and names, or nothing when its ModuleList has no
    // Module.
    [[nodiscard]] std::optional<QVariantMap> syncDevice(const QVariantMap &device) const;
    void readSyncList();
    void readProductList();
    void readDownloadURL();
    void readProductInfo();

    QVariant mTheAppID;
};

} // namespace qv::sdk
