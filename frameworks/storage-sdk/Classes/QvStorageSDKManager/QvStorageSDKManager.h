#pragma once
// The dispatcher of one cloud client: hands each request to the service
// controller of its operation, and runs every reply's parse job on the
// client's serial parse queue. Created and destroyed on the main thread;
// manageSDKWithData() from any thread. Destruction drops the deliveries
// that wait for the main thread, the parse jobs not yet started and the
// requests still running: they end without a reply.

#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvControllerDelegate.h"

#include <QVariantList>

#include <memory>

namespace qv {
class SerialQueue;
}

namespace qv::sdk {

class QvDeviceInfoController;
class QvDevicePluginController;
class QvFeedbackController;
class QvLoginController;
class QvLogoutController;
class QvMacroController;
class QvMainThreadHandOff;
class QvProfilesController;
class QvSettingController;
class QvSignUpController;
class QvUpdateUserController;
class QvWarrantyController;

class QvStorageSDKManager : public QvControllerDelegate
{
public:
    QvStorageSDKManager();
    ~QvStorageSDKManager() override;
    QvStorageSDKManager(const QvStorageSDKManager &) = delete;
    QvStorageSDKManager &operator=(const QvStorageSDKManager &) = delete;

    // data[0] is the request dictionary, data[1] the sub-code of operation
    // 4. A code outside the operation table does nothing.
    void manageSDKWithData(const QVariantList &data, qint32 operation);
    void addOperationToQueue(Job job) override;

    // The controllers, in the order the dispatch table names them.
    [[nodiscard]] QvSignUpController &signUpController() { return *mSignUpController; }
    [[nodiscard]] QvLoginController &loginController() { return *mLoginController; }
    [[nodiscard]] QvLogoutController &logoutController() { return *mLogoutController; }
    [[nodiscard]] QvUpdateUserController &updateUserController() { return *mUpdateUserController; }
    [[nodiscard]] QvDeviceInfoController &deviceInfoController() { return *mDeviceInforController; }
    [[nodiscard]] QvProfilesController &profilesController() { return *mProfilesController; }
    [[nodiscard]] QvMacroController &macroController() { return *mMacroController; }
    [[nodiscard]] QvSettingController &settingController() { return *mSettingController; }
    [[nodiscard]] QvDevicePluginController &devicePluginController() { return *mDevicePluginController; }
    [[nodiscard]] QvFeedbackController &feedbackController() { return *mFeedbackController; }
    [[nodiscard]] QvWarrantyController &warrantyController() { return *mWarrantyController; }

private:
    std::shared_ptr<QvMainThreadHandOff> mHandOff;
    std::unique_ptr<QvSignUpController> mSignUpController;
    std::unique_ptr<QvLoginController> mLoginController;
    std::unique_ptr<QvLogoutController> mLogoutController;
    std::unique_ptr<QvUpdateUserController> mUpdateUserController;
    std::unique_ptr<QvDeviceInfoController> mDeviceInforController;
    std::unique_ptr<QvProfilesController> mProfilesController;
    std::unique_ptr<QvMacroController> mMacroController;
    std::unique_ptr<QvSettingController> mSettingController;
    std::unique_ptr<QvDevicePluginController> mDevicePluginController;
    std::unique_ptr<QvFeedbackController> mFeedbackController;
    std::unique_ptr<QvWarrantyController> mWarrantyController;
    std::unique_ptr<SerialQueue> mOperationQueue;
};

} // namespace qv::sdk
