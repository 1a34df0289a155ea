#include "apps/updater/CloudSync/Pull/QvMainControllerPullDelegate.h"

#include "apps/updater/CloudSync/QvSyncRecordKey.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

namespace qv::updater {

int QvMainControllerPullDelegate::postDataToPellux(const QVariantMap &request, int postType)
{
    return _controller.postDataToPellux(request, postType);
}

int QvMainControllerPullDelegate::postDataToCoreData(const QVariantMap &item, int postType)
{
    return _controller.postDataToCoreData(item, postType);
}

void QvMainControllerPullDelegate::callCDBatchUpdateStartForDevice(const QString &device)
{
    _controller.callCDBatchUpdateStartForDevice(device);
}

void QvMainControllerPullDelegate::callCDBatchUpdateEndForDevice(const QString &device)
{
    _controller.callCDBatchUpdateEndForDevice(device);
}

void QvMainControllerPullDelegate::callSyncingProgress(bool syncing, quint16 productId)
{
    _controller.callSyncingProgress(syncing, productId);
}

QVariantMap QvMainControllerPullDelegate::coreDataSettingListForDevice(const QString &device)
{
    QVariantMap byName;
    if (!_controller.coreDataController())
        return byName;
    for (const QVariant &value : _controller.coreDataController()->settingListForDevice(device)) {
        const QVariantMap entry = value.toMap();
        const QString name = entry.value(QStringLiteral("Name")).toString();
        if (!name.isEmpty())
            byName.insert(name, entry);
    }
    return byName;
}

int QvMainControllerPullDelegate::writeLatestTimeStampToPlist(const QString &user, const QVariant &timestamp)
{
    return _controller.writeLatestTimeStampToPlist(user, timestamp);
}

void QvMainControllerPullDelegate::doneProcessingTimeStamps()
{
    _controller.doneProcessingTimeStamps();
}

void QvMainControllerPullDelegate::checkVelmoraMigrationForProduct(const QString &product)
{
    (void)_controller.checkVelmoraMigrationForProduct(product);
}

bool QvMainControllerPullDelegate::hasOffline()
{
    return _controller.hasOffline();
}

bool QvMainControllerPullDelegate::isQueuedForSync(const QVariantMap &item)
{
    QvDataSyncService *queue = _controller._services.syncData.get();
    if (!queue || _controller._userName.isEmpty())
        return false;
    // The keys the intake files a change under: the item's UUID (also as
    // the name of its document), or device and name for a calibration.
    QStringList keys;
    QString name = item.value(QStringLiteral("Name")).toString();
    for (const QString &uuid : {item.value(QStringLiteral("Data")).toMap().value(QStringLiteral("UUID")).toString(),
                                item.value(QStringLiteral("Data")).toMap().value(QStringLiteral("uuid")).toString()})
        if (!uuid.isEmpty())
            keys.append(uuid);
    const QString device = item.value(QStringLiteral("DeviceName"), item.value(QStringLiteral("Product"))).toString();
    if (!name.isEmpty()) {
        keys.append(QStringLiteral("%1_%2").arg(device, name));
        if (name.endsWith(QLatin1String(".xml")))
            name.chop(4);
        keys.append(name);
    }
    // A saved layer list waits as one record of its profile naming its layers.
    const QString profile = item.value(QStringLiteral("UUID")).toString();
    const QString layer = item.value(QStringLiteral("Data")).toMap().value(QStringLiteral("uuid")).toString();
    const QString layerList = profile.isEmpty() || layer.isEmpty() ? QString()
                                                                   : QvSyncRecordKey::layerListKey(device, profile);
    const QVariantMap entry = queue->syncData().value(_controller._userName).toMap();
    for (const char *side : {"SYNC DATA ADDED", "SYNC DATA DELETED"}) {
        const QVariantMap records = entry.value(QLatin1String(side)).toMap();
        for (const QString &key : keys)
            if (records.contains(key))
                return true;
        if (!layerList.isEmpty()
            && records.value(layerList).toMap().value(QStringLiteral("layerFiles")).toList().contains(layer))
            return true;
    }
    return false;
}

QString QvMainControllerPullDelegate::displayNameForPID(int productId)
{
    QString name = _controller.deviceManager().displayNameForPID(productId);
    if (name.isEmpty()) {
        const int paired = _controller.deviceInfo().getPairedPIDForPID(productId).toInt();
        if (paired)
            name = _controller.deviceManager().displayNameForPID(paired);
    }
    return name;
}

QString QvMainControllerPullDelegate::displayNameForDevice(const QString &device)
{
    const QString name = _controller.deviceManager().displayNameForDeviceName(device);
    return name.isEmpty() ? device : name;
}

int QvMainControllerPullDelegate::relatedPIDForPID(int productId)
{
    return _controller.deviceInfo().getRelatedDeviceForPID(productId).toInt();
}

QString QvMainControllerPullDelegate::coreDataNameForPID(int productId)
{
    return _controller.deviceManager().coreDataNameForPID(productId);
}

int QvMainControllerPullDelegate::pairedPIDForPID(int productId)
{
    return _controller.deviceInfo().getPairedPIDForPID(productId).toInt();
}

QString QvMainControllerPullDelegate::callProfileDictToXMLConverter(const QVariantMap &profile)
{
    return QvCoreDataController::convertProfileDictToXML(profile).value_or(QString());
}

QVariantList QvMainControllerPullDelegate::localAddOns()
{
    return _controller.localAddOns();
}

QVariantList QvMainControllerPullDelegate::toMigrateAddOns()
{
    return _controller.toMigrateAddOns();
}

void QvMainControllerPullDelegate::addToLocalAddOns(const QVariantMap &record)
{
    _controller.addToLocalAddOns(record);
}

void QvMainControllerPullDelegate::addToMigrateAddOns(const QVariantMap &record)
{
    _controller.addToMigrateAddOns(record);
}

void QvMainControllerPullDelegate::updateAddOnDataWithAddOn(const QVariantMap &record)
{
    _controller.updateAddOnDataWithAddOn(record);
}

void QvMainControllerPullDelegate::updateAddOnWithMigrateAddOn(const QVariantMap &record)
{
    _controller.updateAddOnWithMigrateAddOn(record);
}

void QvMainControllerPullDelegate::updateAddOnDeviceLoader()
{
    _controller.updateAddOnDeviceLoader();
}

void QvMainControllerPullDelegate::finalizeAddOnQuery()
{
    _controller.finalizeAddOnQuery();
}

void QvMainControllerPullDelegate::finalizeAddOnMigration()
{
    _controller.finalizeAddOnMigration();
}

void QvMainControllerPullDelegate::postPelluxUIResponse(int operation, const QVariantMap &keys)
{
    _controller.postPelluxUIResponse(operation, keys);
}

} // namespace qv::updater
