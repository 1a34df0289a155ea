// Posting to the cloud by post type, the sync progress report and the end
// of the first pass.
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/DistributedNotificationCenter.h"

namespace qv::updater {

namespace {

struct PostRoute
{
    int postType;
    int operation;
    int subCode;
};

// The post types of the updater core and the cloud request each sends.
constexpr PostRoute kRoutes[] = {
    {7, 4, 103},  {8, 4, 104},  {10, 19, 0}, {11, 20, 0}, {14, 4, 102}, {15, 23, 0},
    {16, 24, 0}, {17, 21, 0}, {18, 3, 0},  {19, 25, 0}, {20, 27, 0}, {21, 26, 0},
};

} // namespace

int QvUpdaterMainController::postDataToPellux(const QVariantMap &request, int postType)
{
    QVariantMap copy = request;
    if (!_userID.isEmpty() && !_loginToken.isEmpty()) {
        copy.insert(QStringLiteral("ID"), _userID);
        copy.insert(QStringLiteral("Token"), _loginToken);
    }
    const bool offline = offlineService() && offlineService()->offlineMode();
    if (!cloudClient() || !_isOnline || !_isLogin || offline)
        return 0;
    for (const PostRoute &route : kRoutes) {
        if (route.postType != postType)
            continue;
        if (postType == 7) {
            ++_callSyncGet;
            callSyncingProgress(true, 0);
        } else if (postType == 8) {
            callSyncingProgress(true, 0);
        } else if (postType == 14) {
            callSyncingProgress(true, 0);
            ++_pendingListQueries;
        }
        cloudClient()->sendRequest(copy, route.operation, route.subCode);
        break;
    }
    return 0;
}

void QvUpdaterMainController::callSyncingProgress(bool syncing, quint16 productId)
{
    int status = 0;
    if (syncing) {
        ++_callSync;
        status = 2;
    } else if (_callSync > 0) {
        --_callSync;
        status = _callSync > 0 ? 2 : 0;
    }
    postPelluxUIResponse(2, {{QStringLiteral("PELLUX_SYNC_STATUS"), status},
                             {QStringLiteral("Device Product ID"), productId}});
    if (!_unregisteredDevices.isEmpty())
        qv::DistributedNotificationCenter::defaultCenter().post(QStringLiteral("PELLUX_NEW_PELLUX_DEVICE_CONNECTED"),
                                                                {}, _unregisteredDevices);
}

void QvUpdaterMainController::postDonetoMainNavigation()
{
    _launchApp = true;
    fetchForSWUpdates();
    if ((!dataSyncController() || !dataSyncController()->_enableTimestampExtract()) && notificationHandler())
        notificationHandler()->postClearSyncingWindow();
    const bool afterLogin = _loginFromLaunch || _refreshedToken;
    _loginFromLaunch = false;
    _refreshedToken = false;
    if (_delegate)
        _delegate->responseFromMainController(
            {{QLatin1String(constants::kCommandKey), 12}, {QLatin1String(constants::kDataKey), afterLogin}});
}

void QvUpdaterMainController::postSyncingSettingsToMainNavigation()
{
    if (_delegate)
        _delegate->responseFromMainController({{QLatin1String(constants::kCommandKey), 11}});
}

} // namespace qv::updater
