#include "frameworks/storage-sdk/Classes/QvFeedbackController/QvFeedbackController.h"

namespace qv::sdk {

void QvFeedbackController::sendFeedbackWithInfo(const QVariantMap &request)
{
    startRequest(23, 0, request);
}

} // namespace qv::sdk
