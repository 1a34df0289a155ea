// The manager's small operations: the device's listening switches, the
// microphone's automatic level, game mode on device and driver and while a
// keyboard records, the multimedia map, the reset of on-board defaults,
// maximum sensitivity, modifier colours, headset audio events and the
// lighting layers of a profile. They run on their caller's thread; the
// reset blocks it until the device has answered.
#include "engine/manager/QvProductDeviceManager.h"

#include "engine/devices/CommandRecord.h"
#include "engine/devices/QvDevice.h"
#include "engine/devices/platforms/QvPlatform2000.h"
#include "engine/devices/platforms/QvPlatform2560.h"
#include "engine/manager/QvAudioSystemSettings.h"
#include "engine/manager/QvDeviceSettingsController.h"

#include <QVariantList>

#include <algorithm>
#include <iterator>

namespace {

constexpr char kKeyboard[] = "Keyboard";
constexpr char kMultimediaMap[] = "MultimediaMap";
constexpr char kLighting[] = "Lighting";
constexpr char kLEDID[] = "LEDID";
constexpr char kEnabled[] = "Enabled";
constexpr quint8 kInfoClass = 0;
constexpr quint16 kGameModeCommand = 0x0008;
constexpr int kSettingsClassID = 1;
constexpr quint8 kFirstMultimediaLayout = 128;
constexpr qint32 kAudioLinkStatus = 3;
constexpr quint16 kPlatform2000 = 0x2000;
constexpr quint16 kPlatform2560 = 0x2560;

// The on-board defaults of platform 0x2000: sensitivity stages, then
// eleven buttons of four bytes from byte 20 (buttons 6 and 7 step the
// sensitivity).
constexpr quint8 kDefaultStages[] = {0x2C, 0x2C, 0x44, 0x44, 0x5C, 0x5C, 0x74, 0x74, 0xDC, 0xDC};
constexpr std::size_t kStagesAt = 4;
constexpr std::size_t kButtonsAt = 20;
constexpr quint8 kDefaultButtons[11][4] = {
    {0x01, 0x01, 0xFF, 0xFF}, {0x02, 0x02, 0xFF, 0xFF}, {0x03, 0x03, 0xFF, 0xFF}, {0x04, 0x04, 0xFF, 0xFF},
    {0x05, 0x05, 0xFF, 0xFF}, {0x06, 0x31, 0x88, 0x00}, {0x07, 0x31, 0x87, 0x00}, {0x08, 0x08, 0xFF, 0xFF},
    {0x09, 0x09, 0xFF, 0xFF}, {0x10, 0x00, 0xFF, 0xFF}, {0x11, 0x00, 0xFF, 0xFF},
};
// The two 0x2560 side buttons back on sensitivity up and down.
constexpr quint8 kDefaultSideButtons[2][6] = {{0, 11, 2, 2, 0, 0x88}, {0, 12, 2, 2, 0, 0x87}};

// Colours of the held modifier groups (1, 2, 1+2, 3, 1+3, 2+3, 1+2+3).
constexpr std::array<std::array<quint8, 3>, 7> kModifierColours {{
    {255, 193, 72}, {146, 181, 97}, {60, 143, 157}, {223, 108, 17}, {177, 68, 35}, {194, 38, 182}, {63, 48, 103},
}};

QString key(const char *name)
{
    return QLatin1String(name);
}

bool isNothing(const QVariant &value)
{
    return !value.isValid() || value.isNull() || value.toString().isEmpty();
}

} // namespace

void QvProductDeviceManager::listenForHIDReportsUsingDevice(QvDeviceInterface *device, bool listen)
{
    if (auto *qvDevice = dynamic_cast<QvDevice *>(device))
        (void)qvDevice->listenForHIDReports(listen);
}

void QvProductDeviceManager::listenForDeviceAttachmentUsingDevice(QvDeviceInterface *device, bool listen)
{
    if (auto *qvDevice = dynamic_cast<QvDevice *>(device))
        qvDevice->listenToDeviceAttachment(listen);
}

void QvProductDeviceManager::startAutoAdjustMicLevel()
{
    if (mDeviceSettingsController)
        mDeviceSettingsController->startAutoAdjustMicLevel();
}

void QvProductDeviceManager::stopAutoAdjustMicLevel()
{
    if (mDeviceSettingsController)
        mDeviceSettingsController->stopAutoAdjustMicLevel();
}

void QvProductDeviceManager::setNahimicState(bool state)
{
    if (mDeviceSettingsController)
        mDeviceSettingsController->setNahimicState(state);
}

