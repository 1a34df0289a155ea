#include "engine/manager/QvDeviceLED.h"
#include "engine/manager/QvDisplayLighting.h"
#include "engine/manager/QvScreenSaverDisplayPower.h"

#include "engine/devices/QvCommandProcessor.h"
#include "engine/devices/QvDevice.h"
#include "engine/manager/QvProductDeviceManager.h"
#include "engine/manager/QvSettingArguments.h"

#include "platform/foundation/MainQueue.h"

#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr char kLEDID[] = "LEDID";
constexpr char kEffect[] = "Effect";
constexpr char kEnabled[] = "Enabled";
constexpr char kRed[] = "Red";
constexpr char kGreen[] = "Green";
constexpr char kBlue[] = "Blue";
constexpr char kBrightness[] = "Brightness";
constexpr char kColors[] = "Colors";
constexpr char kDuration[] = "Duration";
constexpr char kDirection[] = "Direction";
constexpr char kSpeed[] = "Speed";
constexpr char kIsRandomColor[] = "IsRandomColor";
constexpr char kLighting[] = "Lighting";
constexpr char kLEDEffectList[] = "LEDEffectList";

QString key(const char *name) { return QLatin1String(name); }

// Parameter bytes from small integers (each taken as its low byte).
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray result;
    result.reserve(qsizetype(values.size()));
    for (const int value : values)
        result.append(char(quint8(value)));
    return result;
}

QvDevice *qvDevice(QvDeviceInterface *device) { return dynamic_cast<QvDevice *>(device); }

QvProductDeviceManager *managerOf(QvDeviceInterface *device)
{
    return device ? dynamic_cast<QvProductDeviceManager *>(device->parent()) : nullptr;
}

} // namespace

// A setting key that reads with a get operation, writes with a set
// operation when its direction is 0, and may remember the value.
struct QvDeviceLED::StandardKey
{
    const char *operation;
    const char *directionKey;
    void (QvDeviceLED::*get)(QvDeviceInterface *, int, quint16);
    void (QvDeviceLED::*set)(qint64, QvDeviceInterface *, quint16, int);
    int QvDeviceLED::*remembered;
    bool classIDZero;
};

const QvDeviceLED::StandardKey QvDeviceLED::kStandardKeys[] = {
    {"LogoLED:", "LogoLED", &QvDeviceLED::getLogoLEDfromDevice, &QvDeviceLED::setLogoLED, &QvDeviceLED::_logoLed, false},
    {"ScrollLED:", "ScrollLED", &QvDeviceLED::getGlowScrollLEDfromDevice, &QvDeviceLED::setGlowScrollLED,
     &QvDeviceLED::_scrollLed, false},
    {"BatteryPowerLED:", "BatteryPowerLED", &QvDeviceLED::getBatteryPowerLEDfromDevice,
     &QvDeviceLED::setBatteryPowerLED, nullptr, false},
    {"BacklightLED:", "BacklightLED", &QvDeviceLED::getBackLightLEDfromDevice, &QvDeviceLED::setBackLightLED,
     &QvDeviceLED::_backlightLed, false},
    {"MacroRecordingLED:", "MacroRecordingLED", &QvDeviceLED::getMacroRecordingLEDfromDevice,
     &QvDeviceLED::setMacroRecordingLED, nullptr, false},
    {"GameModeLED:", "GameModeLED", &QvDeviceLED::getGameModeLEDfromDevice, &QvDeviceLED::setGameModeLED, nullptr,
     true},
    {"DongleLED:", "DongleLED", &QvDeviceLED::getWirelessDongleLEDfromDevice, &QvDeviceLED::setWirelessDongleLED,
     nullptr, false},
    {"UnderglowLED:", "UnderglowLED", &QvDeviceLED::getUnderglowLEDfromDevice, &QvDeviceLED::setUnderglowLED, nullptr,
     false},
    {"SideStripeLED:", "SideStripeLED", &QvDeviceLED::getSideStripeLEDfromDevice, &QvDeviceLED::setSideStripeLED,
     nullptr, false},
    {"KeymapRedLED:", "KeymapRedLED", &QvDeviceLED::getKeymapRedLEDfromDevice, &QvDeviceLED::setKeymapRedLED, nullptr,
     false},
    {"KeymapGreenLED:", "KeymapGreenLED", &QvDeviceLED::getKeymapGreenLEDfromDevice, &QvDeviceLED::setKeymapGreenLED,
     nullptr, false},
    {"KeymapBlueLED:", "KeymapBlueLED", &QvDeviceLED::getKeymapBlueLEDfromDevice, &QvDeviceLED::setKeymapBlueLED,
     nullptr, false},
    {"BrightnessBattery:", "BrightnessBattery", &QvDeviceLED::getLEDBrightnessOnBattModeFromDevice,
     &QvDeviceLED::setLEDBrightnessOnBattMode, nullptr, false},
    {"PowerSaver:", "PowerSaver", &QvDeviceLED::getTimeToSleepFromDevice, &QvDeviceLED::setTimeToSleep, nullptr,
     false},
    {"SleepOnIdleTime:", "SleepOnIdleTime", &QvDeviceLED::getTimeToSleepFromDevice, &QvDeviceLED::setTimeToSleep,
     nullptr, false},
    {"EnableSleepOnIdleTime:", "EnableSleepOnIdleTime", nullptr, &QvDeviceLED::setAutoSleepMode, nullptr, false},
    {"BatteryCriticalLevel:", "BatteryCriticalLevel", &QvDeviceLED::getBattCriticalLevelFromDevice,
     &QvDeviceLED::setBattCriticalLevel, nullptr, false},
};

const QvFeatureController::Operation<QvDeviceLED> QvDeviceLED::kOperations[] = {
    {"Lighting:", &QvDeviceLED::Lighting},
    {"processLEDEffectList:", &QvDeviceLED::processLEDEffectList},
    {"processLEDEffectDirectToDevice:", &QvDeviceLED::processLEDEffectDirectToDevice},
    {"BrightnessNormal:", &QvDeviceLED::BrightnessNormal},
    {"BrightnessKBNormal:", &QvDeviceLED::BrightnessKBNormal},
    {"LEDEffects:", &QvDeviceLED::LEDEffects},
    {"LEDKBEffects:", &QvDeviceLED::LEDKBEffects},
    {"LEDColors:", &QvDeviceLED::LEDColors},
    {"LEDKBColors:", &QvDeviceLED::LEDKBColors},
    {"LEDKBTransitionTime:", &QvDeviceLED::LEDKBTransitionTime},
    {"GameModeLEDIndicator:", &QvDeviceLED::GameModeLEDIndicator},
    {"LEDPrismelFollow:", &QvDeviceLED::LEDPrismelFollow},
    {"DockedChargingEffect:", &QvDeviceLED::DockedChargingEffect},
    {"KeymapID:", &QvDeviceLED::KeymapID},
    {"TurnOffLEDWithDisplay:", &QvDeviceLED::TurnOffLEDWithDisplay},
};

QvDeviceLED::QvDeviceLED(quint16 pid, std::shared_ptr<QvCommandQueueInterface> commandQueue)
    : QvFeatureController(pid, QString::fromLatin1(kReplyName), 0, std::move(commandQueue))
{
    _displayLighting = std::make_unique<QvDisplayLighting>(*this, QvScreenSaverDisplayPower::sessionFactory());
    _rawHidObserver = qv::NotificationCenter::defaultCenter().addObserver(
        QLatin1String(kRawHidKeyNotification),
        [this](const qv::Notification &notification) { rawHidEventReceived(notification); });
}

QvDeviceLED::~QvDeviceLED()
{
    _displayLighting.reset(); // ends the display registration first
    qv::NotificationCenter::defaultCenter().removeObserver(_rawHidObserver);
}

