#include "apps/updater/MainClasses/QvHidDeviceConnect.h"

#include "Common/QvDriverProbe.h"
#include "Common/QvOSVersionChecker.h"
#include "apps/updater/MainClasses/QvBootDeviceProtocol.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SerialQueue.h"

#include <QCoreApplication>

#include <QFile>
#include <QMetaObject>
#include <QObject>
#include <QThread>

#include <atomic>

namespace qv::updater {

namespace {

const QString kProductID = QStringLiteral("Device Product ID");
const QString kDeviceString = QStringLiteral("Device String");
const QString kDeviceUsage = QStringLiteral("Device Usage");
const QString kBluetooth = QStringLiteral("Bluetooth Device Connected");

constexpr int kNoUsage = 255;
constexpr int kNoIndex = 255;

// Runs the call on the context's thread: at once when already there.
template <typename F>
void onThreadOf(QObject *context, const std::shared_ptr<bool> &alive, F call)
{
    if (QThread::currentThread() == context->thread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(
        context,
        [weak = std::weak_ptr<bool>(alive), call = std::move(call)]() mutable {
            if (const auto alive = weak.lock(); alive && *alive)
                call();
        },
        Qt::QueuedConnection);
}

} // namespace

QString QvHidDeviceConnect::deviceListPath()
{
    return qv::Paths::map(QStringLiteral("/tmp/.DeviceList.plist"));
}

QvHidDeviceConnect::QvHidDeviceConnect(Access access)
    : _access(std::move(access))
    , _queries(_access.hid, _access.vendorID,
               _access.deviceInfo ? *_access.deviceInfo : QvDeviceInfo::sharedDeviceInfo())
    , _context(std::make_unique<QObject>())
{
    if (_access.readAhead)
        _deviceQueue = std::make_unique<qv::SerialQueue>(QStringLiteral("QvUpdater device queries"));
}

QvHidDeviceConnect::~QvHidDeviceConnect()
{
    *_alive = false;
    _alive.reset();
    if (_watcher && _access.hid)
        _access.hid->removeWatcher(_watcher);
    if (_bootWatcher && _access.usb)
        _access.usb->removeWatcher(_bootWatcher);
    // Lets a running read finish; what it hands back is dropped.
    _deviceQueue.reset();
    QFile::remove(deviceListPath());
}

const QvDeviceInfo &QvHidDeviceConnect::deviceInfo() const
{
    return _access.deviceInfo ? *_access.deviceInfo : QvDeviceInfo::sharedDeviceInfo();
}

void QvHidDeviceConnect::startListen(QvBootDeviceProtocol *delegate)
{
    _delegate = delegate;
    if (!_access.hid || _watcher)
        return;
    // 0 while the first run is on, 1 once it brought entries, 2 after it.
    const auto firstRun = std::make_shared<std::atomic<int>>(0);
    QObject *context = _context.get();
    const std::shared_ptr<bool> alive = _alive;
    _watcher = _access.hid->addWatcher(
        _access.vendorID,
        [this, context, alive, firstRun](const std::vector<qv::hid::HidDeviceInfo> &entries) {
            int running = 0;
            firstRun->compare_exchange_strong(running, 1);
            onThreadOf(context, alive, [this, entries] { devicePublishCallbackForQuorvik(entries); });
        },
        [this, context, alive](quint64 entryID) {
            onThreadOf(context, alive, [this, entryID] { deviceRemovedCallback(entryID); });
        });
    // Nothing present is an arrival run without devices.
    if (firstRun->exchange(2) == 0)
        informClientNoDeviceFound();
    if (_access.usb && !_bootWatcher)
        _bootWatcher = _access.usb->addWatcher(
            _access.vendorID, kBootloaderProductID,
            [this, context, alive](const qv::usb::UsbDeviceInfo &device) {
                onThreadOf(context, alive, [this, device] { devicePublishCallbackForBootloader(device); });
            },
            [this, context, alive](quint64 deviceID) {
                onThreadOf(context, alive, [this, deviceID] { informBootDeviceRemoval(deviceID); });
            });
}

void QvHidDeviceConnect::devicePublishCallbackForBootloader(const qv::usb::UsbDeviceInfo &device)
{
    if (device.vendorID != _access.vendorID || device.productID != kBootloaderProductID)
        return;
    // The bootloader needs a moment after it showed up; the main thread
    // goes on meanwhile.
    const std::weak_ptr<bool> alive = _alive;
    qv::MainQueueTimer::after(kBootloaderPause, [this, alive, device] {
        if (const auto still = alive.lock(); !still || !*still)
            return;
        gBcdNumber = device.releaseNumber;
        _bootloaderID = device.id;
        if (!assignInterFaces()) {
            getFWFileForBootloaderDeviceWithPID(gBcdNumber);
            (void)assignInterFaces();
        }
    });
}

void QvHidDeviceConnect::getFWFileForBootloaderDeviceWithPID(quint16 productId)
{
    if (_delegate)
        _delegate->downloadFWForBootLoaderDevicesWithPID(productId);
}

bool QvHidDeviceConnect::assignInterFaces()
{
    std::shared_ptr<qv::usb::UsbDevice> bootloader =
        _access.usb ? _access.usb->findDevice(_access.vendorID, kBootloaderProductID) : nullptr;
    if (!bootloader)
        return false;
    {
        std::lock_guard guard(_bootloaderLock);
        _bootloader = std::move(bootloader);
    }
    _bootloaderConnected = true;
    if (_delegate)
        _delegate->startFlashing();
    return true;
}

void QvHidDeviceConnect::informBootDeviceRemoval(quint64 deviceID)
{
    if (deviceID != _bootloaderID)
        return;
    _bootloaderConnected = false;
    {
        std::lock_guard guard(_bootloaderLock);
        _bootloader.reset();
    }
    _bootloaderID = 0;
}

void QvHidDeviceConnect::devicePublishCallbackForQuorvik(const std::vector<qv::hid::HidDeviceInfo> &entries)
{
    std::vector<quint16> added;
    for (const qv::hid::HidDeviceInfo &entry : entries) {
        if (entry.vendorID != _access.vendorID)
            continue;
        QString name = entry.product;
        if (name.isEmpty() || entry.productID == 0)
            continue;
        if (name == u"Quorvik Mirrel - Mobile Gaming Mouse")
            name = QStringLiteral("Quorvik Mirrel");
        _interfaces[entry.id] = entry.productID;
        const int usage = entry.topLevelUsage() ? int(*entry.topLevelUsage()) : kNoUsage;
        int index = kNoIndex;
        if (addDevice(entry.productID, name, entry.interfaceNumber, usage,
                      entry.transport == QLatin1String(qv::hid::kTransportBluetooth), &index))
            added.push_back(entry.productID);
    }
    if (added.empty())
        informClientNoDeviceFound();
    else if (_deviceQueue)
        readAheadAndInform(added);
    else
        inform(added);
}

void QvHidDeviceConnect::readAheadAndInform(const std::vector<quint16> &added)
{
    struct Read
    {
        quint16 productId;
        bool edition;
        bool serial;
        QString editionId;
        QString serialNumber;
    };
    auto reads = std::make_shared<std::vector<Read>>();
    for (const quint16 pid : added) {
        const QVariantMap record = deviceInfo().infoForPID(pid);
        // Headsets answer their serial number through their own classes;
        // Bluetooth links are not asked for it.
        const bool serial = record.value(QStringLiteral("type")).toString() != u"Headset"
                            && !isDeviceBluetoothConnected(pid);
        reads->push_back({pid, record.value(QStringLiteral("useEditionResources")).toBool(), serial, {}, {}});
    }
    QObject *context = _context.get();
    const std::shared_ptr<bool> alive = _alive;
    _deviceQueue->async([this, reads, added, context, alive] {
        for (Read &read : *reads) {
            if (read.edition)
                read.editionId = _queries.getDeviceEditionId(read.productId);
            if (read.serial)
                read.serialNumber = _queries.getSerialNumber(read.productId);
        }
        onThreadOf(context, alive, [this, reads, added] {
            for (const Read &read : *reads) {
                if (!isDeviceExist(read.productId, _deviceList))
                    continue;
                if (read.edition)
                    _editionIds[read.productId] = read.editionId;
                if (read.serial)
                    _serialNumbers[read.productId] = read.serialNumber;
            }
            inform(added);
        });
    });
}

void QvHidDeviceConnect::inform(const std::vector<quint16> &added)
{
    if (added.size() > 1) {
        informClient();
        return;
    }
    // The product may have left while its answers were read.
    for (qsizetype i = 0; i < _deviceList.size(); ++i)
        if (_deviceList.at(i).toMap().value(kProductID).toInt() == added.front()) {
            informClientWithPID(int(i));
            return;
        }
}

QString QvHidDeviceConnect::getSerialNumber(quint16 productId)
{
    if (const auto it = _serialNumbers.find(productId); it != _serialNumbers.end())
        return it->second;
    return _queries.getSerialNumber(productId);
}

QString QvHidDeviceConnect::getDeviceEditionId(quint16 productId)
{
    if (const auto it = _editionIds.find(productId); it != _editionIds.end())
        return it->second;
    return _queries.getDeviceEditionId(productId);
}

void QvHidDeviceConnect::waitForDeviceQueue()
{
    if (_deviceQueue)
        _deviceQueue->waitUntilIdle();
    QCoreApplication::processEvents();
}

QString QvHidDeviceConnect::deviceString(const QString &productName)
{
    QString name = productName;
    name.remove(QStringLiteral("Quorvik "), Qt::CaseInsensitive);
    name.remove(QStringLiteral("Quorvik"), Qt::CaseInsensitive);
    if (name == u"Dravecoi")
        name = QStringLiteral("Dravecoil");
    return name;
}

bool QvHidDeviceConnect::addDevice(quint16 productId, const QString &productName, int /*interfaceNum*/,
                                   int deviceUsage, bool isBluetooth, int *index)
{
    bool added = false;
    if (!isDeviceExist(productId, _deviceList)) {
        _deviceList.append(QVariantMap {
            {kProductID, productId},
            {kDeviceString, deviceString(productName)},
            {kDeviceUsage, deviceUsage},
            {kBluetooth, isBluetooth},
        });
        if (index)
            *index = int(_deviceList.size()) - 1;
        added = true;
    }
    writeDeviceList();
    return added;
}

void QvHidDeviceConnect::deviceRemovedCallback(quint64 entryID)
{
    const auto it = _interfaces.find(entryID);
    if (it == _interfaces.end())
        return;
    const quint16 productId = it->second;
    _interfaces.erase(it);
    // The product stays listed while another of its interfaces is there.
    for (const auto &[id, pid] : _interfaces)
        if (pid == productId)
            return;
    _serialNumbers.erase(productId);
    _editionIds.erase(productId);
    for (const QVariant &device : std::as_const(_deviceList)) {
        const QVariantMap entry = device.toMap();
        if (entry.value(kProductID).toInt() == productId) {
            informDeviceRemovalWithDevice(entry);
            return;
        }
    }
}

void QvHidDeviceConnect::informDeviceRemovalWithDevice(const QVariantMap &device)
{
    if (device.isEmpty())
        return;
    const QVariantMap copy = device;
    if (copy.contains(kProductID)) {
        removePIDFromArray(quint16(copy.value(kProductID).toUInt()));
        if (_delegate)
            _delegate->informDeviceRemovalClient(copy);
    }
    writeDeviceList();
}

void QvHidDeviceConnect::removePIDFromArray(quint16 productId)
{
    QVariantList others;
    for (const QVariant &device : std::as_const(_deviceList))
        if (device.toMap().value(kProductID).toInt() != productId)
            others.append(device);
    _deviceList = others;
    writeDeviceList();
}

void QvHidDeviceConnect::informClientWithPID(int index)
{
    if (index < 0 || index >= _deviceList.size())
        return;
    const quint16 productId = quint16(_deviceList.at(index).toMap().value(kProductID).toUInt());
    if (deviceInfo().isDeviceRequiredDriverSupport(productId) && driverNeedsApprovalToLoad())
        return;
    if (_delegate)
        _delegate->deviceFoundForPID(productId);
}

void QvHidDeviceConnect::informClient()
{
    if (_deviceList.isEmpty() || !_delegate)
        return;
    if (!driverNeedsApprovalToLoad()) {
        _delegate->deviceFound(_deviceList);
        return;
    }
    QVariantList served;
    for (const QVariant &device : std::as_const(_deviceList))
        if (!deviceInfo().isDeviceRequiredDriverSupport(device.toMap().value(kProductID).toLongLong()))
            served.append(device);
    if (!served.isEmpty())
        _delegate->deviceFound(served);
}

void QvHidDeviceConnect::informClientNoDeviceFound()
{
    if (_delegate)
        _delegate->noDeviceFound();
}

void QvHidDeviceConnect::writeDeviceList() const
{
    // A failed write leaves the in-memory list as the one that counts.
    if (!qv::Paths::ensureFolder(qv::Paths::temporary()))
        return;
    (void)qv::PropertyList::writeFile(deviceListPath(), _deviceList, qv::PlistFormat::Xml);
}

bool QvHidDeviceConnect::isDeviceNameConnected(const QString &name) const
{
    return isDeviceNameExist(name, _deviceList);
}

bool QvHidDeviceConnect::isDeviceExist(quint16 productId, const QVariantList &devices)
{
    for (const QVariant &device : devices)
        if (device.toMap().value(kProductID).toInt() == productId)
            return true;
    return false;
}

bool QvHidDeviceConnect::isDeviceNameExist(const QString &name, const QVariantList &devices)
{
    for (const QVariant &device : devices)
        if (device.toMap().value(kDeviceString).toString() == name)
            return true;
    return false;
}

bool QvHidDeviceConnect::isDeviceBluetoothConnected(quint16 productId)
{
    for (const QVariant &device : std::as_const(_deviceList)) {
        const QVariantMap entry = device.toMap();
        if (entry.value(kProductID).toInt() == productId)
            return entry.value(kBluetooth).toBool();
    }
    return false;
}

bool QvHidDeviceConnect::isDeviceNameBluetoothConnected(const QString &name)
{
    for (const QVariant &device : std::as_const(_deviceList)) {
        const QVariantMap entry = device.toMap();
        if (entry.value(kDeviceString).toString() == name)
            return entry.value(kBluetooth).toBool();
    }
    return false;
}

int QvHidDeviceConnect::controlTransfer(quint8 requestType, quint8 request, quint16 value, quint16 index,
                                        quint16 length, quint8 *data)
{
    // Without a bootloader nothing is sent, and the flashing run must stop.
    std::shared_ptr<qv::usb::UsbDevice> bootloader;
    {
        std::lock_guard guard(_bootloaderLock);
        bootloader = _bootloader;
    }
    if (!bootloader || !_bootloaderConnected || (length > 0 && !data))
        return kIOReturnError;
    const std::optional<std::size_t> moved = bootloader->controlTransfer(
        {requestType, request, value, index}, std::span<quint8>(data, length), kControlTimeLimit);
    return moved ? 0 : kIOReturnError;
}

int QvHidDeviceConnect::readFromDevice(quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data)
{
    return controlTransfer(0xC0, request, value, index, length, data);
}

int QvHidDeviceConnect::writeToDevice(quint8 request, quint16 value, quint16 index, quint16 length, quint8 *data)
{
    return controlTransfer(0x40, request, value, index, length, data);
}

bool QvHidDeviceConnect::driverNeedsApprovalToLoad()
{
    const QVariantMap version = QvOSVersionChecker::getOperatingSystemVersion();
    if (version.value(QString::fromLatin1(QvOSVersionKey::majorVer)).toInt() < 10)
        return mDriverNeedsApprovalToLoad;
    if (version.value(QString::fromLatin1(QvOSVersionKey::minorVer)).toInt() < 13) {
        mDriverNeedsApprovalToLoad = false;
        return false;
    }
    if (mAppVerifiedDriverLoadability)
        return mDriverNeedsApprovalToLoad;
    mAppVerifiedDriverLoadability = true;
    if (!_access.driverProbe) {
        mDriverNeedsApprovalToLoad = false;
        return false;
    }
    switch (_access.driverProbe->kextutil()) {
    case QvDriverProbe::kNeedsApproval:
        mDriverNeedsApprovalToLoad = true;
        break;
    case QvDriverProbe::kNotLoaded:
        mDriverNeedsApprovalToLoad = !isDriverLoaded();
        break;
    default:
        mDriverNeedsApprovalToLoad = false;
        break;
    }
    return mDriverNeedsApprovalToLoad;
}

bool QvHidDeviceConnect::isDriverLoaded()
{
    return _access.driverProbe && _access.driverProbe->isDriverLoaded();
}

} // namespace qv::updater
