#pragma once
// The service controller that uploads the user's feedback to the feedback service: each request runs with its
// own state and ends in one reply. Owned by the client's dispatcher; request methods from any thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"

namespace qv::sdk {

using QvFeedbackControllerDelegate = QvControllerDelegate;

class QvFeedbackController : public QvServiceController
{
public:
    using QvServiceController::QvServiceController;

    void sendFeedbackWithInfo(const QVariantMap &request);
};

} // namespace qv::sdk
