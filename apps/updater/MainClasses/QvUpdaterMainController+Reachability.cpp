// The network's and the server's reachability, the offline switch and the
// connectivity report to the configurator (operation 2).
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/UtilityClasses/QvCoreUtility.h"

namespace qv::updater {

namespace {
const QString kShouldGoOffline = QLatin1String(constants::kShouldGoOfflineKey);
} // namespace

void QvUpdaterMainController::startReachabilityNotifier()
{
    if (_services.reachability)
        (void)_services.reachability->startNotifier([this, alive = std::weak_ptr<int>(_lifetime)] {
            if (!alive.expired())
                networkStatusChanges();
        });
}

void QvUpdaterMainController::stopReachabilityNotifier()
{
    if (_services.reachability)
        _services.reachability->stopNotifier();
}

void QvUpdaterMainController::checkForNetworkReachability()
{
    if (!_services.reachability)
        return;
    _isOnline = _services.reachability->currentStatus() != 0;
    if (!_isOnline)
        postPelluxUIResponse(2, {{QLatin1String(constants::kSyncStatusKey), 1},
                                 {QLatin1String(constants::kProductIDKey), 21}});
}

void QvUpdaterMainController::networkStatusChanges()
{
    if (!_services.reachability)
        return;
    if (_services.reachability->currentStatus() == 0) {
        _isOnline = false;
        _didLogin = false;
        deleteObjectsInContainers(true);
        notifyUIForConnectivityStatus();
        checkAppLaunch();
        dropCloudClient();
        return;
    }
    _isOnline = true;
    ensureCloudClient();
    postGeneralError(2, {{QLatin1String(constants::kCommandKey), 23},
                         {QLatin1String(constants::kReturnStatusKey), 1},
                         {QLatin1String(constants::kMessageKey), QStringLiteral("0xFF")}});
    checkForPluginAvailability();
    notifyUIForConnectivityStatus();
    const bool offline = offlineService() && offlineService()->offlineMode();
    if (_isLogin && !offline && !signInAgainWithCredentials())
        showLoginScreen();
}

void QvUpdaterMainController::handleServerReachabilityCaseWithStatus(bool reachable, const QVariantMap &)
{
    if (!offlineService())
        return;
    offlineService()->setServerReachable(reachable);
    const bool offline = offlineService()->offlineMode();
    if (reachable == !offline || (reachable && !_isOnline))
        return; // nothing changes
    goOfflineMode({{kShouldGoOffline, !reachable}});
    postPelluxUIResponse(2, {{QLatin1String(constants::kSyncStatusKey), reachable ? 0 : 1},
                             {QLatin1String(constants::kProductIDKey), 21}});
}

void QvUpdaterMainController::goOfflineMode(const QVariantMap &message)
{
    if (!message.contains(kShouldGoOffline))
        return;
    if (message.value(kShouldGoOffline).toBool()) {
        if (offlineService())
            offlineService()->setOfflineMode(true);
        // The password goes to the keychain only for an account to be remembered.
        if (_rememberMeState && QvCoreUtility::isStringValid(_userName) && QvCoreUtility::isStringValid(_userPassword))
            (void)_keychainController->AddCredentials(_userName, _userPassword);
        deleteObjectsInContainers(true);
    } else {
        if (offlineService())
            offlineService()->setOfflineMode(false);
        if (QvCoreUtility::isStringValid(_userID))
            _didLogin = true;
        ensureCloudClient();
        if (_isLogin && _isOnline) {
            checkForPluginAvailability();
            if (!signInAgainWithCredentials())
                showLoginScreen();
        }
    }
    notifyUIForConnectivityStatus();
}

void QvUpdaterMainController::notifyUIForConnectivityStatus()
{
    const bool offline = offlineService() && offlineService()->offlineMode();
    QVariantMap report {{QLatin1String(constants::kProductIDKey), 0}, {kShouldGoOffline, offline}};
    if (offline) {
        report.insert(QLatin1String(constants::kSyncStatusKey), 1);
        report.insert(QStringLiteral("lastSyncTimestamp"), offlineService()->lastOnlineDataTimeStampforUser(_userName));
    } else {
        report.insert(QLatin1String(constants::kSyncStatusKey), _isOnline ? 0 : 1);
    }
    postPelluxUIResponse(2, report);
}

} // namespace qv::updater
