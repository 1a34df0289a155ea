// The cloud reply dispatcher: reachability from every reply, then the
// handler of the reply's operation.
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/Services/QvCloudStatus.h"
#include "apps/updater/Services/QvLoginService.h"
#include "apps/updater/Services/QvUserService.h"
#include "apps/updater/UtilityClasses/QvUpdaterStrings.h"
#include "platform/foundation/MainQueueTimer.h"

namespace qv::updater {

namespace {
const QString kOperation = QStringLiteral("Operation");
const QString kServerStatus = QStringLiteral("Server-Status");
const QString kSettingStatus = QStringLiteral("Setting-Status");
} // namespace

void QvUpdaterMainController::didReceiveResponse(const QVariantMap &reply)
{
    if (reply.isEmpty())
        return;
    const bool hasOperation = reply.contains(kOperation);
    const int operation = reply.value(kOperation).toInt();
    if (reply.contains(kServerStatus) && hasOperation && operation == 1)
        handleServerReachabilityCaseWithStatus(false, reply);
    else if (!reply.contains(kServerStatus) && hasOperation && operation != 18)
        handleServerReachabilityCaseWithStatus(true, reply);
    if (!hasOperation)
        return;

    switch (operation) {
    case 1: handleLoginReply(reply); break;
    case 2: _userServiceController->createNewUserReply(reply); break;
    case 3: handlePasswordChangeReply(reply); break;
    case 4:
        callSyncingProgress(false, 0);
        if (reply.value(QStringLiteral("ForAppID")).toInt() == 1303)
            notifyUIForRedemptionCode(reply);
        break;
    case 14: handleSettingsListReply(reply); break;
    case 15:
        if (isThisResponseToSystemInfoUpload) {
            isThisResponseToSystemInfoUpload = false;
            processLoginSucceed(_loginSuccessInfo);
        } else {
            handleSettingDeleteReply(reply);
        }
        break;
    case 17: handleSettingDeleteReply(reply); break;
    case 18:
        logoutUser();
        if (_delegate)
            _delegate->saveLoginStatusInSharedFile(false);
        if (offlineService())
            offlineService()->setInitiatedByUser(false);
        break;
    case 21:
        if (_notificationHandler)
            _notificationHandler->postGetUserInfoToConfiguratorWithInfo(reply);
        break;
    case 23:
        if (_notificationHandler)
            _notificationHandler->postFeedbackDoneToConfiguratorWithInfo(reply);
        break;
    case 24:
        if (_notificationHandler)
            _notificationHandler->postSendWarrantyRegistrationDoneToConfiguratorWithInfo(reply);
        break;
    case 25:
    case 27:
        if (_notificationHandler)
            _notificationHandler->postGetWarrantyRegistrationDoneToConfiguratorWithInfo(reply);
        break;
    case 103: handleDeviceSetupReply(reply); break;
    case 104: handleComponentReply(reply); break;
    default: break;
    }
}

void QvUpdaterMainController::scheduleOneShot(std::unique_ptr<qv::MainQueueTimer> &slot, qv::Clock::Duration delay,
                                              void (QvUpdaterMainController::*event)())
{
    if (slot)
        slot->invalidate();
    const std::weak_ptr<int> alive = _lifetime;
    // The event ends its timer first, so that the method may start a new one.
    slot = std::make_unique<qv::MainQueueTimer>(delay, [this, alive, &slot, event] {
        if (alive.expired())
            return;
        if (slot)
            slot->invalidate();
        (this->*event)();
    });
}

void QvUpdaterMainController::scheduleLoginTokenTimer()
{
    scheduleOneShot(_loginTokenTimer, constants::kLoginTokenLifetime, &QvUpdaterMainController::handleLoginTokenTimeout);
}

bool QvUpdaterMainController::hasLogoutTimer() const
{
    return _logoutTimer && _logoutTimer->isValid();
}

void QvUpdaterMainController::handleLoginReply(const QVariantMap &reply)
{
    scheduleLoginTokenTimer();
    if (QvCloudStatus::isSuccess(reply.value(QStringLiteral("Login-Status")))
        && reply.contains(QStringLiteral("Login-Status"))) {
        _loginSuccessInfo = reply;
        isThisResponseToSystemInfoUpload = true;
        uploadSystemInfoToServerForUser(_loginSuccessInfo);
        if (_delegate)
            _delegate->saveLoginStatusInSharedFile(true);
        return;
    }
    _didLogin = false;
    _loginServiceController->loginUserReply(reply);
    if (_delegate)
        _delegate->saveLoginStatusInSharedFile(false);
}

void QvUpdaterMainController::handlePasswordChangeReply(const QVariantMap &reply)
{
    const QString statusKey = QStringLiteral("UpdateUser-Status");
    QString message;
    // Success is "0" or "1", as the cloud client counts it.
    if (reply.contains(statusKey) && QvCloudStatus::isSuccess(reply.value(statusKey))) {
        if (!_newUserPassword.isEmpty()) {
            _userPassword = _newUserPassword;
            // The remembered account keeps only the new password.
            if (!_keychainController->_keychainItemRef().isEmpty()) {
                _keychainController->DeleteCurrentCredentials();
                (void)_keychainController->AddCredentials(_userName, _userPassword);
            }
        }
        message = QStringLiteral("CHANGE PASSWORD IS SUCCESSFUL");
    } else {
        _newUserPassword.clear();
        message = QvUpdaterStrings::localizedString(reply.value(statusKey).toString());
    }
    postPelluxUIResponse(1, {{QStringLiteral("PELLUX_CHANGE_USER_STATUS"), message}});
}

void QvUpdaterMainController::handleSettingsListReply(const QVariantMap &reply)
{
    if (reply.value(kSettingStatus).toInt() == 0 && reply.contains(kSettingStatus)) {
        if (dataSyncController())
            dataSyncController()->newSettingListData(reply);
        return;
    }
    if (dataSyncController())
        dataSyncController()->callDelegateBatchUpdateEndFromInfo(reply);
    callSyncingProgress(false, 0);
}

void QvUpdaterMainController::handleSettingDeleteReply(const QVariantMap &reply)
{
    callSyncingProgress(false, 0);
    settleSettingReply(reply);
    // The sync time moves on only after a success.
    if (QvCloudStatus::isSuccess(reply.value(kSettingStatus)) && reply.contains(QStringLiteral("Timestamp")))
        writeLatestTimeStampToPlist(_userName, reply.value(QStringLiteral("Timestamp")));
}

int QvUpdaterMainController::writeLatestTimeStampToPlist(const QString &user, const QVariant &timestamp)
{
    const QString name = user.isEmpty() ? _userName : user;
    if (name.isEmpty() || !offlineService() || !offlineService()->hasEntryForUser(name))
        return 2;
    offlineService()->setLastOnlineDataTimeStamp(timestamp.toDouble(), name);
    return 0;
}

} // namespace qv::updater
