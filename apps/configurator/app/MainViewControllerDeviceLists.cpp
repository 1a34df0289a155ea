// MainViewController: the per-device tables the shown plug-in receives
// (lighting synchronisation, three-colour lighting synchronisation, default
// settings), their pushes, and the application-side queries of the
// plug-ins. The tables are rebuilt and pushed on the main thread; the
// queries come from the reply queue or the main thread and read the main
// thread's state there.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/QvNumberValue.h"
#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/QvMainThreadHandOff.h"
#include "apps/configurator/app/QvProductSelectorKeys.h"
#include "apps/configurator/app/QvProductTileSource.h"
#include "apps/configurator/sdk/QvConfiguratorPluginController.h"
#include "apps/configurator/sdk/QvInvokableMethods.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>

using namespace QvProductSelectorKeys;
using Controller = QvConfiguratorPluginController;

namespace {

constexpr char kDeviceInfo[] = "Device Info";
constexpr char kLightingSync[] = "LightingSyncingSettings";
constexpr char kTriColorLightingSync[] = "TriColorLightingSyncingSettings";
constexpr char kInterDeviceSettings[] = "InterDevice Settings";
constexpr char kInterDevicePid[] = "PID";
constexpr char kInterDeviceProductName[] = "Interdevice Product Name";
constexpr char kSurfaceCalibrationInfo[] = "SurfaceCalibrationInfo";
constexpr const char *kDpiKeys[] = {"MaxDPI", "MinDPI", "SupportsXY", "DPISteps"};

QString text(const QVariantMap &map, const char *key)
{
    return map.value(QLatin1String(key)).toString();
}

qint64 hexValue(const QVariantMap &map, const char *key)
{
    const QVariant value = map.value(QLatin1String(key));
    if (QvNumberValue::isNumber(value))
        return value.toLongLong();
    return MainViewController::getIntOfHexStr(value.toString());
}

bool contains(const QVariantList &devices, qint64 pid)
{
    for (const QVariant &device : devices) {
        if (device.toLongLong() == pid)
            return true;
    }
    return false;
}

// The product property list of the product's plug-in bundle.
std::optional<QVariantMap> productList(const QString &product)
{
    const QString path =
        QvProductTileSource::bundleResource(QvProductTileSource::bundlePath(product), product, QStringLiteral("plist"));
    if (path.isEmpty())
        return std::nullopt;
    const QVariant list = qv::PropertyList::readFile(path);
    if (list.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return list.toMap();
}

// For each product of the plug-in folder whose device is connected (by
// its own id or its dock's): the key under which its tables go and its
// product property list.
template<typename Work>
void forEachConnectedProduct(const QVariantList &connected, Work work)
{
    QStringList entries = QDir(QvProductTileSource::pluginFolder())
                              .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    entries.removeAll(QStringLiteral(".DS_Store"));
    for (const QString &entry : std::as_const(entries)) {
        const std::optional<QVariantMap> list = productList(entry);
        if (!list)
            continue;
        const QVariantMap info = list->value(QLatin1String(kDeviceInfo)).toMap();
        const qint64 wired = hexValue(info, kProductId);
        const qint64 dock = info.contains(QLatin1String(kDockId)) ? hexValue(info, kDockId) : 0;
        QString key;
        if (contains(connected, wired))
            key = QString::number(wired);
        else if (dock && contains(connected, dock))
            key = QString::number(dock);
        else
            continue;
        work(key, *list);
    }
}

} // namespace

void MainViewController::setupDeviceListLightingManualSyncInfo()
{
    mConnectedDevicesLightingSyncInfo.clear();
    mConnectedDevicesTriColorLightingSyncInfo.clear();
    forEachConnectedProduct(mConnectedDevices, [this](const QString &key, const QVariantMap &list) {
        if (list.contains(QLatin1String(kLightingSync)))
            mConnectedDevicesLightingSyncInfo.insert(key, list.value(QLatin1String(kLightingSync)));
        if (list.contains(QLatin1String(kTriColorLightingSync)))
            mConnectedDevicesTriColorLightingSyncInfo.insert(key, list.value(QLatin1String(kTriColorLightingSync)));
    });
}

void MainViewController::setupConnectedDeviceDefaultSettingsInfo()
{
    mConnectedDeviceDefaultSettingsInfo.clear();
    forEachConnectedProduct(mConnectedDevices, [this](const QString &key, const QVariantMap &list) {
        mConnectedDeviceDefaultSettingsInfo.insert(key, list);
    });
}

void MainViewController::refreshPluginManualSyncDeviceList()
{
    if (mCurrentProductController)
        QvInvokableMethods::call(*mCurrentProductController, Controller::kRefreshManualSyncDeviceListWithList,
                                 mConnectedDevicesLightingSyncInfo);
}

void MainViewController::refreshPluginManualSyncTriColorDeviceList()
{
    if (mCurrentProductController)
        QvInvokableMethods::call(*mCurrentProductController, Controller::kRefreshManualSyncTriColorDeviceListWithList,
                                 mConnectedDevicesTriColorLightingSyncInfo);
}

void MainViewController::refreshPluginDefaultSettingsList()
{
    if (mCurrentProductController)
        QvInvokableMethods::call(*mCurrentProductController, Controller::kRefreshDeviceListDefaultSettingsWithList,
                                 mConnectedDeviceDefaultSettingsInfo);
}

QVariantList MainViewController::interDeviceSupportListOfAllPlugins(int pid)
{
    // The installed products, the connected devices and the help list are
    // the main thread's: the list is made there.
    return QvMainThreadHandOff::run<QVariantList>(this, mShuttingDown, [this, pid] {
        QVariantList support;
        for (const QVariant &entry : std::as_const(mProductInstalledList)) {
            const QVariantMap product = entry.toMap();
            const qint64 wired = hexValue(product, kProductId);
            if (wired == pid)
                continue;
            qint64 connectedId = 0;
            if (isDeviceConnectedWithPID(wired))
                connectedId = wired;
            else if (product.contains(QLatin1String(kDockId)) && isDeviceConnectedWithPID(hexValue(product, kDockId)))
                connectedId = hexValue(product, kDockId);
            else
                continue;
            // A dock id that is the asked product's own is the same device.
            if (connectedId == pid)
                continue;
            const std::optional<QVariantMap> list = productList(text(product, kProductName));
            if (!list || !list->contains(QLatin1String(kInterDeviceSettings)))
                continue;
            QString name = text(product, kProductionIdentification);
            for (const QVariant &known : std::as_const(mConnectedDevicesInfo)) {
                const QVariantMap device = known.toMap();
                if (device.contains(QLatin1String(kProductId)) && hexValue(device, kProductId) == connectedId) {
                    name = text(device, kProductName);
                    break;
                }
            }
            QVariantMap item {
                {QLatin1String(kInterDeviceSettings), list->value(QLatin1String(kInterDeviceSettings))},
                {QLatin1String(kInterDevicePid), connectedId},
                {QLatin1String(kInterDeviceProductName), name},
            };
            for (const char *key : kDpiKeys) {
                if (product.contains(QLatin1String(key)))
                    item.insert(QLatin1String(key), product.value(QLatin1String(key)));
            }
            support.append(item);
        }
        return support;
    });
}

bool MainViewController::checkIfWiredDeviceIsConnectedWithWirelessPID(int pid)
{
    return QvMainThreadHandOff::run<bool>(this, mShuttingDown, [this, pid] {
        const QString wired = getProductWiredPIDWithWirelessPID(pid);
        if (wired.isEmpty() || mConnectedDevices.isEmpty())
            return false;
        return isDeviceConnectedWithPID(getIntOfHexStr(wired));
    });
}

QList<QvConfiguratorOperationDelegate *> MainViewController::arrayOfPluginDelegates()
{
    using Delegates = QList<QvConfiguratorOperationDelegate *>;
    return QvMainThreadHandOff::run<Delegates>(this, mShuttingDown, [this] {
        Delegates delegates;
        for (const auto &[pid, entry] : mProductControllerList) {
            if (entry.controller)
                delegates.append(entry.controller->getConfiguratorOperationDelegate());
        }
        return delegates;
    });
}

QVariantMap MainViewController::getMatList()
{
    const QString path = QvConfiguratorResources::pathForResource(QStringLiteral("QuorvikMats"), QStringLiteral("plist"));
    if (path.isEmpty())
        return {};
    return qv::PropertyList::readFile(path).toMap();
}

QVariant MainViewController::getCurrentPluginDefaultCalibrationInfo()
{
    const QVariantMap loaded = currentProductLoadedInfo();
    if (loaded.isEmpty())
        return {};
    return loaded.value(QLatin1String(kSurfaceCalibrationInfo));
}
