#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvStorageSDKManager.h"

#include "frameworks/storage-sdk/Classes/QvDeviceInfoController/QvDeviceInfoController.h"
#include "frameworks/storage-sdk/Classes/QvDevicePluginController/QvDevicePluginController.h"
#include "frameworks/storage-sdk/Classes/QvFeedbackController/QvFeedbackController.h"
#include "frameworks/storage-sdk/Classes/QvLoginController/QvLoginController.h"
#include "frameworks/storage-sdk/Classes/QvLogoutController/QvLogoutController.h"
#include "frameworks/storage-sdk/Classes/QvMacroController/QvMacroController.h"
#include "frameworks/storage-sdk/Classes/QvProfilesController/QvProfilesController.h"
#include "frameworks/storage-sdk/Classes/QvSettingController/QvSettingController.h"
#include "frameworks/storage-sdk/Classes/QvSignUpController/QvSignUpController.h"
#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvMainThreadHandOff.h"
#include "frameworks/storage-sdk/Classes/QvUpdateUserController/QvUpdateUserController.h"
#include "frameworks/storage-sdk/Classes/QvWarrantyController/QvWarrantyController.h"
#include "platform/foundation/SerialQueue.h"

#include <array>

namespace qv::sdk {

namespace {

using M = QvStorageSDKManager;

struct Dispatch
{
    int operation;
    int subCode;
    void (*call)(M &manager, const QVariantMap &request);
};

constexpr std::array<Dispatch, 31> kDispatch {{
    {1, 0, [](M &m, const QVariantMap &r) { m.loginController().loginWithCredentials(r); }},
    {2, 0, [](M &m, const QVariantMap &r) { m.signUpController().registerUserWithInfo(r); }},
    {3, 0, [](M &m, const QVariantMap &r) { m.updateUserController().updateUserWithInfo(r); }},
    {4, 100, [](M &m, const QVariantMap &r) { m.deviceInfoController().getSWUpdatesWithDict(r); }},
    {4, 101, [](M &m, const QVariantMap &r) { m.deviceInfoController().getFWUpdatesWithDict(r); }},
    {4, 102, [](M &m, const QVariantMap &r) { m.deviceInfoController().getProductInfoWithDict(r); }},
    {4, 103, [](M &m, const QVariantMap &r) { m.deviceInfoController().getSyncGetWithDict(r); }},
    {4, 104, [](M &m, const QVariantMap &r) { m.deviceInfoController().getProductGetWithDict(r); }},
    {5, 0, [](M &m, const QVariantMap &r) { m.profilesController().getProfilesWithDict(r); }},
    {6, 0, [](M &m, const QVariantMap &r) { m.profilesController().createProfilesWithDict(r); }},
    {7, 0, [](M &m, const QVariantMap &r) { m.profilesController().updateProfilesWithDict(r); }},
    {8, 0, [](M &m, const QVariantMap &r) { m.profilesController().deleteProfilesWithDict(r); }},
    {9, 0, [](M &m, const QVariantMap &r) { m.macroController().getMacrosWithDict(r); }},
    {10, 0, [](M &m, const QVariantMap &r) { m.macroController().createMacrosWithDict(r); }},
    {11, 0, [](M &m, const QVariantMap &r) { m.macroController().updateMacrosWithDict(r); }},
    {12, 0, [](M &m, const QVariantMap &r) { m.macroController().deleteMacrosWithDict(r); }},
    {13, 0, [](M &m, const QVariantMap &r) { m.settingController().getSettingWithDict(r); }},
    {14, 0, [](M &m, const QVariantMap &r) { m.settingController().getSettingsListWithDict(r); }},
    {15, 0, [](M &m, const QVariantMap &r) { m.settingController().createSettingWithDict(r); }},
    {16, 0, [](M &m, const QVariantMap &r) { m.settingController().updateSettingWithDict(r); }},
    {17, 0, [](M &m, const QVariantMap &r) { m.settingController().deleteSettingWithDict(r); }},
    {18, 0, [](M &m, const QVariantMap &r) { m.logoutController().logoutWithCredentials(r); }},
    {19, 0, [](M &m, const QVariantMap &r) { m.devicePluginController().pluginDeviceWithInfo(r); }},
    {20, 0, [](M &m, const QVariantMap &r) { m.devicePluginController().plugoutDeviceWithInfo(r); }},
    {21, 0, [](M &m, const QVariantMap &r) { m.updateUserController().getUserInfoWithInfo(r); }},
    {22, 0, [](M &m, const QVariantMap &r) { m.settingController().getDevicesListWithDict(r); }},
    {23, 0, [](M &m, const QVariantMap &r) { m.feedbackController().sendFeedbackWithInfo(r); }},
    {24, 0, [](M &m, const QVariantMap &r) { m.warrantyController().sendWarrantyWithInfo(r); }},
    {25, 0, [](M &m, const QVariantMap &r) { m.warrantyController().getWarrantyInfoWithDict(r); }},
    {26, 0, [](M &m, const QVariantMap &r) { m.warrantyController().removeWarrantyInfoWithDict(r); }},
    {27, 0, [](M &m, const QVariantMap &r) { m.warrantyController().getThisDeviceWarrantyInfo(r); }},
}};

template<typename Controller>
std::unique_ptr<Controller> makeController(const std::shared_ptr<QvMainThreadHandOff> &handOff,
                                           QvControllerDelegate *delegate)
{
    auto controller = std::make_unique<Controller>(handOff);
    controller->setDelegate(delegate);
    return controller;
}

} // namespace

QvStorageSDKManager::QvStorageSDKManager()
    : mHandOff(std::make_shared<QvMainThreadHandOff>())
    , mSignUpController(makeController<QvSignUpController>(mHandOff, this))
    , mLoginController(makeController<QvLoginController>(mHandOff, this))
    , mLogoutController(makeController<QvLogoutController>(mHandOff, this))
    , mUpdateUserController(makeController<QvUpdateUserController>(mHandOff, this))
    , mDeviceInforController(makeController<QvDeviceInfoController>(mHandOff, this))
    , mProfilesController(makeController<QvProfilesController>(mHandOff, this))
    , mMacroController(makeController<QvMacroController>(mHandOff, this))
    , mSettingController(makeController<QvSettingController>(mHandOff, this))
    , mDevicePluginController(makeController<QvDevicePluginController>(mHandOff, this))
    , mFeedbackController(makeController<QvFeedbackController>(mHandOff, this))
    , mWarrantyController(makeController<QvWarrantyController>(mHandOff, this))
    , mOperationQueue(std::make_unique<SerialQueue>(QStringLiteral("com.quorvikhub.QvStorageSDK.parse")))
{
}

QvStorageSDKManager::~QvStorageSDKManager()
{
    // A parse job waiting for the main thread is released first, so that
    // the queue can finish it and stop.
    mHandOff->close();
    mOperationQueue->cancelPending();
    mOperationQueue.reset();
}

void QvStorageSDKManager::manageSDKWithData(const QVariantList &data, qint32 operation)
{
    if (data.isEmpty())
        return;
    const QVariantMap request = data.at(0).toMap();
    const int subCode = operation == 4 && data.size() > 1 ? data.at(1).toInt() : 0;
    for (const Dispatch &entry : kDispatch) {
        if (entry.operation == operation && entry.subCode == subCode) {
            entry.call(*this, request);
            return;
        }
    }
}

void QvStorageSDKManager::addOperationToQueue(Job job)
{
    if (mOperationQueue && job)
        mOperationQueue->async(std::move(job));
}

} // namespace qv::sdk
