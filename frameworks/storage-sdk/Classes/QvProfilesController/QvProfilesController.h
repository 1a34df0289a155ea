#pragma once
// The service controller that reads and writes the account's device profiles: each request runs with its own
// state and ends in one reply. Owned by the client's dispatcher; request methods from any thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"

namespace qv::sdk {

using QvProfilesControllerDelegate = QvControllerDelegate;

class QvProfilesController : public QvServiceController
{
public:
    using QvServiceController::QvServiceController;

    void getProfilesWithDict(const QVariantMap &request);
    void createProfilesWithDict(const QVariantMap &request);
    void updateProfilesWithDict(const QVariantMap &request);
    void deleteProfilesWithDict(const QVariantMap &request);
};

} // namespace qv::sdk
