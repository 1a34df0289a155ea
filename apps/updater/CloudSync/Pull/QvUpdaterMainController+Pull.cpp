// The main controller's side of the pulls: the cloud-or-local rule after the
// timestamp extraction, the user's answer to its question, the real pulls and
// the local data of a found device. Main thread.
#include "apps/updater/CloudSync/Pull/QvTimestampRule.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "platform/foundation/MainQueue.h"

namespace qv::updater {

void QvUpdaterMainController::queryHighestTimestamp(bool extract)
{
    QvDataSyncMainController *pull = dataSyncController();
    if (!pull)
        return;
    if (extract)
        pull->set_enableTimestampExtract(true);
    pull->runPullProductDataFromServer();
    pull->runPullMacroDataFromServer();
}

bool QvUpdaterMainController::isProductDataEmpty()
{
    if (!dataSyncController() || !coreDataController())
        return false;
    for (const QVariant &value : dataSyncController()->_productsArray()) {
        const QString name = value.toMap().value(QStringLiteral("Device String")).toString();
        if (!name.isEmpty() && coreDataController()->profilesForDevice(name).isEmpty())
            return true;
    }
    return false;
}

void QvUpdaterMainController::refreshProductSettingsList()
{
    QvDataSyncMainController *pull = dataSyncController();
    if (!pull || !_deviceConnect)
        return;
    bool dropped = false;
    for (const QString &product : pull->settingsListProducts()) {
        if (product == QLatin1String("Macros") || product == QLatin1String("InterDevice")
            || pull->isProductExistInConnected(product))
            continue;
        pull->removeProductFromSettingsList(product);
        dropped = true;
    }
    if (dropped)
        pull->constructDictForMenuBar();
}

void QvUpdaterMainController::uploadOfflineData()
{
    _isProcessingOffline = true;
    if (coreDataController()) {
        if (isProductDataEmpty())
            coreDataController()->set_needToQueryServer(true);
        if (!_userName.isEmpty())
            coreDataController()->runOfflineDataConsumerThread(_userName);
    }
}

void QvUpdaterMainController::downloadCloudSettings()
{
    if (dataSyncController()) {
        dataSyncController()->clearPendingProducts();
        queryHighestTimestamp(false);
    }
    // The user chose the cloud: what was kept offline must not go over it later.
    if (offlineService() && !_userName.isEmpty())
        offlineService()->clearOfflineDataForUser(_userName);
}

void QvUpdaterMainController::doneProcessingTimeStamps()
{
    QvOfflineService *offline = offlineService();
    if (!offline || _userName.isEmpty() || !offline->hasEntryForUser(_userName) || !dataSyncController())
        return;
    const double stored = offline->lastOnlineDataTimeStampforUser(_userName);
    const double cloud = dataSyncController()->currentTimestamp();
    switch (QvTimestampRule::decide(stored, cloud, _hasOffline)) {
    case QvTimestampRule::Action::Upload:
        uploadOfflineData();
        break;
    case QvTimestampRule::Action::Download:
        downloadCloudSettings();
        break;
    case QvTimestampRule::Action::Ask:
        postTimestampDiff(offline->offlineEntryForUser(_userName)
                              .value(QStringLiteral("Last timestamp sync for offline data"))
                              .toDouble());
        break;
    case QvTimestampRule::Action::Nothing:
        break;
    }
}

void QvUpdaterMainController::timeStampDiffAction(const QVariantMap &answer)
{
    const QString cloudKey = QStringLiteral("Cloud Timestamp Info");
    if (!answer.contains(cloudKey) || !answer.contains(QStringLiteral("Local Timestamp Info")))
        return;
    if (answer.value(cloudKey).toMap().value(QStringLiteral("Timestamp Status")).toBool())
        downloadCloudSettings();
    else
        uploadOfflineData();
}

void QvUpdaterMainController::loadLocalDataForPID(quint16 productId)
{
    if (!_isLogin || !coreDataController() || !dataSyncController())
        return;
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueue::async([this, alive, productId] {
        if (alive.expired())
            return;
        const QString name = deviceManager().coreDataNameForPID(productId);
        if (name.isEmpty())
            return;
        const QVariantList profiles = coreDataController()->profilesForDevice(name);
        const QVariantList entries = coreDataController()->settingListForDevice(name);
        QVariantMap items;
        if (!profiles.isEmpty()) {
            callCDBatchUpdateStartForDevice(name);
            for (const QVariant &value : profiles) {
                const QVariantMap profile = value.toMap();
                const QString itemName = profile.value(QStringLiteral("UUID")).toString() + ".xml";
                QVariant save = 0;
                for (const QVariant &entry : entries)
                    if (entry.toMap().value(QStringLiteral("Name")).toString() == itemName) {
                        save = entry.toMap().value(QStringLiteral("SaveTimestamp"));
                        break;
                    }
                items.insert(itemName, QVariantMap {{QStringLiteral("Data"), profile},
                                                    {QStringLiteral("Name"), itemName},
                                                    {QStringLiteral("OriginalSize"), 0},
                                                    {QStringLiteral("SaveTimestamp"), save},
                                                    {QStringLiteral("Path"), QStringLiteral("Devices\\%1\\Profiles").arg(name)}});
            }
            callCDBatchUpdateEndForDevice(name);
        }
        dataSyncController()->backLocalToAllSettings(items.isEmpty() ? QVariantMap {} : QVariantMap {{name, items}});
    });
}

} // namespace qv::updater
