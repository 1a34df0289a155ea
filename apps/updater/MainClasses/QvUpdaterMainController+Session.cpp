// The account session: the start at launch from the remembered account, the
// sign-in and what follows it, the silent renewal, signing out (with the
// pending sign-out while settings still go to the cloud), the remembered
// account in the keychain and the password change.
#include "Common/QvSystemInfoUtility.h"
#include "Common/QvVendorID.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/Services/QvLoginService.h"
#include "apps/updater/Services/QvProductService.h"
#include "apps/updater/UtilityClasses/QvCoreUtility.h"
#include "apps/updater/UtilityClasses/QvUpdaterStrings.h"
#include "engine/core/QvUpdaterInterface.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/UserDefaults.h"

#include <QDateTime>

namespace qv::updater {

namespace {
const QString kID = QStringLiteral("ID");
const QString kPassword = QStringLiteral("Password");
const QString kToken = QStringLiteral("Token");
const QString kTimestamp = QStringLiteral("Timestamp");

void signal(QvUpdaterAppDelegate *delegate, int command)
{
    if (delegate)
        delegate->responseFromMainController({{QLatin1String(constants::kCommandKey), command}});
}
} // namespace

bool QvUpdaterMainController::launchLoginScreens()
{
    if (searchPelluxKeychain() != qv::QvKeychainServices::kFound) {
        if (coreDataController())
            coreDataController()->directSwitchToUser(QLatin1String(constants::kDefaultUser));
        return true;
    }
    const bool offline = offlineService() && offlineService()->offlineMode();
    if (_isOnline && !offline) {
        managePelluxServices({QVariantMap {{kID, _userName}, {kPassword, _userPassword}}, 1});
        _didLogin = true;
        _loginFromLaunch = true;
    } else {
        if (coreDataController())
            coreDataController()->set_isOnline(true);
        qv::DistributedNotificationCenter::defaultCenter().post(QLatin1String(QvUpdaterInterface::kErrorNotification),
                                                                {}, {{QStringLiteral("ErrorCode"), 1}});
    }
    _rememberMeState = true;
    _isLogin = true;
    return false;
}

QString QvUpdaterMainController::getLastUserName()
{
    return coreDataController() ? coreDataController()->getLastUserInfo() : QString();
}

int QvUpdaterMainController::searchPelluxKeychain()
{
    const QString name = getLastUserName();
    // Nobody is remembered for the store's default user: no keychain query.
    if (!QvCoreUtility::isStringValid(name) || name == QLatin1String(constants::kDefaultUser))
        return qv::QvKeychainServices::kNotFound;
    int status = qv::QvKeychainServices::kNotFound;
    const QString password = _keychainController->GetCurrentCredentials(name, status);
    if (status != qv::QvKeychainServices::kFound)
        return status;
    if (password.isEmpty())
        return qv::QvKeychainServices::kNotFound;
    _userPassword = password;
    _userName = name;
    return qv::QvKeychainServices::kFound;
}

void QvUpdaterMainController::loginUsingSDK(const QVariantMap &request)
{
    if (request.contains(kID))
        _userName = request.value(kID).toString();
    if (request.contains(kPassword))
        _userPassword = request.value(kPassword).toString();
    if (cloudClient())
        cloudClient()->sendRequest(request, 1);
}

void QvUpdaterMainController::uploadSystemInfoToServerForUser(const QVariantMap &reply)
{
    const std::unique_ptr<QvSystemInfoUtility> info =
        _services.makeSystemInfo ? _services.makeSystemInfo() : std::make_unique<QvSystemInfoUtility>();
    QVariantMap record {{kID, reply.value(kID)},
                        {kToken, reply.value(kToken)},
                        {QStringLiteral("ProductName"), QStringLiteral("Pellux")},
                        {QStringLiteral("Version"), QString()},
                        {QStringLiteral("Path"), QStringLiteral("SysDevInfo\\SystemInfo")},
                        {QStringLiteral("OriginalSize"), 0}};
    if (info) {
        const QString computer = info->computerName();
        const QString serial = info->serialNumber();
        if (!computer.isNull() && !serial.isNull())
            record.insert(QStringLiteral("Name"), QStringLiteral("%1_%2.xml").arg(computer, serial));
        const QByteArray document = info->formattedSystemInfoXMLForVelmora();
        if (!document.isEmpty())
            record.insert(QStringLiteral("Contents"), QString::fromLatin1(document.toBase64()));
    }
    if (cloudClient())
        cloudClient()->sendRequest(record, 15);
}

void QvUpdaterMainController::addDeviceUnlessStored(const QString &name, int pid)
{
    if (!coreDataController()->getDeviceDict(name).isEmpty())
        return;
    coreDataController()->addDeviceWithDetails({{QStringLiteral("DeviceName"), name},
                                                {QStringLiteral("PID"), pid},
                                                {QStringLiteral("VID"), QvVendorID::value()},
                                                {QStringLiteral("DeviceType"), QStringLiteral("Application")}});
}

void QvUpdaterMainController::processLoginSucceed(const QVariantMap &reply)
{
    _isLogin = true;
    _pendingLogout = false;
    _fromLoginSwitch = true;
    (void)qv::UserDefaults(QLatin1String(constants::kDefaultsDomain))
        .setValue(QLatin1String(constants::kShouldGoOfflineKey), false);

    double serverTime = 0;
    double delta = 0;
    if (reply.contains(kTimestamp)) {
        serverTime = reply.value(kTimestamp).toDouble();
        delta = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - serverTime;
        _deltaTimeStamp = delta;
    }
    QVariantMap result = reply;
    result.insert(QStringLiteral("User"), _userName);
    _loginServiceController->loginUserReply(result);

    if (reply.contains(kID) && reply.contains(kToken)) {
        _userID = reply.value(kID).toString();
        _loginToken = reply.value(kToken).toString();
        if (QvOfflineService *offline = offlineService()) {
            if (!offline->userHasOfflineData(_userName)) {
                offline->setDataLoginStatus(1, _userName);
                offline->setLoginTimeStamp(serverTime, _userName);
                offline->setOfflineTimeStampDelta(delta, _userName);
            } else {
                const double stored = offline->offlineTimeStampDeltaforUser(_userName);
                if (stored != 0 && _deltaTimeStamp == 0)
                    _deltaTimeStamp = stored;
                postDonetoMainNavigation();
                _hasOffline = true;
                if (dataSyncController())
                    dataSyncController()->set_enableTimestampExtract(true);
            }
        }
    }
    if (coreDataController() && !_isProcessingOffline) {
        addDeviceUnlessStored(QStringLiteral("Macros"), 255);
        if (_pendingProductGetCall) {
            _productServiceController->callProductGetForPellux();
            _pendingProductGetCall = false;
        }
        addDeviceUnlessStored(QStringLiteral("InterDevice"), 254);
    }
    if (coreDataController())
        coreDataController()->set_isOnline(true);
    startDeviceDetection();
    refreshProductSettingsList();
    if (coreDataController()) {
        if (_isProcessingOffline && !_userName.isEmpty())
            coreDataController()->runOfflineDataConsumerThread(_userName);
        coreDataController()->runSyncDataConsumerThread();
    }
}

void QvUpdaterMainController::switchUserCoreData(const QString &user)
{
    if (coreDataController() && coreDataController()->switchToUser(user) != 0)
        return;
    if (!_rememberMeState)
        return;
    _keychainController->DeleteCurrentCredentials();
    if (!_userPassword.isEmpty() && !_userName.isEmpty())
        (void)_keychainController->AddCredentials(_userName, _userPassword);
}

void QvUpdaterMainController::createUserCoreData(const QVariantMap &result)
{
    if (coreDataController() && coreDataController()->createNewUser(result.value(QStringLiteral("Name")).toString()) != 0)
        return;
    if (_delegate)
        _delegate->responseFromMainController(result);
}

bool QvUpdaterMainController::signInAgainWithCredentials()
{
    _isRefreshingToken = false;
    if ((!_userName.isEmpty() && !_userPassword.isEmpty())
        || (_rememberMeState && searchPelluxKeychain() == qv::QvKeychainServices::kFound)) {
        _isProcessingOffline = true;
        _isRefreshingToken = true;
    }
    if (!_isRefreshingToken)
        return false;
    managePelluxServices({QVariantMap {{kID, _userName}, {kPassword, _userPassword}}, 1});
    _didLogin = true;
    return true;
}

void QvUpdaterMainController::handleLoginTokenTimeout()
{
    if (_loginTokenTimer)
        _loginTokenTimer->invalidate();
    const bool offline = offlineService() && offlineService()->offlineMode();
    if (_isLogin && _isOnline && !offline && signInAgainWithCredentials())
        return;
    scheduleLoginTokenTimer();
}

void QvUpdaterMainController::switchUser()
{
    QvDataSyncService *sync = _services.syncData.get();
    bool offlineSignOut = false;
    if (!_pendingLogout && _isLogin) {
        if (offlineService() && offlineService()->offlineMode()) {
            // The unsent changes stay for this user's next sign-in.
            offlineService()->setOfflineMode(false);
            offlineSignOut = true;
        } else if (sync && sync->userHasSyncData(_userName)) {
            _pendingLogout = true;
            if (!hasLogoutTimer())
                scheduleOneShot(_logoutTimer, constants::kPendingLogoutLimit,
                                &QvUpdaterMainController::logoutUserFromServer);
            signal(_delegate, 13);
        }
    }
    if (!_isLogin)
        return;
    if (!offlineSignOut && sync && sync->userHasSyncData(_userName))
        return;
    signal(_delegate, _pendingLogout ? 14 : 22);
    logoutUserFromServer();
}

void QvUpdaterMainController::doneOnProcessingSyncData(bool done)
{
    if (!done || !_pendingLogout)
        return;
    if (_switchUserTimer)
        _switchUserTimer->invalidate();
    scheduleOneShot(_switchUserTimer, constants::kSwitchUserAfterSync, &QvUpdaterMainController::switchUser);
}

void QvUpdaterMainController::doneOnProcessingOffline(bool allDone)
{
    _isProcessingOffline = false;
    if (allDone)
        _hasOffline = false;
    clearSyncingWindowUnlessQueryingTimestamps();
}

void QvUpdaterMainController::logoutUserFromServer()
{
    if (_logoutTimer)
        _logoutTimer->invalidate();
    showLoginScreen();
    if (_isOnline && cloudClient())
        enqueuePost({}, 4);
    else
        didReceiveResponse({{QStringLiteral("Operation"), 18}});
}

void QvUpdaterMainController::showLoginScreen()
{
    if (_delegate)
        _delegate->saveLoginStatusInSharedFile(false);
    if (offlineService())
        offlineService()->setInitiatedByUser(false);
    signal(_delegate, 7);
}

void QvUpdaterMainController::logoutUser()
{
    _keychainController->DeleteCurrentCredentials();
    if (dataSyncController())
        dataSyncController()->takeOffline();
    clearMigrationStates();
    if (coreDataController()) {
        coreDataController()->deleteAllComponent();
        coreDataController()->cancelAllQueueOperations();
    }
    callSyncingProgress(false, 0);
    if (_componentsUpdaterController)
        _componentsUpdaterController->resetCurrentComponentGroup();
    if (_hasOffline && hasOfflineData())
        changeOfflineDataLoginStatus(false);
    if (coreDataController())
        coreDataController()->directSwitchToUser(QLatin1String(constants::kDefaultUser));
    stopDeviceDetection();
    _userID.clear();
    _loginToken.clear();
    _userName.clear();
    _userPassword.clear();
    _isLogin = _launchApp = _pendingLogout = false;
    _postedGetSettingsList = _endedGetSettingsList = _callSync = _callSyncGet = _addDeleteItems = 0;
    _numProductVelmoraMigration = _isOnProductVelmoraMigration = _postedBatchUpdate = 0;
    _endedBatch.clear();
    if (_services.addOnSyncer) {
        _services.addOnSyncer->stopFileWatcherThread();
        _services.addOnSyncer->restore();
    }
    _supportedDevices.clear();
    if (_loginTokenTimer)
        _loginTokenTimer->invalidate();
    _loginTokenTimer.reset();
    getUserInfo();
}

void QvUpdaterMainController::getUserInfo()
{
    if (_pendingLogout) {
        _addDeleteItems = 0;
        _pendingLogout = false;
        switchUser();
        return;
    }
    const QString syncStatus = QLatin1String(constants::kSyncStatusKey);
    const QString product = QLatin1String(constants::kProductIDKey);
    if (_isLogin && _isOnline) {
        if (_callSyncGet == 0 && _callSync == 0) {
            notifyUIForSWUpdates();
            if (_fromLoginSwitch) {
                _fromLoginSwitch = false;
            } else if (dataSyncController() && !dataSyncController()->_productsArray().isEmpty()
                       && !_isProcessingOffline) {
                if (dataSyncController()->runPullMacroDataFromServer() == 0)
                    dataSyncController()->runPullProductDataFromServer();
            }
            if (dataSyncController())
                dataSyncController()->runPullAddOnDataFromServer();
        }
        postPelluxUIResponse(2, {{syncStatus, _callSync > 0 ? 2 : 0}, {product, 21}});
    }
    if (!_isOnline)
        postPelluxUIResponse(2, {{syncStatus, 1}, {product, 21}});
    QVariantMap state {{QStringLiteral("PELLUX_USER_IS_LOGIN"), _isLogin}};
    if (!_userName.isEmpty())
        state.insert(QStringLiteral("PELLUX_LOGIN_USERNAME"), _userName);
    postPelluxUIResponse(0, state);
}

void QvUpdaterMainController::changeUserPassword(const QVariantMap &message)
{
    // The passwords are compared and dropped here, never logged or sent back.
    const QString oldPassword = message.value(QStringLiteral("PELLUX_OLD_PASSWORD")).toString();
    QString answer;
    if (_isOnline && !_userPassword.isEmpty() && oldPassword == _userPassword) {
        _newUserPassword = message.value(QStringLiteral("PELLUX_NEW_PASSWORD")).toString();
        if (cloudClient())
            cloudClient()->sendRequest({{kPassword, oldPassword},
                                        {QStringLiteral("Password1"), _newUserPassword},
                                        {QStringLiteral("Password2"),
                                         message.value(QStringLiteral("PELLUX_CONFIRM_NEW_PASSWORD")).toString()},
                                        {kID, _userID},
                                        {kToken, _loginToken}},
                                       3);
        return;
    }
    answer = QvUpdaterStrings::localizedString(_isOnline ? QStringLiteral("lkeyInvalidChangePass")
                                                         : QStringLiteral("0xFF"));
    postPelluxUIResponse(1, {{QStringLiteral("PELLUX_CHANGE_USER_STATUS"), answer}});
}

void QvUpdaterMainController::deleteUser()
{
    if (!coreDataController() || (_hasOffline && hasOfflineData()) || _userName.isEmpty() || _rememberMeState)
        return;
    coreDataController()->directSwitchToUser(QLatin1String(constants::kDefaultUser));
}

} // namespace qv::updater