void QvProductDeviceManager::setGameModeUsingDevice(QvDeviceInterface *device, int value)
{
    if (!device)
        return;
    const std::array<quint8, 4> parameters {quint8(value), 0, 0, 0};
    // The driver's game mode (and the device's cached one) goes first.
    (void)device->setGameModeToDriver(value != 0);
    queueCommand(device, platformOf(device), kInfoClass, kGameModeCommand,
                 QByteArrayView(reinterpret_cast<const char *>(parameters.data()), qsizetype(parameters.size())));
}

void QvProductDeviceManager::switchToGameMode(bool recording)
{
    if (!_device || _deviceType != QLatin1String(kKeyboard))
        return;
    if (recording) {
        _gameModeRestoreValue = _device->gameMode();
        (void)_device->setGameModeToDriver(true);
    } else {
        (void)_device->setGameModeToDriver(_gameModeRestoreValue);
    }
    if (QvOTFProcessorInterface *processor = _device->otfProcessor())
        processor->setRecording(recording);
}

void QvProductDeviceManager::setDefaultMultimediaMapToDriver()
{
    if (!_defaultProfile.contains(key(kMultimediaMap)))
        return;
    _pendingMultimediaMapping = true;
    getEditionInfoWithFWVersion(0);
}

std::optional<QVariantMap> QvProductDeviceManager::multimediaMapForLayout(const QVariant &map, quint8 layout)
{
    if (map.typeId() == QMetaType::QVariantList) {
        const QVariantList maps = map.toList();
        const qsizetype index = maps.size() < 2 || layout >= kFirstMultimediaLayout ? 0 : 1;
        if (index >= maps.size() || maps.at(index).typeId() != QMetaType::QVariantMap)
            return std::nullopt;
        return maps.at(index).toMap();
    }
    if (map.typeId() == QMetaType::QVariantMap)
        return map.toMap();
    return std::nullopt;
}

void QvProductDeviceManager::resetDeviceToDefault()
{
    if (!_device || !_device->isDeviceAttached())
        return;
    std::array<quint8, CommandRecord::kParametersSize> reply {};
    switch (_device->protocolVersion()) {
    case kPlatform2000: {
        const QVariantMap profile = _device->getUpdatedProfile();
        qint64 scroll = profile.value(QStringLiteral("ScrollLED")).toLongLong();
        qint64 battery = profile.value(QStringLiteral("BatteryPowerLED")).toLongLong();
        const qint64 dongle = profile.value(QStringLiteral("DongleLED")).toLongLong();
        for (const QVariant &entry : profile.value(key(kLighting)).toList()) {
            const QVariantMap led = entry.toMap();
            const qint64 id = led.value(key(kLEDID)).toLongLong();
            if (id == 1)
                scroll = led.value(key(kEnabled)).toLongLong();
            else if (id == 3)
                battery = led.value(key(kEnabled)).toLongLong();
        }
        std::array<quint8, CommandRecord::kParametersSize> block {};
        block[0] = 1;
        block[1] = quint8((scroll | battery << 1 | dongle << 2) & 7);
        block[2] = 3;
        block[3] = 5;
        std::copy(std::begin(kDefaultStages), std::end(kDefaultStages), block.begin() + kStagesAt);
        for (std::size_t i = 0; i < std::size(kDefaultButtons); ++i)
            std::copy(std::begin(kDefaultButtons[i]), std::end(kDefaultButtons[i]), block.begin() + kButtonsAt + 4 * i);
        (void)QvPlatform2000::setProfileData(QvPlatform2000::instance(), _device.get(), block.data(), reply.data());
        return;
    }
    case kPlatform2560:
        for (const auto &button : kDefaultSideButtons) {
            std::array<quint8, CommandRecord::kParametersSize> parameters {};
            std::copy(std::begin(button), std::end(button), parameters.begin());
            (void)QvPlatform2560::setSingleButtonFunc(QvPlatform2560::instance(), _device.get(), parameters.data(),
                                                      reply.data());
        }
        return;
    default:
        return;
    }
}

void QvProductDeviceManager::setDeviceToMaxDPI()
{
    if (!_device || !mDeviceSettingsController)
        return;
    const QVariant maximum =
        _device->defsettings().value(QStringLiteral("DeviceSettings")).toMap().value(QStringLiteral("MaxResolution"));
    // A product without a maximum has nothing to apply.
    if (!maximum.isValid())
        return;
    (void)mDeviceSettingsController->setDeviceSettings({{QStringLiteral("DPIX"), maximum},
                                                        {QStringLiteral("DPIY"), maximum},
                                                        {QStringLiteral("IsDeviceWired"), false},
                                                        {QStringLiteral("NeedToUpdateDevice"), true}},
                                                       kSettingsClassID, _device.get());
}

