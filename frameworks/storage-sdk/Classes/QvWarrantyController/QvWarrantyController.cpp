#include "frameworks/storage-sdk/Classes/QvWarrantyController/QvWarrantyController.h"

namespace qv::sdk {

void QvWarrantyController::sendWarrantyWithInfo(const QVariantMap &request)
{
    startRequest(24, 0, request);
}

void QvWarrantyController::getWarrantyInfoWithDict(const QVariantMap &request)
{
    startRequest(25, 0, request);
}

void QvWarrantyController::removeWarrantyInfoWithDict(const QVariantMap &request)
{
    startRequest(26, 0, request);
}

void QvWarrantyController::getThisDeviceWarrantyInfo(const QVariantMap &request)
{
    startRequest(27, 0, request);
}

} // namespace qv::sdk
