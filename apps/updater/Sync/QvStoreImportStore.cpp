#include "apps/updater/Sync/QvStoreImportStore.h"

#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

namespace qv::updater {

namespace {

// Stores each item under a free name of the given key; the number refused.
int storeNamed(QvCoreDataController &store, const QVariantMap &items, QStringList names, const QString &nameKey,
               int postType)
{
    int refused = 0;
    for (const QVariant &value : items) {
        QVariantMap item = value.toMap();
        QVariantMap data = item.value(QStringLiteral("Data")).toMap();
        const QString renamed = QvUpdaterMainController::checkForDuplicateName(names, data.value(nameKey).toString());
        if (!renamed.isNull()) {
            data.insert(nameKey, renamed);
            item.insert(QStringLiteral("Data"), data);
        }
        names.append(data.value(nameKey).toString());
        if (store.pushToCoreData(item, postType) != 0)
            ++refused;
    }
    return refused;
}

} // namespace

int QvStoreImportStore::postDataToCoreData(const QVariantMap &item, int postType)
{
    return _store.pushToCoreData(item, postType);
}

void QvStoreImportStore::batchStart(const QString &device)
{
    _store.callStartBatchUpdate(device);
}

void QvStoreImportStore::batchEnd(const QString &device)
{
    _store.callEndBatchUpdate(device);
}

int QvStoreImportStore::storeMacros(const QVariantMap &items, const QString &)
{
    return storeNamed(_store, items, {}, QStringLiteral("MacroName"), StorePostMacro);
}

int QvStoreImportStore::storeProfiles(const QVariantMap &items, const QString &product)
{
    QStringList names;
    for (const QVariant &profile : _store.profilesForDevice(product))
        names.append(profile.toMap().value(QStringLiteral("ProfileName")).toString());
    if (_store.getDeviceDict(product).isEmpty()) {
        const QString pid = _devices.getPIDForProductName(product);
        (void)_store.addDeviceWithDetails({{QStringLiteral("DeviceName"), product},
                                           {QStringLiteral("PID"), pid.toLongLong()},
                                           {QStringLiteral("DeviceType"), _devices.getDeviceTypeForPID(pid.toLongLong())}});
    }
    return storeNamed(_store, items, names, QStringLiteral("ProfileName"), StorePostProfile);
}

} // namespace qv::updater
