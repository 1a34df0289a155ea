#pragma once
// What the store bridge asks of the updater's main controller: the posting of
// changed items, the status menu, the session state, the ends of the offline
// replay and of a sync run, and the clock offset measured at sign-in.
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace qv::updater {

class QvCoreMetaDataDelegate
{
public:
    virtual ~QvCoreMetaDataDelegate() = default;

    virtual qint32 dataChangesFromCoreData(const QVariantMap &change, const QVariantMap &allItems,
                                           const QVariantList &settingsList, int changeType) = 0;
    virtual void menuItemChangesFromCoreData(const QVariantMap &change, int changeType) = 0;
    // True while the session is online and signed in.
    [[nodiscard]] virtual bool isConnected() = 0;
    // The offline replay has ended; all of it was sent when allDone.
    virtual void doneOnProcessingOffline(bool allDone) = 0;
    virtual void runQueryDevices() = 0;
    // The sync queue has been worked off when done.
    virtual void doneOnProcessingSyncData(bool done) = 0;
    // The local clock minus the cloud's, in seconds.
    [[nodiscard]] virtual double deltaTimestamp() = 0;
};

} // namespace qv::updater
