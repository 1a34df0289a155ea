// Creation, teardown, attachment and removal, state and transport calls.
#include "engine/devices/QvDevice.h"

#include "engine/devices/QvCommandQueue.h"
#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDeviceProtocol.h"
#include "engine/devices/QvOTFPluginBundle.h"
#include "engine/manager/QvDeviceManager.h"

#include "platform/foundation/Clock.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

constexpr auto kAttachSettleTime = std::chrono::milliseconds(500);
constexpr char kPID[] = "PID";
constexpr char kIdentity[] = "Identity";
constexpr const char *kTypesAttachedByHIDLink[] = {"Headset", "Microphone", "Mousemat"};

// A configured read delay counts from 1000 µs on; smaller ones keep the default.
quint32 readDelaySetting(const QVariantMap &configuration, const char *key, quint32 fallback)
{
    bool ok = false;
    const qint64 value = configuration.value(QLatin1String(key)).toLongLong(&ok);
    if (!ok || value < QvDevice::kMinimumReadDelay)
        return fallback;
    return quint32(std::min<qint64>(value, std::numeric_limits<quint32>::max()));
}

QString withoutBlanks(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        if (!c.isSpace())
            out.append(c);
    }
    return out;
}

} // namespace

QvDevice::QvDevice(Passkey, QvDeviceServices services) : _services(std::move(services)) {}

std::shared_ptr<QvDevice> QvDevice::initWithPID(quint16 pid, const QString &productName, const QString &deviceType,
                                                const QVariant &commandsPath, QvDeviceProtocol *delegate,
                                                QvDeviceServices services)
{
    if (commandsPath.typeId() != QMetaType::QVariantMap)
        return nullptr;
    const QVariantMap configuration = commandsPath.toMap();
    auto device = std::make_shared<QvDevice>(Passkey {}, std::move(services));
    QvDevice &d = *device;

    d._pid = pid;
    d._readDelay = readDelaySetting(configuration, kProtocolReadDelay, kDefaultReadDelay);
    d._readDelayWireless = readDelaySetting(configuration, kWirelessProtocolReadDelay, 0);
    d._deviceType = deviceType;
    d._delegate = delegate;
    if (d._services.otfProcessorFactory)
        d._otfProcessor = d._services.otfProcessorFactory(pid, &d);
    d._commandDirections = configuration;
    if (d._otfProcessor)
        d._otfProcessor->setFlushToDriver(true);
    const QVariant platform = configuration.value(QLatin1String(kPlatformUsed));
    d._protocolVersion = platform.isValid() ? quint16(platform.toUInt()) : kDefaultPlatform;
    d._productName = withoutBlanks(productName);
    d._otfBundle = QvOTFPluginBundle::load(d._productName);
    d._otfplugin = d._otfBundle ? d._otfBundle->plugin() : nullptr;

    qv::NotificationCenter &center = qv::NotificationCenter::defaultCenter();
    center.addObserver(QLatin1String(kBLEDeviceRemovedNotification),
                       [&d](const qv::Notification &n) { d.bleDeviceRemovedWithInfo(n); }, {}, &d);
    center.addObserver(QLatin1String(kBLEDeviceAttachedNotification),
                       [&d](const qv::Notification &n) { d.bleDeviceConnectedWithInfo(n); }, {}, &d);

    // Last, so that its first report finds the device complete.
    if (d._services.discoveryFactory)
        d._discovery = d._services.discoveryFactory(pid, deviceType, &d);
    return device;
}

QvDevice::~QvDevice()
{
    qv::NotificationCenter::defaultCenter().removeObservers(this);
    {
        std::lock_guard guard(_lock);
        _isListeningHIDReports = false;
        _isListeningAttachment = false;
    }
    _discovery.reset();
    _otfProcessor.reset();
    closeLinks();
}

// --- attachment ------------------------------------------------------------

void QvDevice::closeHIDLink()
{
    std::shared_ptr<QvHIDLinkInterface> hid;
    {
        std::lock_guard guard(_lock);
        hid.swap(_hidcomm);
    }
    if (hid) {
        hid->stopListening();
        hid->closeHIDInterface();
        hid->closeDevice();
    }
}

void QvDevice::closeLinks()
{
    closeHIDLink();
    std::shared_ptr<QvDriverLinkInterface> driver;
    {
        std::lock_guard guard(_lock);
        driver.swap(_drivercomm);
    }
    if (driver)
        driver->closeDevice();
}

void QvDevice::waitAfterAttach() const
{
    qv::Clock::current().sleepFor(kAttachSettleTime);
}

