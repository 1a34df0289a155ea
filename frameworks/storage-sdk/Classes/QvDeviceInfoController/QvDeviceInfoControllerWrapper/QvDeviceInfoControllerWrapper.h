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

protected:
    void keepRequestFields(const QVariantMap &request) override;
    void parseServiceReply() override { parseDeviceInfoData(); }

private:
    // The contents dictionary of one Module element or a list of them.
    [[nodiscard]] static QVariantMap moduleContents(const QVariant &modules);
    // The device's contents and names, or nothing when its ModuleList has no
    // Module.
    [[nodiscard]] static std::optional<QVariantMap> syncDevice(const QVariantMap &device);
    void readSyncList();
    void readProductList();
    void readDownloadURL();
    void readProductInfo();

    QVariant mTheAppID;
};

} // namespace qv::sdk
