#include "frameworks/storage-sdk/Classes/QvUpdateUserController/QvUpdateUserController.h"

namespace qv::sdk {

void QvUpdateUserController::updateUserWithInfo(const QVariantMap &request)
{
    startRequest(3, 0, request);
}

void QvUpdateUserController::getUserInfoWithInfo(const QVariantMap &request)
{
    startRequest(21, 0, request);
}

} // namespace qv::sdk
