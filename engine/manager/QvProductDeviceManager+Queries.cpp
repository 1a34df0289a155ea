// The manager's own device commands: information queries, indicator LEDs,
// surface calibration and the proximity sensor (queued, answered under
// "CommandReply"), and three lighting commands sent at once.
#include "engine/manager/QvProductDeviceManager.h"

#include "engine/devices/CommandRecord.h"
#include "engine/devices/QvCommandProcessor.h"
#include "engine/devices/QvDevice.h"

#include "platform/foundation/DistributedNotificationCenter.h"

#include <QSet>
#include <QVariantList>

#include <array>
#include <cstring>

namespace {

constexpr quint8 kInfoClass = 0;
constexpr quint8 kLEDClass = 3;
constexpr quint8 kPowerClass = 7;
constexpr quint8 kCalibrationClass = 11;
constexpr quint16 kCalibrationPlatform = 0x2560;
constexpr quint16 kGameModePlatform = 0x1000;
constexpr quint8 kGameModeLED = 8;
constexpr quint8 kMacroLED = 7;
constexpr quint8 kKeyboardBacklightLED = 4;
constexpr quint8 kSentAsLED5 = 18;
constexpr quint8 kSoftwareMode = 3;
constexpr quint16 kImmediateCalibrationProduct = 0x005C;
constexpr qint32 kCalibrationStarted = 500;

// The proximity sensor values in their order in the 0x0B08 and 0x0B88 records.
constexpr const char *kProximityKeys[] = {
    "XOffset",  "XSwing",   "XTIAGain", "XHeightReferenceA", "XHeightReferenceB",
    "XYTemperatureCorrectionCoefficientA", "XYTemperatureCorrectionCoefficientB",
    "YOffset",  "YSwing",   "YTIAGain", "YHeightReferenceA", "YHeightReferenceB",
};

template <std::size_t N>
QByteArrayView bytes(const std::array<quint8, N> &array)
{
    return {reinterpret_cast<const char *>(array.data()), qsizetype(N)};
}

void putU16(quint8 *at, quint16 value)
{
    std::memcpy(at, &value, sizeof value);
}

void putU32(quint8 *at, quint32 value)
{
    std::memcpy(at, &value, sizeof value);
}

} // namespace

quint16 QvProductDeviceManager::platformOf(const QvDeviceInterface *device, quint16 fallback)
{
    if (!device)
        return fallback;
    const QVariantMap directions = device->commandDirections();
    const auto found = directions.constFind(QLatin1String(QvDevice::kPlatformUsed));
    return found == directions.cend() ? fallback : quint16(found->toInt());
}

void QvProductDeviceManager::queueCommand(QvDeviceInterface *device, quint16 platform, quint8 commandClass,
                                          quint16 command, QByteArrayView parameters, quint8 attempts) const
{
    if (!device || !_services.commandQueue)
        return;
    CommandRecord record;
    record.setPlatform(platform);
    record.setCommandClass(commandClass);
    record.setCommand(command);
    record.setAttempts(attempts);
    record.setReplyName(QByteArrayView(kCommandReply));
    if (!parameters.isEmpty())
        record.setParameters(parameters);
    _services.commandQueue->executeCommandToDevice(device, record.toData());
}

void QvProductDeviceManager::executeRequestToDeviceUsingDevice(QvDeviceInterface *device, quint8 commandType,
                                                               quint16 commandID)
{
    queueCommand(device, platformOf(device), commandType, commandID);
}

// Device information and modes.

void QvProductDeviceManager::getSerialNumber()
{
    queueCommand(_device.get(), platformOf(_device.get()), kInfoClass, 0x0082);
}

void QvProductDeviceManager::getFirmwareVersion()
{
    queueCommand(_device.get(), platformOf(_device.get()), kInfoClass, 0x0081);
}

void QvProductDeviceManager::getEditionInfoWithFWVersion(quint16)
{
    queueCommand(_device.get(), platformOf(_device.get()), kInfoClass, 0x0086);
}

void QvProductDeviceManager::getVelmoraCloudState()
{
    queueCommand(_device.get(), platformOf(_device.get()), kInfoClass, 0x0096);
}

void QvProductDeviceManager::setVelmoraCloudState(quint8 state)
{
    queueCommand(_device.get(), platformOf(_device.get()), kInfoClass, 0x0016, bytes(std::array<quint8, 1> {state}));
}

void QvProductDeviceManager::setLayout(quint8 layout, quint8 edition)
{
    queueCommand(_device.get(), platformOf(_device.get()), kInfoClass, 0x0006,
                 bytes(std::array<quint8, 2> {layout, edition}));
}

