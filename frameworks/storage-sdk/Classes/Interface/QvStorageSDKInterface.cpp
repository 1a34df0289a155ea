#include "frameworks/storage-sdk/Classes/Interface/QvStorageSDKInterface.h"

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvMainThreadHandOff.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvStorageSDKManager.h"
#include "frameworks/storage-sdk/Classes/QvUtility/QvCloudKeys.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"

#include <atomic>

namespace qv::sdk {

// What a delivery needs of its client, kept alive by deliveries still
// under way when the client goes.
struct QvStorageSDKInterface::Delivery
{
    std::atomic<QvPelluxStorageControllerDelegate *> mQvPelluxStorageControllerDelegate {nullptr};
    // This client's own: another client's SetDelegate() never touches it.
    std::atomic<bool> mClientConnected {false};
    QvMainThreadHandOff handOff;

    void deliverNow(const QVariantMap &reply)
    {
        if (!mClientConnected.load() || handOff.isClosed())
            return;
        if (QvPelluxStorageControllerDelegate *current = mQvPelluxStorageControllerDelegate.load())
            current->didReceiveResponse(reply);
    }
};

std::unique_ptr<QvStorageSDKInterface> QvStorageSDKInterface::init()
{
    return std::unique_ptr<QvStorageSDKInterface>(new QvStorageSDKInterface(false));
}

std::unique_ptr<QvStorageSDKInterface> QvStorageSDKInterface::initForMigration()
{
    return std::unique_ptr<QvStorageSDKInterface>(new QvStorageSDKInterface(true));
}

QvStorageSDKInterface::QvStorageSDKInterface(bool forMigration)
    : mStorageManager(std::make_unique<QvStorageSDKManager>())
    , mForMigration(forMigration)
    , mDelivery(std::make_shared<Delivery>())
{
    const QString name = QLatin1String(forMigration ? keys::kReplyNotificationForMigration : keys::kReplyNotification);
    mObserver = NotificationCenter::defaultCenter().addObserver(
        name, [this, forMigration](const Notification &notification) {
            if (forMigration)
                replyReceivedForMigration(notification);
            else
                replyReceived(notification);
        });
}

QvStorageSDKInterface::~QvStorageSDKInterface()
{
    // Deliveries waiting for the main thread are dropped before the
    // observer goes, since its removal waits for them.
    mDelivery->handOff.close();
    NotificationCenter::defaultCenter().removeObserver(mObserver);
    mStorageManager.reset();
}

void QvStorageSDKInterface::SetDelegate(QvPelluxStorageControllerDelegate *delegate)
{
    mDelivery->mQvPelluxStorageControllerDelegate.store(delegate);
    mDelivery->mClientConnected.store(delegate != nullptr);
}

void QvStorageSDKInterface::replyReceived(const Notification &notification)
{
    deliver(notification.userInfo);
}

void QvStorageSDKInterface::replyReceivedForMigration(const Notification &notification)
{
    deliver(notification.userInfo);
}

void QvStorageSDKInterface::deliver(const QVariantMap &reply)
{
    // Held here: the delegate may destroy this client in its reply.
    const std::shared_ptr<Delivery> delivery = mDelivery;
    if (!delivery->mClientConnected.load())
        return;
    // The client posts its replies on the main thread; a reply posted on
    // another thread is handed over, the poster waiting.
    if (MainQueue::isMainThread()) {
        delivery->deliverNow(reply);
        return;
    }
    delivery->handOff.run([delivery, reply] { delivery->deliverNow(reply); });
}

void QvStorageSDKInterface::sendRequest(const QVariantMap &request, qint32 operation, int subCode)
{
    QVariantList data {request};
    if (operation == 4)
        data.append(subCode);
    mStorageManager->manageSDKWithData(data, operation);
}

void QvStorageSDKInterface::LoginWithCredentials(const QVariantMap &request) { sendRequest(request, 1); }
void QvStorageSDKInterface::CreateNewUserWithInfo(const QVariantMap &request) { sendRequest(request, 2); }
void QvStorageSDKInterface::UpdateUserWithInfo(const QVariantMap &request) { sendRequest(request, 3); }
void QvStorageSDKInterface::GetSWUpdatesWithInfo(const QVariantMap &request) { sendRequest(request, 4, 100); }
void QvStorageSDKInterface::GetFWUpdatesWithInfo(const QVariantMap &request) { sendRequest(request, 4, 101); }
void QvStorageSDKInterface::GetProductInfoWithInfo(const QVariantMap &request) { sendRequest(request, 4, 102); }
void QvStorageSDKInterface::GetSyncGetWithInfo(const QVariantMap &request) { sendRequest(request, 4, 103); }
void QvStorageSDKInterface::GetProductGetWithInfo(const QVariantMap &request) { sendRequest(request, 4, 104); }
void QvStorageSDKInterface::GetProfilesWithInfo(const QVariantMap &request) { sendRequest(request, 5); }
void QvStorageSDKInterface::CreateProfileWithInfo(const QVariantMap &request) { sendRequest(request, 6); }
void QvStorageSDKInterface::UpdateProfileWithInfo(const QVariantMap &request) { sendRequest(request, 7); }
void QvStorageSDKInterface::DeleteProfileWithInfo(const QVariantMap &request) { sendRequest(request, 8); }
void QvStorageSDKInterface::GetMacroWithInfo(const QVariantMap &request) { sendRequest(request, 9); }
void QvStorageSDKInterface::CreateMacroWithInfo(const QVariantMap &request) { sendRequest(request, 10); }
void QvStorageSDKInterface::UpdateMacroWithInfo(const QVariantMap &request) { sendRequest(request, 11); }
void QvStorageSDKInterface::DeleteMacroWithInfo(const QVariantMap &request) { sendRequest(request, 12); }
void QvStorageSDKInterface::GetSettingsWithInfo(const QVariantMap &request) { sendRequest(request, 13); }
void QvStorageSDKInterface::GetSettingsListWithInfo(const QVariantMap &request) { sendRequest(request, 14); }
void QvStorageSDKInterface::CreateSettingsWithInfo(const QVariantMap &request) { sendRequest(request, 15); }
void QvStorageSDKInterface::UpdateSettingsWithInfo(const QVariantMap &request) { sendRequest(request, 16); }
void QvStorageSDKInterface::DeleteSettingsWithInfo(const QVariantMap &request) { sendRequest(request, 17); }
void QvStorageSDKInterface::LogoutWithCredentials(const QVariantMap &request) { sendRequest(request, 18); }
void QvStorageSDKInterface::DevicePluginWithInfo(const QVariantMap &request) { sendRequest(request, 19); }
void QvStorageSDKInterface::DevicePlugoutWithInfo(const QVariantMap &request) { sendRequest(request, 20); }
void QvStorageSDKInterface::GetUserWithInfo(const QVariantMap &request) { sendRequest(request, 21); }
void QvStorageSDKInterface::GetDevicesListWithInfo(const QVariantMap &request) { sendRequest(request, 22); }
void QvStorageSDKInterface::SendFeedbackWithInfo(const QVariantMap &request) { sendRequest(request, 23); }
void QvStorageSDKInterface::SendWarrantyWithInfo(const QVariantMap &request) { sendRequest(request, 24); }
void QvStorageSDKInterface::GetWarrantyInfo(const QVariantMap &request) { sendRequest(request, 25); }
void QvStorageSDKInterface::RemoveWarrantyInfo(const QVariantMap &request) { sendRequest(request, 26); }
void QvStorageSDKInterface::GetSpecifiedDeviceWarrantyInfo(const QVariantMap &request) { sendRequest(request, 27); }

} // namespace qv::sdk
