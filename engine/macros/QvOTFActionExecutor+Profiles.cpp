// The executor's profile, sensitivity, keymap and clutch actions, the
// settings updates they send, and the profile switch of an activated
// application.
#include "engine/macros/QvOTFActionExecutor.h"

#include "engine/core/EngineMessageIds.h"
#include "engine/macros/QvOTFActionDevice.h"
#include "engine/macros/QvOTFActionEvent.h"
#include "engine/macros/QvOTFProcessor.h"
#include "engine/macros/QvOTFProcessorDevice.h"

namespace {


constexpr char kProductID[] = "ProductID";
constexpr char kDeviceSettingsDictionary[] = "DeviceSettingsDictionary";
constexpr char kDeviceOnly[] = "DeviceOnly";
constexpr char kStageValue[] = "StageValue";
constexpr char kStages[] = "Stages";
constexpr char kDPIX[] = "DPIX";
constexpr char kDPIY[] = "DPIY";
constexpr char kIndependentXYOn[] = "IndependentXYOn";
constexpr char kKeymapID[] = "KeymapID";
constexpr char kProfileShortcut[] = "ProfileShortcut";
constexpr char kAutoSwitchOn[] = "AutoSwitchOn";
constexpr char kAppInfo[] = "AppInfo";
constexpr char kIdentifier[] = "identifier";
constexpr char kId[] = "id";

// Mouse actions.
constexpr qint32 kWheelUp = 6;
constexpr qint32 kWheelDown = 7;
constexpr qint32 kOTFSensitivityButton = 8;
// Profile values.
constexpr qint32 kNextProfile = 2;
// Keyboards: the key of virtual key 256 switches only to profiles that
// have a shortcut.
constexpr qint32 kProfileShortcutKey = 256;
// Keymaps 0 to 7; 255 and 254 step up and down.
constexpr qint32 kNextKeymap = 255;
constexpr qint32 kPreviousKeymap = 254;
constexpr qint32 kLastKeymap = 7;

QString key(const char *text)
{
    return QLatin1String(text);
}

} // namespace

void QvOTFActionExecutor::sendUpdate(const QVariant &profileID, const QVariantMap &settings, bool deviceOnly)
{
    QvOTFProcessor::EngineSender sender;
    quint16 pid = 0;
    {
        std::lock_guard guard(_processor._lock);
        sender = _processor._engineSender;
        pid = _processor._pid;
    }
    if (!sender)
        return;
    QVariantMap request {{key(kDeviceSettingsDictionary), settings},
                         {key(kProductID), pid},
                         {key(QvOTFProcessor::kProfileID), profileID}};
    if (deviceOnly)
        request.insert(key(kDeviceOnly), true);
    sender(EngineMessageIds::kUpdateDeviceSettings, request);
}

void QvOTFActionExecutor::sendSettingsUpdate(std::initializer_list<const char *> keys, bool deviceOnly)
{
    QvOTFProcessorDevice *device = _processor._device;
    if (!device)
        return;
    const QVariantMap updated = device->getUpdatedProfile();
    if (updated.isEmpty())
        return;
    const QVariant profileID = updated.value(key(QvOTFProcessor::kProfileID));
    {
        std::lock_guard guard(_processor._lock);
        const auto slot = _processor._profilelistUUIDs.constFind(profileID.toString());
        if (!profileID.isValid() || slot == _processor._profilelistUUIDs.constEnd())
            return;
        _processor._profiles.insert(slot.value(), updated);
    }
    QVariantMap settings;
    for (const char *name : keys) {
        const auto it = updated.constFind(key(name));
        if (it != updated.constEnd())
            settings.insert(key(name), it.value());
    }
    sendUpdate(profileID, settings, deviceOnly);
}

