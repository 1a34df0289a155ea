#include "engine/macros/QvOTFActionExecutor.h"

#include "engine/core/EngineMessageIds.h"
#include "engine/macros/QvOTFActionDevice.h"
#include "engine/macros/QvOTFActionEvent.h"
#include "engine/macros/QvOTFProcessor.h"
#include "engine/macros/QvOTFProcessorDevice.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/input/XdgDesktopLauncher.h"

#include <atomic>
#include <chrono>

namespace {


constexpr qint32 kMappingEvent = 104;
constexpr qint32 kGameModeKey = 107;
constexpr qint32 kInterfacesUp = 116;
constexpr qint32 kSleepKey = 119;

struct NotifyAction
{
    qint32 id;
    void (*action)(QvOTFActionDevice &);
};

constexpr NotifyAction kNotifyActions[] = {
    {108, [](QvOTFActionDevice &d) { d.otfmPressed(true); }},
    {121, [](QvOTFActionDevice &d) { d.otfmPressed(false); }},
    {109, [](QvOTFActionDevice &d) { d.otfmCancelled(); }},
    {111, [](QvOTFActionDevice &d) { d.deviceBrightnessUp(true); }},
    {112, [](QvOTFActionDevice &d) { d.deviceBrightnessUp(false); }},
    {123, [](QvOTFActionDevice &d) { d.micVolumeUp(true); }},
    {124, [](QvOTFActionDevice &d) { d.micVolumeUp(false); }},
    {125, [](QvOTFActionDevice &d) { d.muteMic(); }},
    {126, [](QvOTFActionDevice &d) { d.muteAll(); }},
    {128, [](QvOTFActionDevice &d) { d.logoPressed(); }},
};

constexpr qint32 kAnyDetail = -1;

struct DeviceEventAction
{
    qint32 eventClass;
    qint32 detail;
    void (*action)(QvOTFActionDevice &, quint8 detail);
};

constexpr DeviceEventAction kDeviceEvents[] = {
    {9, 3, [](QvOTFActionDevice &d, quint8) { d.refreshWirelessDeviceFromOff(); }},
    {9, 2, [](QvOTFActionDevice &d, quint8) { d.refreshWirelessDeviceWhenOff(); }},
    {10, 0, [](QvOTFActionDevice &d, quint8) { d.calibrationStarted(); }},
    {10, 1, [](QvOTFActionDevice &d, quint8) { d.calibrationStopped(); }},
    {10, 2, [](QvOTFActionDevice &d, quint8) { d.calibrationHalted(); }},
    {10, 3, [](QvOTFActionDevice &d, quint8) { d.calibrationReset(); }},
    {10, 4, [](QvOTFActionDevice &d, quint8) { d.calibrationResumeSpeed(); }},
    {10, 5, [](QvOTFActionDevice &d, quint8) { d.calibrationTooFast(); }},
    {11, kAnyDetail, [](QvOTFActionDevice &d, quint8 detail) { d.deviceSidePadChanged(detail); }},
    {14, kAnyDetail, [](QvOTFActionDevice &d, quint8 detail) { d.deviceSidePadChanged(detail); }},
};

// Record types.
enum : qint32 {
    kMouseAction = 1,
    kProfile = 3,
    kStage = 4,
    kLaunch = 7,
    kKeymap = 8,
    kOTFAssignmentKey = 9,
    kClutch = 10,
    kModifier = 11,
    kInterDevice = 13,
    kDeviceEvent = 15,
    kKeyEvent = 16,
    kSystemDefinedEvent = 17,
    kMouseButtonEvent = 18,
    kScrollEvent = 19,
    kCalibrationData = 20,
    kSystemShortcut = 21,
    kRawKey = 23,
};

constexpr char kProductID[] = "ProductID";
constexpr char kHidCode[] = "HidCode";
constexpr char kPageId[] = "PageId";
constexpr char kDown[] = "Down";

// Keyboards: F9 (virtual key 101) while logged out blinks the macro LED.
constexpr qint32 kLoggedOutKey = 101;
// Mice: the key of virtual key 123 steps to the next profile.
constexpr qint32 kMouseNextProfileKey = 123;
constexpr quint8 kMacroLED = 7;
constexpr quint16 kBlinkPlatform = 0x2500;
constexpr qint32 kBlinkAttempts = 10;
constexpr auto kMacroLEDTime = std::chrono::seconds(1);

constexpr qint32 kOTFKeyUsage = 115;
std::atomic<bool> otfAssignmentKeyPressed {false};

QString key(const char *text)
{
    return QLatin1String(text);
}

} // namespace

QvOTFActionExecutor::QvOTFActionExecutor(QvOTFProcessor &processor)
    : _processor(processor), _eventPost(std::make_unique<QvEventPost>()),
      _shortcutUtil(std::make_unique<QvSystemShortcutsUtil>()),
      _launcher(std::make_shared<qv::input::XdgDesktopLauncher>())
{
    _shortcutUtil->setEventPost(_eventPost.get());
}

