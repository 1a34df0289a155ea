#include "frameworks/storage-sdk/Classes/QvDevicePluginController/QvDevicePluginController.h"

namespace qv::sdk {

void QvDevicePluginController::pluginDeviceWithInfo(const QVariantMap &request)
{
    startRequest(19, 0, request);
}

void QvDevicePluginController::plugoutDeviceWithInfo(const QVariantMap &request)
{
    startRequest(20, 0, request);
}

} // namespace qv::sdk
