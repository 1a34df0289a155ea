// Answers of the manager's own commands ("CommandReply") and the feature
// controllers' decoded reads ("ProfilesCommandReply"), turned into replies
// and notifications for the configurator. Both run on the product queue's
// worker; only this product's answers are read.
#include "engine/manager/QvProductDeviceManager.h"

#include "Common/QvCoreUtility.h"
#include "engine/devices/CommandRecord.h"
#include "engine/devices/CommandReplyNotification.h"
#include "engine/devices/QvDevice.h"
#include "engine/manager/QvDeviceSettingsController.h"
#include "engine/manager/QvLightingCompositor.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/DistributedNotificationCenter.h"

#include <QVariantList>

#include <chrono>
#include <cmath>
#include <cstring>

namespace {

using namespace std::chrono_literals;

constexpr char kProductIDKey[] = "ProductID";
constexpr char kMessageID[] = "MessageID";
constexpr char kReturnDictionary[] = "ReturnDictionary";
constexpr char kProfileIDKey[] = "ProfileID";
constexpr char kCommandReplyFormat[] = "commandReplyNotification%1";
constexpr char kPresetReplyFormat[] = "commandReplyNotificationForPreset%1";

constexpr qint32 kFirmwareReply = 14;
constexpr qint32 kBatteryReply = 15;
constexpr qint32 kChargingReply = 16;
constexpr qint32 kEditionReply = 68;
constexpr qint32 kSerialReply = 82;
constexpr qint32 kCoverReply = 86;
constexpr qint32 kSidePanelReply = 102;
constexpr qint32 kGameModePush = 58;
constexpr qint32 kCalibrationRequest = 84;
constexpr qint32 kCalibrationResults = 400;
constexpr qint32 kManualCalibrationData = 401;
constexpr qint32 kPresetCalibrationData = 402;

constexpr quint16 kGroupA[] = {0x2500, 0x2560, 0x2561, 0x2562, 0x3000, 0x4000, 0x4001, 0x4050, 0x4051, 0x4052};
constexpr quint16 kGroupH[] = {0xC100, 0xC300, 0xC400};
constexpr quint16 kLegacyPlatform = 0x1000;
constexpr quint16 kLayoutCommand = 0x0086;
constexpr quint16 kEditionAfterSerialProduct = 0x0036;
constexpr std::size_t kSerialBytes = 22;

constexpr const char *kProximityKeys[] = {
    "XOffset",  "XSwing",   "XTIAGain", "XHeightReferenceA", "XHeightReferenceB",
    "XYTemperatureCorrectionCoefficientA", "XYTemperatureCorrectionCoefficientB",
    "YOffset",  "YSwing",   "YTIAGain", "YHeightReferenceA", "YHeightReferenceB",
};

template <std::size_t N>
bool contains(const quint16 (&list)[N], quint16 value)
{
    for (const quint16 entry : list) {
        if (entry == value)
            return true;
    }
    return false;
}

quint16 u16At(const quint8 *bytes)
{
    quint16 value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

quint32 u32At(const quint8 *bytes)
{
    quint32 value = 0;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

QString latin1Char(quint8 byte)
{
    return QString(QChar(char16_t(byte)));
}

// The reads that controllers post and where they are stored.
enum class ReadStore { DeviceWide, ByProfile, LEDColors, Stages };

struct StoredRead
{
    quint16 messageID;
    ReadStore store;
};

constexpr StoredRead kStoredReads[] = {
    {0x0085, ReadStore::DeviceWide}, {0x0480, ReadStore::DeviceWide}, {0x0481, ReadStore::DeviceWide},
    {0x048B, ReadStore::DeviceWide}, {0x0781, ReadStore::DeviceWide}, {0x0782, ReadStore::DeviceWide},
    {0x0783, ReadStore::DeviceWide}, {0x0380, ReadStore::ByProfile},  {0x0382, ReadStore::ByProfile},
    {0x0383, ReadStore::ByProfile},  {0x0485, ReadStore::ByProfile},  {0x0381, ReadStore::LEDColors},
    {0x0483, ReadStore::Stages},
};

// Fetch steps confirmed without a store write.
struct Confirmation
{
    quint16 messageID;
    qint32 reply;
};

constexpr Confirmation kConfirmations[] = {{0x0502, 202}, {0x0503, 203}};
constexpr qint32 kStagesRead = 41;

} // namespace

void QvProductDeviceManager::registerReplyObservers()
{
    auto &center = qv::NotificationCenter::defaultCenter();
    _commandReplyObserver = center.addObserver(
        QLatin1String(kCommandReply), [this](const qv::Notification &notification) { commandReplyReceived(notification); });
    _profilesReplyObserver = center.addObserver(
        QStringLiteral("ProfilesCommandReply"),
        [this](const qv::Notification &notification) { commandProfilesReplyReceived(notification); });
}

void QvProductDeviceManager::removeReplyObservers()
{
    auto &center = qv::NotificationCenter::defaultCenter();
    center.removeObserver(_commandReplyObserver);
    center.removeObserver(_profilesReplyObserver);
    _commandReplyObserver = 0;
    _profilesReplyObserver = 0;
}

QString QvProductDeviceManager::serialNumber() const
{
    std::lock_guard guard(_serialNumberLock);
    return _serialNumber;
}

void QvProductDeviceManager::postReplyNotification(const char *format, quint16 pid, const QVariantMap &userInfo) const
{
    (void)qv::DistributedNotificationCenter::defaultCenter().post(QString::fromLatin1(format).arg(pid), QString(),
                                                                  userInfo);
}

void QvProductDeviceManager::commandReplyReceived(const qv::Notification &notification)
{
    if (notification.userInfo.isEmpty())
        return;
    const std::optional<CommandReplyNotification> reply = CommandReplyNotification::from(notification);
    const quint16 own = ownProductID();
    if (!reply || reply->pid != own)
        return;
    CommandRecord record = reply->reply;
    const quint16 platform = record.platform();
    const quint8 commandClass = record.commandClass();
    const quint16 command = record.command();
    if (reply->status != 0) {
        if (commandClass == 0 && command == kLayoutCommand)
            push(kEditionReply, {{QLatin1String(kProductIDKey), int(own)}});
        return;
    }
    const quint8 *bytes = record.parameters().data();
    if (contains(kGroupA, platform))
        decodeGroupA(commandClass, command, bytes);
    else if (contains(kGroupH, platform))
        decodeGroupH(command, bytes);
    else if (platform == kLegacyPlatform && command == 0x0088)
        gameModeStep(bytes);
}

void QvProductDeviceManager::decodeGroupA(quint8 commandClass, quint16 command, const quint8 *bytes)
{
    const int pid = int(_productID);
    const QLatin1String productKey(kProductIDKey);
    switch (commandClass) {
    case 0:
        switch (command) {
        case 0x0081: {
            const quint8 major = bytes[0];
            const quint8 minor = bytes[1];
            _fwVersion = quint16(major * 256 + minor);
            _fwVersionAvailable = true;
            const QString version = QStringLiteral("%1.%2").arg(major).arg(minor, 2, 10, QLatin1Char('0'));
            postReplyNotification(kCommandReplyFormat, _productID,
                                  {{QStringLiteral("FirmwareVersion"), version},
                                   {QLatin1String(kMessageID), kFirmwareReply}});
            if (_fwVersion != 0)
                push(kFirmwareReply, {{productKey, pid}, {QStringLiteral("FirmwareVersion"), version}});
            return;
        }
        case 0x0082:
            serialStep(bytes);
            editionStep(bytes);
            return;
        case 0x0084:
            deviceModeStep(bytes);
            return;
        case 0x0086:
            layoutStep(bytes);
            return;
        case 0x0088:
            push(kCoverReply, {{productKey, pid}, {QStringLiteral("MacroKeysCover"), bytes[1] != 0}});
            return;
        case 0x00B3:
        case 0x018A:
            orientationStep(bytes);
            return;
        case 0x00B9:
            _connectedSidePanel = bytes[0];
            push(kSidePanelReply, {{productKey, pid}, {QStringLiteral("SidePadConnectionStatus"), int(bytes[0])}});
            return;
        default:
            return;
        }
    case 3:
        if (command == 0x0382)
            keypadLEDCheck(bytes);
        return;
    case 7:
        if (command == 0x0780 || command == 0x0581) {
            const auto level = qint64(std::lround(double(bytes[1]) / 255.0 * 100.0));
            if (level > 0)
                push(kBatteryReply, {{productKey, pid}, {QStringLiteral("BatteryPercentLevel"), level}});
        } else if (command == 0x0784) {
            push(kChargingReply, {{productKey, pid}, {QStringLiteral("DeviceChargingStatus"), int(bytes[1])}});
        }
        return;
    case 11:
        switch (command) {
        case 0x0B01:
            if (_calibrationType == 1) {
                qv::Clock::current().sleepFor(2s);
                if (_services.sendToPort)
                    _services.sendToPort(QStringLiteral("QuorvikDeviceEngineMsgPort"),
                                         QvCoreUtility::convertDictionaryToData(QVariantMap
                                             {{productKey, pid},
                                              {QStringLiteral("CalibrationSensorID"), 5},
                                              {QStringLiteral("InitiateCalibrationType"), 1},
                                              {QStringLiteral("SurfaceCalibrationVersion"), 3.0f},
                                              {QStringLiteral("ResponseMsgPortName"), QString()}}),
                                         kCalibrationRequest);
            }
            return;
        case 0x0B81:
            postReplyNotification(kCommandReplyFormat, _productID,
                                  {{QLatin1String(kReturnDictionary),
                                    QVariantMap {{QStringLiteral("MeasuredResult"), u16At(bytes + 6)},
                                                 {QStringLiteral("SampleCount"), u16At(bytes + 4)}}},
                                   {QLatin1String(kMessageID), kCalibrationResults}});
            return;
        case 0x0B85: {
            QVariantMap params;
            for (int i = 0; i < 9; ++i)
                params.insert(QStringLiteral("AvagoManualCalibrationParam%1").arg(i), int(bytes[2 + i]));
            postReplyNotification(kCommandReplyFormat, _productID,
                                  {{QLatin1String(kReturnDictionary), params},
                                   {QLatin1String(kMessageID), kCalibrationResults}});
            return;
        }
        case 0x0B86:
            postReplyNotification(kCommandReplyFormat, _productID,
                                  {{QLatin1String(kReturnDictionary),
                                    QVariantMap {{QStringLiteral("ManualStatus"), int(bytes[2])},
                                                 {QStringLiteral("FilterMode"), int(bytes[3])},
                                                 {QStringLiteral("MaxShutterHi"), int(bytes[4])},
                                                 {QStringLiteral("MaxShutterLo"), int(bytes[5])},
                                                 {QStringLiteral("MinSqual"), int(bytes[6])}}},
                                   {QLatin1String(kMessageID), kCalibrationResults}});
            return;
        case 0x0B88:
            calibrationDataStep(bytes);
            return;
        default:
            return;
        }
    default:
        return;
    }
}

void QvProductDeviceManager::decodeGroupH(quint16 command, const quint8 *bytes)
{
    const int pid = int(_productID);
    const QLatin1String productKey(kProductIDKey);
    switch (command) {
    case 0x0082:
        serialStep(bytes);
        return;
    case 0x0086:
        _layout = bytes[0];
        _edition = bytes[1];
        if (_device)
            _device->setEid(bytes[1]);
        _pendingDeviceEdition = false;
        _deviceEditionAvailable = true;
        push(kEditionReply, {{productKey, pid}, {QStringLiteral("ReturnStatus"), true},
                             {QStringLiteral("DeviceEdition"), int(bytes[1])}});
        return;
    case 0x0780: {
        const qint64 level = bytes[1];
        if (level > 0)
            push(kBatteryReply, {{productKey, pid}, {QStringLiteral("BatteryPercentLevel"), level}});
        // The monitor hears of every level, 0 included.
        if (_shouldMonitorBattery)
            runOnMainQueue([this, level] { processNotificationForBatteryLevel(level); });
        return;
    }
    case 0x0784:
        push(kChargingReply, {{productKey, pid}, {QStringLiteral("DeviceChargingStatus"), int(bytes[1])}});
        return;
    default:
        return;
    }
}

void QvProductDeviceManager::serialStep(const quint8 *bytes)
{
    if (!_serialNumberRequest.exchange(false))
        return;
    QString serial;
    for (std::size_t i = 0; i < kSerialBytes && bytes[i] != 0; ++i)
        serial.append(latin1Char(bytes[i]));
    {
        std::lock_guard guard(_serialNumberLock);
        _serialNumber = serial;
    }
    if (!serial.isEmpty())
        push(kSerialReply, {{QLatin1String(kProductIDKey), int(_productID)}, {QStringLiteral("SerialNumber"), serial}});
}

void QvProductDeviceManager::editionStep(const quint8 *bytes)
{
    if (!_pendingDeviceEdition.exchange(false))
        return;
    QString code;
    for (std::size_t i = 6; i <= 9; ++i)
        code.append(latin1Char(bytes[i]));
    if (code == QLatin1String("0754")) {
        _edition = 0;
        setLayout(_layout, 0);
    }
    _deviceEditionAvailable = true;
    push(kEditionReply, {{QLatin1String(kProductIDKey), int(_productID)},
                         {QStringLiteral("ReturnStatus"), bool(_fwVersionAvailable)},
                         {QStringLiteral("DeviceLayout"), int(_layout)},
                         {QStringLiteral("DeviceEdition"), int(_edition)}});
}

void QvProductDeviceManager::layoutStep(const quint8 *bytes)
{
    _layout = bytes[0];
    _edition = bytes[1];
    if (_device)
        _device->setEid(bytes[1]);
    if (_pendingMultimediaMapping.exchange(false)) {
        const std::optional<QVariantMap> map =
            multimediaMapForLayout(_defaultProfile.value(QStringLiteral("MultimediaMap")), bytes[0]);
        if (map && _device && _device->otfProcessor())
            (void)_device->otfProcessor()->setMultimediaMapToDriver(*map);
    }
    if (_device && _device->productID() == kEditionAfterSerialProduct && bytes[1] == 1) {
        _pendingDeviceEdition = true;
        _deviceEditionAvailable = false;
        _serialNumberRequest = true;
        getSerialNumber();
    } else {
        _pendingDeviceEdition = false;
        _deviceEditionAvailable = true;
        push(kEditionReply, {{QLatin1String(kProductIDKey), int(_productID)},
                             {QStringLiteral("ReturnStatus"), bool(_fwVersionAvailable)},
                             {QStringLiteral("DeviceLayout"), int(bytes[0])},
                             {QStringLiteral("DeviceEdition"), int(bytes[1])}});
    }
    if (_prismelEffectsManager)
        _prismelEffectsManager->setKeyboardLayout(_layout);
}

void QvProductDeviceManager::deviceModeStep(const quint8 *bytes)
{
    if (_userlogsout || bytes[0] != 0)
        return;
    const quint8 parameter = _isDeviceWired ? 0 : 0x80;
    postToMainQueue([this, parameter] { setDeviceMode(3, parameter); });
    // The device came back in its own mode: it gets the active settings again.
    refreshSettingsToDevice();
    if (_supportsMouseOrientation)
        getDeviceAmbidextrousInfo();
}

void QvProductDeviceManager::orientationStep(const quint8 *bytes)
{
    const QVariantMap profile = _device ? _device->getUpdatedProfile() : QVariantMap();
    const qint64 current = profile.value(QStringLiteral("MouseOrientationCurr")).toLongLong();
    if (current == qint64(bytes[0]) + 1)
        return;
    if (current == 2)
        setDeviceAmbidextrousInfoWithOrientation(1);
    else if (current == 1)
        setDeviceAmbidextrousInfoWithOrientation(0);
}

void QvProductDeviceManager::keypadLEDCheck(const quint8 *bytes)
{
    const qint32 count = ++_keymapLEDCheckerCount;
    for (const quint8 led : kKeypadWorkaroundLEDs) {
        if (bytes[1] == led && bytes[2] != 0) {
            _toRefreshKeypadEffect = true;
            setLED(led, 0, _device.get(), kKeypadPlatform);
        }
    }
    if (count != 3 || !_toRefreshKeypadEffect || !mProfileMacroController || !mDeviceSettingsController)
        return;
    qv::Clock::current().sleepFor(100ms);
    const QVariantMap info = mProfileMacroController->getProductInfoSettings();
    if (info.isEmpty())
        return;
    const QVariant active = info.value(QStringLiteral("DeviceSettings")).toMap().value(QStringLiteral("ActiveProfile"));
    QVariantMap profile;
    for (const QVariant &entry : info.value(QStringLiteral("Profiles")).toList()) {
        if (entry.toMap().value(QLatin1String(kProfileIDKey)) == active) {
            profile = entry.toMap();
            break;
        }
    }
    if (profile.isEmpty())
        return;
    QVariantMap settings {{QStringLiteral("Lighting"), profile.value(QStringLiteral("Lighting"))},
                          {QStringLiteral("LEDEffectList"), profile.value(QStringLiteral("LEDEffectList"))},
                          {QStringLiteral("IsDeviceWired"), bool(_isDeviceWired)}};
    (void)mDeviceSettingsController->setDeviceSettings(settings, 1, _device.get());
    settings.clear();
    qv::Clock::current().sleepFor(1s);
    if (profile.contains(QStringLiteral("KeymapID")))
        settings.insert(QStringLiteral("KeymapID"), profile.value(QStringLiteral("KeymapID")));
    (void)mDeviceSettingsController->setDeviceSettings(settings, 0, _device.get());
}

void QvProductDeviceManager::calibrationDataStep(const quint8 *bytes)
{
    const qint64 n = _numOfSample;
    const double mean = n > 0 ? double(_curMean) : 0.0;
    const double variance = n >= 2 ? double(_curVar) / double(n - 1) : 0.0;
    const double q0 = _numOfQ0Sample > 0 ? double(_curQ0Mean) : 0.0;
    const double q1 = _numOfQ1Sample > 0 ? double(_curQ1Mean) : 0.0;
    QVariantMap data {{QStringLiteral("ZMean"), mean},
                      {QStringLiteral("ZStandardDeviation"), std::sqrt(variance)},
                      {QStringLiteral("QMean"), std::min(q0, q1)}};
    std::size_t at = 4;
    for (const char *key : kProximityKeys) {
        data.insert(QLatin1String(key), u32At(bytes + at));
        at += 4;
    }
    if (_calibrationType == 0)
        postReplyNotification(kCommandReplyFormat, _productID,
                              {{QLatin1String(kReturnDictionary), QVariantMap {{QStringLiteral("ManualCalibrationData"), data}}},
                               {QLatin1String(kMessageID), kManualCalibrationData}});
    else
        postReplyNotification(kPresetReplyFormat, _productID,
                              {{QLatin1String(kReturnDictionary), QVariantMap {{QStringLiteral("PresetCalibrationData"), data}}},
                               {QLatin1String(kMessageID), kPresetCalibrationData}});
}

void QvProductDeviceManager::gameModeStep(const quint8 *bytes)
{
    const QVariantMap profile = getActiveProfileSettings().toMap();
    if (profile.isEmpty() || !mProfileMacroController)
        return;
    const QVariant profileID = profile.value(QLatin1String(kProfileIDKey));
    QVariantMap change {{QStringLiteral("GameMode"), bytes[0] != 0}};
    (void)mProfileMacroController->updateSettingsWithData({profileID, change});
    change.insert(QLatin1String(kProfileIDKey), profileID);
    push(kGameModePush, {{QLatin1String(kProductIDKey), int(_productID)}, {QLatin1String(kReturnDictionary), change}});
}

void QvProductDeviceManager::commandProfilesReplyReceived(const qv::Notification &notification)
{
    const QVariantMap &userInfo = notification.userInfo;
    if (userInfo.isEmpty())
        return;
    const quint16 own = ownProductID();
    const QVariant pid = userInfo.value(QStringLiteral("pid"));
    if (!pid.isValid() || pid.toInt() != int(own))
        return;
    storeRead(own, quint16(userInfo.value(QLatin1String(kMessageID)).toUInt()), userInfo);
}

void QvProductDeviceManager::storeRead(quint16 pid, quint16 messageID, const QVariantMap &userInfo)
{
    if (fetchStep(pid, messageID, userInfo))
        return;
    for (const Confirmation &confirmation : kConfirmations) {
        if (confirmation.messageID == messageID) {
            postFetchStep(pid, confirmation.reply);
            return;
        }
    }
    const StoredRead *read = nullptr;
    for (const StoredRead &entry : kStoredReads) {
        if (entry.messageID == messageID)
            read = &entry;
    }
    if (!read)
        return;

    // The store keys profiles by their uuid: a read names its profile by
    // "ProfileID", device-wide reads go to the first stored profile.
    const QVariantList stored = mProfileMacroController
                                    ? mProfileMacroController->getProductInfoSettings().value(QStringLiteral("Profiles")).toList()
                                    : QVariantList();
    QVariant target;
    if (read->store == ReadStore::DeviceWide) {
        if (!stored.isEmpty())
            target = stored.first().toMap().value(QLatin1String(kProfileIDKey));
    } else {
        const QVariant wanted = userInfo.value(QLatin1String(kProfileIDKey));
        for (const QVariant &entry : stored) {
            const QVariant id = entry.toMap().value(QLatin1String(kProfileIDKey));
            if (wanted.isValid() && id.toString() == wanted.toString()) {
                target = id;
                break;
            }
        }
    }
    const QVariant value = userInfo.value(QLatin1String(kReturnDictionary));
    QVariantMap change;
    switch (read->store) {
    case ReadStore::DeviceWide:
    case ReadStore::ByProfile:
        change = value.toMap();
        break;
    case ReadStore::LEDColors:
        change = {{QStringLiteral("LEDColors"), QVariantList {value}}};
        break;
    case ReadStore::Stages:
        change = {{QStringLiteral("Stages"), value}};
        break;
    }
    if (target.isValid() && !target.toString().isEmpty() && mProfileMacroController)
        (void)mProfileMacroController->updateSettingsWithData({target, change});
    if (read->store == ReadStore::Stages)
        postFetchStep(pid, kStagesRead);
}
