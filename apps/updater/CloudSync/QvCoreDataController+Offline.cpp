// The store bridge's offline replay: the kept changes of a user handed back
// to the item builders, additions before deletions, once the session is
// connected again. The replay runs on a queue of its own (a second replay
// waits for the running one); each post runs on the main thread.
#include "apps/updater/MainClasses/QvCoreDataController.h"

#include "apps/updater/Sync/QvDataSyncService.h"
#include "apps/updater/Sync/QvOfflineService.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/SerialQueue.h"

#include <QCoreApplication>

#include <thread>

namespace qv::updater {
namespace {

const QString kOperationKey = QStringLiteral("CoreData Operation Key");
const QString kOperationObject = QStringLiteral("CoreData Operation Object");
const QString kOfflineType = QStringLiteral("Offline post type");
const QString kAdded = QStringLiteral("OFFLINE DATA ADDED");
const QString kDeleted = QStringLiteral("OFFLINE DATA DELETED");

} // namespace

void QvCoreDataController::setSyncServices(QvDataSyncService *syncData, QvOfflineService *offline)
{
    _syncData = syncData;
    _offline = offline;
}

QString QvCoreDataController::activeUserName()
{
    const auto user = userData();
    return user ? user->username() : QString();
}

void QvCoreDataController::runOfflineDataConsumerThread(const QString &user)
{
    if (!_offlineQ || _closing)
        return;
    ++_replaysRunning;
    _offlineQ->async([this, user] {
        offlineDataConsumer(user);
        --_replaysRunning;
    });
}

void QvCoreDataController::offlineDataConsumer(const QString &user)
{
    const auto onMain = [this](const std::function<void()> &work) {
        if (!_closing)
            qv::MainQueue::sync(work);
    };
    const auto connected = [&] {
        bool answer = false;
        onMain([&] { answer = _coreMetaDataDelegate && _coreMetaDataDelegate->isConnected(); });
        return answer;
    };
    const auto finish = [&] {
        onMain([this] {
            if (!_coreMetaDataDelegate)
                return;
            _coreMetaDataDelegate->doneOnProcessingOffline(true);
            if (_needToQueryServer()) {
                _coreMetaDataDelegate->runQueryDevices();
                set_needToQueryServer(false);
            }
        });
    };
    if (!_offline || !connected())
        return;
    if (!_offline->hasEntryForUser(user)) {
        finish();
        return;
    }
    const QVariantMap entry = _offline->offlineEntryForUser(user);
    for (const QString &side : {kAdded, kDeleted}) {
        for (const QVariant &kept : entry.value(side).toMap()) {
            // Records reached while the session cannot send, or before the
            // intake opens, stay kept: a record leaves only once posted.
            if (_closing || !_isTokenValid() || !_isOnline() || !connected())
                continue;
            const QVariantMap record = kept.toMap();
            (void)postOfflineDataToPellux(record);
            if (_isTokenValid()) {
                if (side == kAdded)
                    _offline->removeFromOfflineData(record, user);
                else
                    _offline->removeFromDeletedOfflineData(record, user);
            }
        }
    }
    finish();
}

int QvCoreDataController::postOfflineDataToPellux(const QVariantMap &record)
{
    const QVariantMap operation {{kOperationKey, record.value(kOfflineType)}, {kOperationObject, record}};
    if (!_closing)
        qv::MainQueue::sync([this, &operation] { manageOperationForOffline(operation); });
    return 0;
}

void QvCoreDataController::manageOperationForOffline(const QVariantMap &operation)
{
    // The kept records replay through the builders of their change codes;
    // one without a type, or of another type, is dropped with no post.
    (void)buildForChangeCode(operation.value(kOperationKey).toInt(), operation.value(kOperationObject).toMap());
}

void QvCoreDataController::waitForOfflineReplays()
{
    while (_replaysRunning.load() > 0) {
        if (QCoreApplication::instance() && qv::MainQueue::isMainThread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        else
            std::this_thread::yield();
    }
}

} // namespace qv::updater
