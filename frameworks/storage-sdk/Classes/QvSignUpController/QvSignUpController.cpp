#include "frameworks/storage-sdk/Classes/QvSignUpController/QvSignUpController.h"

namespace qv::sdk {

void QvSignUpController::registerUserWithInfo(const QVariantMap &request)
{
    startRequest(2, 0, request);
}

} // namespace qv::sdk
