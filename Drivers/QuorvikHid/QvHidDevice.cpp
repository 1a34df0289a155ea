#include "Drivers/QuorvikHid/QvHidDevice.h"

#include "Drivers/QuorvikHid/QvConsumer.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMacroMgr.h"
#include "Drivers/QuorvikHid/QvMouse.h"
#include "Drivers/QuorvikHid/QvMultimediaFunctions.h"
#include "Drivers/QuorvikHid/QvQuorvik.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>

namespace qv {

using namespace kernel;

namespace {

std::optional<std::uint32_t> numberOf(OSDictionary *dict, std::string_view key)
{
    if (!dict)
        return std::nullopt;
    const auto n = dict->getNumber(key);
    if (!n)
        return std::nullopt;
    return static_cast<std::uint32_t>(n->value);
}

template <class T>
OSPtr<T> slot(IOLock &lock, const OSPtr<T> &endpoint)
{
    IOLockGuard guard(lock);
    return endpoint;
}

} // namespace

// --- life cycle -----------------------------------------------------------

QvHidDevice::QvHidDevice() = default;
QvHidDevice::~QvHidDevice() = default;

bool QvHidDevice::init(OSDictionary *personality)
{
    m_gameMode = m_wowLighting = m_otfPressed = m_calibration = false;
    m_osVersion = 0;
    m_productId = -1;
    m_eventSource = IOInterruptEventSource::interruptEventSource([this](int) { DrainQueue(); });
    m_commandGate = IOCommandGate::commandGate();
    m_macroMgr = QvMacroMgr::NewInstance(this);
    m_workLoop = IOWorkLoop::workLoop();
    if (!m_eventSource || !m_commandGate || !m_macroMgr || !m_workLoop || !super::init(personality)) {
        m_eventSource.reset();
        m_commandGate.reset();
        QvMacroMgr::DeleteInstance(std::move(m_macroMgr));
        m_workLoop.reset();
        return false;
    }
    return true;
}

bool QvHidDevice::start(IOService *provider)
{
    if (!super::start(provider) || !m_commandGate || !m_eventSource)
        return false;
    if (m_workLoop->addEventSource(m_commandGate.get()) != kIOReturnSuccess)
        return false;
    m_commandGate->enable();
    if (m_workLoop->addEventSource(m_eventSource.get()) != kIOReturnSuccess) {
        m_workLoop->removeEventSource(m_commandGate.get());
        return false;
    }
    m_eventSource->enable();
    return true;
}

void QvHidDevice::stop(IOService *provider)
{
    super::stop(provider);
}

void QvHidDevice::free()
{
    // Endpoints left by a driver that could not see itself as the last
    // holder are deleted here, so none outlives its nub.
    TermDevice();
    ResetFMultimediaMappings(nullptr);
    if (m_workLoop) {
        if (m_eventSource)
            m_workLoop->removeEventSource(m_eventSource.get());
        if (m_commandGate)
            m_workLoop->removeEventSource(m_commandGate.get());
    }
    m_eventSource.reset();
    m_commandGate.reset();
    {
        IOLockGuard guard(m_eventQueueLock);
        m_eventQueue.clear();
    }
    QvMacroMgr::DeleteInstance(std::move(m_macroMgr));
    m_workLoop.reset();
    super::free();
}

IOReturn QvHidDevice::RunGated(const IOCommandGate::Action &action)
{
    if (!m_commandGate)
        return kIOReturnNotReady;
    return m_commandGate->runAction(action);
}

// --- set-up ---------------------------------------------------------------

bool QvHidDevice::InitDevice(QvInterfaceWrapper *wrapper, std::int32_t productId, std::int32_t interfaceNumber,
                             OSDictionary *personality)
{
    m_productId = productId;
    bool created = false;
    RunGated([&]() -> IOReturn {
        const QvInterfaceSetup rule = QvProductTable::Current()->Rule(productId, interfaceNumber);
        created = SetUpInterface(rule, wrapper, personality);
        NotifyIfInterfacesUp();
        return kIOReturnSuccess;
    });
    return created;
}

bool QvHidDevice::SetUpInterface(const QvInterfaceSetup &rule, QvInterfaceWrapper *wrapper,
                                 OSDictionary *personality)
{
    using Mode = QvInterfaceSetup::Mode;
    switch (rule.mode) {
    case Mode::Refused:
        return false;
    case Mode::ByPersonality:
        return SetUpByPersonality(wrapper, personality, false);
    case Mode::ByPersonalitySpecialKeyOnly:
        return SetUpByPersonality(wrapper, personality, true);
    case Mode::Endpoints:
        break;
    }
    bool created = false;
    for (const QvEndpointSetup &endpoint : rule.endpoints) {
        if (endpoint.recordWrapper)
            RecordWrapper(endpoint.kind, wrapper);
        created = CreateEndpoint(endpoint.kind, endpoint.capabilities, wrapper, endpoint.mapFunctionKeys) ||
                  created;
    }
    if ((rule.publish == QvInterfaceSetup::Publish::WhenKeyboard && KeyboardEndpoint()) ||
        (rule.publish == QvInterfaceSetup::Publish::WhenSpecialKey && SpecialKeyEndpoint()))
        PublishService(wrapper);
    return created;
}

bool QvHidDevice::SetUpByPersonality(QvInterfaceWrapper *wrapper, OSDictionary *personality, bool specialKeyOnly)
{
    using Kind = QvEndpointSetup::Kind;
    const auto capabilities = numberOf(personality, "Capabilities");
    const auto devType = numberOf(personality, "DevType");
    if (!capabilities || !devType)
        return false;
    if (specialKeyOnly && *devType != 3)
        return false;
    switch (*devType) {
    case 1:
        RecordWrapper(Kind::Mouse, wrapper);
        return CreateEndpoint(Kind::Mouse, capabilities, wrapper, false);
    case 2: {
        RecordWrapper(Kind::Keyboard, wrapper);
        const bool created = CreateEndpoint(Kind::Keyboard, capabilities, wrapper, false);
        if (KeyboardEndpoint())
            PublishService(wrapper);
        return created;
    }
    case 3:
        RecordWrapper(Kind::SpecialKey, wrapper);
        return CreateEndpoint(Kind::SpecialKey, capabilities, wrapper, false);
    case 4:
    case 6: {
        bool created = CreateEndpoint(Kind::Mouse, capabilities, wrapper, false);
        created = CreateEndpoint(Kind::KeyboardNoSystem, capabilities, wrapper, false) || created;
        if (KeyboardEndpoint())
            PublishService(wrapper);
        return created;
    }
    default:
        return false;
    }
}

// Fills an empty slot only, so each slot ends up holding one endpoint when
// several interfaces set up at once.
bool QvHidDevice::CreateEndpoint(QvEndpointSetup::Kind kind, std::optional<std::uint32_t> capabilities,
                                 QvInterfaceWrapper *wrapper, bool mapFunctionKeys)
{
    using Kind = QvEndpointSetup::Kind;
    switch (kind) {
    case Kind::Mouse:
    case Kind::MouseNoEndpoint: {
        if (MouseEndpoint())
            return false;
        auto mouse = kind == Kind::Mouse ? QvMouse::NewInstance(this, wrapper, 0)
                                         : QvMouse::NewInstanceNoEndpoint(this, 0);
        if (!mouse)
            return false;
        if (capabilities)
            mouse->SetSpecialNotifications(*capabilities);
        IOLockGuard guard(m_endpointLock);
        m_mouse = std::move(mouse);
        return true;
    }
    case Kind::Keyboard:
    case Kind::KeyboardNoSystem: {
        if (KeyboardEndpoint())
            return false;
        auto keyboard = kind == Kind::Keyboard ? QvKeyboard::NewInstance(this, wrapper, 0)
                                               : QvKeyboard::NewInstanceNoKeyboard(this, wrapper, 0);
        if (!keyboard)
            return false;
        if (capabilities)
            keyboard->SetSpecialNotifications(*capabilities);
        if (mapFunctionKeys)
            keyboard->MapFunctionKeys(true);
        IOLockGuard guard(m_endpointLock);
        m_keyboard = std::move(keyboard);
        return true;
    }
    case Kind::SpecialKey: {
        if (SpecialKeyEndpoint())
            return false;
        auto endpoint = QvQuorvik::NewInstance(this, wrapper, 0);
        if (!endpoint)
            return false;
        if (capabilities)
            endpoint->SetSpecialNotifications(*capabilities);
        IOLockGuard guard(m_endpointLock);
        m_quorvik = std::move(endpoint);
        return true;
    }
    case Kind::Consumer: {
        if (ConsumerEndpoint())
            return false;
        auto endpoint = QvConsumer::NewInstance(this, wrapper, 0);
        if (!endpoint)
            return false;
        if (capabilities)
            endpoint->SetSpecialNotifications(*capabilities);
        IOLockGuard guard(m_endpointLock);
        m_consumer = std::move(endpoint);
        return true;
    }
    }
    return false;
}

void QvHidDevice::RecordWrapper(QvEndpointSetup::Kind kind, QvInterfaceWrapper *wrapper)
{
    using Kind = QvEndpointSetup::Kind;
    auto held = OSPtr<QvInterfaceWrapper>::retain(wrapper);
    IOLockGuard guard(m_endpointLock);
    switch (kind) {
    case Kind::Mouse:
    case Kind::MouseNoEndpoint: m_mouseWrapper = held; break;
    case Kind::Keyboard:
    case Kind::KeyboardNoSystem: m_keyboardWrapper = held; break;
    case Kind::SpecialKey: m_quorvikWrapper = held; break;
    case Kind::Consumer: break;
    }
}

void QvHidDevice::NotifyIfInterfacesUp()
{
    if (MouseEndpoint() && KeyboardEndpoint())
        QueueNotification(kQvNotifyInterfacesUp);
}

void QvHidDevice::ReInitDevice()
{
    RunGated([this]() -> IOReturn {
        ReInitLocked();
        return kIOReturnSuccess;
    });
}

void QvHidDevice::ReInitLocked()
{
    using Kind = QvEndpointSetup::Kind;
    OSPtr<QvInterfaceWrapper> mouseWrapper, keyboardWrapper, quorvikWrapper;
    {
        IOLockGuard guard(m_endpointLock);
        mouseWrapper = m_mouseWrapper;
        keyboardWrapper = m_keyboardWrapper;
        quorvikWrapper = m_quorvikWrapper;
    }
    const auto table = QvProductTable::Current();
    const QvProductSetup *product = table->Find(m_productId.load());

    if (product && product->reInitCombined) {
        if (!MouseEndpoint() && mouseWrapper)
            CreateEndpoint(Kind::Mouse, product->reInitMouseCapabilities, mouseWrapper.get(), false);
        if (!KeyboardEndpoint() && keyboardWrapper) {
            CreateEndpoint(Kind::KeyboardNoSystem, std::nullopt, keyboardWrapper.get(), false);
            if (KeyboardEndpoint())
                PublishService(keyboardWrapper.get());
        }
    } else {
        auto fromPersonality = [](const OSPtr<QvInterfaceWrapper> &wrapper, std::uint32_t wantedType)
            -> std::optional<std::uint32_t> {
            if (!wrapper)
                return std::nullopt;
            auto personality = wrapper->GetPersonalities();
            const auto capabilities = numberOf(personality.get(), "Capabilities");
            const auto devType = numberOf(personality.get(), "DevType");
            if (!capabilities || !devType || *devType != wantedType)
                return std::nullopt;
            return capabilities;
        };
        if (!MouseEndpoint()) {
            if (auto caps = fromPersonality(mouseWrapper, 1))
                CreateEndpoint(Kind::Mouse, caps, mouseWrapper.get(), false);
        }
        if (!KeyboardEndpoint()) {
            if (auto caps = fromPersonality(keyboardWrapper, 2)) {
                CreateEndpoint(Kind::Keyboard, caps, keyboardWrapper.get(), false);
                if (KeyboardEndpoint())
                    PublishService(keyboardWrapper.get());
            }
        }
        if (!SpecialKeyEndpoint()) {
            if (auto caps = fromPersonality(quorvikWrapper, 3))
                CreateEndpoint(Kind::SpecialKey, caps, quorvikWrapper.get(), false);
        }
    }
    NotifyIfInterfacesUp();
}

bool QvHidDevice::InitQvMouse(QvInterfaceWrapper *wrapper, std::int32_t)
{
    bool created = false;
    RunGated([&]() -> IOReturn {
        if (MouseEndpoint())
            return kIOReturnSuccess;
        created = CreateEndpoint(QvEndpointSetup::Kind::Mouse, std::nullopt, wrapper, false);
        if (created && KeyboardEndpoint())
            QueueNotification(kQvNotifyInterfacesUp);
        return kIOReturnSuccess;
    });
    return created;
}

void QvHidDevice::TermDevice()
{
    OSPtr<QvMouse> mouse;
    OSPtr<QvKeyboard> keyboard;
    OSPtr<QvQuorvik> quorvik;
    OSPtr<QvConsumer> consumer;
    {
        IOLockGuard guard(m_endpointLock);
        mouse = std::move(m_mouse);
        keyboard = std::move(m_keyboard);
        quorvik = std::move(m_quorvik);
        consumer = std::move(m_consumer);
    }
    QvMouse::DeleteInstance(std::move(mouse));
    QvKeyboard::DeleteInstance(std::move(keyboard));
    QvQuorvik::DeleteInstance(std::move(quorvik));
    QvConsumer::DeleteInstance(std::move(consumer));
}

void QvHidDevice::PublishService(QvInterfaceWrapper *wrapper)
{
    if (!wrapper)
        return;
    setProperty("LocationID", OSNumberValue(wrapper->GetLocationID(), 32));
    setProperty("ProductID", OSNumberValue(static_cast<std::uint32_t>(wrapper->GetProductID()), 32));
    setProperty("VendorID", OSNumberValue(wrapper->GetVendorID(), 32));
    registerService();
}

// --- endpoints ------------------------------------------------------------

OSPtr<QvKeyboard> QvHidDevice::KeyboardEndpoint() const { return slot(m_endpointLock, m_keyboard); }
OSPtr<QvMouse> QvHidDevice::MouseEndpoint() const { return slot(m_endpointLock, m_mouse); }
OSPtr<QvQuorvik> QvHidDevice::SpecialKeyEndpoint() const { return slot(m_endpointLock, m_quorvik); }
OSPtr<QvConsumer> QvHidDevice::ConsumerEndpoint() const { return slot(m_endpointLock, m_consumer); }
OSPtr<QvMacroMgr> QvHidDevice::MacroManager() const { return slot(m_endpointLock, m_macroMgr); }

OSPtr<QvKeyboard> QvHidDevice::GetQvKeyboard()
{
    if (auto keyboard = KeyboardEndpoint())
        return keyboard;
    ReInitDevice();
    return KeyboardEndpoint();
}

OSPtr<QvMouse> QvHidDevice::GetQvMouse()
{
    if (auto mouse = MouseEndpoint())
        return mouse;
    ReInitDevice();
    return MouseEndpoint();
}

bool QvHidDevice::ProcessMouseMapping(const Mapping &mapping, bool pressed)
{
    auto mouse = GetQvMouse();
    return mouse && mouse->ProcessMapping(mapping, pressed);
}

unsigned QvHidDevice::GetModifiers() const
{
    auto keyboard = KeyboardEndpoint();
    return keyboard ? keyboard->GetModifiers() : 0;
}

// --- event queue ----------------------------------------------------------

void QvHidDevice::QueueEvent(std::span<const std::uint8_t> record)
{
    DrvCmdHeader header;
    if (!ReadRecord(record, &header) || header.length < static_cast<std::int32_t>(sizeof header) ||
        static_cast<std::size_t>(header.length) > record.size() ||
        static_cast<std::size_t>(header.length) > kMaxEventLength)
        return;
    std::vector<std::uint8_t> copy(record.begin(), record.begin() + header.length);
    {
        IOLockGuard guard(m_eventQueueLock);
        m_eventQueue.push_back(std::move(copy));
    }
    if (m_eventSource)
        m_eventSource->interruptOccurred();
}

void QvHidDevice::QueueNotification(std::int32_t id)
{
    auto event = MakeDrvCmd<DrvCmdNotification>(kDrvCmdNotification);
    event.id = id;
    QueueEvent(event);
}

std::size_t QvHidDevice::QueuedEventCount() const
{
    IOLockGuard guard(m_eventQueueLock);
    return m_eventQueue.size();
}

std::vector<std::vector<std::uint8_t>> QvHidDevice::CopyQueuedEvents() const
{
    IOLockGuard guard(m_eventQueueLock);
    return {m_eventQueue.begin(), m_eventQueue.end()};
}

void QvHidDevice::DrainQueue()
{
    for (;;) {
        std::vector<std::uint8_t> record;
        {
            IOLockGuard guard(m_eventQueueLock);
            if (isInactive() || m_eventQueue.empty())
                return;
            record = std::move(m_eventQueue.front());
            m_eventQueue.pop_front();
        }
        RunGated([&]() -> IOReturn {
            ProcessEvent(record);
            return kIOReturnSuccess;
        });
    }
}

void QvHidDevice::ProcessEvent(std::span<const std::uint8_t> record)
{
    DrvCmdHeader header;
    if (!ReadRecord(record, &header))
        return;
    switch (header.type) {
    case kDrvCmdMappingEvent: {
        DrvCmdMappingEvent event;
        if (!ReadRecord(record, &event))
            return;
        QvCmdMappingEvent message;
        std::memset(&message, 0, sizeof message);
        message.base = {kQvCmdMappingEventCode, static_cast<std::int32_t>(sizeof message)};
        message.mapping = event.mapping;
        message.pressed = event.state == kQvStatePressed ? 1 : 0;
        message.sourceMacKeyCode = event.sourceMacKeyCode;
        SendUserMsg(RecordBytes(message));
        return;
    }
    case kDrvCmdMacroEvent: {
        DrvCmdMacroEvent event;
        if (!ReadRecord(record, &event))
            return;
        if (auto manager = MacroManager())
            manager->ExecuteMacro(event.macroId, event.playMode, event.event);
        return;
    }
    case kDrvCmdKeyTap: {
        DrvCmdKeyTap event;
        auto keyboard = KeyboardEndpoint();
        if (!keyboard || !ReadRecord(record, &event))
            return;
        keyboard->PostEvent(event.key, event.argument, true);
        keyboard->PostEvent(event.key, event.argument, false);
        return;
    }
    case kDrvCmdMouseMappingEvent: {
        DrvCmdMappingEvent event;
        if (!ReadRecord(record, &event))
            return;
        if (ProcessMouseMapping(event.mapping, event.state == kQvStatePressed))
            return;
        event.header.type = kDrvCmdMappingEvent;
        ProcessEvent(RecordBytes(event));
        return;
    }
    case kDrvCmdReportKey: {
        DrvCmdReportKey event;
        auto keyboard = KeyboardEndpoint();
        if (!keyboard || !ReadRecord(record, &event) || event.usagePage != 7)
            return;
        keyboard->PostReport(event.usage, event.state == kQvStatePressed);
        return;
    }
    case kDrvCmdSpecialKey: {
        DrvCmdSpecialKey event;
        auto keyboard = KeyboardEndpoint();
        if (!keyboard || !ReadRecord(record, &event))
            return;
        keyboard->KeyboardSpecialEvent(event.state, 0, event.key, event.specialKeyType);
        return;
    }
    case kDrvCmdNotification: {
        DrvCmdNotification event;
        if (!ReadRecord(record, &event))
            return;
        const QvCmdNotify message{{event.id, static_cast<std::int32_t>(sizeof(QvCmdNotify))}};
        SendUserMsg(RecordBytes(message));
        return;
    }
    case kDrvCmdKeyWithState: {
        DrvCmdKeyWithState event;
        auto keyboard = KeyboardEndpoint();
        if (!keyboard || !ReadRecord(record, &event))
            return;
        keyboard->PostEvent(event.macKeyCode, event.modifiers, event.pressed != 0);
        return;
    }
    default:
        return;
    }
}

IOReturn QvHidDevice::SendUserMsg(std::span<const std::uint8_t> record)
{
    IOReturn result = RunGated([&]() -> IOReturn {
        if (isInactive() || !m_notificationPort)
            return kIOReturnError;
        return m_notificationPort->SendMessage(record);
    });
    return result == kIOReturnNotReady ? kIOReturnError : result;
}

IOReturn QvHidDevice::RegisterNotificationPort(std::shared_ptr<QvNotificationPort> port)
{
    return RunGated([&]() -> IOReturn {
        m_notificationPort = std::move(port);
        return kIOReturnSuccess;
    });
}

void QvHidDevice::ResetMappings(std::span<const std::uint8_t> table)
{
    QvCmdMappings header;
    if (!ReadRecord(table, &header) || header.len < std::int32_t(sizeof header) ||
        std::size_t(header.len) > table.size())
        return;
    OSPtr<OSData> data = OSData::withBytes(table.first(std::size_t(header.len)));
    if (auto manager = MacroManager())
        manager->KillMacroWithMappingChanges(data.get());
    switch (header.table) {
    case 1:
        if (auto keyboard = KeyboardEndpoint())
            keyboard->ResetMappings(data.get());
        return;
    case 2:
        if (auto mouse = MouseEndpoint())
            mouse->ResetMappings(data.get());
        return;
    case 3:
        if (auto endpoint = SpecialKeyEndpoint())
            endpoint->ResetMappings(data.get());
        return;
    case 4:
        ResetFMultimediaMappings(data.get());
        return;
    default:
        // The button endpoint takes no table yet.
        return;
    }
}

// --- multimedia functions -------------------------------------------------

void QvHidDevice::QueueSpecialKey(std::int32_t state, std::int32_t type, std::uint64_t time)
{
    auto event = MakeDrvCmd<DrvCmdSpecialKey>(kDrvCmdSpecialKey);
    event.key = 0xFFFF;
    event.state = state;
    event.specialKeyType = type;
    event.time = time;
    QueueEvent(event);
}

bool QvHidDevice::ExecuteMultimediaKey(std::int32_t *keyCode, std::int32_t function, std::int32_t state,
                                       std::uint64_t time)
{
    using Effect = QvMultimediaFunctions::Effect;
    const Effect effect = m_multimediaFunctions.Resolve(function, state);
    switch (effect.kind) {
    case Effect::None:
        return false;
    case Effect::SpecialKey:
        QueueSpecialKey(state, effect.value, time);
        return false;
    case Effect::KeyCode:
        if (!keyCode)
            return false;
        *keyCode = effect.value;
        return true;
    case Effect::Notification:
        QueueNotification(effect.value);
        return false;
    case Effect::OnTheFlyPressed:
    case Effect::OnTheFlyReleased: {
        // Without a keyboard endpoint raw keys count as not accepted.
        auto keyboard = KeyboardEndpoint();
        if (keyboard && keyboard->IsAcceptRawKey())
            return false;
        if (effect.kind == Effect::OnTheFlyPressed) {
            QueueNotification(kQvNotifyOTFMacroPressed);
        } else {
            QueueNotification(kQvNotifyOTFMacroReleased);
            if (keyboard && !keyboard->MacroPressed())
                keyboard->SetMacroPressed(true);
        }
        return false;
    }
    }
    return false;
}

bool QvHidDevice::HandleFMultimediaKey(std::int32_t *keyCode, std::int32_t state, std::uint64_t time)
{
    if (!keyCode)
        return false;
    OSPtr<OSData> table;
    {
        IOLockGuard guard(m_fnTableLock);
        table = m_fnMultimediaTable;
    }
    if (!table)
        return false;
    const auto bytes = table->bytes();
    QvCmdMappings header;
    if (!ReadRecord(bytes, &header))
        return false;
    const std::size_t usable = std::min<std::size_t>(bytes.size(), header.len < 0 ? 0 : std::size_t(header.len));
    const std::size_t fit = usable < sizeof header ? 0 : (usable - sizeof header) / sizeof(Mapping);
    const std::size_t count = std::min<std::size_t>(header.count, fit);
    for (std::size_t i = 0; i < count; ++i) {
        Mapping mapping;
        if (!ReadRecord(bytes.subspan(sizeof header + i * sizeof(Mapping)), &mapping))
            return false;
        if (mapping.kind == kQvMappingKindMultimedia && mapping.sourceUsage == *keyCode)
            return ExecuteMultimediaKey(keyCode, mapping.value, state, time);
    }
    return false;
}

void QvHidDevice::ResetFMultimediaMappings(OSData *table)
{
    OSPtr<OSData> dropped;
    {
        IOLockGuard guard(m_fnTableLock);
        dropped = std::move(m_fnMultimediaTable);
    }
    dropped.reset();
    if (!table)
        return;
    IOLockGuard guard(m_fnTableLock);
    m_fnMultimediaTable = OSPtr<OSData>::retain(table);
}

// --- registry helpers -----------------------------------------------------

std::uint64_t QvHidDevice::GetDeviceIdProperty(IOService *service, std::string_view name)
{
    if (!service)
        return 0;
    const auto n = service->getNumberProperty(name);
    return n ? n->value : 0;
}

void QvHidDevice::SetDeviceIdProperty(IOService *service, std::string_view name, std::uint64_t value)
{
    if (service)
        service->setProperty(name, OSNumberValue(value, 64));
}

std::string QvHidDevice::GetMacroIdString(std::int32_t id)
{
    return QvMacroMgr::GetMacroIdString(id);
}

} // namespace qv
