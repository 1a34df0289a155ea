#pragma once
// The cloud client its users create: one method a cloud request, each
// ending later in one CloudReply delivered to the delegate on the main
// thread. A normal client hears the replies posted as
// "PelluxStorageSDKNotification", a migration client those posted as
// "PelluxStorageSDKNotificationForMigration", whichever client started the
// request. Request methods from any thread; created, given its delegate
// and destroyed on the main thread.

#include "frameworks/storage-sdk/Classes/Interface/QvPelluxStorageControllerDelegate.h"

#include <QVariantMap>

#include <memory>

namespace qv {
struct Notification;
}

namespace qv::sdk {

class QvStorageSDKManager;

class QvStorageSDKInterface
{
public:
    [[nodiscard]] static std::unique_ptr<QvStorageSDKInterface> init();
    [[nodiscard]] static std::unique_ptr<QvStorageSDKInterface> initForMigration();
    ~QvStorageSDKInterface();
    QvStorageSDKInterface(const QvStorageSDKInterface &) = delete;
    QvStorageSDKInterface &operator=(const QvStorageSDKInterface &) = delete;

    // Not owned; null stops this client's delivery (replies meanwhile are
    // dropped, not kept).
    void SetDelegate(QvPelluxStorageControllerDelegate *delegate);
    [[nodiscard]] bool isForMigration() const { return mForMigration; }

    void LoginWithCredentials(const QVariantMap &request);
    void CreateNewUserWithInfo(const QVariantMap &request);
    void UpdateUserWithInfo(const QVariantMap &request);
    void GetSWUpdatesWithInfo(const QVariantMap &request);
    void GetFWUpdatesWithInfo(const QVariantMap &request);
    void GetProductInfoWithInfo(const QVariantMap &request);
    void GetSyncGetWithInfo(const QVariantMap &request);
    void GetProductGetWithInfo(const QVariantMap &request);
    void GetProfilesWithInfo(const QVariantMap &request);
    void CreateProfileWithInfo(const QVariantMap &request);
    void UpdateProfileWithInfo(const QVariantMap &request);
    void DeleteProfileWithInfo(const QVariantMap &request);
    void GetMacroWithInfo(const QVariantMap &request);
    void CreateMacroWithInfo(const QVariantMap &request);
    void UpdateMacroWithInfo(const QVariantMap &request);
    void DeleteMacroWithInfo(const QVariantMap &request);
    void GetSettingsWithInfo(const QVariantMap &request);
    void GetSettingsListWithInfo(const QVariantMap &request);
    void CreateSettingsWithInfo(const QVariantMap &request);
    void UpdateSettingsWithInfo(const QVariantMap &request);
    void DeleteSettingsWithInfo(const QVariantMap &request);
    void LogoutWithCredentials(const QVariantMap &request);
    void DevicePluginWithInfo(const QVariantMap &request);
    void DevicePlugoutWithInfo(const QVariantMap &request);
    void GetUserWithInfo(const QVariantMap &request);
    void GetDevicesListWithInfo(const QVariantMap &request);
    void SendFeedbackWithInfo(const QVariantMap &request);
    void SendWarrantyWithInfo(const QVariantMap &request);
    void GetWarrantyInfo(const QVariantMap &request);
    void RemoveWarrantyInfo(const QVariantMap &request);
    void GetSpecifiedDeviceWarrantyInfo(const QVariantMap &request);

    // Any request by its code (operation 4 with its sub-code), as the
    // methods above send them; a code outside the table sends nothing.
    void sendRequest(const QVariantMap &request, qint32 operation, int subCode = 0);

    // The observers of the two reply notifications.
    void replyReceived(const Notification &notification);
    void replyReceivedForMigration(const Notification &notification);

private:
    struct Delivery;

    explicit QvStorageSDKInterface(bool forMigration);
    void deliver(const QVariantMap &reply);

    std::unique_ptr<QvStorageSDKManager> mStorageManager;
    const bool mForMigration;
    std::shared_ptr<Delivery> mDelivery;  // the delegate and mClientConnected
    quint64 mObserver = 0;
};

} // namespace qv::sdk
