#include "apps/updater/Components/QvControllerComponentGroups.h"

#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvAddOnPaths.h"
#include "apps/updater/QvWoWAddOnSyncer.h"
#include "apps/updater/Sync/QvDataSyncMainController.h"
#include "apps/updater/UtilityClasses/QvCoreUtility.h"

#include <QFileInfo>

namespace qv::updater {

namespace {

const QString kName = QStringLiteral("Name");
const QString kVersion = QStringLiteral("Version");
const QString kComponent = QStringLiteral("component");
const QString kCompName = QStringLiteral("compname");

} // namespace

QvControllerComponentGroups::QvControllerComponentGroups(QvUpdaterMainController &controller)
    : _controller(controller)
    , _groups(this)
{
}

QvControllerComponentGroups::QvControllerComponentGroups(QvUpdaterMainController &controller,
                                                         QvComponentGroups::Places places)
    : _controller(controller)
    , _groups(this, std::move(places))
{
}

std::optional<QVariantMap> QvControllerComponentGroups::existingGroupComponentsDict(const QString &groupName) const
{
    QvCoreDataController *store = _controller.coreDataController();
    if (!store)
        return std::nullopt;
    for (const QVariant &existing : store->getComponentGroups().value_or(QVariantList {}))
        if (existing.toMap().value(kName).toString() == groupName)
            return existing.toMap();
    return std::nullopt;
}

int QvControllerComponentGroups::registerWOWAddOnComponents()
{
    QvWoWAddOnSyncer *syncer = _controller.addOnSyncer();
    QvCoreDataController *store = _controller.coreDataController();
    QvDataSyncMainController *sync = _controller.dataSyncController();
    if (!syncer || !store || !sync)
        return 0;
    // Each add-on counts once, however many known products it supports.
    QVariantMap addOns;
    for (const QVariant &value : sync->_productsArray()) {
        const QVariantMap product = value.toMap();
        if (!product.contains(QStringLiteral("Device Product ID")))
            continue;
        const QString id = QString::number(product.value(QStringLiteral("Device Product ID")).toLongLong());
        if (const std::optional<QVariantMap> addOn = QvWoWAddOnSyncer::addOnDictFromPID(id);
            addOn && addOn->contains(kCompName))
            addOns.insert(addOn->value(kCompName).toString(), *addOn);
    }
    int result = 0;
    const QString gameFolder = QvWoWAddOnSyncer::getWOWpathString();
    for (const QVariant &value : std::as_const(addOns)) {
        const QVariantMap addOn = value.toMap();
        const QString toc = addOn.value(QStringLiteral("toc")).toString();
        QString path =
            QvAddOnPaths::confined(QvWoWAddOnSyncer::packageStore(), {}, QvWoWAddOnSyncer::addOnName(addOn), toc);
        if (!QFileInfo(path).isFile() && !gameFolder.isEmpty())
            path = QvAddOnPaths::confined(gameFolder, QStringLiteral("Interface/AddOns"), std::nullopt, toc);
        if (!QvWoWAddOnSyncer::isWOWAddOnTOCexist(path))
            continue;
        syncer->addInstalledAddOn(addOn);
        QvWoWAddOnSyncer::TocVersion toc3 {0, 0, 0};
        QvWoWAddOnSyncer::getTOCVersion(path, toc3);
        const QString version =
            QStringLiteral("%1.%2.%3").arg(int(toc3[0])).arg(int(toc3[1])).arg(int(toc3[2]));
        if (!QvCoreUtility::isStringValid(version))
            continue;
        const QVariantList components {QVariantMap {
            {QStringLiteral("BundleID"), QString()}, {kVersion, version}, {kName, addOn.value(kCompName)}}};
        const QString groupName = addOn.value(QStringLiteral("groupcompname")).toString();
        if (std::optional<QVariantMap> group = existingGroupComponentsDict(groupName)) {
            group->insert(kVersion, version);
            group->insert(kComponent, components);
            result = store->updateComponentGroupForInstalled(*group);
        } else {
            result = store->addComponentGroupForInstalled(
                {{kName, groupName}, {kVersion, version}, {kComponent, components}});
        }
    }
    return result;
}

void QvControllerComponentGroups::registerComponents()
{
    QvCoreDataController *store = _controller.coreDataController();
    if (!store)
        return;
    // An existing group of the same name is updated in place.
    const auto record = [this, store](const QVariantMap &group, bool always) {
        if (group.isEmpty() || store->addComponentGroupForInstalled(group) == 0)
            return;
        QVariantMap stored = existingGroupComponentsDict(group.value(kName).toString()).value_or(QVariantMap {});
        for (const QString &key : {kComponent, kVersion})
            if (always || group.contains(key))
                stored.insert(key, group.value(key));
        stored.insert(kName, group.value(kName));
        (void)store->updateComponentGroupForInstalled(stored);
    };
    record(_groups.registerCoreComponentsInstalled(), false);
    for (const QVariant &group : _groups.registerProductPluginGroups())
        record(group.toMap(), true);
    (void)registerWOWAddOnComponents();
}

QVariantList QvControllerComponentGroups::getInstalledGroupVersion()
{
    registerComponents();
    QvCoreDataController *store = _controller.coreDataController();
    return store ? store->getComponentGroups().value_or(QVariantList{}) : QVariantList{};
}

bool QvControllerComponentGroups::checkifconnected(const QString &productName)
{
    return _controller.checkifconnected(productName);
}

void QvControllerComponentGroups::notifyUIForSWUpdates()
{
    _controller.notifyUIForSWUpdates();
}

QVariantMap QvControllerComponentGroups::supportedAddOnsBasedOnConnectedProducts()
{
    return _controller.supportedAddOnsBasedOnConnectedProducts();
}

bool QvControllerComponentGroups::checkifconnectedUsingBluetooth(const QString &productName)
{
    return _controller.checkifconnectedUsingBluetooth(productName);
}

bool QvControllerComponentGroups::skipQuorvikHIDInstallForPID(quint16 productId)
{
    return QvDeviceInfo::sharedDeviceInfo().skipQuorvikHIDInstallForPID(productId);
}

} // namespace qv::updater