void QvOTFActionExecutor::mouseAction(const Event &event)
{
    const qint32 value = event.i32(Event::kValue);
    bool otfPressed = false;
    {
        std::lock_guard guard(_processor._lock);
        if (value == kOTFSensitivityButton) {
            if (event.pressed())
                _processor._otfPressed = true;
            else if (event.released())
                _processor._otfPressed = false;
            return;
        }
        otfPressed = _processor._otfPressed;
    }
    QvOTFActionDevice *device = actionDevice();
    if (!otfPressed || !device || (value != kWheelUp && value != kWheelDown))
        return;
    device->sensitivityUP(value == kWheelUp);
    device->showDPI();
    sendSettingsUpdate({kStageValue, kDPIX, kDPIY});
}

std::optional<QVariantMap> QvOTFActionExecutor::nextProfile() const
{
    std::lock_guard guard(_processor._lock);
    const QVariantList &sorted = _processor._profileSortedArray;
    qsizetype active = -1;
    for (qsizetype i = 0; i < sorted.size(); ++i) {
        if (sorted.at(i).toMap().value(key(kId)).toString() == _processor._activeProfileUUID) {
            active = i;
            break;
        }
    }
    if (active < 0)
        return std::nullopt;
    const QString next = sorted.at((active + 1) % sorted.size()).toMap().value(key(kId)).toString();
    const auto slot = _processor._profilelistUUIDs.constFind(next);
    if (slot == _processor._profilelistUUIDs.constEnd() || !_processor._profiles.contains(slot.value()))
        return std::nullopt;
    return _processor._profiles.value(slot.value());
}

void QvOTFActionExecutor::switchToProfile(const QVariantMap &profile)
{
    if (QvOTFProcessorDevice *device = _processor._device) {
        device->setCurrentProfile(profile);
        device->showProfile();
    }
    if (QvOTFActionDevice *device = actionDevice())
        device->activeProfileChanged(profile.value(key(QvOTFProcessor::kProfileID)));
}

void QvOTFActionExecutor::profileSwitch(const Event &event)
{
    if (!event.released())
        return;
    std::optional<QVariantMap> target;
    const qint32 value = event.i32(Event::kValue);
    if (value == kNextProfile) {
        {
            std::lock_guard guard(_processor._lock);
            if (_processor._profiles.isEmpty() || !_processor._flushToDriver)
                return;
        }
        target = nextProfile();
    } else {
        std::lock_guard guard(_processor._lock);
        if (_processor._profiles.isEmpty() || !_processor._flushToDriver)
            return;
        const int slot = event.i32(Event::kArgument);
        if (_processor._profiles.contains(slot))
            target = _processor._profiles.value(slot);
    }
    if (!target)
        return;
    QvOTFProcessorDevice *device = _processor._device;
    if (device && device->deviceType() == QLatin1String("Keyboard")
        && event.messageSourceMacCode() == kProfileShortcutKey
        && target->value(key(kProfileShortcut)).toLongLong() < 1)
        return;
    switchToProfile(*target);
}

void QvOTFActionExecutor::stage(const Event &event)
{
    if (!event.released())
        return;
    QvOTFActionDevice *device = actionDevice();
    if (!device)
        return;
    const qint32 value = event.i32(Event::kValue);
    switch (value) {
    case 1:
    case 2:
        device->stageUP(value == 1);
        device->showDPI();
        break;
    case 3:
        device->stageSelect(quint16(event.i32(Event::kArgument) - 1));
        device->showDPI();
        break;
    case 4:
    case 5: {
        std::optional<QVariantMap> active;
        {
            std::lock_guard guard(_processor._lock);
            const auto slot = _processor._profilelistUUIDs.constFind(_processor._activeProfileUUID);
            if (slot != _processor._profilelistUUIDs.constEnd() && _processor._profiles.contains(slot.value()))
                active = _processor._profiles.value(slot.value());
        }
        if (!active)
            break;
        const qint64 s = active->value(key(kStageValue)).toLongLong();
        const qint64 n = active->value(key(kStages)).toList().size();
        // No stages: nothing to step through.
        if (n == 0)
            break;
        qint64 selected = 0;
        if (value == 4)
            selected = s < n - 1 ? s + 1 : 0;
        else
            selected = s > 0 ? s - 1 : n - 1;
        device->stageSelect(quint16(selected));
        device->showDPI();
        break;
    }
    default:
        break;
    }
    sendSettingsUpdate({kIndependentXYOn, kStages, kStageValue, kDPIX, kDPIY});
}

