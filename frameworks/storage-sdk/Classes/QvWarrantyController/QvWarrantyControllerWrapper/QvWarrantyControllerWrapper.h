#pragma once
// One product registration request (operations 24 to 27): the request of
// its owner QvWarrantyController with this service's reading of the reply
// into "DeviceContents", "ItemContents" and "PlatformContents". Built on the
// caller's thread, connection on the main thread, parse on the parse queue.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceRequest.h"

#include <initializer_list>

namespace qv::sdk {

class QvWarrantyControllerWrapper : public QvServiceRequest
{
public:
    // A device query's answer for a device that is not the user's.
    static constexpr char kUnknownDeviceResult[] = "6";

    using QvServiceRequest::QvServiceRequest;

    void parseDeviceInfoData();

protected:
    void parseServiceReply() override { parseDeviceInfoData(); }

private:
    using Keys = std::initializer_list<const char *>;

    // {"<kind>": record} of the one element at COP/<kind>List/<kind>, when
    // the reply has it.
    void storeSingle(const QString &contentsKey, const QString &kind, Keys keys);
    // {"1": record, ...} of the elements of the list, in reply order.
    void storeNumbered(const QString &contentsKey, const QString &kind, Keys keys, bool skipUnknown);
};

} // namespace qv::sdk