bool QvDeviceLED::respondsToOperation(const QString &operation) const
{
    if (findOperation(kOperations, operation))
        return true;
    for (const StandardKey &entry : kStandardKeys) {
        if (operation == QLatin1String(entry.operation))
            return true;
    }
    return false;
}

bool QvDeviceLED::performOperation(const QString &operation, const QVariant &argument)
{
    if (const Operation<QvDeviceLED> *found = findOperation(kOperations, operation)) {
        (this->*found->method)(argument);
        return true;
    }
    for (const StandardKey &entry : kStandardKeys) {
        if (operation == QLatin1String(entry.operation)) {
            handleStandardKey(entry, argument);
            return true;
        }
    }
    return false;
}

void QvDeviceLED::handleStandardKey(const StandardKey &entry, const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (call->read) {
        if (entry.get)
            (this->*entry.get)(call->device, call->classID, platform);
        return;
    }
    if (getDirectionOf(QLatin1String(entry.directionKey), call->commandDirections) != 0)
        return;
    const qint64 value = call->value.toLongLong();
    if (entry.remembered)
        this->*entry.remembered = int(value);
    (this->*entry.set)(value, call->device, platform, entry.classIDZero ? 0 : call->classID);
}

// Conversions.

quint8 QvDeviceLED::percentageByte(qint64 percentage)
{
    const float fraction = float(double(percentage) / 100.0);
    return quint8(qint64(fraction * 255.0f));
}

quint8 QvDeviceLED::componentByte(const QVariant &component)
{
    return quint8(qint64(component.toFloat() * 255.0f));
}

int QvDeviceLED::brightnessLevel(int raw)
{
    // The bands of the written percentages; the two raw values between
    // them (75 and 169) join the band below.
    if (raw < 0 || raw > 255)
        return 0;
    if (raw <= 38)
        return 1;
    if (raw <= 75)
        return 2;
    if (raw <= 169)
        return 3;
    return 4;
}

// Sending.

void QvDeviceLED::send(QvDeviceInterface *device, quint16 platform, quint8 commandClass, quint16 command,
                       const QByteArray &parameters, bool direct)
{
    if (!direct) {
        queue(device, buildCommand(platform, commandClass, command, parameters));
        return;
    }
    if (_directCommand) {
        _directCommand(device, platform, commandClass, command, parameters);
        return;
    }
    quint8 buffer[CommandRecord::kParametersSize] = {};
    std::copy_n(parameters.constData(), std::min<qsizetype>(parameters.size(), sizeof buffer), buffer);
    (void)QvCommandProcessor::executeCommandToDevice(qvDevice(device), platform, commandClass, command, buffer,
                                                     nullptr);
}

QVariantMap QvDeviceLED::defaultDeviceSettings(QvDeviceInterface *device)
{
    const QvDevice *object = qvDevice(device);
    return object ? object->defsettings() : QVariantMap();
}

quint8 QvDeviceLED::keyboardLEDID(QvDeviceInterface *device)
{
    const QVariantMap profile =
        defaultDeviceSettings(device).value(QStringLiteral("Profiles")).toList().value(0).toMap();
    if (!profile.contains(key(kLighting)))
        return 4;
    return quint8(profile.value(key(kLighting)).toList().value(0).toMap().value(key(kLEDID)).toLongLong());
}

// Single LEDs.

void QvDeviceLED::getLEDState(quint8 ledID, QvDeviceInterface *device, int classID, quint16 platform)
{
    send(device, platform, kLEDClass, 0x0380, bytes({char(quint8(classID)), char(ledID), 0}));
}

void QvDeviceLED::setLEDState(quint8 ledID, quint8 first, bool on, QvDeviceInterface *device, quint16 platform)
{
    send(device, platform, kLEDClass, 0x0300, bytes({char(first), char(ledID), char(on ? 1 : 0)}));
}

void QvDeviceLED::getLogoLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(4, d, c, p); }
void QvDeviceLED::getGlowScrollLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(1, d, c, p); }
void QvDeviceLED::getBatteryPowerLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(3, d, c, p); }
void QvDeviceLED::getBackLightLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(5, d, c, p); }
void QvDeviceLED::getMacroRecordingLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(7, d, c, p); }
void QvDeviceLED::getGameModeLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(8, d, c, p); }
void QvDeviceLED::getWirelessDongleLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(9, d, c, p); }
void QvDeviceLED::getUnderglowLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(10, d, c, p); }
void QvDeviceLED::getSideStripeLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(11, d, c, p); }
void QvDeviceLED::getKeymapRedLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(12, d, c, p); }
void QvDeviceLED::getKeymapGreenLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(13, d, c, p); }
void QvDeviceLED::getKeymapBlueLEDfromDevice(QvDeviceInterface *d, int c, quint16 p) { getLEDState(14, d, c, p); }

void QvDeviceLED::setLogoLED(qint64 v, QvDeviceInterface *d, quint16 p, int c) { setLEDState(4, quint8(c), v != 0, d, p); }
void QvDeviceLED::setGlowScrollLED(qint64 v, QvDeviceInterface *d, quint16 p, int c) { setLEDState(1, quint8(c), v != 0, d, p); }
void QvDeviceLED::setBatteryPowerLED(qint64 v, QvDeviceInterface *d, quint16 p, int c) { setLEDState(3, quint8(c), v != 0, d, p); }
void QvDeviceLED::setBackLightLED(qint64 v, QvDeviceInterface *d, quint16 p, int c) { setLEDState(5, quint8(c), v != 0, d, p); }
void QvDeviceLED::setMacroRecordingLED(qint64 v, QvDeviceInterface *d, quint16 p, int c) { setLEDState(7, quint8(c), v != 0, d, p); }
void QvDeviceLED::setGameModeLED(qint64 v, QvDeviceInterface *d, quint16 p, int c)
{
    setLEDState(8, quint8(c), v != 0 && _gameModeLEDIndicatorOn, d, p);
}
void QvDeviceLED::setWirelessDongleLED(qint64 v, QvDeviceInterface *d, quint16 p, int c) { setLEDState(9, quint8(c), v != 0, d, p); }
void QvDeviceLED::setUnderglowLED(qint64 v, QvDeviceInterface *d, quint16 p, int c) { setLEDState(10, quint8(c), v != 0, d, p); }
void QvDeviceLED::setSideStripeLED(qint64 v, QvDeviceInterface *d, quint16 p, int c) { setLEDState(11, quint8(c), v != 0, d, p); }
void QvDeviceLED::setKeymapRedLED(qint64 v, QvDeviceInterface *d, quint16 p, int) { setLEDState(12, 0, v != 0, d, p); }
void QvDeviceLED::setKeymapGreenLED(qint64 v, QvDeviceInterface *d, quint16 p, int) { setLEDState(13, 0, v != 0, d, p); }
void QvDeviceLED::setKeymapBlueLED(qint64 v, QvDeviceInterface *d, quint16 p, int) { setLEDState(14, 0, v != 0, d, p); }

// LED 1 and power values.

void QvDeviceLED::getLEDBrightnessNormalFromDevice(QvDeviceInterface *device, int classID, quint16 platform)
{
    send(device, platform, kLEDClass, 0x0383, bytes({char(quint8(classID)), 1, 0}));
}

void QvDeviceLED::setLEDBrightnessOnNormalMode(qint64 percentage, QvDeviceInterface *device, quint16 platform,
                                               int classID)
{
    send(device, platform, kLEDClass, 0x0303,
         bytes({char(quint8(classID)), 1, char(percentageByte(percentage))}));
}

void QvDeviceLED::getLEDEffectFromDevice(QvDeviceInterface *device, int classID, quint16 platform)
{
    send(device, platform, kLEDClass, 0x0382, bytes({char(quint8(classID)), 1, 0}));
}

