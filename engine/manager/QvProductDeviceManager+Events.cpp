// Events of the device object: profile switches and changes made on the
// device, the DPI, brightness, game-mode and on-the-fly keys, the
// inter-device keys (which act on the target product's manager), the
// wireless link and the side panel. Where an event amounts to a whole
// request, the request goes to the engine's own port. Key events arrive on
// the thread that delivers the kernel extension's messages.
#include "engine/manager/QvProductDeviceManager.h"

#include "Common/QvCoreUtility.h"
#include "engine/core/EnginePortNames.h"
#include "engine/devices/QvDevice.h"
#include "engine/macros/QvOTFProcessor.h"
#include "engine/manager/QvSettingArguments.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueue.h"

#include <QVariantList>

#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr char kProfileID[] = "ProfileID";
constexpr char kReturnDictionary[] = "ReturnDictionary";
constexpr char kIsDeviceWired[] = "IsDeviceWired";
constexpr char kResponseMsgPortName[] = "ResponseMsgPortName";
constexpr char kDeviceSettingsDictionary[] = "DeviceSettingsDictionary";
constexpr char kLighting[] = "Lighting";
constexpr char kLEDEffectList[] = "LEDEffectList";
constexpr char kStageValue[] = "StageValue";
constexpr char kStages[] = "Stages";

constexpr int kSetActiveProfileOperation = 6;
constexpr int kUpdateProfileOperation = 4;
constexpr int kUpdateSensitivityOperation = 22;
constexpr int kActiveProfileQuery = 1;

// Inter-device functions of the storage vocabulary ("KEYMAP" is the key-map
// command).
enum InterDeviceFunction : qint64 {
    kDPIUp = 11,
    kDPIDown = 12,
    kOTFS = 15,
    kProfile = 17,
    kTempDPI = 49,
    kKeymap = 50,
    kDPICycleUp = 52,
    kDPICycleDown = 53,
};

constexpr auto kOTFKeyWait = 100ms;
constexpr auto kNonWiredPushWait = 250ms;
constexpr auto kWirelessRefreshDelay = 3s;
constexpr int kWirelessRefreshes = 3;

QString key(const char *name)
{
    return QLatin1String(name);
}

qint64 countOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QVariantMap)
        return value.toMap().size();
    return value.toList().size();
}

bool processorRecording(const QvDevice *device)
{
    const auto *processor = device ? dynamic_cast<const QvOTFProcessor *>(device->otfProcessor()) : nullptr;
    return processor && processor->recording();
}

} // namespace

// --- helpers -------------------------------------------------------------

quint16 QvProductDeviceManager::ownProductID() const
{
    return _device ? _device->productID() : _productID;
}

QVariant QvProductDeviceManager::deviceArgument() const
{
    return QvSettingArguments::deviceValue(_device.get());
}

void QvProductDeviceManager::sendToEngine(qint32 messageId, const QVariantMap &request) const
{
    if (_services.sendToPort)
        _services.sendToPort(QLatin1String(EnginePortNames::kEngine), QvCoreUtility::convertDictionaryToData(request),
                             messageId);
}

QvProductDeviceManager *QvProductDeviceManager::deviceManagerWithPID(int productId) const
{
    if (!_services.deviceManagerWithPID)
        return nullptr;
    return dynamic_cast<QvProductDeviceManager *>(_services.deviceManagerWithPID(productId));
}

void QvProductDeviceManager::runOnMainQueue(std::function<void()> work)
{
    if (qv::MainQueue::isMainThread()) {
        work();
        return;
    }
    postToMainQueue(std::move(work));
}

void QvProductDeviceManager::postToMainQueue(std::function<void()> work)
{
    qv::MainQueue::async([alive = std::weak_ptr<bool>(_alive), work = std::move(work)] {
        if (!alive.expired())
            work();
    });
}

void QvProductDeviceManager::runOnMainQueueAfter(qv::Clock::Duration delay, std::function<void()> work)
{
    qv::MainQueueTimer::after(delay, [alive = std::weak_ptr<bool>(_alive), work = std::move(work)] {
        if (!alive.expired())
            work();
    });
}

void QvProductDeviceManager::sendDeviceSettingsRequest(const QVariantMap &settings, const QVariant &profileID) const
{
    sendToEngine(kUpdateDeviceSettingsRequest, {{key(kDeviceSettingsDictionary), settings},
                                                {key(kProductID), int(ownProductID())},
                                                {key(kProfileID), profileID},
                                                {key(kResponseMsgPortName), QString()}});
}

// --- profiles --------------------------------------------------------------