QvOTFActionExecutor::~QvOTFActionExecutor() = default;

void QvOTFActionExecutor::setActionDevice(std::unique_ptr<QvOTFActionDevice> device)
{
    _actionDevice = std::move(device);
}

void QvOTFActionExecutor::setEventPost(std::unique_ptr<QvEventPost> eventPost)
{
    _eventPost = std::move(eventPost);
    if (_shortcutUtil)
        _shortcutUtil->setEventPost(_eventPost.get());
}

void QvOTFActionExecutor::setShortcutUtil(std::unique_ptr<QvSystemShortcutsUtil> shortcutUtil)
{
    _shortcutUtil = std::move(shortcutUtil);
    if (_shortcutUtil)
        _shortcutUtil->setEventPost(_eventPost.get());
}

void QvOTFActionExecutor::setLauncher(std::shared_ptr<qv::input::DesktopLauncher> launcher)
{
    _launcher = std::move(launcher);
}

void QvOTFActionExecutor::forgetOTFAssignmentKey()
{
    otfAssignmentKeyPressed = false;
}

QvOTFActionDevice *QvOTFActionExecutor::actionDevice() const
{
    if (_actionDevice)
        return _actionDevice.get();
    return dynamic_cast<QvOTFActionDevice *>(_processor._device);
}

void QvOTFActionExecutor::handleMapping(QByteArrayView message)
{
    if (message.size() < kMessageHeaderLength + Event::kNotifyLength)
        return;
    const QByteArrayView body = message.sliced(kMessageHeaderLength);
    const Event event(body);
    if (event.id() != kMappingEvent) {
        handleNotify(event.id());
        return;
    }
    if (body.size() < Event::kMappingEventLength)
        return;
    handleMappingEvent(event);
}

void QvOTFActionExecutor::handleNotify(qint32 id)
{
    if (id == kInterfacesUp) {
        _processor.updateMapping();
        return;
    }
    if (id == kSleepKey) {
        if (_launcher)
            (void)_launcher->suspendSystem();
        return;
    }
    QvOTFActionDevice *device = actionDevice();
    if (!device)
        return;
    if (id == kGameModeKey) {
        if (!_processor.recording())
            device->gameModePressed();
        return;
    }
    for (const NotifyAction &entry : kNotifyActions) {
        if (entry.id == id) {
            entry.action(*device);
            return;
        }
    }
}

void QvOTFActionExecutor::handleMappingEvent(const Event &event)
{
    QvOTFActionDevice *device = actionDevice();
    switch (event.type()) {
    case kMouseAction:
        mouseAction(event);
        break;
    case kProfile:
        profileSwitch(event);
        break;
    case kStage:
        stage(event);
        break;
    case kLaunch:
        launch(event);
        break;
    case kKeymap:
        keymap(event);
        break;
    case kOTFAssignmentKey:
        otfAssignmentKey(event);
        break;
    case kClutch:
        clutch(event);
        break;
    case kModifier:
        if (device)
            device->processModifer(event.byte(Event::kValue));
        break;
    case kInterDevice:
        interDevice(event);
        break;
    case kDeviceEvent:
        deviceEvent(event);
        break;
    case kKeyEvent:
        if (_eventPost)
            (void)_eventPost->postKeyCodeEvent(event.u16(Event::kValue), event.byte(Event::kPlayMode),
                                               event.byte(Event::kPlayMode + 1), event.u32(Event::kArgument));
        break;
    case kSystemDefinedEvent:
        if (_eventPost)
            (void)_eventPost->postSystemDefineEvent(event.byte(Event::kValue), event.byte(Event::kArgument));
        break;
    case kMouseButtonEvent:
        if (_eventPost)
            (void)_eventPost->postMouseButtonEvent(event.byte(Event::kValue), event.byte(Event::kArgument));
        break;
    case kScrollEvent:
        if (_eventPost)
            (void)_eventPost->postScrollWheelEvent(event.i16(Event::kValue + 2), event.i16(Event::kValue));
        break;
    case kCalibrationData:
        if (device)
            device->calibrationDataReceived(event.byte(Event::kValue), event.byte(Event::kValue + 1));
        break;
    case kSystemShortcut:
        if (_shortcutUtil)
            _shortcutUtil->executeShortcut(event.byte(Event::kValue), event.pressed());
        break;
    case kRawKey:
        rawKey(event);
        break;
    default:
        break;
    }
}

void QvOTFActionExecutor::interDevice(const Event &event)
{
    QvOTFActionDevice *device = actionDevice();
    if (!device)
        return;
    const int number = event.byte(Event::kValue);
    QVariant details;
    {
        std::lock_guard guard(_processor._lock);
        const auto it = _processor._interdeviceDict.constFind(number);
        if (it == _processor._interdeviceDict.constEnd())
            return;
        details = it.value();
    }
    device->interDevicePressed(event.pressed(), details);
}