void QvDeviceLED::setLEDEffect(qint64 effect, QvDeviceInterface *device, quint16 platform, int classID)
{
    send(device, platform, kLEDClass, 0x0302, bytes({char(quint8(classID)), 1, char(quint8(effect))}));
}

void QvDeviceLED::getLEDColorsFromDevice(QvDeviceInterface *device, int classID, quint16 platform)
{
    send(device, platform, kLEDClass, 0x0381, bytes({char(quint8(classID)), 1, 0, 0, 0}));
}

namespace {

QvDeviceLED::Colour colourOf(const QVariantMap &colour)
{
    return {QvDeviceLED::componentByte(colour.value(key(kRed), 0.0)),
            QvDeviceLED::componentByte(colour.value(key(kGreen), 0.0)),
            QvDeviceLED::componentByte(colour.value(key(kBlue), 0.0))};
}

} // namespace

void QvDeviceLED::setLEDColors(const QVariant &colors, QvDeviceInterface *device, quint16 platform, int classID)
{
    const Colour colour = colourOf(colors.toList().value(0).toMap());
    send(device, platform, kLEDClass, 0x0301,
         bytes({char(quint8(classID)), 1, char(colour.red), char(colour.green), char(colour.blue)}));
}

void QvDeviceLED::getLEDChaseSynchronizeFromDevice(QvDeviceInterface *device, int classID, quint16 platform)
{
    send(device, platform, kLEDClass, 0x038F, bytes({char(quint8(classID)), 1, 0}));
}

void QvDeviceLED::setLEDChaseSynchronize(qint64 value, QvDeviceInterface *device, quint16 platform, int classID)
{
    send(device, platform, kLEDClass, 0x030F, bytes({char(quint8(classID)), 15, char(quint8(value))}));
}

void QvDeviceLED::getLEDTransitionTimeFromDevice(QvDeviceInterface *device, int, quint16 platform)
{
    send(device, platform, kLEDClass, 0x0387, bytes({1, 5, 0, 0, 0, 0}));
}

void QvDeviceLED::setLEDTransitionTime(qint64 time, QvDeviceInterface *device, quint16 platform, int)
{
    const quint16 t = quint16(time);
    send(device, platform, kLEDClass, 0x0307,
         bytes({1, 5, char(t >> 8), char(t & 0xFF), 0, char(t > 0 ? 10 : 0)}), true);
}

void QvDeviceLED::setDockedChargingEffect(qint64 value, QvDeviceInterface *device, quint16 platform, int)
{
    send(device, platform, kLEDClass, 0x0310, QByteArray(1, char(quint8(value))));
}

void QvDeviceLED::getLEDBrightnessOnBattModeFromDevice(QvDeviceInterface *device, int, quint16 platform)
{
    send(device, platform, kPowerClass, 0x0782, QByteArray(1, '\0'));
}

void QvDeviceLED::setLEDBrightnessOnBattMode(qint64 value, QvDeviceInterface *device, quint16 platform, int)
{
    send(device, platform, kPowerClass, 0x0702, QByteArray(1, char(quint8(value))));
}

void QvDeviceLED::getTimeToSleepFromDevice(QvDeviceInterface *device, int, quint16 platform)
{
    send(device, platform, kPowerClass, 0x0783, QByteArray());
}

void QvDeviceLED::setTimeToSleep(qint64 minutes, QvDeviceInterface *device, quint16 platform, int)
{
    const quint16 seconds = quint16(minutes * 60);
    send(device, platform, kPowerClass, 0x0703, bytes({char(seconds >> 8), char(seconds & 0xFF)}));
}

void QvDeviceLED::setAutoSleepMode(qint64 value, QvDeviceInterface *device, quint16 platform, int classID)
{
    send(device, platform, kPowerClass, 0x0708, bytes({char(quint8(classID)), char(quint8(value))}));
}

void QvDeviceLED::getBattCriticalLevelFromDevice(QvDeviceInterface *device, int, quint16 platform)
{
    send(device, platform, kPowerClass, 0x0781, QByteArray());
}

void QvDeviceLED::setBattCriticalLevel(qint64 percentage, QvDeviceInterface *device, quint16 platform, int)
{
    send(device, platform, kPowerClass, 0x0701, QByteArray(1, char(quint8(percentage * 255 / 100))));
}

// Keyboard forms.

void QvDeviceLED::setLEDBrightnessKBOnNormalMode(qint64 percentage, QvDeviceInterface *device)
{
    if (QvDevice *object = qvDevice(device))
        object->setLogoBrightness(qint32(percentage));
    quint8 ledID = keyboardLEDID(device);
    if (ledID == 18)
        ledID = 5;
    send(device, kKeyboardPlatform, kLEDClass, 0x0303, bytes({1, char(ledID), char(percentageByte(percentage))}));
}

void QvDeviceLED::setLEDKBColors(const QVariant &colors, QvDeviceInterface *device)
{
    const Colour colour = colourOf(colors.toList().value(0).toMap());
    send(device, kKeyboardPlatform, kLEDClass, 0x0301,
         bytes({1, 5, char(colour.red), char(colour.green), char(colour.blue)}));
}

void QvDeviceLED::setLEDKBEffect(qint64 effect, QvDeviceInterface *device)
{
    send(device, kKeyboardPlatform, kLEDClass, 0x0302,
         bytes({1, char(keyboardLEDID(device)), char(quint8(effect))}));
}

// By LED id.

void QvDeviceLED::setLEDStatus(quint8 ledID, qint64 status, QvDeviceInterface *device, quint16 platform)
{
    send(device, platform, kLEDClass, 0x0300, bytes({1, char(ledID), char(quint8(status))}));
}

void QvDeviceLED::setLEDDirectToDeviceStatus(quint8 ledID, qint64 status, QvDeviceInterface *device,
                                             quint16 platform)
{
    send(device, platform, kLEDClass, 0x0300, bytes({1, char(ledID), char(quint8(status))}), true);
}

void QvDeviceLED::setLEDEffectForLED(quint8 ledID, qint64 effect, QvDeviceInterface *device, quint16 platform)
{
    send(device, platform, kLEDClass, 0x0302, bytes({1, char(ledID), char(quint8(effect))}));
}

void QvDeviceLED::setLEDDirectToDevice(quint8 ledID, qint64 effect, QvDeviceInterface *device,
                                             quint16 platform)
{
    send(device, platform, kLEDClass, 0x0302, bytes({1, char(ledID), char(quint8(effect))}), true);
}

void QvDeviceLED::setLEDColor(quint8 ledID, Colour colour, QvDeviceInterface *device, quint16 platform)
{
    send(device, platform, kLEDClass, 0x0301,
         bytes({1, char(ledID), char(colour.red), char(colour.green), char(colour.blue)}));
}

void QvDeviceLED::setLEDColorArray(quint8 ledID, const QVariantList &colors, QvDeviceInterface *device,
                                   quint16 platform)
{
    QByteArray parameters(18, '\0');
    parameters[0] = 1;
    parameters[1] = char(ledID);
    const quint8 count = quint8(colors.size());
    parameters[2] = char(count);
    if (count >= 1 && count <= 3) {
        for (int i = 0; i < count; ++i) {
            const Colour colour = colourOf(colors.at(i).toMap());
            parameters[3 + 3 * i] = char(colour.red);
            parameters[4 + 3 * i] = char(colour.green);
            parameters[5 + 3 * i] = char(colour.blue);
        }
    }
    send(device, platform, kLEDClass, 0x030E, parameters);
}

void QvDeviceLED::setLEDBrightness(quint8 ledID, qint64 percentage, QvDeviceInterface *device, quint16 platform)
{
    if (QvDevice *object = qvDevice(device))
        object->setLogoBrightness(qint32(percentage));
    send(device, platform, kLEDClass, 0x0303, bytes({1, char(ledID), char(percentageByte(percentage))}));
}