void QvDevice::deviceFoundWithPIDServiceIsBluetoothAndConnection(quint16 pid, QvServiceHandle service,
                                                                 bool isBluetooth, QvConnectionHandle connection)
{
    if (pid != productID())
        return;
    std::lock_guard attach(_attachLock);
    closeLinks();
    waitAfterAttach();
    std::shared_ptr<QvHIDLinkInterface> hid =
        _services.hidLinkFactory ? _services.hidLinkFactory(pid, service, isBluetooth, this) : nullptr;
    if (hid)
        (void)hid->openHIDInterface(); // a failed open shows in the link's own answers
    std::shared_ptr<QvDriverLinkInterface> driver =
        _services.driverLinkFactory ? _services.driverLinkFactory(pid, connection, this) : nullptr;
    {
        std::lock_guard guard(_lock);
        _hidcomm = std::move(hid);
        _drivercomm = std::move(driver);
        _isBluetooth = isBluetooth;
    }
    if (_delegate)
        _delegate->deviceAttached(pid);
    if (_otfProcessor)
        (void)_otfProcessor->setAcceptHidKey(true);
}

void QvDevice::deviceFoundWithPIDServiceIsBTLEDeviceAndConnection(quint16 pid, QvServiceHandle service,
                                                                  bool isBTLEDevice, QvConnectionHandle connection)
{
    Q_UNUSED(service);
    if (pid != productID())
        return;
    std::lock_guard attach(_attachLock);
    closeLinks();
    std::shared_ptr<QvDriverLinkInterface> driver =
        _services.driverLinkFactory ? _services.driverLinkFactory(pid, connection, this) : nullptr;
    {
        std::lock_guard guard(_lock);
        _drivercomm = std::move(driver);
    }
    waitAfterAttach();
    {
        std::lock_guard guard(_lock);
        _isBTLEDevice = isBTLEDevice;
    }
    if (isBTLEDevice) {
        // Reported once the Bluetooth LE link is up.
        if (_services.startBLEScan)
            _services.startBLEScan();
    } else if (_delegate) {
        _delegate->deviceAttached(pid);
    }
    if (_otfProcessor)
        (void)_otfProcessor->setAcceptHidKey(true);
}

void QvDevice::deviceRemovedWithPID(quint16 pid)
{
    if (pid != productID())
        return;
    std::lock_guard attach(_attachLock);
    removeDevice(pid);
}

void QvDevice::removeDevice(quint16 pid)
{
    QvCommandQueue::resetCommandsForDevice(this);
    if (_otfplugin)
        _otfplugin->restoreDPI();
    closeLinks();
    if (_delegate)
        _delegate->deviceDetached(pid);
    QString identity;
    {
        std::lock_guard guard(_lock);
        if (_isBTLEDevice)
            identity = _BLEDeviceUUIDString;
    }
    if (!identity.isEmpty() && _services.disconnectBLEPeripheral)
        _services.disconnectBLEPeripheral(identity);
}

bool QvDevice::ownsProductID(const QVariant &pid) const
{
    bool ok = false;
    const uint value = pid.toUInt(&ok);
    return ok && value == productID();
}

void QvDevice::bleDeviceConnectedWithInfo(const qv::Notification &notification)
{
    if (!ownsProductID(notification.userInfo.value(QLatin1String(kPID))))
        return;
    std::lock_guard attach(_attachLock);
    closeHIDLink();
    {
        std::lock_guard guard(_lock);
        const QString identity = notification.userInfo.value(QLatin1String(kIdentity)).toString();
        if (!identity.isEmpty())
            _BLEDeviceUUIDString = identity;
        // The original platform is kept across repeated connects, and a
        // product without "Platform Used" gets the default back later.
        QVariantMap directions = _commandDirections;
        if (!directions.contains(QLatin1String(kDeviceOriginalPlatform)))
            directions.insert(QLatin1String(kDeviceOriginalPlatform),
                              directions.value(QLatin1String(kPlatformUsed), int(kDefaultPlatform)));
        directions.insert(QLatin1String(kPlatformUsed), int(kBLEPlatform));
        _commandDirections = directions;
    }
    waitAfterAttach();
    {
        std::lock_guard guard(_lock);
        _isBTLEDevice = true;
        _isBluetooth = false;
    }
    if (_delegate)
        _delegate->deviceAttached(productID());
    if (_otfProcessor)
        (void)_otfProcessor->setAcceptHidKey(true);
}

