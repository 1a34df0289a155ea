#include "frameworks/storage-sdk/Classes/QvFeedbackController/QvFeedbackController.h"

#include "frameworks/storage-sdk/Classes/QvFeedbackController/QvFeedbackControllerWrapper/QvFeedbackControllerWrapper.h"

namespace qv::sdk {

void QvFeedbackController::sendFeedbackWithInfo(const QVariantMap &request)
{
    startRequest<QvFeedbackControllerWrapper>(23, 0, request);
}

} // namespace qv::sdk