void QvProductDeviceManager::getBatteryLevelUsingDevice(QvDeviceInterface *device)
{
    queueCommand(device, platformOf(device), kPowerClass, 0x0780);
}

void QvProductDeviceManager::getDeviceChargingStatusUsingDevice(QvDeviceInterface *device)
{
    queueCommand(device, platformOf(device), kPowerClass, 0x0784);
}

void QvProductDeviceManager::getDeviceMode()
{
    queueCommand(_device.get(), platformOf(_device.get()), kInfoClass, 0x0084, bytes(std::array<quint8, 1> {0}));
}

void QvProductDeviceManager::setDeviceMode(int, quint8 parameter)
{
    // The mode the device gets follows the login state: software mode while
    // a user is logged in, the device's own mode otherwise.
    const quint8 mode = isCurrentUserLoggedIn() ? kSoftwareMode : 0;
    queueCommand(_device.get(), platformOf(_device.get()), kInfoClass, 0x0004,
                 bytes(std::array<quint8, 2> {mode, parameter}));
}

void QvProductDeviceManager::getDeviceAmbidextrousInfo()
{
    queueCommand(_device.get(), platformOf(_device.get()), kInfoClass, 0x00B3, bytes(std::array<quint8, 1> {0}));
}

void QvProductDeviceManager::setDeviceAmbidextrousInfoWithOrientation(quint8 orientation)
{
    queueCommand(_device.get(), platformOf(_device.get()), kInfoClass, 0x0033,
                 bytes(std::array<quint8, 1> {orientation}));
}

void QvProductDeviceManager::getMouseSidePadConnectionStatus()
{
    queueCommand(_device.get(), platformOf(_device.get()), kInfoClass, 0x00B9, bytes(std::array<quint8, 1> {0}));
}

void QvProductDeviceManager::getDeviceMacroKeysCoverInfo()
{
    queueCommand(_device.get(), kDefaultPlatform, kInfoClass, 0x0088, bytes(std::array<quint8, 4> {}));
}

void QvProductDeviceManager::getGameModeState()
{
    queueCommand(_device.get(), kGameModePlatform, kInfoClass, 0x0088, bytes(std::array<quint8, 1> {0}));
}

// Indicator LEDs and keyboard lighting.

void QvProductDeviceManager::setGameModeLED(bool on)
{
    queueCommand(_device.get(), kDefaultPlatform, kLEDClass, 0x0300,
                 bytes(std::array<quint8, 3> {0, kGameModeLED, quint8(on ? 1 : 0)}));
}

void QvProductDeviceManager::setMacroLED(QvDeviceInterface *device, bool on)
{
    queueCommand(device, kDefaultPlatform, kLEDClass, 0x0300,
                 bytes(std::array<quint8, 3> {0, kMacroLED, quint8(on ? 1 : 0)}));
}

void QvProductDeviceManager::setLEDEffect(QvDeviceInterface *device)
{
    queueCommand(device, kDefaultPlatform, kLEDClass, 0x0302, bytes(std::array<quint8, 3> {0, kMacroLED, 1}));
}

void QvProductDeviceManager::setLEDEffectStatic(QvDeviceInterface *device)
{
    queueCommand(device, kDefaultPlatform, kLEDClass, 0x0302, bytes(std::array<quint8, 3> {0, kMacroLED, 0}));
}

void QvProductDeviceManager::setBlinkingEffect(QvDeviceInterface *device)
{
    queueCommand(device, kDefaultPlatform, kLEDClass, 0x0304, bytes(std::array<quint8, 4> {0, kMacroLED, 2, 2}));
}

void QvProductDeviceManager::setBlinkingEffect(QvDeviceInterface *device, quint8 onPeriod, quint8 offPeriod,
                                               quint8 ledID, quint16 platform, quint8 attempts)
{
    queueCommand(device, platform, kLEDClass, 0x0304, bytes(std::array<quint8, 4> {0, ledID, onPeriod, offPeriod}),
                 attempts);
}

void QvProductDeviceManager::setLED(quint8 ledID, quint8 effect, QvDeviceInterface *device, quint16 platform)
{
    queueCommand(device, platform, kLEDClass, 0x0302, bytes(std::array<quint8, 3> {1, ledID, effect}));
}

void QvProductDeviceManager::getLEDEffectForLEDID(quint8 ledID, QvDevice *device, quint16 platform)
{
    queueCommand(device, platform, kLEDClass, 0x0382, bytes(std::array<quint8, 3> {1, ledID, 0}));
}