void QvDeviceLED::setPrismelClassBrightness(qint64 percentage, qint64 ledID, QvDeviceInterface *device)
{
    send(device, kPrismelPlatform, kPrismelClass, 0x0F04,
         bytes({1, char(quint8(ledID)), char(percentageByte(percentage))}));
}

void QvDeviceLED::setPlatform1000LEDStatus(quint8 status, QvDeviceInterface *device, quint16 platform)
{
    CommandRecord record = buildCommand(platform, kLEDClass, 0x0300,
                                        bytes({char(status), char(0xFF), char(0xFF), char(0xFF)}));
    record.setReplyName(QByteArrayView(kDummyReplyName));
    queue(device, record);
}

void QvDeviceLED::setPlatform2000LEDStatus(quint8 status, QvDeviceInterface *device, quint16)
{
    static constexpr quint8 kBlock[72] = {
        0x01, 0x00, 0x03, 0x05, 0x2C, 0x2C, 0x44, 0x44, 0x5C, 0x5C, 0x74, 0x74, 0xDC, 0xDC, 0, 0, 0, 0,
        0,    0,    0x01, 0x01, 0xFF, 0xFF, 0x02, 0x02, 0xFF, 0xFF, 0x03, 0x03, 0xFF, 0xFF, 0x04, 0x04, 0xFF, 0xFF,
        0x05, 0x05, 0xFF, 0xFF, 0x06, 0x31, 0x88, 0x00, 0x07, 0x31, 0x87, 0x00, 0x08, 0x08, 0xFF, 0xFF, 0x09, 0x09,
        0xFF, 0xFF, 0x10, 0x00, 0xFF, 0xFF, 0x11, 0x00, 0xFF, 0xFF, 0,    0,    0,    0,    0,    0,    0,    0};
    QByteArray parameters(reinterpret_cast<const char *>(kBlock), sizeof kBlock);
    parameters[1] = char(status);
    CommandRecord record = buildCommand(0x2000, 4, 0x0006, parameters);
    record.setReplyName(QByteArrayView(kDummyReplyName));
    queue(device, record);
}

// Effect encoders.

namespace {

bool isBlack(const QvDeviceLED::Colour &colour) { return colour.red == 0 && colour.green == 0 && colour.blue == 0; }

// Byte positions of one effect-command form.
struct Layout
{
    int size;
    int type;
    int mode;
    int direction;
    int duration;
    int speed;
    int colour1;
    int colour2;
    int colour3; // -1: none
};

constexpr Layout kMatrixLayout {16, 0, 1, 2, 3, 4, 6, 9, 12};
constexpr Layout kExtendedLayout {14, 2, 3, 4, 5, 6, 8, 11, -1};
constexpr Layout kPrismelLayout {17, 2, 5, 3, 4, 4, 11, 14, -1};

class Encoder
{
public:
    Encoder(const Layout &layout, const QVariantMap &description)
        : _layout(layout)
        , _bytes(layout.size, '\0')
    {
        const QVariantList colours = description.value(key(kColors)).toList();
        for (int i = 0; i < 3 && i < colours.size(); ++i)
            _colours[i] = colourOf(colours.at(i).toMap());
        _random = description.value(key(kIsRandomColor)).toBool();
    }

    QByteArray &bytes() { return _bytes; }
    [[nodiscard]] bool random() const { return _random; }
    [[nodiscard]] bool hasColours() const { return _colours[0].has_value(); }
    [[nodiscard]] const std::optional<QvDeviceLED::Colour> &colour(int i) const { return _colours[i]; }

    void set(int position, qint64 value)
    {
        if (position >= 0)
            _bytes[position] = char(quint8(value));
    }
    void type(qint64 value) { set(_layout.type, value); }
    void mode(qint64 value) { set(_layout.mode, value); }
    void putColour(int slot, const std::optional<QvDeviceLED::Colour> &colour)
    {
        const int position = slot == 0 ? _layout.colour1 : slot == 1 ? _layout.colour2 : _layout.colour3;
        if (!colour || position < 0)
            return;
        set(position, colour->red);
        set(position + 1, colour->green);
        set(position + 2, colour->blue);
    }

    // Three-colour breathing of the matrix form.
    void ruleA()
    {
        const auto lit = [this](int i) { return _colours[i] && !isBlack(*_colours[i]); };
        std::optional<QvDeviceLED::Colour> first = _colours[0];
        std::optional<QvDeviceLED::Colour> second = _colours[1];
        if (lit(0) && lit(1)) {
            if (lit(2)) {
                set(15, 3);
                mode(0xFF);
                putColour(2, _colours[2]);
            } else {
                mode(2);
            }
        } else if (lit(0)) {
            second = first;
            mode(1);
        } else if (lit(1)) {
            first = second;
            mode(1);
        } else {
            mode(1);
        }
        putColour(0, first);
        putColour(1, second);
        if (_random)
            mode(3);
    }

    // Two-colour breathing and starlight.
    void ruleB(qint64 randomMode)
    {
        const auto black = [this](int i) { return _colours[i] && isBlack(*_colours[i]); };
        std::optional<QvDeviceLED::Colour> first = _colours[0];
        const std::optional<QvDeviceLED::Colour> second = _colours[1];
        if (!black(0) && !black(1)) {
            mode(2);
        } else if (black(0) && !black(1)) {
            first = second;
            mode(1);
        } else {
            mode(1);
        }
        putColour(0, first);
        putColour(1, second);
        if (_random)
            mode(randomMode);
    }

private:
    const Layout &_layout;
    QByteArray _bytes;
    std::optional<QvDeviceLED::Colour> _colours[3];
    bool _random = false;
};

qint64 durationCode(const QVariantMap &description)
{
    switch (description.value(key(kDuration)).toLongLong()) {
    case 1:
        return 1;
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        return 0;
    }
}

constexpr qint64 kRecordedEffects[] = {0, 2, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14};

} // namespace

bool QvDeviceLED::isEffect(qint64 effect, QvDeviceInterface *device) const
{
    const QvProductDeviceManager *manager = managerOf(device);
    return manager && manager->isSoftwareDrivenEffect(effect);
}

void QvDeviceLED::recordEffect(const QVariantMap &description)
{
    const qint64 effect = description.value(key(kEffect)).toLongLong();
    int recorded = 0;
    for (const qint64 known : kRecordedEffects) {
        if (known == effect)
            recorded = int(effect);
    }
    _currentrgbledeffect = recorded;
}

