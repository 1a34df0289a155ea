#include "frameworks/storage-sdk/Classes/QvUpdateUserController/QvUpdateUserController.h"

#include "frameworks/storage-sdk/Classes/QvUpdateUserController/QvUpdateUserRequest.h"

namespace qv::sdk {

void QvUpdateUserController::updateUserWithInfo(const QVariantMap &request)
{
    startRequest<QvUpdateUserRequest>(3, 0, request);
}

void QvUpdateUserController::getUserInfoWithInfo(const QVariantMap &request)
{
    startRequest<QvUpdateUserRequest>(21, 0, request);
}

} // namespace qv::sdk
