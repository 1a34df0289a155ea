// The pull side's connected products, the status menu, its profile switch,
// the component summary and the reset.
#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QFileInfo>

namespace qv::updater {

namespace {

const QString kPID = QStringLiteral("Device Product ID");
const QString kString = QStringLiteral("Device String");
const QString kSerial = QStringLiteral("Device Serial Number");
const QString kMacros = QStringLiteral("Macros");
constexpr int kStoreProfile = 1;
constexpr int kPostProfile = 1;

} // namespace

void QvSettingsPullController::addProductToArray(const QVariantMap &entry)
{
    {
        std::lock_guard guard(_productLock);
        _products.append(entry);
    }
    _didPullProductRun = false;
    _didPullAddOnRun = false;
}

void QvSettingsPullController::updateProductInArray(const QVariantMap &entry)
{
    std::lock_guard guard(_productLock);
    const int pid = entry.value(kPID).toInt();
    for (qsizetype i = 0; i < _products.size(); ++i) {
        QVariantMap held = _products.at(i).toMap();
        if (held.value(kPID).toInt() != pid)
            continue;
        held.insert(entry);
        _products.removeAt(i);
        _products.append(held);
        return;
    }
}

QString QvSettingsPullController::getProductNameForPID(quint16 productId)
{
    if (productId == 255)
        return kMacros;
    std::lock_guard guard(_productLock);
    for (const QVariant &value : _products)
        if (value.toMap().value(kPID).toInt() == productId)
            return value.toMap().value(kString).toString();
    return {};
}

QString QvSettingsPullController::getSerialNumberForPID(quint16 productId)
{
    if (productId == 255)
        return {};
    std::lock_guard guard(_productLock);
    for (const QVariant &value : _products)
        if (value.toMap().value(kPID).toInt() == productId)
            return value.toMap().value(kSerial).toString();
    return {};
}

bool QvSettingsPullController::isProductExistInConnected(const QString &product)
{
    std::lock_guard guard(_productLock);
    for (const QVariant &value : _products)
        if (value.toMap().value(kString).toString() == product)
            return true;
    return false;
}

QStringList QvSettingsPullController::extractProductStringsFromDeviceArray()
{
    std::lock_guard guard(_productLock);
    QStringList names;
    for (const QVariant &value : _products)
        names.append(value.toMap().value(kString).toString());
    return names;
}

QVariantList QvSettingsPullController::_productsArray()
{
    std::lock_guard guard(_productLock);
    return _products;
}

void QvSettingsPullController::removeProductFromSettingsList(const QString &product)
{
    _interpreter.removeDeviceInContainer(product);
}

void QvSettingsPullController::removePIDinArray(quint16 productId)
{
    QString name;
    {
        std::lock_guard guard(_productLock);
        bool found = false;
        QVariantList kept;
        for (const QVariant &value : _products) {
            if (value.toMap().value(kPID).toInt() == productId) {
                if (!found)
                    name = value.toMap().value(kString).toString();
                found = true;
            } else {
                kept.append(value);
            }
        }
        if (!found)
            return;
        _products = kept;
    }
    // The containers and the pending list belong to the main thread.
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueue::async([this, alive, name, productId] {
        if (alive.expired())
            return;
        removeProductFromPending(name);
        _syncMetaData.remove(name);
        _interpreter.removeDeviceInContainerWithDict({{kPID, productId}, {kString, name}});
        constructDictForMenuBar();
    });
}

quint16 QvSettingsPullController::getPIDForProduct(const QString &product)
{
    std::lock_guard guard(_productLock);
    for (const QVariant &value : _products)
        if (value.toMap().value(kString).toString() == product)
            return quint16(value.toMap().value(kPID).toInt());
    return 255;
}

int QvSettingsPullController::removeProductInArray(const QString &product)
{
    const quint16 pid = getPIDForProduct(product);
    if (pid != 255)
        removePIDinArray(pid);
    return 0;
}

bool QvSettingsPullController::isOfflineAllSettingsExist(quint16 productId)
{
    const QVariantMap parked = _interpreter.isOfflineDataExist(productId);
    if (parked.isEmpty())
        return false;
    addProductToArray({{kPID, parked.value(kPID)}, {kString, parked.value(kString)}});
    return true;
}

void QvSettingsPullController::backOfflineToAllSettings(const QString &productId)
{
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueue::async([this, alive, productId] {
        if (alive.expired())
            return;
        _interpreter.backOfflineToAllSettingsDict(productId);
        constructDictForMenuBar();
    });
}

bool QvSettingsPullController::isProductHasPending(const QString &product) const
{
    return _pendingProductRqst.contains(product);
}

void QvSettingsPullController::addProductToPending(const QString &product)
{
    _pendingProductRqst.append(product);
}

void QvSettingsPullController::removeProductFromPending(const QString &product)
{
    _pendingProductRqst.removeOne(product);
}

void QvSettingsPullController::addChangesFromCDToAllSettingsDict(const QVariantMap &items, const QString &device)
{
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueue::async([this, alive, items, device] {
        if (alive.expired() || _interpreter.addUpdateAllSettingsDictFromCD(items, device) != 0)
            return;
        constructDictForMenuBar();
    });
}

void QvSettingsPullController::deleteEntryChangesFromCDToAllSettingsDict(const QVariantMap &items,
                                                                         const QString &device)
{
    const std::weak_ptr<int> alive = _lifetime;
    qv::MainQueue::async([this, alive, items, device] {
        if (alive.expired() || _interpreter.deleteAllSettingsDictFromCD(items, device) != 0)
            return;
        constructDictForMenuBar();
    });
}

int QvSettingsPullController::backLocalToAllSettings(const QVariantMap &devices)
{
    return _interpreter.backLocalToAllSettings(devices);
}

// ---- Status menu -----------------------------------------------------------

void QvSettingsPullController::postDeviceMenu(const QVariantMap &devices)
{
    qv::NotificationCenter::defaultCenter().post(
        QStringLiteral("Signals from Main Delegate"), {},
        {{QStringLiteral("COP Command Key"), 8}, {QStringLiteral("Post Data Key"), QVariantMap {{QStringLiteral("Devices"), devices}}}});
}

void QvSettingsPullController::constructDictForMenuBar()
{
    if (!qv::MainQueue::isMainThread()) {
        const std::weak_ptr<int> alive = _lifetime;
        qv::MainQueue::async([this, alive] {
            if (!alive.expired())
                constructDictForMenuBar();
        });
        return;
    }
    const QVariantMap all = _interpreter.formedPerDevicesProfilePlusActiveDict();
    if (all.isEmpty())
        return;
    QVariantMap kept;
    for (auto it = all.cbegin(); it != all.cend(); ++it) {
        const int pid = it.key().toInt();
        const QString name = getProductNameForPID(quint16(pid));
        bool connected = !name.isEmpty() && isProductExistInConnected(name);
        if (!connected && _delegate) {
            const int related = _delegate->relatedPIDForPID(pid);
            const QString relatedName = related ? getProductNameForPID(quint16(related)) : QString();
            connected = !relatedName.isEmpty() && isProductExistInConnected(relatedName);
        }
        if (connected)
            kept.insert(it.key(), it.value());
    }
    postDeviceMenu(kept);
}

int QvSettingsPullController::writeProfileHalf(const QString &uuid, const QString &device, const QString &productId,
                                               bool active)
{
    if (uuid.isEmpty())
        return 2;
    if ((active ? _interpreter.switchProfileToActive(uuid, device) : _interpreter.switchProfileToInactive(uuid, device)) != 0)
        return 2;
    QVariantMap item = _interpreter.getProfileDict(uuid, device);
    if (item.isEmpty())
        return 2;
    item.insert(QStringLiteral("Product"), device);
    if (!_delegate || _delegate->postDataToCoreData(item, kStoreProfile) != 0)
        return 2;
    const QVariantMap cloudItem = postProfileToServer(item.value(QStringLiteral("Data")).toMap(), uuid, device);
    if (!cloudItem.isEmpty())
        enqueuePost(cloudItem, kPostProfile, Kind::Other, false, device);
    (void)productId;
    return 0;
}

int QvSettingsPullController::turnInActiveForPreviousActiveWithDeviceInfo(const QVariantMap &request)
{
    const QString device = request.value(QStringLiteral("Device")).toString();
    const QString pid = request.value(QStringLiteral("DevicePID")).toString();
    if (device.isEmpty() || pid.isEmpty())
        return 0;
    return writeProfileHalf(_interpreter.activeProfileUUIDForDevicePIDString(pid), device, pid, false);
}

int QvSettingsPullController::turnActiveForProfileWithInfo(const QVariantMap &request)
{
    const QString device = request.value(QStringLiteral("Device")).toString();
    const QString pid = request.value(QStringLiteral("DevicePID")).toString();
    const QString uuid = request.value(QStringLiteral("ProfileUUID")).toString();
    if (device.isEmpty() || pid.isEmpty() || uuid.isEmpty())
        return 0;
    if (_interpreter.setActiveProfile(uuid, pid) != 0)
        return 2;
    return writeProfileHalf(_interpreter.activeProfileUUIDForDevicePIDString(pid), device, pid, true);
}

int QvSettingsPullController::responOfSwitchActiveProfileInMenubar(const QVariantMap &request)
{
    const int pid = request.value(QStringLiteral("DevicePID")).toInt();
    // The store's name of the product, else of its paired product, else the request's.
    QString device = _delegate ? _delegate->coreDataNameForPID(pid) : QString();
    if (const int paired = _delegate && device.isEmpty() ? _delegate->pairedPIDForPID(pid) : 0; paired != 0)
        device = _delegate->coreDataNameForPID(paired);
    if (device.isEmpty())
        device = request.value(QStringLiteral("Device")).toString();
    if (!request.contains(QStringLiteral("ProfileUUID")) || !request.contains(QStringLiteral("Device")))
        return 0;
    QVariantMap switchRequest = request;
    switchRequest.insert(QStringLiteral("Device"), device);
    const QString pidText = request.value(QStringLiteral("DevicePID")).toString();
    const QString previous = _interpreter.activeProfileUUIDForDevicePIDString(pidText);
    if (_delegate)
        _delegate->callCDBatchUpdateStartForDevice(device);
    int result = turnInActiveForPreviousActiveWithDeviceInfo(switchRequest);
    if (result == 0) {
        result = turnActiveForProfileWithInfo(switchRequest);
        if (result != 0 && !previous.isEmpty()) {
            // Never leave the device without an active profile: the previous
            // one becomes active again, in the store and in the cloud.
            _interpreter.setActiveProfile(previous, pidText);
            (void)writeProfileHalf(previous, device, pidText, true);
        }
    }
    if (_delegate)
        _delegate->callCDBatchUpdateEndForDevice(device);
    return result;
}

bool QvSettingsPullController::isACoreComponent(const QString &component) const
{
    if (_componentList.isEmpty() || !QFileInfo::exists(_componentList))
        return false;
    const QVariantMap list = PropertyList::readFile(_componentList).toMap();
    return list.value(QStringLiteral("Core Components")).toMap().contains(component);
}

QVariantMap QvSettingsPullController::downloadSummary(const QVariantMap &components) const
{
    QVariantMap summary;
    QVariantMap urls;
    qint64 total = 0;
    bool firmwareSeen = false;
    for (auto it = components.cbegin(); it != components.cend(); ++it) {
        if (isACoreComponent(it.key()))
            continue;
        const QVariantMap component = it.value().toMap();
        if (!firmwareSeen && it.key().endsWith(QLatin1String("Firmware"))) {
            firmwareSeen = true;
            summary.insert(QStringLiteral("FW Version in server"), component.value(QStringLiteral("PackageVersion")));
        }
        if (component.contains(QStringLiteral("DownloadURL")))
            urls.insert(it.key(), component.value(QStringLiteral("DownloadURL")));
        const qint64 size = component.value(QStringLiteral("FileSize")).toLongLong();
        if (size > 0)
            total += size;
    }
    if (total > 0)
        summary.insert(QStringLiteral("Total Bytes to Download"), total);
    if (!urls.isEmpty())
        summary.insert(QStringLiteral("URLs to Download"), urls);
    return summary;
}

void QvSettingsPullController::pullFirstInstallationComponents(const QVariantMap &components, int syncPtrIdx)
{
    if (components.isEmpty() || !_delegate)
        return;
    _delegate->downloadDeviceComponents(downloadSummary(components), syncPtrIdx);
}

void QvSettingsPullController::postSyncingSettingsDonetoMainNavigation()
{
    qv::NotificationCenter::defaultCenter().post(QStringLiteral("Signals from Main Delegate"), {},
                                                 {{QStringLiteral("COP Command Key"), 12}});
}

void QvSettingsPullController::takeOffline()
{
    _syncMetaData.clear();
    {
        std::lock_guard guard(_productLock);
        _products.clear();
    }
    _pendingProductRqst.clear();
    _didPullMacroRun = _didPullInterDevice = _didPullAddOnRun = false;
    _currentTimeStamp = 0;
    _queried = 0;
    _extract = false;
    _extractRepliesSeen = 0;
    if (!hasOfflineData())
        _interpreter.resetDataSyncContainer();
    postDeviceMenu({});
}

} // namespace qv::updater