QByteArray QvDeviceLED::encodeEffect(const QVariantMap &description, Form form, quint8 ledID, bool queued,
                                     QvDeviceInterface *device)
{
    const Layout &layout = form == Form::Matrix ? kMatrixLayout : form == Form::Extended ? kExtendedLayout
                                                                                        : kPrismelLayout;
    Encoder e(layout, description);
    if (form != Form::Matrix) {
        e.set(0, 1);
        e.set(1, ledID);
    }
    const qint64 effect = description.value(key(kEffect)).toLongLong();
    const auto starlightDuration = [&] {
        if (e.hasColours()) {
            e.set(layout.duration, description.value(key(kDuration)).toLongLong());
            return true;
        }
        if (description.contains(key(kDuration)))
            e.set(layout.duration, description.value(key(kDuration)).toLongLong());
        e.mode(0);
        return false;
    };

    if (form == Form::Prismel) {
        switch (effect) {
        case Static:
            e.type(1);
            e.mode(1);
            e.putColour(0, e.colour(0));
            break;
        case Breathing:
            e.type(2);
            e.ruleB(0);
            break;
        case SpectrumCycling:
            e.type(3);
            break;
        case Afterglow:
            e.type(5);
            e.set(layout.duration, durationCode(description));
            e.putColour(0, e.colour(0));
            if (queued)
                e.mode(e.random() ? 0 : 1);
            else
                e.mode(e.colour(0) && !isBlack(*e.colour(0)) ? 1 : 0);
            break;
        case Wave:
            e.type(4);
            e.set(layout.direction, description.value(key(kDirection)).toLongLong());
            e.set(layout.speed, description.value(key(kSpeed)).toLongLong());
            break;
        case 9:
            e.type(7);
            break;
        case AdvancedLayers:
            e.type(5);
            break;
        case Starlight:
            if (!isEffect(Starlight, device)) {
                e.type(7);
                if (starlightDuration())
                    e.ruleB(0);
                break;
            }
            [[fallthrough]];
        case Custom:
        case Ripple:
        case Fire:
            if (QvProductDeviceManager *manager = managerOf(_device);
                manager && manager->isProductSupportsLightingTransition())
                manager->flushPrismelEffectsManager();
            e.type(8);
            break;
        default:
            e.type(0);
            break;
        }
        const QvDevice *object = qvDevice(device);
        if (object && object->productID() == 0x005C && object->eid() == 0x80 && ledID == 4) {
            for (int i = 11; i <= 16; ++i)
                e.set(i, 0xFF);
        }
        return e.bytes();
    }

    switch (effect) {
    case Static:
        e.type(6);
        e.putColour(0, e.colour(0));
        break;
    case Breathing:
        e.type(3);
        if (form == Form::Matrix)
            e.ruleA();
        else
            e.ruleB(3);
        break;
    case SpectrumCycling:
        e.type(4);
        break;
    case Afterglow:
        e.type(2);
        e.set(layout.duration, durationCode(description));
        e.putColour(0, e.colour(0));
        break;
    case Custom:
        e.type(5);
        break;
    case Wave:
        e.type(1);
        e.set(layout.direction, description.value(key(kDirection)).toLongLong());
        e.set(layout.speed, description.value(key(kSpeed)).toLongLong());
        break;
    case 9:
        e.type(7);
        break;
    case Ripple:
    case AdvancedLayers:
    case Fire:
        e.type(queued ? 5 : 0);
        break;
    case Starlight:
        if (isEffect(Starlight, device)) {
            e.type(5);
            break;
        }
        e.type(0x19);
        if (starlightDuration())
            e.ruleB(3);
        break;
    default:
        e.type(0);
        break;
    }
    return e.bytes();
}

void QvDeviceLED::setKBRGBLEDEffect(const QVariantMap &description, QvDeviceInterface *device, quint16 platform)
{
    recordEffect(description);
    send(device, platform, kLEDClass, 0x030A, encodeEffect(description, Form::Matrix, 0, true, device));
}

void QvDeviceLED::setKBRGBLEDEffectDirectToDevice(const QVariantMap &description, QvDeviceInterface *device,
                                                  quint16 platform)
{
    send(device, platform, kLEDClass, 0x030A, encodeEffect(description, Form::Matrix, 0, false, device), true);
}

void QvDeviceLED::setKBRGBLEDExtendedEffect(const QVariantMap &description, quint8 ledID, QvDeviceInterface *device,
                                            quint16 platform)
{
    recordEffect(description);
    send(device, platform, kLEDClass, 0x030D, encodeEffect(description, Form::Extended, ledID, true, device));
}

void QvDeviceLED::setKBRGBLEDExtendedEffectDirectToDevice(const QVariantMap &description, quint8 ledID,
                                                          QvDeviceInterface *device, quint16 platform)
{
    send(device, platform, kLEDClass, 0x030D, encodeEffect(description, Form::Extended, ledID, false, device), true);
}

void QvDeviceLED::setPrismelClassLEDEffect(const QVariantMap &description, quint8 ledID, QvDeviceInterface *device,
                                           quint16 platform)
{
    recordEffect(description);
    send(device, platform, kPrismelClass, 0x0F02, encodeEffect(description, Form::Prismel, ledID, true, device));
}

void QvDeviceLED::setPrismelClassLEDEffectDirectToDevice(const QVariantMap &description, quint8 ledID,
                                                         QvDeviceInterface *device, quint16 platform)
{
    recordEffect(description);
    send(device, platform, kPrismelClass, 0x0F02, encodeEffect(description, Form::Prismel, ledID, false, device));
}

void QvDeviceLED::setKBRGBAfterGlowSpecialEffect()
{
    QByteArray parameters(16, '\0');
    parameters[0] = 2;
    send(_device, kMousematPlatform, kLEDClass, 0x030A, parameters, true);
}

void QvDeviceLED::setKBRGBExtendedAfterGlowSpecialEffectWithLEDID(quint8 ledID)
{
    QByteArray parameters(14, '\0');
    parameters[0] = 1;
    parameters[1] = char(ledID);
    parameters[2] = 2;
    send(_device, kMousematPlatform, kLEDClass, 0x030D, parameters, true);
}

// One "Lighting" item.

namespace {

bool hasAnyColour(const QVariantMap &item)
{
    return item.contains(key(kRed)) || item.contains(key(kGreen)) || item.contains(key(kBlue));
}

bool inRange(quint16 value, quint16 low, quint16 high) { return value >= low && value <= high; }

} // namespace

void QvDeviceLED::setLighting(const QVariantMap &item, QvDeviceInterface *device, quint16 platform)
{
    if (platform > 0x4050 || platform == 0x4001)
        return;
    const quint8 ledID = quint8(item.value(key(kLEDID)).toLongLong());
    int on = 1;
    if (item.contains(key(kEnabled))) {
        on = item.value(key(kEnabled)).toInt();
        setLEDStatus(ledID, on, device, platform);
        switch (ledID) {
        case 1:
            _scrollLed = on;
            break;
        case 4:
            _logoLed = on;
            break;
        case 5:
            _backlightLed = on;
            break;
        case 15:
            _dongleLed = on;
            break;
        default:
            break;
        }
    }
    const quint16 pid = device ? device->productID() : 0;
    const QvDevice *object = qvDevice(device);
    if (item.value(key(kEffect)).toLongLong() != AdvancedLayers) {
        if (item.contains(key(kEffect))) {
            const int effect = item.value(key(kEffect)).toInt();
            _ledEffect = (ledID == 15 && effect == Breathing) ? int(Off) : effect;
            setLEDEffectForLED(ledID, _ledEffect, device, platform);
        }
        if (hasAnyColour(item)) {
            Colour colour = colourOf(item);
            const quint8 eid = object ? object->eid() : 0;
            if (pid == 0x0043 && (eid == 2 || eid == 3 || eid == 0x80) && ledID == 4)
                colour = {255, 255, 255};
            setLEDColor(ledID, colour, device, platform);
        }
    }
    if (item.contains(key(kBrightness))) {
        _brightness = on != 0 ? item.value(key(kBrightness)).toInt() : 0;
        if (inRange(platform, 0x4050, 0x4052) || inRange(platform, 0x4000, 0x4001))
            setPrismelClassBrightness(_brightness, ledID, device);
        else if (pid != 0x0043)
            setLEDBrightness(ledID, _brightness, device, platform);
    }
}

void QvDeviceLED::setAudioLighting(const QVariantMap &item, QvDeviceInterface *device, quint16 platform)
{
    const quint8 ledID = quint8(item.value(key(kLEDID)).toLongLong());
    const bool hasEnabled = item.contains(key(kEnabled));
    if (platform == 0xC400 && hasEnabled) {
        setLEDStatus(ledID, item.value(key(kEnabled)).toInt(), device, platform);
        return;
    }
    if (hasAnyColour(item))
        setLEDColor(ledID, colourOf(item), device, platform);
    if (hasEnabled && item.value(key(kEnabled)).toInt() == 0) {
        setLEDStatus(ledID, 0, device, platform);
    } else if (item.contains(key(kEffect))) {
        _ledEffect = item.value(key(kEffect)).toInt();
        setLEDEffectForLED(ledID, _ledEffect, device, platform);
    } else if (hasEnabled) {
        setLEDStatus(ledID, item.value(key(kEnabled)).toInt(), device, platform);
    }
    if (item.contains(key(kBrightness))) {
        _brightness = item.value(key(kBrightness)).toInt();
        setLEDBrightness(ledID, _brightness, device, platform);
    }
}

