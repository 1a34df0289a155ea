#include "frameworks/storage-sdk/Classes/QvDeviceInfoController/QvDeviceInfoController.h"

#include "frameworks/storage-sdk/Classes/QvDeviceInfoController/QvDeviceInfoControllerWrapper/QvDeviceInfoControllerWrapper.h"

namespace qv::sdk {

void QvDeviceInfoController::getSWUpdatesWithDict(const QVariantMap &request)
{
    startRequest<QvDeviceInfoControllerWrapper>(4, 100, request);
}

void QvDeviceInfoController::getFWUpdatesWithDict(const QVariantMap &request)
{
    startRequest<QvDeviceInfoControllerWrapper>(4, 101, request);
}

void QvDeviceInfoController::getProductInfoWithDict(const QVariantMap &request)
{
    startRequest<QvDeviceInfoControllerWrapper>(4, 102, request);
}

void QvDeviceInfoController::getSyncGetWithDict(const QVariantMap &request)
{
    startRequest<QvDeviceInfoControllerWrapper>(4, 103, request);
}

void QvDeviceInfoController::getProductGetWithDict(const QVariantMap &request)
{
    startRequest<QvDeviceInfoControllerWrapper>(4, 104, request);
}

} // namespace qv::sdk
