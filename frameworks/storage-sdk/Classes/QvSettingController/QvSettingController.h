#pragma once
// The service controller that reads and writes the account's settings, settings lists and devices list: each
// request runs with its own state and ends in one reply. Owned by the client's dispatcher; request methods from
// any thread.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvServiceController.h"

namespace qv::sdk {

using QvSettingControllerDelegate = QvControllerDelegate;

class QvSettingController : public QvServiceController
{
public:
    using QvServiceController::QvServiceController;

    void getSettingWithDict(const QVariantMap &request);
    void getSettingsListWithDict(const QVariantMap &request);
    void createSettingWithDict(const QVariantMap &request);
    void updateSettingWithDict(const QVariantMap &request);
    void deleteSettingWithDict(const QVariantMap &request);
    void getDevicesListWithDict(const QVariantMap &request);

protected:
    // A reply marked "ForMigration" goes to the migration clients.
    [[nodiscard]] const char *notificationFor(const QVariantMap &reply) const override;
};

} // namespace qv::sdk