void QvProductDeviceManager::activeProfileChanged(const QVariant &profileID)
{
    const QString id = profileID.toString();
    if (id.isEmpty() || !_device || !mProfileMacroController)
        return;
    if (mProfileMacroController->getActiveProfileSettings().toMap().value(key(kProfileID)).toString() == id)
        return;
    QVariantMap profile = mProfileMacroController->getProfileWithId(id).toMap();
    if (profile.isEmpty())
        return;
    profile.insert(key(kIsDeviceWired), bool(_isDeviceWired));
    const QVariant result = manageDeviceProfilesAndSettingsWithData(
        QVariantList {id, profile, deviceArgument(), false}, kSetActiveProfileOperation);
    if (!result.isValid())
        return;
    if (!_isDeviceWired)
        qv::Clock::current().sleepFor(kNonWiredPushWait);
    push(kActiveProfilePush, {{key(kProductID), int(ownProductID())}, {key(kReturnDictionary), result}});
}

void QvProductDeviceManager::changeProfile(const QVariant &settings, const QVariant &uuid, int operation)
{
    QVariantMap profile = settings.toMap();
    if (profile.isEmpty() || profile == getActiveProfileSettings().toMap())
        return;
    profile.insert(key(kIsDeviceWired), bool(_isDeviceWired));
    if (manageDeviceProfilesAndSettingsWithData(QVariantList {uuid, profile, deviceArgument(), false}, operation)
            .isValid())
        pushChangedProfile(profile);
}

void QvProductDeviceManager::profileSettingChanged(const QVariant &settings, const QVariant &uuid)
{
    changeProfile(settings, uuid, kUpdateProfileOperation);
}

void QvProductDeviceManager::profileSensitivityUpdatedForProfile(const QVariant &settings, const QVariant &uuid)
{
    changeProfile(settings, uuid, kUpdateSensitivityOperation);
}

void QvProductDeviceManager::sensitivityUp(bool, quint16 dpix, quint16 dpiy)
{
    // Only the configurator hears of it: neither store nor device is written.
    QVariantMap profile = manageProfiles(kActiveProfileQuery).toMap();
    if (profile.isEmpty())
        return;
    profile.insert(QStringLiteral("DPIX"), int(dpix));
    profile.insert(QStringLiteral("DPIY"), int(dpiy));
    profile.insert(key(kIsDeviceWired), bool(_isDeviceWired));
    pushChangedProfile(profile);
}

// --- inter-device keys -----------------------------------------------------

