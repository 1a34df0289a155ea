// The battery monitor of wireless products (a poll on the main thread, low
// and critical messages through the notification presenter) and the login
// state that the updater publishes in its user status file and its login
// notification. Battery state lives on the main thread.
#include "engine/manager/QvProductDeviceManager.h"

#include "engine/devices/QvDevice.h"

#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace {

using namespace std::chrono_literals;

constexpr char kMonitorBattery[] = "MonitorBattery";
constexpr char kLowInterval[] = "BatteryLowTimerInterval";
constexpr char kCriticalInterval[] = "BatteryCriticalTimerInterval";
constexpr char kLowLimit[] = "BatteryLowLimit";
constexpr char kCriticalLimit[] = "BatteryCriticalLimit";
constexpr char kProductionIdentification[] = "Production identification";
constexpr char kIsUserLoggedIn[] = "IsUserLoggedIn";
// Under the shared support root, which belongs to the user.
constexpr char kUserStatusFile[] = "Shared/.qvuserstatus.plist";

struct BatterySetting
{
    const char *key;
    double fallback;
};

constexpr BatterySetting kBatterySettings[] = {
    {kLowInterval, 1800.0},
    {kCriticalInterval, 120.0},
    {kLowLimit, 20.0},
    {kCriticalLimit, 10.0},
};

constexpr int kLowBatteryMessage = 1;
constexpr int kCriticalBatteryMessage = 2;
// A message counts as this much earlier than it was shown.
constexpr auto kCheckLead = 50ms;

// Intervals past a few decades (or not numbers) are held at that.
qv::Clock::Duration seconds(double value)
{
    const double bounded = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0e9);
    return std::chrono::duration_cast<qv::Clock::Duration>(std::chrono::duration<double>(bounded));
}

bool isTrue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return value.toBool();
    default:
        return false;
    }
}

} // namespace

void QvProductDeviceManager::processBatteryNotificationSettings(const QVariantMap &deviceSettings)
{
    _shouldMonitorBattery = false;
    const auto monitor = deviceSettings.constFind(QLatin1String(kMonitorBattery));
    if (monitor == deviceSettings.cend() || !monitor->toBool())
        return;
    _shouldMonitorBattery = true;
    QVariantMap settings;
    for (const BatterySetting &setting : kBatterySettings) {
        const auto given = deviceSettings.constFind(QLatin1String(setting.key));
        settings.insert(QLatin1String(setting.key),
                        given != deviceSettings.cend() ? given->toDouble() : setting.fallback);
    }
    runOnMainQueue([this, settings] {
        _batteryMonitorDict = settings;
        stopBatteryTimer();
        _lastBatteryTimerInterval = settings.value(QLatin1String(kLowInterval)).toDouble();
        _lastBatteryCriticalLevel = settings.value(QLatin1String(kCriticalLimit)).toDouble();
        startBatteryTimer(false);
    });
}

void QvProductDeviceManager::startBatteryTimer(bool checkedNow)
{
    stopBatteryTimer();
    _batteryNotificationTimer =
        std::make_unique<qv::MainQueueTimer>(seconds(_lastBatteryTimerInterval), [this] { batteryTimerFired(); });
    batteryTimerFired();
    if (checkedNow)
        _lastBatteryCheck = qv::Clock::current().now() - kCheckLead;
    else
        _lastBatteryCheck.reset();
}

void QvProductDeviceManager::stopBatteryTimer()
{
    _batteryNotificationTimer.reset();
}

void QvProductDeviceManager::batteryLinkDown()
{
    stopBatteryTimer();
    _lastBatteryTimerInterval = _batteryMonitorDict.value(QLatin1String(kLowInterval)).toDouble();
    _lastBatteryCriticalLevel = _batteryMonitorDict.value(QLatin1String(kCriticalLimit)).toDouble();
}

std::optional<qv::Clock::Duration> QvProductDeviceManager::batteryTimerPeriod() const
{
    if (!_batteryNotificationTimer || !_batteryNotificationTimer->isValid())
        return std::nullopt;
    return _batteryNotificationTimer->period();
}