void QvDevice::bleDeviceRemovedWithInfo(const qv::Notification &notification)
{
    if (!ownsProductID(notification.userInfo.value(QLatin1String(kPID))))
        return;
    std::lock_guard attach(_attachLock);
    {
        std::lock_guard guard(_lock);
        _isBTLEDevice = false;
        _isBluetooth = false;
        _BLEDeviceUUIDString.clear();
        const QLatin1String used(kPlatformUsed);
        const QLatin1String original(kDeviceOriginalPlatform);
        if (_commandDirections.contains(used) && _commandDirections.contains(original)) {
            QVariantMap directions = _commandDirections;
            directions.insert(used, directions.take(original));
            _commandDirections = directions;
        }
    }
    removeDevice(productID());
}

// --- state -----------------------------------------------------------------

quint16 QvDevice::productID() const
{
    std::lock_guard guard(_lock);
    return _pid;
}

void QvDevice::setPid(quint16 pid)
{
    std::lock_guard guard(_lock);
    _pid = pid;
}

bool QvDevice::isDeviceAttached() const
{
    std::lock_guard guard(_lock);
    if (_drivercomm || _isBTLEDevice)
        return true;
    return _hidcomm && std::any_of(std::begin(kTypesAttachedByHIDLink), std::end(kTypesAttachedByHIDLink),
                                   [this](const char *type) { return _deviceType == QLatin1String(type); });
}

QString QvDevice::deviceType() const
{
    std::lock_guard guard(_lock);
    return _deviceType;
}

void QvDevice::setDeviceType(const QString &deviceType)
{
    std::lock_guard guard(_lock);
    _deviceType = deviceType;
}

QVariantMap QvDevice::commandDirections() const
{
    std::lock_guard guard(_lock);
    return _commandDirections;
}

void QvDevice::set_commandDirections(const QVariantMap &commandDirections)
{
    std::lock_guard guard(_lock);
    _commandDirections = commandDirections;
}

QvDeviceManager *QvDevice::parent() const
{
    std::lock_guard guard(_lock);
    return _parent;
}

void QvDevice::setParent(QvDeviceManager *parent)
{
    std::lock_guard guard(_lock);
    _parent = parent;
}

bool QvDevice::isBluetoothDevice() const
{
    std::lock_guard guard(_lock);
    return _isBluetooth;
}

bool QvDevice::isBTLEDevice() const
{
    std::lock_guard guard(_lock);
    return _isBTLEDevice;
}

bool QvDevice::isBLEDevice() const
{
    std::lock_guard guard(_lock);
    return _isBTLEDevice && !_BLEDeviceUUIDString.isEmpty();
}

QString QvDevice::BLEDeviceUUIDString() const
{
    std::lock_guard guard(_lock);
    return _BLEDeviceUUIDString;
}

quint8 QvDevice::eid() const
{
    std::lock_guard guard(_lock);
    return _eid;
}

void QvDevice::setEid(quint8 eid)
{
    std::lock_guard guard(_lock);
    _eid = eid;
}

bool QvDevice::gameMode() const
{
    std::lock_guard guard(_lock);
    return _gameMode;
}

QString QvDevice::productName() const
{
    std::lock_guard guard(_lock);
    return _productName;
}

quint16 QvDevice::protocolVersion() const
{
    std::lock_guard guard(_lock);
    return _protocolVersion;
}

quint32 QvDevice::readDelay() const
{
    std::lock_guard guard(_lock);
    return _readDelay;
}

void QvDevice::setReadDelay(quint32 delay)
{
    std::lock_guard guard(_lock);
    _readDelay = delay;
}

quint32 QvDevice::readDelayWireless() const
{
    std::lock_guard guard(_lock);
    return _readDelayWireless;
}

void QvDevice::setReadDelayWireless(quint32 delay)
{
    std::lock_guard guard(_lock);
    _readDelayWireless = delay;
}

// --- transport calls -------------------------------------------------------

std::shared_ptr<QvHIDLinkInterface> QvDevice::hidLink() const
{
    std::lock_guard guard(_lock);
    return _hidcomm;
}

std::shared_ptr<QvDriverLinkInterface> QvDevice::driverLink() const
{
    std::lock_guard guard(_lock);
    return _drivercomm;
}

int QvDevice::sendCommand(std::span<const quint8> report, int reportType, quint32 reportID)
{
    const std::shared_ptr<QvHIDLinkInterface> hid = hidLink();
    return hid ? hid->sendHIDReportWithType(reportType, reportID, report) : QvCommandResult::sendFailed;
}

int QvDevice::sendPlatform2000Command(std::span<const quint8> report, int reportType, quint32 reportID)
{
    const std::shared_ptr<QvHIDLinkInterface> hid = hidLink();
    return hid ? hid->sendHIDReport2WithType(reportType, reportID, report) : QvCommandResult::sendFailed;
}