void QvDeviceLED::Lighting(const QVariant &argument)
{
    if (argument.typeId() != QMetaType::QVariantList)
        return;
    const QVariantList items = argument.toList();
    QvDeviceInterface *device = QvSettingArguments::deviceFrom(items.value(QvSettingArguments::kDevice));
    const quint16 platform = getPlatform(items.value(QvSettingArguments::kCommandDirections));
    const QVariantMap templateItem = defaultDeviceSettings(device)
                                         .value(QStringLiteral("Profiles"))
                                         .toList()
                                         .value(0)
                                         .toMap()
                                         .value(key(kLighting))
                                         .toList()
                                         .value(0)
                                         .toMap();
    const bool headset = device && device->deviceType() == QLatin1String("Headset");
    for (const QVariant &entry : items.value(QvSettingArguments::kValue).toList()) {
        QVariantMap item = entry.toMap();
        for (auto it = item.begin(); it != item.end();) {
            if (templateItem.contains(it.key()))
                ++it;
            else
                it = item.erase(it);
        }
        if (headset)
            setAudioLighting(item, device, platform);
        else
            setLighting(item, device, platform);
    }
}

// Effect lists.

namespace {

QVariantMap offCopy(QVariantMap description)
{
    description.insert(key(kEffect), qint64(QvDeviceLED::Off));
    return description;
}

void strip(QVariantMap &item)
{
    for (const char *name : {kEffect, kRed, kGreen, kBlue})
        item.remove(key(name));
}

void copyColour(QVariantMap &item, const QVariantMap &description)
{
    const QVariantMap first = description.value(key(kColors)).toList().value(0).toMap();
    for (const char *name : {kRed, kGreen, kBlue}) {
        if (first.contains(key(name)))
            item.insert(key(name), first.value(key(name)));
    }
}

bool enabledIs(const QVariantMap &item, int value) { return item.value(key(kEnabled)).toInt() == value; }
bool disabled(const QVariantMap &item) { return item.contains(key(kEnabled)) && enabledIs(item, 0); }

// The list entry of an LED and its description for an effect (by low byte).
QVariantMap entryOf(const QVariantMap &list, qint64 ledID) { return list.value(QString::number(ledID)).toMap(); }

QVariantMap descriptionFor(const QVariantMap &entry, qint64 effect)
{
    for (const QVariant &value : entry) {
        const QVariantMap description = value.toMap();
        if (description.value(key(kEffect)).toLongLong() == qint64(quint8(effect)))
            return description;
    }
    return {};
}

bool isKeyboardType(const QString &type) { return type == QLatin1String("Keyboard") || type == QLatin1String("Keypad"); }

} // namespace

void QvDeviceLED::processLEDEffectList(const QVariant &argument)
{
    if (argument.typeId() != QMetaType::QVariantList)
        return;
    QVariantList args = argument.toList();
    const QVariantMap lighting = args.value(QvSettingArguments::kValue).toMap();
    const QVariantList items = lighting.value(key(kLighting)).toList();
    const QVariantMap list = lighting.value(key(kLEDEffectList)).toMap();
    QvDeviceInterface *device = QvSettingArguments::deviceFrom(args.value(QvSettingArguments::kDevice));
    const quint16 platform = getPlatform(args.value(QvSettingArguments::kCommandDirections));
    const QString type = device ? device->deviceType() : QString();
    if (args.isEmpty())
        return;
    QVariantList out = items;
    const auto applyLighting = [&](const QVariantList &leds) {
        if (leds.isEmpty())
            return;
        QVariantList call = args;
        call[QvSettingArguments::kValue] = leds;
        Lighting(call);
    };

    for (qsizetype i = 0; i < items.size(); ++i) {
        QVariantMap w = items.at(i).toMap();
        const qint64 n = w.value(key(kLEDID)).toLongLong();
        const QVariantMap entry = entryOf(list, n);
        if (entry.isEmpty())
            continue;
        QVariantMap q = descriptionFor(entry, w.value(key(kEffect)).toLongLong());
        if (q.isEmpty())
            continue;
        const auto store = [&] { out[i] = w; };
        const auto empty = [&] { w.clear(); };

        if (type == QLatin1String("Mouse") && platform > 0x2560) {
            if (n < 15 || n == 17) {
                if (_isDeviceLEDSupportsAllKeysOff) {
                    if (disabled(w))
                        q = offCopy(q);
                    if (platform == 0x4050 || platform == 0x4051 || platform == 0x4052) {
                        if (platform == 0x4052)
                            std::this_thread::sleep_for(std::chrono::milliseconds(5));
                        setPrismelClassLEDEffect(q, quint8(n), device, platform);
                        empty();
                        store();
                    } else {
                        setKBRGBLEDExtendedEffect(q, quint8(n), device, platform);
                    }
                } else {
                    const QVariantMap d = enabledIs(w, 1) ? q : w;
                    if (inRange(platform, 0x4050, 0x4052)) {
                        setPrismelClassLEDEffect(d, quint8(n), device, platform);
                        empty();
                        store();
                    } else {
                        setKBRGBLEDEffect(d, device, platform);
                        setKBRGBLEDExtendedEffect(d, quint8(n), device, platform);
                    }
                }
                strip(w);
                store();
            } else if (n == 15) {
                if (enabledIs(w, 1)) {
                    const QVariantList colours = q.value(key(kColors)).toList();
                    if (colours.size() == 1) {
                        copyColour(w, q);
                    } else if (colours.size() >= 2) {
                        for (const char *name : {kRed, kGreen, kBlue})
                            w.remove(key(name));
                        setLEDColorArray(15, colours, device, platform);
                    }
                    if (q.contains(key(kEffect)))
                        w.insert(key(kEffect), q.value(key(kEffect)));
                }
                store();
            }
        } else if (type == QLatin1String("Mouse")) {
            const QVariantList colours = q.value(key(kColors)).toList();
            if (colours.size() == 1) {
                copyColour(w, q);
                store();
            } else if (colours.size() >= 2) {
                for (const char *name : {kRed, kGreen, kBlue})
                    w.remove(key(name));
                setLEDColorArray(quint8(n), colours, device, platform);
                w.insert(key(kEffect), qint64(Off));
                store();
            }
        } else if ((isKeyboardType(type)
                    && (platform == 0x2561 || platform == 0x2562 || platform == 0x4000 || platform == 0x4001))
                   || (type == QLatin1String("Microphone") && platform == 0x4000)) {
            strip(w);
            // The item's status and brightness go out before its effect,
            // once; the item is then emptied so the final pass skips it.
            applyLighting(QVariantList {w});
            const bool on = !w.contains(key(kEnabled)) || w.value(key(kEnabled)).toBool();
            const QVariantMap description = (on || q.value(key(kEffect)).toLongLong() != 0) ? q : offCopy(q);
            if (platform == 0x4000 || platform == 0x4001)
                setPrismelClassLEDEffect(description, quint8(n), device, platform);
            else
                setKBRGBLEDEffect(description, device, platform);
            empty();
            store();
        } else if (type == QLatin1String("Headset")) {
            if (platform == 0x4000 && n <= 17) {
                QVariantMap description;
                if (_isDeviceLEDSupportsAllKeysOff)
                    description = disabled(w) ? offCopy(q) : q;
                else
                    description = enabledIs(w, 1) ? q : w;
                setPrismelClassLEDEffect(description, quint8(n), device, 0x4000);
                empty();
                store();
            } else if (platform == 0xC100) {
                if (disabled(w) && w.value(key(kEffect)).toLongLong() == 0)
                    q = offCopy(q);
                setKBRGBLEDEffect(q, device, 0xC100);
                strip(w);
                store();
            } else if (platform == 0xC000 || platform == 0xC300 || platform == 0xC400) {
                if (!q.value(key(kColors)).toList().isEmpty()) {
                    copyColour(w, q);
                    store();
                }
            }
        } else if (type == QLatin1String("Mousemat") && platform == 0x2562) {
            if (_isDeviceLEDSupportsAllKeysOff) {
                if (disabled(w))
                    q = offCopy(q);
                const std::weak_ptr<int> alive = _lifetime;
                qv::MainQueue::after(std::chrono::milliseconds(100), [this, alive, q, device, platform] {
                    if (!alive.expired())
                        setKBRGBLEDEffect(q, device, platform);
                });
            } else {
                setKBRGBLEDEffect(q, device, platform);
            }
            strip(w);
            store();
        }
    }
    applyLighting(out);
}

