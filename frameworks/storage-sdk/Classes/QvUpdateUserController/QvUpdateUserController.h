#pragma once
// The service controller that updates a cloud account and reads its details: each request runs with its own
// state and ends in one reply. Owned by the client's dispatcher; request methods from any thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"

namespace qv::sdk {

using QvUpdateUserControllerDelegate = QvControllerDelegate;

class QvUpdateUserController : public QvServiceController
{
public:
    using QvServiceController::QvServiceController;

    void updateUserWithInfo(const QVariantMap &request);
    void getUserInfoWithInfo(const QVariantMap &request);
};

} // namespace qv::sdk