void QvProductDeviceManager::interDevicePressed(bool pressed, const QVariant &functionDetails)
{
    if (functionDetails.typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap details = functionDetails.toMap();
    QvProductDeviceManager *target = deviceManagerWithPID(details.value(QStringLiteral("device")).toInt());
    QvDevice *device = target ? target->qvDevice() : nullptr;
    if (!device || !device->isDeviceAttached())
        return;
    const QVariant param1 = details.value(QLatin1String(QvOTFProcessor::kParam1));
    const QVariant param2 = details.value(QLatin1String(QvOTFProcessor::kParam2));
    switch (details.value(QLatin1String(QvOTFProcessor::kCommand)).toLongLong()) {
    case kDPIUp:
    case kDPIDown:
        if (!pressed)
            return;
        device->stageUP(details.value(QLatin1String(QvOTFProcessor::kCommand)).toLongLong() == kDPIUp);
        device->showDPI();
        target->reportSensitivity(false);
        return;
    case kOTFS:
        (void)device->setOTFSPressed(pressed);
        return;
    case kProfile:
        if (pressed)
            target->activeProfileChanged(param1);
        return;
    case kTempDPI:
        target->applyTemporaryDPI(pressed, quint16(param1.toInt()), quint16(param2.toInt()));
        return;
    case kKeymap: {
        // One request per key stroke: on the press.
        if (!pressed)
            return;
        QVariant profileID = device->getUpdatedProfile().value(key(kProfileID));
        if (!profileID.isValid())
            profileID = target->getActiveProfileSettings().toMap().value(key(kProfileID));
        sendToEngine(kUpdateDeviceSettingsRequest,
                     {{key(kDeviceSettingsDictionary), QVariantMap {{QStringLiteral("KeymapID"), param1}}},
                      {key(kProductID), int(device->productID())},
                      {key(kProfileID), profileID}});
        return;
    }
    case kDPICycleUp:
    case kDPICycleDown: {
        if (!pressed)
            return;
        const QVariantMap profile = device->getUpdatedProfile();
        const qint64 stage = profile.value(key(kStageValue)).toLongLong();
        const qint64 count = countOf(profile.value(key(kStages)));
        // Without stages there is no stage to select.
        if (count <= 0)
            return;
        const bool up = details.value(QLatin1String(QvOTFProcessor::kCommand)).toLongLong() == kDPICycleUp;
        qint64 next = 0;
        if (up)
            next = stage < count - 1 ? stage + 1 : 0;
        else
            next = stage > 0 && stage < count ? stage - 1 : count - 1;
        device->stageSelect(quint16(next));
        device->showDPI();
        target->reportSensitivity(false);
        return;
    }
    default:
        return;
    }
}

void QvProductDeviceManager::reportSensitivity(bool onlyWhenKnownToProcessor)
{
    QvDevice *device = _device.get();
    if (!device)
        return;
    const QVariantMap profile = device->getUpdatedProfile();
    auto *processor = dynamic_cast<QvOTFProcessor *>(device->otfProcessor());
    const bool known = processor && processor->updateProfileListWithProfile(profile);
    if ((onlyWhenKnownToProcessor && !known) || profile.isEmpty())
        return;
    device->profileSensitivityUpdatedForProfile(profile, profile.value(key(kProfileID)));
}

void QvProductDeviceManager::applyTemporaryDPI(bool pressed, quint16 dpiX, quint16 dpiY)
{
    QvDevice *device = _device.get();
    if (!device)
        return;
    quint16 x = dpiX;
    quint16 y = dpiY;
    {
        std::lock_guard guard(_tempDPILock);
        if (pressed) {
            _tempDPIX0 = device->currentDPIX();
            _tempDPIY0 = device->currentDPIY();
            if (x == _tempDPIX0 && y == _tempDPIY0)
                return;
        } else {
            if (device->currentDPIX() == _tempDPIX0 && device->currentDPIY() == _tempDPIY0)
                return;
            x = _tempDPIX0;
            y = _tempDPIY0;
        }
    }
    device->setDPIX(x);
    device->setDPIY(y);
    device->showDPI();
    reportSensitivity(true);
}

// --- brightness, game-mode, logo and on-the-fly keys ------------------------

void QvProductDeviceManager::deviceBrightnessUp(bool)
{
    if (!_device)
        return;
    const qint32 level = _device->logoBrightness();
    const int effect = level == -1 ? 2 : 0;
    const int brightness = level == -1 ? 100 : level;
    const QVariantMap active = getActiveProfileSettings().toMap();
    if (active.isEmpty()) {
        setLEDBrightnessKBOnNormalMode(brightness);
        setLEDKBEffect(quint8(effect));
        return;
    }
    QVariantMap settings;
    if (_defaultProfile.contains(key(kLighting))) {
        const bool withEffect = !_defaultProfile.contains(key(kLEDEffectList));
        QVariantList leds;
        for (const QVariant &entry : active.value(key(kLighting)).toList()) {
            QVariantMap led = entry.toMap();
            led.insert(QStringLiteral("Brightness"), brightness);
            if (withEffect)
                led.insert(QStringLiteral("Effect"), effect);
            leds.append(led);
        }
        settings.insert(key(kLighting), leds);
    } else {
        settings = {{QStringLiteral("LEDEffects"), effect}, {QStringLiteral("BrightnessNormal"), brightness}};
    }
    sendDeviceSettingsRequest(settings, active.value(key(kProfileID)));
}

void QvProductDeviceManager::gameModePressed()
{
    if (!_device)
        return;
    const bool on = !_device->gameMode();
    const QVariantMap active = getActiveProfileSettings().toMap();
    if (!active.isEmpty()) {
        sendDeviceSettingsRequest({{QStringLiteral("GameMode"), on}, {QStringLiteral("GameModeLED"), on}},
                                  active.value(key(kProfileID)));
        return;
    }
    setGameModeUsingDevice(_device.get(), on ? 1 : 0);
    setGameModeLED(on);
}

void QvProductDeviceManager::logoPressed()
{
    getGameModeState();
}

void QvProductDeviceManager::otfmPressed(bool pressed)
{
    qv::Clock::current().sleepFor(kOTFKeyWait);
    // A recording started elsewhere keeps the key to itself.
    if (_userlogsout || (!_otfmStarted && processorRecording(_device.get())))
        return;
    if (pressed) {
        if (_otfmStarted)
            (void)activateOTFAssignmentEffect();
        else
            (void)activateOTFStartEffect();
        return;
    }
    const bool started = !_otfmStarted;
    _otfmStarted = started;
    if (!manageProfiles(kActiveProfileQuery).isValid())
        return;
    sendToEngine(started ? kStartRecordingOTFRequest : kStopRecordingOTFRequest,
                 {{key(kProductID), int(ownProductID())}});
}

void QvProductDeviceManager::otfmCancelled()
{
    qv::Clock::current().sleepFor(kOTFKeyWait);
    _otfmStarted = false;
    sendToEngine(kCancelRecordingOTFRequest, {{key(kProductID), int(ownProductID())}});
}

// --- wireless link and side panel -----------------------------------------

void QvProductDeviceManager::refreshWirelessDeviceWhenOff()
{
    if (_services.commandQueue && _device)
        _services.commandQueue->resetCommandsForDevice(_device.get());
}

void QvProductDeviceManager::refreshWirelessDeviceFromOff()
{
    setDeviceMode(3, 0);
    runOnMainQueueAfter(kWirelessRefreshDelay, [this] {
        for (int i = 0; i < kWirelessRefreshes; ++i)
            refreshSettingsToDevice();
    });
}

void QvProductDeviceManager::deviceSidePadChanged(qint32 panel)
{
    _connectedSidePanel = panel;
    postReplyNotification("commandReplyNotificationForSidePadChange%1", ownProductID(),
                          {{QStringLiteral("MessageID"), 0}, {QStringLiteral("SidePadConnectionStatus"), panel}});
}