void QvDeviceLED::processLEDEffectDirectToDevice(const QVariant &argument)
{
    if (argument.typeId() != QMetaType::QVariantList)
        return;
    const QVariantList args = argument.toList();
    const QVariantMap lighting = args.value(QvSettingArguments::kValue).toMap();
    const QVariantList items = lighting.value(key(kLighting)).toList();
    const QVariantMap list = lighting.value(key(kLEDEffectList)).toMap();
    QvDeviceInterface *device = QvSettingArguments::deviceFrom(args.value(QvSettingArguments::kDevice));
    const quint16 platform = getPlatform(args.value(QvSettingArguments::kCommandDirections));
    if (!device || device->productID() == 0)
        return;
    const QString type = device->deviceType();

    for (const QVariant &value : items) {
        const QVariantMap item = value.toMap();
        const quint8 n = quint8(item.value(key(kLEDID)).toLongLong());
        const QVariantMap entry = entryOf(list, n);
        const QVariantMap q = entry.isEmpty() ? QVariantMap() : descriptionFor(entry, item.value(key(kEffect)).toLongLong());
        const auto simpleEffect = [&] {
            if (!item.contains(key(kEffect)))
                return;
            _ledEffect = item.value(key(kEffect)).toInt();
            setLEDDirectToDevice(n, _ledEffect, device, platform);
        };
        const auto led15Colours = [&] {
            if (!enabledIs(q, 1))
                return;
            const QVariantList colours = q.value(key(kColors)).toList();
            if (!colours.isEmpty()) {
                _ledEffect = item.value(key(kEffect)).toInt();
                if (colours.size() >= 2) {
                    _ledEffect = Off;
                    setLEDColorArray(15, colours, device, platform);
                }
            }
            setLEDDirectToDevice(15, _ledEffect, device, platform);
        };

        if (isKeyboardType(type)) {
            if (platform == 0x4000 || platform == 0x4001)
                setPrismelClassLEDEffectDirectToDevice(q, n, device, platform);
            else if (platform == 0x2561 || platform == 0x2562)
                setKBRGBLEDEffectDirectToDevice(q, device, platform);
            else if (platform <= 0x2560)
                simpleEffect();
        } else if (type == QLatin1String("Headset")) {
            if (platform == 0xC100 && !q.isEmpty())
                setKBRGBLEDEffectDirectToDevice(q, device, platform);
            else if (platform == 0xC000 || platform == 0xC300 || platform == 0xC400)
                simpleEffect();
            else if (platform == 0x4000 && n == 15)
                led15Colours();
            else if (platform == 0x4000 && !q.isEmpty())
                setPrismelClassLEDEffectDirectToDevice(q, n, device, platform);
        } else if (type == QLatin1String("Mousemat")) {
            if (platform == 0x2562 && !q.isEmpty())
                setKBRGBLEDEffectDirectToDevice(q, device, platform);
        } else if (type == QLatin1String("Mouse")) {
            if (inRange(platform, 0x4050, 0x4052)) {
                if (n == 15)
                    led15Colours();
                else if (!q.isEmpty())
                    setPrismelClassLEDEffectDirectToDevice(q, n, device, platform);
            } else if (platform == 0x2561 || platform == 0x2562 || platform == 0x3000) {
                if (n == 15) {
                    led15Colours();
                } else if (!q.isEmpty()) {
                    setKBRGBLEDEffectDirectToDevice(q, device, platform);
                    setKBRGBLEDExtendedEffectDirectToDevice(q, n, device, platform);
                }
            } else if (platform <= 0x2560) {
                _ledEffect = item.value(key(kEffect)).toInt();
                if (entry.isEmpty()) {
                    setLEDDirectToDevice(n, _ledEffect, device, platform);
                    continue;
                }
                QVariantMap match;
                for (const QVariant &candidate : entry) {
                    if (candidate.toMap().value(key(kEffect)).toLongLong() == _ledEffect) {
                        match = candidate.toMap();
                        break;
                    }
                }
                const QVariantList colours = match.value(key(kColors)).toList();
                if (colours.size() == 1) {
                    setLEDDirectToDevice(n, _ledEffect, device, platform);
                } else if (colours.size() >= 2) {
                    setLEDColorArray(n, colours, device, platform);
                    setLEDDirectToDevice(n, Off, device, platform);
                }
            }
        } else if (type == QLatin1String("Microphone") && platform == 0x4000 && !q.isEmpty()) {
            setPrismelClassLEDEffectDirectToDevice(q, n, device, platform);
        }
    }
}

// Setting keys with their own steps.

namespace {

bool isKeyboard(QvDeviceInterface *device)
{
    return device && device->deviceType().compare(QLatin1String("Keyboard"), Qt::CaseInsensitive) == 0;
}

} // namespace

std::optional<QvFeatureController::SettingCall> QvDeviceLED::writeCall(const QVariant &argument,
                                                                      const char *directionKey)
{
    std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->read || getDirectionOf(QLatin1String(directionKey), call->commandDirections) != 0)
        return std::nullopt;
    return call;
}

void QvDeviceLED::BrightnessNormal(const QVariant &argument)
{
    static const StandardKey kEntry {"BrightnessNormal:", "BrightnessNormal",
                                     &QvDeviceLED::getLEDBrightnessNormalFromDevice,
                                     &QvDeviceLED::setLEDBrightnessOnNormalMode, nullptr, false};
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    if (isKeyboard(call->device))
        BrightnessKBNormal(argument);
    handleStandardKey(kEntry, argument);
}

void QvDeviceLED::BrightnessKBNormal(const QVariant &argument)
{
    const std::optional<SettingCall> call = writeCall(argument, "BrightnessKBNormal");
    if (!call)
        return;
    _brightness = call->value.toInt();
    setLEDBrightnessKBOnNormalMode(call->value.toLongLong(), call->device);
}

void QvDeviceLED::LEDEffects(const QVariant &argument)
{
    static const StandardKey kEntry {"LEDEffects:", "LEDEffects", &QvDeviceLED::getLEDEffectFromDevice,
                                     &QvDeviceLED::setLEDEffect, nullptr, false};
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    if (isKeyboard(call->device))
        LEDKBEffects(argument);
    handleStandardKey(kEntry, argument);
}

void QvDeviceLED::LEDKBEffects(const QVariant &argument)
{
    const std::optional<SettingCall> call = writeCall(argument, "LEDKBEffects");
    if (!call)
        return;
    _ledEffect = call->value.toInt();
    setLEDKBEffect(call->value.toLongLong(), call->device);
}