namespace {

// The "LEDID" of the first lighting entry of the first default profile; the
// keyboard backlight when there is none.
quint8 backlightLED(const QvDevice *device)
{
    if (!device)
        return kKeyboardBacklightLED;
    const QVariantMap profile =
        device->defsettings().value(QStringLiteral("Profiles")).toList().value(0).toMap();
    const auto lighting = profile.constFind(QStringLiteral("Lighting"));
    if (lighting == profile.cend())
        return kKeyboardBacklightLED;
    return quint8(lighting->toList().value(0).toMap().value(QStringLiteral("LEDID")).toInt());
}

} // namespace

void QvProductDeviceManager::setLEDBrightnessKBOnNormalMode(int percent)
{
    quint8 led = backlightLED(_device.get());
    if (led == kSentAsLED5)
        led = 5;
    const auto level = quint8(int((float(percent) / 100.0f) * 255.0));
    queueCommand(_device.get(), kDefaultPlatform, kLEDClass, 0x0303, bytes(std::array<quint8, 3> {1, led, level}));
}

void QvProductDeviceManager::setLEDKBEffect(quint8 effect)
{
    queueCommand(_device.get(), kDefaultPlatform, kLEDClass, 0x0302,
                 bytes(std::array<quint8, 3> {1, backlightLED(_device.get()), effect}));
}

void QvProductDeviceManager::getLEDTransitionTimeFromDevice(QvDeviceInterface *device)
{
    queueCommand(device, platformOf(device), kLEDClass, 0x0387, bytes(std::array<quint8, 6> {1, 5}));
}

// Surface calibration and the proximity sensor.

void QvProductDeviceManager::initiateCalibration(float version)
{
    if (!_device)
        return;
    if (_productID == kImmediateCalibrationProduct) {
        _calibrationVersion = 2.0f;
        queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B09,
                     bytes(std::array<quint8, 4> {0, 4, 0, 0}));
        return;
    }
    for (const quint16 product : kManualCalibrationProducts) {
        if (product == _productID) {
            _calibrationVersion = 2.0f;
            _startMonitoringHID();
            return;
        }
    }
    _calibrationVersion = version;
    _calibrationInitiated = true;
    std::array<quint8, 8> parameters {0, quint8(version >= 3.0f ? 5 : 4)};
    putU16(&parameters[2], 10);
    queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B01, bytes(parameters));
    if (_calibrationType != 0)
        return;
    _calibrationVersion = 3.0f;
    _startMonitoringHID();
}

void QvProductDeviceManager::startNewCalibration(quint8 type)
{
    if (!_calibrationInitiated || !_device)
        return;
    _numOfSample = 0;
    _numOfQ0Sample = 0;
    _numOfQ1Sample = 0;
    queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B09,
                 bytes(std::array<quint8, 4> {0, 5, type, 0}));
    postReplyNotification(type != 0 ? "commandReplyNotificationForPreset%1" : "commandReplyNotification%1",
                          _device->productID(), {{QStringLiteral("MessageID"), kCalibrationStarted}});
}

void QvProductDeviceManager::stopNewCalibration(quint8 type)
{
    stopNewCalibration(type, 5);
}

void QvProductDeviceManager::stopNewCalibration(quint8 type, quint8 sensorID)
{
    queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B09,
                 bytes(std::array<quint8, 4> {0, sensorID, type, 1}));
}

void QvProductDeviceManager::startNewManualCalibration()
{
    if (!_device)
        return;
    queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B09,
                 bytes(std::array<quint8, 4> {0, 4, 0, 0}));
    postReplyNotification("commandReplyNotification%1", _device->productID(),
                          {{QStringLiteral("MessageID"), kCalibrationStarted}});
}

void QvProductDeviceManager::stopNewManualCalibration()
{
    queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B09,
                 bytes(std::array<quint8, 4> {0, 4, 0, 1}));
}

void QvProductDeviceManager::getCalibrationResults()
{
    std::array<quint8, 8> parameters {0, 4};
    putU16(&parameters[2], 10);
    queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B81, bytes(parameters));
}

void QvProductDeviceManager::getCalibrationResultsV2()
{
    queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B86, bytes(std::array<quint8, 7> {0, 4}));
}

void QvProductDeviceManager::getProximitySensorCalibrationData()
{
    queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B88,
                 bytes(std::array<quint8, 52> {0, 5}));
}

