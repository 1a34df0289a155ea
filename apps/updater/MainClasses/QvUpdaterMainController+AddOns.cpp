// The main controller's side of the game add-ons (the forwarders to the
// add-on syncer, the connected products behind them) and the update notice
// to the configurator.
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

#include "apps/updater/MainClasses/QvConfiguratorControl.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/QvUpdateNotice.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/MainQueue.h"

namespace qv::updater {

void QvUpdaterMainController::syncAddOnDataWithAddOn(const QVariantMap &record)
{
    if (_services.addOnSyncer && !record.isEmpty())
        _services.addOnSyncer->syncAddOnDataWithAddOn(record);
}

void QvUpdaterMainController::addToLocalAddOns(const QVariantMap &record)
{
    if (_services.addOnSyncer && !record.isEmpty())
        _services.addOnSyncer->addInstalledAddOn(record);
}

void QvUpdaterMainController::addToMigrateAddOns(const QVariantMap &record)
{
    if (_services.addOnSyncer && !record.isEmpty())
        _services.addOnSyncer->addAddOnForMigration(record);
}

QVariantList QvUpdaterMainController::localAddOns() const
{
    return _services.addOnSyncer ? _services.addOnSyncer->localAddOns() : QVariantList {};
}

QVariantList QvUpdaterMainController::toMigrateAddOns() const
{
    return _services.addOnSyncer ? _services.addOnSyncer->toMigrateAddOns() : QVariantList {};
}

std::optional<QVariantMap> QvUpdaterMainController::localAddOnFromPID(const QString &productId) const
{
    return _services.addOnSyncer ? _services.addOnSyncer->localAddOnDictFromPID(productId) : std::nullopt;
}

std::optional<QStringList> QvUpdaterMainController::productArrayPIDs()
{
    if (!_services.dataSync)
        return std::nullopt;
    QStringList ids;
    for (const QVariant &product : _services.dataSync->_productsArray())
        ids.append(QString::number(product.toMap().value(QStringLiteral("Device Product ID")).toLongLong()));
    if (ids.isEmpty())
        return std::nullopt;
    return ids;
}

void QvUpdaterMainController::updateAddOnDeviceLoader()
{
    const std::optional<QStringList> ids = productArrayPIDs();
    if (_services.addOnSyncer && ids && !ids->isEmpty())
        _services.addOnSyncer->updateAddOnDeviceLoaderBasedOnProductArray(ids);
}

QVariantMap QvUpdaterMainController::supportedAddOnsBasedOnConnectedProducts()
{
    QVariantMap addOns;
    for (const QString &id : productArrayPIDs().value_or(QStringList {}))
        if (const std::optional<QVariantMap> record = QvWoWAddOnSyncer::addOnDictFromPID(id);
            record && record->contains(QStringLiteral("compname")))
            addOns.insert(record->value(QStringLiteral("compname")).toString(), *record);
    return addOns;
}

void QvUpdaterMainController::callSyncerResponse(const QVariantMap &message)
{
    if (_services.addOnSyncer)
        _services.addOnSyncer->respondSyncerFromUIsignal(message);
}

void QvUpdaterMainController::callGetAddonStatus()
{
    if (_services.dataSync)
        _services.dataSync->getAddOnStatusInfo();
}

void QvUpdaterMainController::postLuaToPellux(const QVariantMap &item)
{
    if (!item.isEmpty())
        enqueuePost(item, 5);
}

void QvUpdaterMainController::postAddonSyncTick(const QVariantMap &item)
{
    if (!item.isEmpty())
        enqueuePost(item, 6);
}

void QvUpdaterMainController::removeAddOnFromPellux(const QVariantMap &item)
{
    if (!item.isEmpty())
        enqueuePost(item, 3);
}

int QvUpdaterMainController::postWoWAccountName(const QVariantMap &item)
{
    if (item.isEmpty())
        return 1;
    enqueuePost(item, 5);
    return 0;
}

void QvUpdaterMainController::updateAddOnDataWithAddOn(const QVariantMap &record)
{
    if (_services.addOnSyncer && !record.isEmpty())
        _services.addOnSyncer->updateAddOnDataWithAddOn(record);
}

void QvUpdaterMainController::updateAddOnWithMigrateAddOn(const QVariantMap &record)
{
    if (_services.addOnSyncer && !record.isEmpty())
        _services.addOnSyncer->updateAddOnWithMigrateAddOn(record);
}

void QvUpdaterMainController::finalizeAddOnQuery()
{
    if (_services.addOnSyncer)
        _services.addOnSyncer->finalizeAddOnQuery();
}

void QvUpdaterMainController::finalizeAddOnMigration()
{
    if (_services.addOnSyncer)
        _services.addOnSyncer->finalizeAddOnMigration();
}

void QvUpdaterMainController::informAboutWOWzipPath(const QString &path)
{
    if (_services.addOnSyncer)
        _services.addOnSyncer->addPathToArray(path);
}

bool QvUpdaterMainController::unzipDownloadedFiles()
{
    return !_services.addOnSyncer || _services.addOnSyncer->unzipDownloadedFiles();
}

bool QvUpdaterMainController::isConfiguratorRunning() const
{
    // Without the application delegate the configurator cannot be found:
    // it counts as not running.
    return _delegate && _delegate->configuratorControl().isRunning();
}

void QvUpdaterMainController::notifyUIForSWUpdates()
{
    QvComponentsUpdateMgr *updates = componentsUpdater();
    if (!updates || updates->getFWUpdates() != 0)
        return;
    const QVariantMap groups = updates->currentComponentGroups();
    if (groups.isEmpty())
        return;
    const QVariantList entries = QvUpdateNotice::updateEntries(groups, &QvDeviceInfo::displayProductName,
                                                               !QvWoWAddOnSyncer::getWOWpathString().isEmpty());
    const bool hasUpdates = !entries.isEmpty();
    if (hasUpdates && _delegate && (!isConfiguratorRunning() || _fromLoginSwitch))
        _delegate->responseFromMainController({{QLatin1String(constants::kCommandKey), 26},
                                               {QStringLiteral("Post Command Message Key"),
                                                QStringLiteral("PostMessageKey")}});
    postPelluxUIResponse(10, {{QStringLiteral("PELLUX_FULL_UPDATE_PATCH_NOTE"), QvUpdateNotice::patchNote(entries)},
                              {QStringLiteral("PELLUX_NEEDS_FULL_UPDATE_FLAG"), hasUpdates}});
    postPelluxUIResponse(3, {{QStringLiteral("PELLUX_NEW_UPDATE_ARRAY"), entries},
                             {QStringLiteral("PELLUX_NEW_UPDATE_FLAG"), hasUpdates}});
}

void QvUpdaterMainController::postActiveProductIDToPellux()
{
    postPelluxUIResponse(5, {{QStringLiteral("PELLUX_LIST_OF_CONNECTED_DEVICES"), _supportedDevices}});
}

} // namespace qv::updater
