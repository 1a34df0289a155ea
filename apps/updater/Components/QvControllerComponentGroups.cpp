#include "apps/updater/Components/QvControllerComponentGroups.h"

#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

namespace qv::updater {

QvControllerComponentGroups::QvControllerComponentGroups(QvUpdaterMainController &controller)
    : _controller(controller)
    , _groups(this)
{
}

void QvControllerComponentGroups::registerComponents()
{
    QvCoreDataController *store = _controller.coreDataController();
    if (!store)
        return;
    // An existing group of the same name is updated in place.
    const auto record = [store](const QVariantMap &group, bool always) {
        if (group.isEmpty() || store->addComponentGroupForInstalled(group) == 0)
            return;
        QVariantMap stored;
        for (const QVariant &existing : store->getComponentGroups().value_or(QVariantList{}))
            if (existing.toMap().value(QStringLiteral("Name")) == group.value(QStringLiteral("Name")))
                stored = existing.toMap();
        for (const QString &key : {QStringLiteral("component"), QStringLiteral("Version")})
            if (always || group.contains(key))
                stored.insert(key, group.value(key));
        stored.insert(QStringLiteral("Name"), group.value(QStringLiteral("Name")));
        (void)store->updateComponentGroupForInstalled(stored);
    };
    record(_groups.registerCoreComponentsInstalled(), false);
    for (const QVariant &group : _groups.registerProductPluginGroups())
        record(group.toMap(), true);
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
