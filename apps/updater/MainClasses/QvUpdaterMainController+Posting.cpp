// Posting to the cloud by post type, the sync progress report and the end
// of the first pass.
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/CloudSync/QvUploadLedger.h"
#include "platform/foundation/DistributedNotificationCenter.h"

#include <mutex>

namespace qv::updater {

namespace {

enum class Progress { None, Before, After };

struct PostRoute
{
    int postType;
    int operation;
    int subCode;
    bool productName; // "ProductName" "Pellux" set
    Progress progress; // counts as an outstanding sync request
    bool keptOffline;  // kept as offline data when it cannot be sent
};

// Every post type and the cloud request it sends: the settings items and
// pulls of the synchronisation, and the updater core's own requests.
constexpr PostRoute kRoutes[] = {
    {0, 15, 0, true, Progress::Before, true},     {1, 15, 0, true, Progress::Before, true},
    {2, 14, 0, false, Progress::Before, false},   {3, 17, 0, true, Progress::Before, true},
    {4, 18, 0, false, Progress::None, false},     {5, 15, 0, false, Progress::Before, false},
    {6, 15, 0, false, Progress::Before, false},   {7, 4, 103, false, Progress::After, false},
    {8, 4, 104, false, Progress::After, false},   {9, 15, 0, true, Progress::Before, true},
    {10, 19, 0, false, Progress::None, false},    {11, 20, 0, false, Progress::None, false},
    // A calibration is kept only as the record its builder makes offline.
    {12, 14, 0, false, Progress::Before, false},  {13, 15, 0, true, Progress::Before, true},
    {14, 4, 102, false, Progress::Before, false}, {15, 23, 0, false, Progress::None, false},
    {16, 24, 0, false, Progress::None, false},    {17, 21, 0, false, Progress::None, false},
    {18, 3, 0, false, Progress::None, false},     {19, 25, 0, false, Progress::None, false},
    {20, 27, 0, false, Progress::None, false},    {21, 26, 0, false, Progress::None, false},
    {22, 15, 0, true, Progress::Before, true},    {23, 15, 0, true, Progress::Before, true},
};

// The one count of outstanding requests of the process.
std::recursive_mutex &syncCountLock()
{
    static std::recursive_mutex lock;
    return lock;
}

const PostRoute *routeOf(int postType)
{
    for (const PostRoute &route : kRoutes)
        if (route.postType == postType)
            return &route;
    return nullptr;
}

} // namespace

int QvUpdaterMainController::postDataToPellux(const QVariantMap &request, int postType)
{
    QVariantMap copy = request;
    if (!_userID.isEmpty() && !_loginToken.isEmpty()) {
        copy.insert(QStringLiteral("ID"), _userID);
        copy.insert(QStringLiteral("Token"), _loginToken);
    }
    const PostRoute *route = routeOf(postType);
    if (!route)
        return 0;
    const bool offline = offlineService() && offlineService()->offlineMode();
    bool handled = false;
    if (cloudClient() && _isOnline && _isLogin && !offline) {
        handled = true;
        if (route->productName)
            copy.insert(QStringLiteral("ProductName"), QStringLiteral("Pellux"));
        {
            std::lock_guard guard(syncCountLock());
            if (postType == 7)
                ++_callSyncGet;
            else if (postType == 14)
                ++_pendingListQueries;
        }
        // Counted before the request starts, so that a reply that comes
        // before this thread goes on cannot leave the count one too high.
        if (route->progress != Progress::None)
            callSyncingProgress(true, 0);
        recordUpload(copy, postType);
        cloudClient()->sendRequest(copy, route->operation, route->subCode);
    }
    if (_isLogin && (!_isOnline || offline)) {
        // Settings changes wait for the next connected session; the rest is dropped.
        _hasOffline = true;
        if (route->keptOffline) {
            (void)addOfflineData(copy, postType);
            handled = true;
        }
    }
    // 2: neither sent nor kept, so no reply will come.
    return handled ? 0 : 2;
}

void QvUpdaterMainController::recordUpload(const QVariantMap &item, int postType)
{
    const QString name = item.value(QStringLiteral("Name")).toString();
    const QString path = item.value(QStringLiteral("Path")).toString();
    const bool settingsItem = postType == 0 || postType == 1 || postType == 3 || postType == 9 || postType == 13
                           || postType == 22 || postType == 23;
    if (!settingsItem || name.isEmpty() || path.isEmpty())
        return;
    QvUploadLedger::Upload upload;
    upload.postType = postType;
    upload.product = item.value(QStringLiteral("Product")).toString();
    QvCoreDataController *bridge = coreDataController();
    const bool writesEntry = postType == 1 || postType == 22 || postType == 23 || postType == 3;
    if (bridge && writesEntry && !upload.product.isEmpty()) {
        for (const QVariant &entry : bridge->settingListForDevice(upload.product)) {
            if (entry.toMap().value(QStringLiteral("Name")).toString() == name) {
                upload.previousEntry = entry.toMap();
                break;
            }
        }
        // The entry changes as the request starts; a refusal takes it back.
        upload.entryChanged = true;
        if (postType == 3)
            (void)bridge->removeSettingFromSettingList(item, upload.product);
        else
            (void)bridge->updateSettingListWithSetting(item, upload.product);
    }
    _uploadLedger->record(name, path, std::move(upload));
}

void QvUpdaterMainController::callSyncingProgress(bool syncing, quint16 productId)
{
    // The count and the status post that follows it, as one step: posts
    // come from several threads, replies on the main thread.
    std::lock_guard guard(syncCountLock());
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
    clearSyncingWindowUnlessQueryingTimestamps();
    const bool afterLogin = _loginFromLaunch || _refreshedToken;
    _loginFromLaunch = false;
    _refreshedToken = false;
    if (_delegate)
        _delegate->responseFromMainController(
            {{QLatin1String(constants::kCommandKey), 12}, {QLatin1String(constants::kDataKey), afterLogin}});
}

void QvUpdaterMainController::clearSyncingWindowUnlessQueryingTimestamps()
{
    if ((!dataSyncController() || !dataSyncController()->_enableTimestampExtract()) && notificationHandler())
        notificationHandler()->postClearSyncingWindow();
}

void QvUpdaterMainController::postSyncingSettingsToMainNavigation()
{
    if (_delegate)
        _delegate->responseFromMainController({{QLatin1String(constants::kCommandKey), 11}});
}

} // namespace qv::updater