void QvDeviceLED::LEDColors(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    if (call->read) {
        getLEDColorsFromDevice(call->device, call->classID, platform);
        return;
    }
    if (getDirectionOf(QStringLiteral("LEDColors"), call->commandDirections) != 0)
        return;
    setLEDColors(call->value, call->device, platform, call->classID);
}

void QvDeviceLED::LEDKBColors(const QVariant &argument)
{
    const std::optional<SettingCall> call = writeCall(argument, "LEDColors");
    if (!call)
        return;
    setLEDKBColors(call->value, call->device);
}

void QvDeviceLED::LEDKBTransitionTime(const QVariant &argument)
{
    const std::optional<SettingCall> call = writeCall(argument, "LEDColors");
    if (!call)
        return;
    setLEDTransitionTime(call->value.toLongLong(), call->device, getPlatform(call->commandDirections), call->classID);
}

void QvDeviceLED::GameModeLEDIndicator(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->read)
        return;
    _gameModeLEDIndicatorOn = call->value.toBool();
    if (getDirectionOf(QStringLiteral("GameModeLED"), call->commandDirections) != 0)
        return;
    const QvDevice *object = qvDevice(call->device);
    if (!object || !object->gameMode())
        return;
    setGameModeLED(call->value.toLongLong(), call->device, getPlatform(call->commandDirections), 0);
}

void QvDeviceLED::LEDPrismelFollow(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->read)
        return;
    setLEDChaseSynchronize(call->value.toMap().value(key(kEnabled)).toLongLong(), call->device,
                           getPlatform(call->commandDirections), call->classID);
}

void QvDeviceLED::DockedChargingEffect(const QVariant &argument)
{
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->read)
        return;
    const quint16 platform = getPlatform(call->commandDirections);
    const QVariantMap value = call->value.toMap();
    const qint64 enabled = value.value(key(kEnabled)).toLongLong();
    setDockedChargingEffect(enabled, call->device, platform, call->classID);
    const QVariantMap colours = value.value(key(kColors)).toMap();
    if (quint8(enabled) != 1 || !hasAnyColour(colours))
        return;
    const auto component = [&](const char *name) {
        return quint8(qint64(colours.value(key(name), 0.0).toDouble() * 255.0));
    };
    setLEDColor(3, Colour {component(kRed), component(kGreen), component(kBlue)}, call->device, platform);
}

void QvDeviceLED::KeymapID(const QVariant &argument)
{
    // Keymap number -> (blue, red, green) of the older and newer tables.
    static constexpr bool kOlder[8][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0},
                                          {1, 0, 1}, {0, 1, 1}, {1, 1, 1}, {0, 0, 0}};
    static constexpr bool kNewer[8][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}, {0, 1, 1},
                                          {1, 1, 0}, {1, 0, 1}, {1, 1, 1}, {0, 0, 0}};
    const std::optional<SettingCall> call = settingCall(argument);
    if (!call || call->read)
        return;
    const QVariantMap deviceSettings = defaultDeviceSettings(call->device).value(QStringLiteral("DeviceSettings")).toMap();
    if (deviceSettings.value(QStringLiteral("KeymapLEDCount")).toLongLong() != 3)
        return;
    const qint64 n = call->value.toLongLong();
    if (n < 0 || n > 7)
        return;
    const bool newer = deviceSettings.value(QStringLiteral("HasUpdatedKeymapLED")).toBool();
    const bool(&row)[3] = newer ? kNewer[n] : kOlder[n];
    applyKeymap(argument.toList(), row[0], row[1], row[2]);
}

void QvDeviceLED::applyKeymap(const QVariantList &arguments, bool blue, bool red, bool green)
{
    QVariantList copy = arguments;
    const std::pair<const char *, bool> steps[] = {{"KeymapBlueLED:", blue}, {"KeymapRedLED:", red},
                                                   {"KeymapGreenLED:", green}};
    for (const auto &[operation, on] : steps) {
        copy[QvSettingArguments::kValue] = on ? 1 : 0;
        performOperation(QLatin1String(operation), copy);
    }
}

void QvDeviceLED::TurnOffLEDWithDisplay(const QVariant &argument)
{
    const QVariantList items = argument.toList();
    _device = QvSettingArguments::deviceFrom(items.value(QvSettingArguments::kDevice));
    _displayLighting->TurnOffLEDWithDisplay(argument);
}

void QvDeviceLED::setDisplayPowerFactory(QvDisplayPowerMonitor::Factory factory)
{
    _displayLighting = std::make_unique<QvDisplayLighting>(*this, std::move(factory));
}

// Answers and raw keys.

namespace {

const char *replyKeyOfLED(quint8 ledID)
{
    switch (ledID) {
    case 1:
        return "ScrollLED";
    case 3:
        return "BatteryPowerLED";
    case 4:
        return "LogoLED";
    case 5:
        return "BacklightLED";
    case 7:
        return "MacroRecordingLED";
    case 8:
        return "GameModeLED";
    case 9:
        return "DongleLED";
    case 10:
        return "UnderglowLED";
    case 11:
        return "SideStripeLED";
    case 12:
        return "Red";
    case 13:
        return "Green";
    case 14:
        return "Blue";
    default:
        return nullptr;
    }
}

int batteryBrightnessLevel(quint8 raw)
{
    switch (raw) {
    case 0:
        return 1;
    case 75:
        return 2;
    case 158:
        return 3;
    case 255:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void QvDeviceLED::commandReplyReceived(const qv::Notification &notification)
{
    const std::optional<CommandRecord> reply = decodableReply(notification);
    if (!reply)
        return;
    const auto bytes = reply->parameters();
    const quint16 command = reply->command();
    QVariantMap result;
    QVariant profileID;
    switch (command) {
    case 0x0380:
        if (const char *name = replyKeyOfLED(bytes[1]))
            result.insert(QLatin1String(name), int(bytes[2]));
        profileID = int(bytes[0]);
        break;
    case 0x0381:
        if (bytes[1] == 1) {
            result.insert(key(kRed), float(bytes[2]) / 255.0f);
            result.insert(key(kGreen), float(bytes[3]) / 255.0f);
            result.insert(key(kBlue), float(bytes[4]) / 255.0f);
        }
        profileID = int(bytes[0]);
        break;
    case 0x0382:
        if (bytes[1] == 1)
            result.insert(QStringLiteral("LEDEffects"), int(bytes[2]));
        profileID = int(bytes[0]);
        break;
    case 0x0383:
        result.insert(QStringLiteral("BrightnessNormal"), bytes[1] == 1 ? brightnessLevel(bytes[2]) : 0);
        profileID = int(bytes[0]);
        break;
    case 0x0781: {
        const float level = float(bytes[0] * 100 / 255.0 + 0.5);
        result.insert(QStringLiteral("BatteryCriticalLevel"), int(level / 5));
        break;
    }
    case 0x0782:
        result.insert(QStringLiteral("BrightnessBattery"), batteryBrightnessLevel(bytes[0]));
        break;
    case 0x0783:
        result.insert(QStringLiteral("PowerSaver"), ((int(bytes[0]) << 8) | bytes[1]) / 60);
        break;
    default:
        return;
    }
    postDecodedReply(result, notification.userInfo.value(QStringLiteral("pid")).value<quint16>(), command, profileID);
}

void QvDeviceLED::rawHidEventReceived(const qv::Notification &notification)
{
    const QVariantMap &info = notification.userInfo;
    const qint64 code = info.value(QStringLiteral("HidCode")).toLongLong();
    if (info.value(QStringLiteral("Down")).toLongLong() == 0 || info.value(QStringLiteral("PageId")).toLongLong() != 9
        || (code != 1 && code != 2))
        return;
    if (!_device || _device->deviceType() != QLatin1String("Mousemat") || _currentrgbledeffect != Afterglow)
        return;
    setKBRGBAfterGlowSpecialEffect();
}