void QvProductDeviceManager::batteryTimerFired()
{
    if (_device)
        getBatteryLevelUsingDevice(_device.get());
}

void QvProductDeviceManager::showBatteryNotification(int type, const QString &product)
{
    if (_device)
        _device->showMicNotification(type, product);
}

void QvProductDeviceManager::processNotificationForBatteryLevel(qint64 level)
{
    if (!_shouldMonitorBattery || _batteryMonitorDict.isEmpty())
        return;
    const auto setting = [this](const char *name) { return _batteryMonitorDict.value(QLatin1String(name)).toDouble(); };
    const qint64 critical = qint64(setting(kCriticalLimit));
    const qint64 low = qint64(setting(kLowLimit));
    const double lowInterval = setting(kLowInterval);
    const double criticalInterval = setting(kCriticalInterval);
    const qv::Clock::TimePoint now = qv::Clock::current().now();
    // Since the last message; without one, long enough for any interval.
    const double sinceLast = _lastBatteryCheck ? std::chrono::duration<double>(now - *_lastBatteryCheck).count()
                                               : std::numeric_limits<double>::infinity();
    // The product's own name, blanks kept (the device object drops them).
    const QString product = _deviceInfoDict.contains(QLatin1String(kProductionIdentification))
                                ? _deviceInfoDict.value(QLatin1String(kProductionIdentification)).toString()
                                : _productName;

    if (_lastBatteryTimerInterval == lowInterval) {
        if (level > critical) {
            if (level <= low && sinceLast >= _lastBatteryTimerInterval) {
                showBatteryNotification(kLowBatteryMessage, product);
                _lastBatteryCheck = now - kCheckLead;
            }
            return;
        }
        _lastBatteryCriticalLevel = double(level);
        _lastBatteryTimerInterval = criticalInterval;
        showBatteryNotification(kCriticalBatteryMessage, product);
        startBatteryTimer(true);
        return;
    }
    if (_lastBatteryTimerInterval != criticalInterval)
        return;
    // Critical: told again each time the level halves; above the limit, back
    // to the low poll.
    if (double(level) <= _lastBatteryCriticalLevel / 2.0) {
        _lastBatteryCriticalLevel = double(level);
        showBatteryNotification(kCriticalBatteryMessage, product);
        _lastBatteryCheck = now - kCheckLead;
        return;
    }
    if (level <= critical)
        return;
    _lastBatteryTimerInterval = lowInterval;
    _lastBatteryCriticalLevel = double(critical);
    if (level <= low && sinceLast >= lowInterval)
        showBatteryNotification(kLowBatteryMessage, product);
    startBatteryTimer(true);
}

// --- login state -------------------------------------------------------------

QString QvProductDeviceManager::userStatusFilePath()
{
    return qv::Paths::sharedSupport() + QLatin1Char('/') + QLatin1String(kUserStatusFile);
}

bool QvProductDeviceManager::isCurrentUserLoggedIn() const
{
    const QString path = userStatusFilePath();
    if (!QFileInfo(path).isFile())
        return false;
    return isTrue(qv::PropertyList::readFile(path).toMap().value(QLatin1String(kIsUserLoggedIn)));
}

void QvProductDeviceManager::isUserLoggedInNotificationReceived(const qv::Notification &notification)
{
    if (!isTrue(notification.userInfo.value(QLatin1String(kIsUserLoggedIn))))
        return;
    if (_device && _device->isBLEDevice())
        setDeviceMode(3, _isDeviceWired ? 0 : 0x80);
    else
        getDeviceMode();
}

void QvProductDeviceManager::registerLoginObserver()
{
    _loginObserver = qv::DistributedNotificationCenter::defaultCenter().addObserver(
        QLatin1String(kUserLoggedInNotification),
        [this](const qv::Notification &notification) { isUserLoggedInNotificationReceived(notification); });
}

void QvProductDeviceManager::stopEventsAndBattery()
{
    _alive.reset();
    if (_loginObserver)
        qv::DistributedNotificationCenter::defaultCenter().removeObserver(_loginObserver);
    _loginObserver = 0;
    stopBatteryTimer();
}
