#include "engine/manager/QvDisplayLighting.h"

#include "engine/core/QvDeviceInterface.h"
#include "engine/devices/QvDevice.h"
#include "engine/manager/QvDeviceLED.h"
#include "engine/manager/QvFeatureController.h"
#include "engine/manager/QvProductDeviceManager.h"
#include "engine/manager/QvSettingArguments.h"

namespace {

constexpr quint16 kDefaultPlatform = 0x2500;
constexpr quint16 kProductWithBreathingLogo = 0x0040;

QString key(const char *name)
{
    return QLatin1String(name);
}

QVariantMap profileOf(QvDeviceInterface *device)
{
    if (const auto *object = dynamic_cast<const QvDevice *>(device))
        return object->getUpdatedProfile();
    return {};
}

quint16 protocolVersionOf(QvDeviceInterface *device)
{
    if (const auto *object = dynamic_cast<const QvDevice *>(device))
        return object->protocolVersion();
    return 0;
}

QvProductDeviceManager *managerOf(QvDeviceInterface *device)
{
    return device ? dynamic_cast<QvProductDeviceManager *>(device->parent()) : nullptr;
}

enum class Type { Mouse, Headset, Mousemat, Keyboard, Other };

Type typeOf(QvDeviceInterface *device)
{
    const QString type = device->deviceType();
    const std::pair<const char *, Type> types[] = {
        {"Mouse", Type::Mouse}, {"Headset", Type::Headset}, {"Mousemat", Type::Mousemat}, {"Keyboard", Type::Keyboard}};
    for (const auto &[name, value] : types) {
        if (type.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return value;
    }
    return Type::Other;
}

} // namespace

QvDisplayLighting::QvDisplayLighting(QvDeviceLED &led, QvDisplayPowerMonitor::Factory factory)
    : _led(led)
    , _factory(std::move(factory))
{
}

QvDisplayLighting::~QvDisplayLighting()
{
    *_self = nullptr;
    _removeDisplayNotification();
}

void QvDisplayLighting::TurnOffLEDWithDisplay(const QVariant &argument)
{
    const QVariantList items = argument.toList();
    _device = QvSettingArguments::deviceFrom(items.value(QvSettingArguments::kDevice));
    if (items.value(QvSettingArguments::kValue).toLongLong() != 0)
        _installDisplayNotification();
    else
        _removeDisplayNotification();
}

void QvDisplayLighting::_installDisplayNotification()
{
    if (_eventSrc || !_factory)
        return;
    std::weak_ptr<QvDisplayLighting *> self = _self;
    _eventSrc = _factory([self](quint32 messageType) {
        if (const auto target = self.lock(); target && *target)
            (*target)->_handleDisplayCallback(messageType);
    });
}

void QvDisplayLighting::_removeDisplayNotification()
{
    _eventSrc.reset();
}

void QvDisplayLighting::_handleDisplayCallback(quint32 messageType)
{
    if (!_eventSrc || !_device)
        return;
    const quint16 platform = quint16(
        _device->commandDirections().value(QLatin1String(QvFeatureController::kPlatformUsed)).toLongLong());
    if (messageType == QvDisplayPowerMonitor::kIOMessageDeviceWillPowerOff) {
        if (_displayState == DisplayOff)
            return;
        ++_displayState;
        if (_displayState == DisplayOff)
            turnLightingOff(platform);
    } else if (messageType == QvDisplayPowerMonitor::kIOMessageDeviceHasPoweredOn) {
        if (_displayState == DisplayOff)
            restoreLighting(platform);
        _displayState = DisplayOn;
    }
}

void QvDisplayLighting::prismelOff(quint8 ledID, quint16 platform)
{
    _led.setPrismelClassLEDEffect(QVariantMap {{key("Effect"), 5}}, ledID, _device, platform);
}

void QvDisplayLighting::turnLightingOff(quint16 platform)
{
    QvDeviceInterface *device = _device;
    const quint16 p = platform;
    const auto ledOff = [&](quint8 ledID, qint64 effect, quint16 onPlatform = kDefaultPlatform) {
        _led.setLEDStatus(ledID, 0, device, onPlatform);
        _led.setLEDEffectForLED(ledID, effect, device, onPlatform);
    };
    switch (typeOf(device)) {
    case Type::Mouse:
        if (p == 0x2000) {
            _led.setPlatform2000LEDStatus(0, device, 0x2000);
        } else if (p == 0x2561) {
            const qint64 effect = _led.isDeviceLEDSupportsAllKeysOff() ? 5 : 0;
            _led.setLEDBrightnessKBOnNormalMode(0, device);
            for (const quint8 ledID : {1, 4, 5})
                ledOff(ledID, effect);
        } else if (p == 0x3000) {
            _led.setLEDStatus(1, 0, device, 0x3000);
        } else if (p == 0x4050) {
            prismelOff(1, 0x4050);
            prismelOff(4, 0x4050);
        } else if (p == 0x4051) {
            prismelOff(0, 0x4051);
        } else if (p == 0x4052) {
            for (const quint8 ledID : {1, 4, 17})
                prismelOff(ledID, 0x4052);
        } else {
            ledOff(1, 0);
            ledOff(4, device->productID() == kProductWithBreathingLogo ? 2 : 0);
            ledOff(5, 0);
        }
        return;
    case Type::Headset:
        if (p == 0x4000) {
            for (const quint8 ledID : {17, 16, 5})
                prismelOff(ledID, 0x4000);
        } else {
            _led.setLEDStatus(4, 0, device, p);
            if (!profileOf(device).value(key("LEDEffectList")).toMap().isEmpty())
                _led.setLEDEffectForLED(4, 0, device, p);
        }
        return;
    case Type::Mousemat:
        _led.setLEDBrightnessKBOnNormalMode(0, device);
        return;
    case Type::Keyboard:
    case Type::Other:
        break;
    }
    switch (protocolVersionOf(device)) {
    case 0x1000:
        _led.setPlatform1000LEDStatus(0, device, 0x1000);
        break;
    case 0x2561:
        _led.setLEDBrightnessKBOnNormalMode(0, device);
        _led.setLEDStatus(18, 0, device, kDefaultPlatform);
        break;
    case 0x4000:
        prismelOff(5, 0x4000);
        break;
    case 0x4001:
        if (QvProductDeviceManager *manager = managerOf(device))
            manager->stopPrismelEffectsManager();
        prismelOff(5, 0x4001);
        break;
    default:
        _led.setLEDBrightnessKBOnNormalMode(0, device);
        _led.setLEDKBEffect(0, device);
        break;
    }
}

void QvDisplayLighting::restoreLighting(quint16 platform)
{
    QvDeviceInterface *device = _device;
    const quint16 p = platform;
    const QVariantMap profile = profileOf(device);
    const QVariantList lighting = profile.value(key("Lighting")).toList();
    const Type type = typeOf(device);

    if (QvProductDeviceManager *manager = managerOf(device); manager && manager->isScreenLocked()) {
        // Unlocking applies the active profile again.
        manager->setTurnOnLED(true);
        if (p == 0x2561 && type == Type::Keyboard) {
            for (const QVariant &entry : lighting) {
                const QVariantMap item = entry.toMap();
                if (item.value(key("LEDID")).toLongLong() == 5)
                    _led.setLEDBrightnessKBOnNormalMode(item.value(key("Brightness")).toLongLong(), device);
            }
        } else if (p == 0x3000) {
            _led.setLEDStatus(1, _led.scrollLed(), device, 0x3000);
        }
        return;
    }

    const auto ledOn = [&](quint8 ledID, qint64 status, qint64 effect, quint16 onPlatform = kDefaultPlatform) {
        _led.setLEDStatus(ledID, status, device, onPlatform);
        _led.setLEDEffectForLED(ledID, effect, device, onPlatform);
    };
    switch (type) {
    case Type::Mouse:
        if (p == 0x2000) {
            qint64 scroll = profile.value(key("ScrollLED")).toLongLong();
            qint64 battery = profile.value(key("BatteryPowerLED")).toLongLong();
            const qint64 dongle = profile.value(key("DongleLED")).toLongLong();
            for (const QVariant &entry : lighting) {
                const QVariantMap item = entry.toMap();
                const qint64 ledID = item.value(key("LEDID")).toLongLong();
                if (ledID == 1)
                    scroll = item.value(key("Enabled")).toLongLong();
                else if (ledID == 3)
                    battery = item.value(key("Enabled")).toLongLong();
            }
            _led.setPlatform2000LEDStatus(quint8((scroll + 2 * battery + 4 * dongle) & 7), device, 0x2000);
        } else if (p == 0x2561) {
            _led.setLEDBrightnessKBOnNormalMode(_led.brightness(), device);
            ledOn(1, _led.scrollLed(), _led.ledEffect());
            ledOn(4, _led.logoLed(), _led.ledEffect());
            ledOn(5, _led.backlightLed(), _led.ledEffect());
        } else if (p == 0x3000) {
            _led.setLEDStatus(1, _led.scrollLed(), device, 0x3000);
        } else if (p == 0x4050 || p == 0x4051 || p == 0x4052) {
            restorePrismelLEDs(p, profile);
        } else {
            ledOn(1, _led.scrollLed(), _led.ledEffect());
            ledOn(4, _led.logoLed(), device->productID() == kProductWithBreathingLogo ? 2 : _led.ledEffect());
            ledOn(5, _led.backlightLed(), _led.ledEffect());
        }
        return;
    case Type::Headset:
        if (p == 0x4000) {
            restorePrismelLEDs(0x4000, profile);
        } else {
            _led.setLEDStatus(4, _led.logoLed(), device, p);
            if (!profile.value(key("LEDEffectList")).toMap().isEmpty())
                _led.setLEDEffectForLED(4, _led.ledEffect(), device, p);
        }
        return;
    case Type::Mousemat:
        _led.setLEDBrightnessKBOnNormalMode(_led.brightness(), device);
        return;
    case Type::Keyboard:
    case Type::Other:
        break;
    }
    switch (protocolVersionOf(device)) {
    case 0x1000:
        _led.setPlatform1000LEDStatus(_led.platform1000LEDState(), device, 0x1000);
        break;
    case 0x2561:
        for (const QVariant &entry : lighting) {
            const QVariantMap item = entry.toMap();
            const qint64 ledID = item.value(key("LEDID")).toLongLong();
            if (ledID == 18)
                _led.setLEDStatus(18, item.value(key("Enabled")).toLongLong(), device, kDefaultPlatform);
            else if (ledID == 5)
                _led.setLEDBrightnessKBOnNormalMode(item.value(key("Brightness")).toLongLong(), device);
        }
        break;
    case 0x4001:
        restorePrismelLEDs(0x4001, profile);
        break;
    case 0x4000:
        ledOn(5, _led.backlightLed(), _led.ledEffect());
        break;
    default:
        _led.setLEDBrightnessKBOnNormalMode(_led.brightness(), device);
        _led.setLEDKBEffect(_led.ledEffect(), device);
        break;
    }
}

void QvDisplayLighting::restorePrismelLEDs(quint16 platform, const QVariantMap &profile)
{
    const QVariantList lighting = profile.value(key("Lighting")).toList();
    const QVariantMap effectList = profile.value(key("LEDEffectList")).toMap();
    for (const QVariant &entry : lighting) {
        const QVariantMap item = entry.toMap();
        const qint64 ledID = item.value(key("LEDID")).toLongLong();
        const QVariantMap descriptions = effectList.value(QString::number(ledID)).toMap();
        if (descriptions.isEmpty())
            continue;
        QVariantMap result;
        for (const QVariant &description : descriptions) {
            const QVariantMap candidate = description.toMap();
            if (candidate.contains(key("Effect"))
                && candidate.value(key("Effect")).toLongLong() == item.value(key("Effect")).toLongLong()) {
                result = candidate;
                break;
            }
        }
        if (item.contains(key("Enabled")) && item.value(key("Enabled")).toLongLong() == 0)
            result.insert(key("Effect"), 5);
        _led.setPrismelClassLEDEffect(result, quint8(ledID & 0xFF), _device, platform);
    }
}
