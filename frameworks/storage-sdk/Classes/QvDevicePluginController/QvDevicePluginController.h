#pragma once
// The service controller that reports devices plugged in and out: each request runs with its own state and ends
// in one reply. Owned by the client's dispatcher; request methods from any thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"

namespace qv::sdk {

using QvDevicePluginControllerDelegate = QvControllerDelegate;

class QvDevicePluginController : public QvServiceController
{
public:
    using QvServiceController::QvServiceController;

    void pluginDeviceWithInfo(const QVariantMap &request);
    void plugoutDeviceWithInfo(const QVariantMap &request);
};

} // namespace qv::sdk
