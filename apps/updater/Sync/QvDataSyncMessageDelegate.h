#pragma once
// What the pull side asks of the updater core: posting to the cloud, store
// writes and batches, the sync status, the timestamps and the conflict rule.
// postDataToPellux is called from the pull's operation queue, the rest on
// the main thread.
#include <QString>
#include <QVariantList>
#include <QVariantMap>

namespace qv::updater {

class QvDataSyncMessageDelegate
{
public:
    virtual ~QvDataSyncMessageDelegate() = default;

    // 0 when the request went out or was kept; 2 when it was dropped.
    virtual int postDataToPellux(const QVariantMap &request, int postType) = 0;
    virtual int postDataToCoreData(const QVariantMap &item, int postType) = 0;
    virtual void callCDBatchUpdateStartForDevice(const QString &device) = 0;
    virtual void callCDBatchUpdateEndForDevice(const QString &device) = 0;
    virtual void callSyncingProgress(bool syncing, quint16 productId) = 0;
    // The store's settings-list entries of the device keyed by "Name".
    [[nodiscard]] virtual QVariantMap coreDataSettingListForDevice(const QString &device) = 0;
    virtual int writeLatestTimeStampToPlist(const QString &user, const QVariant &timestamp) = 0;
    virtual void doneProcessingTimeStamps() = 0;
    virtual void checkVelmoraMigrationForProduct(const QString &) {}
    [[nodiscard]] virtual bool hasOffline() = 0;
    // Whether the signed-in user's sync queue holds a change of this item.
    [[nodiscard]] virtual bool isQueuedForSync(const QVariantMap &item) = 0;
    // Names for the status menu.
    [[nodiscard]] virtual QString displayNameForPID(int) { return {}; }
    [[nodiscard]] virtual QString displayNameForDevice(const QString &device) { return device; }
    [[nodiscard]] virtual int relatedPIDForPID(int) { return 0; }
    [[nodiscard]] virtual QString coreDataNameForPID(int) { return {}; }
    [[nodiscard]] virtual int pairedPIDForPID(int) { return 0; }
    // The components a product must download, summed up, with the download worker's index.
    virtual void downloadDeviceComponents(const QVariantMap &, int) {}
    // The profile document of a cloud item (Base64 text), empty for none.
    [[nodiscard]] virtual QString callProfileDictToXMLConverter(const QVariantMap &) { return {}; }

    // The game add-ons (main thread): the syncer's tables and the pulled
    // records handed to it, the end of a pull and of a carry-over, and the
    // configurator channel for the add-on status.
    [[nodiscard]] virtual QVariantList localAddOns() { return {}; }
    [[nodiscard]] virtual QVariantList toMigrateAddOns() { return {}; }
    virtual void addToLocalAddOns(const QVariantMap &) {}
    virtual void addToMigrateAddOns(const QVariantMap &) {}
    virtual void updateAddOnDataWithAddOn(const QVariantMap &) {}
    virtual void updateAddOnWithMigrateAddOn(const QVariantMap &) {}
    virtual void updateAddOnDeviceLoader() {}
    virtual void finalizeAddOnQuery() {}
    virtual void finalizeAddOnMigration() {}
    virtual void postPelluxUIResponse(int, const QVariantMap &) {}
};

} // namespace qv::updater