void QvProductDeviceManager::setProximitySensorCalibrationData(const QVariantMap &data)
{
    std::array<quint8, 52> parameters {0, 5};
    std::size_t at = 4;
    for (const char *key : kProximityKeys) {
        putU32(&parameters[at], quint32(data.value(QLatin1String(key)).toULongLong()));
        at += 4;
    }
    queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B08, bytes(parameters));
}

namespace {

quint8 sensorByte(float calibrationVersion)
{
    return calibrationVersion >= 3.0f ? 5 : 4;
}

} // namespace

void QvProductDeviceManager::setProximitySensorState(quint8 state)
{
    queueCommand(_device.get(), platformOf(_device.get(), kCalibrationPlatform), kCalibrationClass, 0x0B03,
                 bytes(std::array<quint8, 3> {0, sensorByte(_calibrationVersion), state}));
}

void QvProductDeviceManager::setProximitySensorMaxThreshold(quint16 maximum, quint16 minimum)
{
    std::array<quint8, 6> parameters {0, sensorByte(_calibrationVersion)};
    putU16(&parameters[2], maximum);
    putU16(&parameters[4], minimum);
    queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B02, bytes(parameters));
}

void QvProductDeviceManager::setProximitySensorConfig(const QVariantMap &config)
{
    std::array<quint8, 11> parameters {0, 4};
    for (int i = 0; i < 9; ++i)
        parameters[std::size_t(2 + i)] = quint8(config.value(QStringLiteral("Parm%1").arg(i)).toLongLong() & 0xFF);
    queueCommand(_device.get(), platformOf(_device.get(), kCalibrationPlatform), kCalibrationClass, 0x0B05,
                 bytes(parameters));
}

void QvProductDeviceManager::getProximitySensorConfig()
{
    queueCommand(_device.get(), kCalibrationPlatform, kCalibrationClass, 0x0B85, bytes(std::array<quint8, 11> {0, 4}));
}

// Lighting commands sent at once on the caller's thread; their answer is
// not looked at.

void QvProductDeviceManager::setLEDTransitionTime(bool fade, QvDeviceInterface *device)
{
    auto *qvDevice = dynamic_cast<QvDevice *>(device);
    if (!qvDevice)
        return;
    std::array<quint8, CommandRecord::kParametersSize> parameters {};
    const std::array<quint8, 6> sync {0, 5, 0, 0, 0, 0xFF};
    const std::array<quint8, 6> timed {1, 5, 0, 10, 0, 1};
    std::memcpy(parameters.data(), (fade ? sync : timed).data(), 6);
    (void)QvCommandProcessor::executeCommandToDevice(qvDevice, platformOf(device), kLEDClass, 0x0307,
                                                     parameters.data(), nullptr);
}

void QvProductDeviceManager::setKBLEDStaticEffectUsingDevice(QvDeviceInterface *device, quint8 effect,
                                                             quint8 classId)
{
    auto *qvDevice = dynamic_cast<QvDevice *>(device);
    if (!qvDevice)
        return;
    std::array<quint8, CommandRecord::kParametersSize> parameters {classId, 5, effect};
    (void)QvCommandProcessor::executeCommandToDevice(qvDevice, platformOf(device), kLEDClass, 0x0302,
                                                     parameters.data(), nullptr);
}

void QvProductDeviceManager::setTempKBRGBColorUsingDevice(QvDeviceInterface *device, const QVariantMap &rgb,
                                                          quint8 classId)
{
    auto *qvDevice = dynamic_cast<QvDevice *>(device);
    if (!qvDevice)
        return;
    const auto component = [&rgb](const char *key) {
        return quint8(int(rgb.value(QLatin1String(key)).toDouble() * 255.0));
    };
    std::array<quint8, CommandRecord::kParametersSize> parameters {classId, 5, component("Red"), component("Green"),
                                                                   component("Blue")};
    (void)QvCommandProcessor::executeCommandToDevice(qvDevice, platformOf(device), kLEDClass, 0x0301,
                                                     parameters.data(), nullptr);
}

int QvProductDeviceManager::generateMacroID(const QVariantList &macroIds)
{
    // For distinct ids: the first gap in 1, 2, 3, ... Matches count as
    // distinct values, as the engine's own macro numbering does.
    QSet<QString> matches;
    qint64 candidate = 1;
    for (qsizetype pass = 0; pass < macroIds.size(); ++pass) {
        for (const QVariant &id : macroIds) {
            if (id.toLongLong() == candidate)
                matches.insert(id.typeId() == QMetaType::QString ? u's' + id.toString()
                                                                 : u'n' + QString::number(id.toDouble()));
        }
        if (!matches.isEmpty())
            candidate = matches.size() + 1;
    }
    return int(matches.size()) + 1;
}
