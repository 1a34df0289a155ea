#pragma once
// The service controller that signs a cloud account in (one QvLoginControllerWrapper an attempt): each request
// runs with its own state and ends in one reply. Owned by the client's dispatcher; request methods from any
// thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"

namespace qv::sdk {

using QvLoginControllerDelegate = QvControllerDelegate;

class QvLoginController : public QvServiceController
{
public:
    using QvServiceController::QvServiceController;

    void loginWithCredentials(const QVariantMap &request);
};

} // namespace qv::sdk
