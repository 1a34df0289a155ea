#pragma once
// The service controller that creates a cloud account: each request runs with its own state and ends in one
// reply. Owned by the client's dispatcher; request methods from any thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"

namespace qv::sdk {

using QvSignUpControllerDelegate = QvControllerDelegate;

class QvSignUpController : public QvServiceController
{
public:
    using QvServiceController::QvServiceController;

    void registerUserWithInfo(const QVariantMap &request);
};

} // namespace qv::sdk