void QvOTFActionExecutor::deviceEvent(const Event &event)
{
    QvOTFActionDevice *device = actionDevice();
    if (!device)
        return;
    const quint8 eventClass = event.byte(Event::kValue);
    const quint8 detail = event.byte(Event::kValue + 1);
    for (const DeviceEventAction &entry : kDeviceEvents) {
        if (entry.eventClass == eventClass && (entry.detail == kAnyDetail || entry.detail == detail)) {
            entry.action(*device, detail);
            return;
        }
    }
}

void QvOTFActionExecutor::otfAssignmentKey(const Event &event)
{
    if (event.pressed()) {
        otfAssignmentKeyPressed = true;
        return;
    }
    if (!event.released() || !otfAssignmentKeyPressed || event.sourceUsage() == kOTFKeyUsage)
        return;
    QvOTFProcessor::EngineSender sender;
    quint16 pid = 0;
    {
        std::lock_guard guard(_processor._lock);
        sender = _processor._engineSender;
        pid = _processor._pid;
    }
    if (sender)
        sender(EngineMessageIds::kUpdateKeysForOTF, {{key(kProductID), pid},
                                                     {key(kHidCode), qint64(quint32(event.sourceUsage()))},
                                                     {key(kPageId), qint64(quint32(event.sourceUsagePage()))}});
    otfAssignmentKeyPressed = false;
}

void QvOTFActionExecutor::rawKey(const Event &event)
{
    QvOTFActionDevice *device = actionDevice();
    const quint32 usage = quint32(event.sourceUsage());
    const quint32 page = quint32(event.sourceUsagePage());
    const bool pressed = event.pressed();
    if (device)
        device->hidKeyReceivedFromeDriver(usage, page, pressed);
    quint16 pid = 0;
    {
        std::lock_guard guard(_processor._lock);
        pid = _processor._pid;
    }
    qv::NotificationCenter::defaultCenter().post(
        key(kRawHidKeyNotification), {},
        {{key(kProductID), pid}, {key(kHidCode), qint64(usage)}, {key(kPageId), qint64(page)}, {key(kDown), pressed}});

    QvOTFProcessorDevice *runtimeDevice = _processor._device;
    if (!runtimeDevice || !device || !event.released())
        return;
    const QString type = runtimeDevice->deviceType();
    if (type == QLatin1String("Keyboard") && device->userlogsout() && event.messageSourceMacCode() == kLoggedOutKey) {
        device->setMacroLED(true);
        device->setBlinkingEffect(1, 1, kMacroLED, kBlinkPlatform, kBlinkAttempts);
        device->setLEDEffect();
        const std::weak_ptr<int> alive = _lifetime;
        qv::MainQueue::after(kMacroLEDTime, [alive, device] {
            if (alive.lock())
                device->setMacroLED(false);
        });
        return;
    }
    if (type == QLatin1String("Mouse") && !device->userlogsout()
        && event.messageSourceMacCode() == kMouseNextProfileKey) {
        {
            std::lock_guard guard(_processor._lock);
            if (_processor._profiles.isEmpty() || !_processor._flushToDriver || _processor._profileSortedArray.isEmpty())
                return;
        }
        if (const std::optional<QVariantMap> target = nextProfile())
            switchToProfile(*target);
    }
}

void QvOTFActionExecutor::launch(const Event &event)
{
    if (!event.pressed() || !_launcher)
        return;
    const quint64 index = event.u64(Event::kValue);
    QVariantMap entry;
    {
        std::lock_guard guard(_processor._lock);
        const std::optional<QVariantList> &list = _processor._applicationList;
        if (!list || index >= quint64(list->size()))
            return;
        entry = list->at(qsizetype(index)).toMap();
    }
    const auto param2 = entry.constFind(key(QvOTFProcessor::kParam2));
    if (param2 == entry.constEnd())
        return;
    bool numeric = false;
    const qint64 kind = param2->toLongLong(&numeric);
    if (!numeric)
        return;
    const QVariant param1 = entry.value(key(QvOTFProcessor::kParam1));
    if (kind == 0) {
        // Installed applications only, by desktop id; never a path.
        if (param1.typeId() == QMetaType::QString && qv::input::XdgDesktopLauncher::isDesktopId(param1.toString()))
            (void)_launcher->launchApplication(param1.toString());
    } else if (kind == 1) {
        if (const std::optional<QUrl> url = webAddressOf(param1))
            (void)_launcher->openUrl(*url);
    }
}

std::optional<QUrl> QvOTFActionExecutor::webAddressOf(const QVariant &text)
{
    if (text.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString address = text.toString().trimmed();
    if (address.isEmpty() || address.size() > kLongestWebAddress)
        return std::nullopt;
    QUrl url(address, QUrl::StrictMode);
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + address, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        || url.host().isEmpty())
        return std::nullopt;
    return url;
}