std::optional<std::array<quint8, 3>> QvProductDeviceManager::modifierColour(quint8 modifiers)
{
    // Groups: bits 0 and 4, 1 and 5, 2 and 6; bits 3 and 7 belong to none.
    if ((modifiers & 0x88) != 0)
        return std::nullopt;
    unsigned groups = 0;
    for (unsigned group = 0; group < 3; ++group) {
        const bool low = (modifiers & (1u << group)) != 0;
        const bool high = (modifiers & (1u << (group + 4))) != 0;
        if (low && high)
            return std::nullopt;
        if (low || high)
            groups |= 1u << group;
    }
    if (groups == 0)
        return std::nullopt;
    return kModifierColours[groups - 1];
}

void QvProductDeviceManager::processModifer(quint8 modifiers)
{
    if (!mDeviceSettingsController)
        return;
    const QVariantMap profile = getActiveProfileSettings().toMap();
    if (!profile.contains(key(kLighting)))
        return;
    QVariantList lighting = profile.value(key(kLighting)).toList();
    if (const std::optional<std::array<quint8, 3>> colour = modifierColour(modifiers)) {
        for (QVariant &entry : lighting) {
            QVariantMap led = entry.toMap();
            led.insert(QStringLiteral("Red"), float((*colour)[0]) / 255.0f);
            led.insert(QStringLiteral("Green"), float((*colour)[1]) / 255.0f);
            led.insert(QStringLiteral("Blue"), float((*colour)[2]) / 255.0f);
            led.insert(QStringLiteral("Effect"), 0);
            entry = led;
        }
    }
    (void)mDeviceSettingsController->setDeviceSettings(
        {{key(kLighting), lighting}, {QStringLiteral("IsDeviceWired"), bool(_isDeviceWired)}}, kSettingsClassID,
        _device.get());
}

void QvProductDeviceManager::registerAudioObserver()
{
    _audioObserver = qv::NotificationCenter::defaultCenter().addObserver(
        QLatin1String(QvAudioSystemSettings::kAudioNotificationKey),
        [this](const qv::Notification &notification) { handleAudioNotification(notification); });
}

void QvProductDeviceManager::removeAudioObserver()
{
    qv::NotificationCenter::defaultCenter().removeObserver(_audioObserver);
    _audioObserver = 0;
}

void QvProductDeviceManager::handleAudioNotification(const qv::Notification &notification)
{
    const QVariantMap &info = notification.userInfo;
    const QVariant pid = info.value(QStringLiteral("PID"));
    if (!_device || !pid.isValid() || pid.toLongLong() != qint64(_device->productID()))
        return;
    if (info.value(QStringLiteral("MuteMic")).toBool()) {
        _device->setMicMute(true);
        return;
    }
    if (info.contains(QStringLiteral("InputVolume"))) {
        _device->setMicVolume(quint16(info.value(QStringLiteral("InputVolume")).toUInt()));
        return;
    }
    const auto status = info.constFind(QStringLiteral("AudioLinkStatusKey"));
    if (status != info.cend())
        postReplyNotification("commandReplyNotification%1", _device->productID(),
                              {{QStringLiteral("AudioLinkStatusKey"), *status},
                               {QStringLiteral("MessageID"), kAudioLinkStatus}});
}

QVariant QvProductDeviceManager::getAllRGBLayersForProfile(const QVariant &profileId)
{
    if (isNothing(profileId) || !mProfileMacroController)
        return {};
    const QVariant layers = mProfileMacroController->getRGBLayersFromProfile(profileId.toString());
    return layers.typeId() == QMetaType::QVariantMap ? layers : QVariant();
}

QVariant QvProductDeviceManager::getRGBLayers(const QVariantList &layerIds, const QVariant &profileId)
{
    if (layerIds.isEmpty() || isNothing(profileId) || !mProfileMacroController)
        return {};
    QVariantMap layers;
    for (const QVariant &id : layerIds) {
        const QVariantMap layer = mProfileMacroController->getRGBLayerWithId(id.toString(), profileId.toString()).toMap();
        const QString uuid = layer.value(QStringLiteral("uuid")).toString();
        if (!uuid.isEmpty())
            layers.insert(uuid, layer);
    }
    return layers.isEmpty() ? QVariant() : QVariant(layers);
}

// The layers in the order of their keys become the profile's list. An
// empty dictionary (a request without layers) changes nothing.
void QvProductDeviceManager::setRGBLayers(const QVariantMap &layers, const QVariant &profileId)
{
    if (layers.isEmpty() || isNothing(profileId) || !mProfileMacroController)
        return;
    (void)mProfileMacroController->updateRGBLayerList(layers.values(), profileId.toString());
}

void QvProductDeviceManager::deleteRGBLayers(const QVariantList &uuids, const QVariant &profileId)
{
    if (uuids.isEmpty() || isNothing(profileId) || !mProfileMacroController)
        return;
    for (const QVariant &uuid : uuids)
        (void)mProfileMacroController->deleteRGBLayerWithId(uuid.toString(), profileId.toString());
}
