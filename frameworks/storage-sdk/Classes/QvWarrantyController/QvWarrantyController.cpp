#include "frameworks/storage-sdk/Classes/QvWarrantyController/QvWarrantyController.h"

#include "frameworks/storage-sdk/Classes/QvWarrantyController/QvWarrantyControllerWrapper/QvWarrantyControllerWrapper.h"

namespace qv::sdk {

void QvWarrantyController::sendWarrantyWithInfo(const QVariantMap &request)
{
    startRequest<QvWarrantyControllerWrapper>(24, 0, request);
}

void QvWarrantyController::getWarrantyInfoWithDict(const QVariantMap &request)
{
    startRequest<QvWarrantyControllerWrapper>(25, 0, request);
}

void QvWarrantyController::removeWarrantyInfoWithDict(const QVariantMap &request)
{
    startRequest<QvWarrantyControllerWrapper>(26, 0, request);
}

void QvWarrantyController::getThisDeviceWarrantyInfo(const QVariantMap &request)
{
    startRequest<QvWarrantyControllerWrapper>(27, 0, request);
}

} // namespace qv::sdk
