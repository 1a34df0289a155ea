#include "frameworks/storage-sdk/Classes/QvLoginController/QvLoginController.h"

#include "frameworks/storage-sdk/Classes/QvLoginController/QvLoginControllerWrapper/QvLoginControllerWrapper.h"

namespace qv::sdk {

void QvLoginController::loginWithCredentials(const QVariantMap &request)
{
    startRequest<QvLoginControllerWrapper>(1, 0, request);
}

} // namespace qv::sdk