void QvOTFActionExecutor::keymap(const Event &event)
{
    if (!event.pressed() && !event.released())
        return;
    QvOTFProcessorDevice *device = _processor._device;
    const QVariantMap updated = device ? device->getUpdatedProfile() : QVariantMap();
    // Without an updated profile there is no profile to change.
    if (updated.isEmpty())
        return;
    const QVariant profileID = updated.value(key(QvOTFProcessor::kProfileID));
    const qint32 number = event.i32(Event::kValue);
    const bool hold = event.byte(Event::kArgument) != 0;
    const qint32 current = updated.value(key(kKeymapID)).toInt();
    if (event.pressed()) {
        if (!hold)
            return;
        {
            std::lock_guard guard(_processor._lock);
            _processor._previousKeymapId = current;
        }
        sendUpdate(profileID, {{key(kKeymapID), number}});
        return;
    }
    qint32 target = number;
    if (hold) {
        std::lock_guard guard(_processor._lock);
        target = _processor._previousKeymapId;
    }
    if (target == kNextKeymap)
        target = current <= kLastKeymap - 1 ? current + 1 : 0;
    else if (target == kPreviousKeymap)
        target = current >= 1 ? current - 1 : kLastKeymap;
    sendUpdate(profileID, {{key(kKeymapID), target}});
}

void QvOTFActionExecutor::clutch(const Event &event)
{
    const quint32 usage = quint32(event.sourceUsage());
    bool active = false;
    {
        std::lock_guard guard(_processor._lock);
        if (_processor._clutchActive && usage != _processor._prevUsageId)
            return;
        if (event.pressed()) {
            _processor._prevUsageId = usage;
            _processor._clutchActive = true;
        }
        active = _processor._clutchActive;
    }
    if (active) {
        if (QvOTFActionDevice *device = actionDevice()) {
            device->switchToTempDPIUsingButton(quint16(usage));
            device->showDPI();
        }
        sendSettingsUpdate({kDPIX, kDPIY}, true);
    }
    if (event.released()) {
        std::lock_guard guard(_processor._lock);
        _processor._prevUsageId = QvOTFProcessor::kNoUsage;
        _processor._clutchActive = false;
    }
}

void QvOTFActionExecutor::applicationBecomeActive(const QString &bundleIdentifier)
{
    QVariant switchTo;
    QVariantMap settings;
    {
        std::lock_guard guard(_processor._lock);
        if (!_processor._listenToAppBecomeActiveNotification)
            return;
        settings = _processor._deviceSettings.value_or(QVariantMap());
        const QVariant active = settings.value(key(QvOTFProcessor::kActiveProfile));
        QVariant found;
        for (const QVariantMap &profile : std::as_const(_processor._profiles)) {
            if (profile.value(key(kAutoSwitchOn)).toBool()
                && profile.value(key(kAppInfo)).toMap().value(key(kIdentifier)).toString() == bundleIdentifier) {
                found = profile.value(key(QvOTFProcessor::kProfileID));
                break;
            }
        }
        if (found.isValid() && found.toString() != active.toString()) {
            if (!_processor._defaultProfileUUID.isValid() && !_processor._activeProfileUUID.isEmpty())
                _processor._defaultProfileUUID = _processor._activeProfileUUID;
            switchTo = found;
        } else if (_processor._defaultProfileUUID.isValid()) {
            const QVariant remembered = _processor._defaultProfileUUID;
            _processor._defaultProfileUUID = QVariant();
            if (remembered.toString() != active.toString())
                switchTo = remembered;
        }
    }
    if (!switchTo.isValid())
        return;
    settings.insert(key(QvOTFProcessor::kActiveProfile), switchTo);
    _processor.setSettings(settings);
    if (QvOTFActionDevice *device = actionDevice())
        device->activeProfileChanged(switchTo);
}