int QvDevice::sendPlatform1000Command(std::span<const quint8> report, int reportType, quint32 reportID)
{
    const std::shared_ptr<QvHIDLinkInterface> hid = hidLink();
    if (!hid)
        return QvCommandResult::sendFailed;
    // The control transfer carries a 16-bit length.
    const std::size_t length = std::min<std::size_t>(report.size(), std::numeric_limits<quint16>::max());
    return hid->setReport(report.first(length), quint8(reportType), quint8(reportID));
}

int QvDevice::readReply(std::span<quint8> buffer, qint64 *length, int reportType, quint32 reportID)
{
    quint32 delay = 0;
    const QvDeviceManager *owner = parent();
    // Without a manager the device counts as not wired.
    const bool wired = owner && owner->isDeviceWired();
    {
        std::lock_guard guard(_lock);
        delay = !wired && _readDelayWireless != 0 ? _readDelayWireless : _readDelay;
    }
    qv::Clock::current().sleepFor(std::chrono::microseconds(delay));

    const std::shared_ptr<QvHIDLinkInterface> hid = hidLink();
    if (!hid)
        return QvCommandResult::deviceFailure;
    qint64 capacity = length ? *length : qint64(buffer.size());
    capacity = std::clamp<qint64>(capacity, 0, qint64(buffer.size()));
    const int result = hid->getHIDReportWithType(reportType, reportID, buffer.first(std::size_t(capacity)), &capacity);
    if (length)
        *length = capacity;
    return result;
}

int QvDevice::readPlatform1000Reply(std::span<quint8> buffer, quint16 *length, int reportType, quint32 reportID)
{
    const std::shared_ptr<QvHIDLinkInterface> hid = hidLink();
    if (!hid)
        return QvCommandResult::deviceFailure;
    quint16 capacity = length ? *length : quint16(std::min<std::size_t>(buffer.size(), 0xFFFF));
    capacity = quint16(std::min<std::size_t>(capacity, buffer.size()));
    if (length)
        *length = capacity;
    return hid->getReport(buffer.first(capacity), quint8(reportType), quint8(reportID), &capacity);
}

int QvDevice::sendRequest(std::span<quint8> request)
{
    const std::shared_ptr<QvDriverLinkInterface> driver = driverLink();
    return driver ? driver->sendRequest(request) : QvCommandResult::sendFailed;
}

void QvDevice::setAcceleration(double value)
{
    if (const std::shared_ptr<QvDriverLinkInterface> driver = driverLink())
        driver->setAccelerationWithValue(value);
}

void QvDevice::listenToDeviceAttachment(bool listen)
{
    std::lock_guard guard(_lock);
    _isListeningAttachment = listen;
}

int QvDevice::listenForHIDReports(bool listen)
{
    {
        std::lock_guard guard(_lock);
        _isListeningHIDReports = listen;
    }
    if (isDeviceAttached())
        return QvCommandResult::success;
    std::lock_guard guard(_lock);
    _isListeningHIDReports = false;
    return QvCommandResult::notAttached;
}

// --- driver-side setters ---------------------------------------------------

int QvDevice::setDPIToDriverWithXRes(qint32 xRes, qint32 yRes, qint32 maxDPI, bool driverToHandle)
{
    return _otfProcessor ? _otfProcessor->setDPIToDriverWithXRes(xRes, yRes, maxDPI, driverToHandle)
                         : QvCommandResult::sendFailed;
}

int QvDevice::setGameModeToDriver(bool on)
{
    {
        std::lock_guard guard(_lock);
        _gameMode = on;
    }
    return _otfProcessor ? _otfProcessor->setGameModeToDriver(on) : QvCommandResult::sendFailed;
}

int QvDevice::setKeyboardLayoutToDriver(quint8 layout)
{
    return _otfProcessor ? _otfProcessor->setKeyboardLayoutToDriver(layout) : QvCommandResult::sendFailed;
}

int QvDevice::setBlockReport(bool block)
{
    return _otfProcessor ? _otfProcessor->setBlockReport(block) : QvCommandResult::sendFailed;
}

int QvDevice::setAcceptRawKey(bool accept)
{
    return _otfProcessor ? _otfProcessor->setAcceptRawKey(accept) : QvCommandResult::sendFailed;
}

int QvDevice::setCalibrationStarted(bool started)
{
    return _otfProcessor ? _otfProcessor->setCalibrationStarted(started) : QvCommandResult::sendFailed;
}

int QvDevice::setOTFSPressed(bool pressed)
{
    return _otfProcessor ? _otfProcessor->setOTFPressed(pressed) : QvCommandResult::sendFailed;
}

void QvDevice::setOTFLinkProgramState(bool state)
{
    if (_otfProcessor)
        _otfProcessor->setListenToAppBecomeActiveNotification(state);
}
