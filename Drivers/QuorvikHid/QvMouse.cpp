#include "Drivers/QuorvikHid/QvMouse.h"

#include "Drivers/QuorvikHid/DevTree.h"
#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMappingTable.h"
#include "platform/kernel/IOClock.h"
#include "platform/kernel/IOHIDEventDriver.h"
#include "platform/kernel/IOKernelThread.h"

#include <algorithm>
#include <array>
#include <vector>

namespace qv {

using namespace kernel;

namespace {

// Mapping kinds on a button or wheel notch.
enum MappingKind : std::int32_t {
    kKindMouse = 1,
    kKindMacro = 2,
    kKindProfile = 3,
    kKindStage = 4,
    kKindSingleKey = 5,
    kKindNoAction = 6,
    kKindLaunch = 7,
    kKindKeymap = 8,
    kKindSensitivityHeld = 10,
    kKindInterDevice = 13,
    kKindMultimedia = 14,
    kKindShortcut = 21,
};

// Mouse actions (the value of a kind-1 record).
enum MouseAction : std::int32_t {
    kActionNone = 0,
    kActionLeft = 1,
    kActionRight = 2,
    kActionMiddle = 3,
    kActionWheelUp = 6,
    kActionWheelDown = 7,
    kActionOnTheFly = 8,
    kActionDoubleClick = 9,
    kActionButton4 = 10,
    kActionButton5 = 11,
    kActionStepRight = 12,
    kActionStepLeft = 13,
    kActionRepeatUp = 14,
    kActionRepeatDown = 15,
};

struct ButtonAction
{
    std::int32_t action;
    std::uint8_t bit;
    std::int32_t button; // number in the engine's button events
};
constexpr ButtonAction kButtonActions[] = {
    {kActionLeft, 0x01, 0}, {kActionRight, 0x02, 1}, {kActionMiddle, 0x04, 2},
    {kActionButton4, 0x08, 3}, {kActionButton5, 0x10, 4},
};

// Button usages of report bits 0-6.
constexpr std::array<std::int32_t, 7> kBitUsages = {1, 2, 3, 4, 5, 8, 9};
constexpr std::int32_t kPageButton = 9;
constexpr std::int32_t kUsageWheelUp = 6;
constexpr std::int32_t kUsageWheelDown = 7;
constexpr std::uint8_t kWheelUp = 1;
constexpr std::uint8_t kWheelDown = 255;
constexpr std::int32_t kOS1011 = 10 * 256 + 11;
constexpr std::uint32_t kWheelPauseMs = 5;
constexpr std::uint32_t kRepeatScrollMs = 100;
constexpr std::int32_t kNoKey = 255;

std::int32_t StateOf(bool pressed)
{
    return pressed ? kQvStatePressed : kQvStateReleased;
}

std::int16_t ReadInt16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return std::int16_t(std::uint16_t(bytes[at] | (bytes[at + 1] << 8)));
}

void WriteInt16(std::span<std::uint8_t> bytes, std::size_t at, std::int16_t value)
{
    bytes[at] = std::uint8_t(std::uint16_t(value) & 0xFF);
    bytes[at + 1] = std::uint8_t(std::uint16_t(value) >> 8);
}

// Where the normalised report sits in the device's report.
struct Layout
{
    bool packed = false;     // {identifier, buttons, X, Y (16-bit), wheel}
    std::size_t offset = 0;  // bytes before the normalised form
    std::size_t buttons = 0; // the buttons' and wheel's places in the device's report
    std::size_t wheel = 3;
};

Layout LayoutFor(std::uint32_t caps)
{
    if ((caps & QvMouse::kCapabilityReportId) && (caps & QvMouse::kCapabilityPackedReport))
        return {true, 0, 1, 6};
    if (caps & (QvMouse::kCapabilityReportId | QvMouse::kCapabilityLeadingByte))
        return {false, 1, 1, 4};
    return {};
}

} // namespace

bool QvMouse::init(std::uint32_t value, bool hasEndpoint)
{
    m_value = value;
    m_hasEndpoint = hasEndpoint;
    return super::init();
}

OSPtr<QvMouse> QvMouse::NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value)
{
    if (!device || !wrapper)
        return {};
    auto mouse = OSMake<QvMouse>();
    if (!mouse->init(value, true))
        return {};
    OSPtr<IOService> interface = wrapper->GetInterface();
    OSPtr<IOService> pointing = DevTree::FindDevice(interface.get(), false, IOHIPointing::kClassName);
    if (!pointing)
        pointing = DevTree::FindDevice(interface.get(), false, IOHIDEventDriver::kClassName);
    if (!pointing && wrapper->GetInterfaceType() == kInterfaceBTLE)
        pointing = interface;
    if (!pointing)
        return {};
    mouse->m_pointing = pointing;
    mouse->m_hasPointing = true;
    mouse->m_device = device;
    mouse->m_wrapper = OSPtr<QvInterfaceWrapper>::retain(wrapper);
    return mouse;
}

OSPtr<QvMouse> QvMouse::NewInstanceNoEndpoint(QvHidDevice *device, std::uint32_t value)
{
    if (!device)
        return {};
    auto mouse = OSMake<QvMouse>();
    if (!mouse->init(value, false))
        return {};
    mouse->m_device = device;
    return mouse;
}

void QvMouse::DeleteInstance(OSPtr<QvMouse> mouse)
{
    if (!mouse)
        return;
    // The endpoint's threads hold references; they end at their next step.
    mouse->m_deleted = true;
    mouse->m_repeatUpRunning = false;
    mouse->m_repeatDownRunning = false;
    {
        IOLockGuard guard(mouse->m_singleKeyLock);
        mouse->m_singleKeyHeld = false;
    }
    IOLockGuard guard(mouse->m_actionLock);
    mouse->m_hasPointing = false;
    mouse->m_pointing.reset();
}

void QvMouse::free()
{
    OSPtr<OSData> table;
    {
        IOLockGuard guard(m_reportLock);
        table = std::move(m_table);
    }
    m_pointing.reset();
    m_wrapper.reset();
    super::free();
}

std::uint8_t QvMouse::HeldButtons() const
{
    IOLockGuard guard(m_actionLock);
    return m_heldButtons;
}

bool QvMouse::LaterThan1011() const
{
    return m_device && m_device->OSVersion() > kOS1011;
}

// --- requests ---------------------------------------------------------------

void QvMouse::ResetMappings(OSData *table)
{
    std::uint16_t mapped = 0;
    if (table) {
        for (const Mapping &mapping : QvMappingRecords(table->bytes())) {
            if (mapping.sourceUsage >= 1 && mapping.sourceUsage <= 16)
                mapped |= std::uint16_t(1u << (mapping.sourceUsage - 1));
        }
    }
    OSPtr<OSData> previous;
    IOLockGuard guard(m_reportLock);
    m_mappingChanged = true;
    previous = std::move(m_table);
    m_table = OSPtr<OSData>::retain(table);
    m_mappedButtons = mapped;
}

void QvMouse::SetDpi(const QvCmdDPI *record)
{
    IOLockGuard guard(m_reportLock);
    m_sensitivity = {};
    remainingXDots = remainingYDots = 0;
    if (!record || record->maximum > kMaxDpi)
        return;
    if (record->x > 0 && record->x <= record->maximum && record->y > 0 && record->y <= record->maximum)
        m_sensitivity = {record->maximum, record->x, record->y, record->scaledByDriver != 0};
}

// --- report input -----------------------------------------------------------

bool QvMouse::HandleReport(IOMemoryDescriptor *report)
{
    if (!report || report->getLength() == 0)
        return true;
    const std::span<std::uint8_t> bytes = report->bytes();
    OSPtr<OSData> table;
    {
        IOLockGuard guard(m_reportLock);
        if (bytes.size() > 3)
            m_lastRawWheel = bytes[3];
        table = m_table;
    }
    if (!table || bytes.size() > kMaxReportLength)
        return true;

    const std::uint32_t caps = Capabilities();
    const Layout layout = LayoutFor(caps);
    // Only whole reports are worked on.
    const std::size_t needed = layout.packed ? 7 : layout.offset + kReportLength;
    if (bytes.size() < needed)
        return true;

    const std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
    std::vector<std::uint8_t> normal;
    if (layout.packed)
        normal = {raw[1], 0, 0, raw[6], raw[2], raw[3], raw[4], raw[5]};
    else
        normal.assign(raw.begin() + std::ptrdiff_t(layout.offset), raw.end());
    if (caps & kCapabilityReportId)
        m_reportId = raw[0];

    std::int32_t wheelRelease = 0;
    {
        IOLockGuard action(m_actionLock);
        IOLockGuard guard(m_reportLock);
        wheelRelease = ProcessHidReport(normal, table.get());
    }
    if (wheelRelease != 0) {
        // The notch's release follows its press after a pause, taken
        // without the locks.
        IOSleep(kWheelPauseMs);
        IOLockGuard guard(m_reportLock);
        (void)ExecMappings(wheelRelease, false, table.get());
    }
    table.reset();

    if (layout.packed) {
        bytes[1] = normal[0];
        std::copy(normal.begin() + 4, normal.begin() + 8, bytes.begin() + 2);
        bytes[6] = normal[3];
    } else {
        std::copy(normal.begin(), normal.end(), bytes.begin() + std::ptrdiff_t(layout.offset));
    }

    const std::uint32_t events = caps & (kCapabilityPackedReport | kCapabilityEvents);
    if (events == 0) {
        PostReport(bytes);
        return false;
    }
    const bool unchanged = bytes[layout.buttons] == raw[layout.buttons] && bytes[layout.wheel] == raw[layout.wheel];
    if (unchanged) {
        // The engine posts clicks and wheel steps: the system sees motion.
        bytes[layout.buttons] = 0;
        bytes[layout.wheel] = 0;
        if (events == (kCapabilityPackedReport | kCapabilityEvents) && !(caps & kCapabilityLeadingByte))
            PostReport(bytes);
        return true;
    }
    if (caps == kCapabilityPackedReport) {
        bytes[layout.buttons] = 0;
        bytes[layout.wheel] = 0;
        PostReport(bytes);
    }
    return false;
}

std::int32_t QvMouse::ProcessHidReport(std::span<std::uint8_t> report, OSData *table)
{
    if (m_device && m_device->CalibrationStarted()) {
        m_changedButtons = m_currentButtons = m_previousButtons = 0;
        Mapping mapping{};
        mapping.kind = kKindCalibration;
        mapping.value = std::int32_t(report[1] | (report[2] << 8));
        QueueMappingEvent(kDrvCmdMappingEvent, mapping, 0, 0);
        std::fill(report.begin() + 1, report.begin() + kReportLength, std::uint8_t{0});
        return 0;
    }

    const std::uint8_t rawButtons = report[0];
    m_currentButtons = report[0];
    m_changedButtons = 0;
    if ((Capabilities() & kCapabilityProfileButton) && (report[0] & 0x80)) {
        Mapping mapping{};
        mapping.kind = kKindProfile;
        mapping.value = 2;
        QueueMappingEvent(kDrvCmdMappingEvent, mapping, 0, kQvStateReleased);
        report[0] &= 0x7F;
        m_currentButtons &= 0x7F;
    }

    // Wheel notches.
    std::int32_t wheelRelease = 0;
    const std::uint8_t wheel = report[3];
    if (wheel == kWheelDown || wheel == kWheelUp) {
        const std::int32_t usage = wheel == kWheelUp ? kUsageWheelUp : kUsageWheelDown;
        if (m_onTheFly.load() || (m_device && m_device->OTFPressed())) {
            InformClient(usage);
            report[3] = 0;
        } else if (m_mappedButtons & (1u << (usage - 1))) {
            (void)ExecMappings(usage, true, table);
            wheelRelease = usage;
            report[3] = 0;
        }
    }

    ApplyDPIScaling(report);

    // Buttons.
    const std::uint32_t changed = (m_currentButtons ^ m_previousButtons) & 0x7F;
    if (changed != 0) {
        OSPtr<QvKeyboard> keyboard = m_device ? m_device->KeyboardEndpoint() : OSPtr<QvKeyboard>{};
        for (std::size_t bit = 0; bit < kBitUsages.size(); ++bit) {
            const std::uint32_t mask = 1u << bit;
            if (!(changed & mask))
                continue;
            m_changedButtons |= mask;
            const std::int32_t usage = kBitUsages[bit];
            if (!(m_mappedButtons & (1u << (usage - 1))))
                continue;
            const bool pressed = (m_currentButtons & mask) != 0;
            if (keyboard)
                keyboard->SendHidKey(std::uint32_t(usage), kPageButton, pressed);
            (void)ExecMappings(usage, pressed, table);
            m_currentButtons &= ~mask;
            m_changedButtons &= ~mask;
        }
    }
    std::uint8_t mappedBits = 0;
    for (std::size_t bit = 0; bit < kBitUsages.size(); ++bit) {
        if (m_mappedButtons & (1u << (kBitUsages[bit] - 1)))
            mappedBits |= std::uint8_t(1u << bit);
    }
    report[0] = std::uint8_t((report[0] & ~mappedBits) | m_heldButtons);
    m_previousButtons = rawButtons & 0x7F;
    return wheelRelease;
}

void QvMouse::ApplyDPIScaling(std::span<std::uint8_t> report)
{
    const Sensitivity s = m_sensitivity;
    if (!s.enabled || report.size() < kReportLength) {
        remainingXDots = remainingYDots = 0;
        return;
    }
    // In 64 bits, with the maximum bounded, so the divisors are at least
    // 1000 and the products cannot wrap.
    const std::int64_t divisorX = std::int64_t(s.maximum) * 1000 / s.x;
    const std::int64_t divisorY = std::int64_t(s.maximum) * 1000 / s.y;
    const auto scale = [](std::int16_t motion, std::int64_t divisor, std::int64_t &remainder) {
        const std::int64_t n = std::int64_t(motion) * 1000 + remainder;
        remainder = n % divisor;
        return std::int16_t(std::clamp<std::int64_t>(n / divisor, INT16_MIN, INT16_MAX));
    };
    const std::int16_t dx = scale(ReadInt16(report, 4), divisorX, remainingXDots);
    const std::int16_t dy = scale(ReadInt16(report, 6), divisorY, remainingYDots);
    WriteInt16(report, 4, dx);
    WriteInt16(report, 6, dy);
    report[1] = std::uint8_t(std::uint16_t(dx) & 0xFF);
    report[2] = std::uint8_t(std::uint16_t(dy) & 0xFF);
}

bool QvMouse::ExecMappings(std::int32_t usage, bool pressed, OSData *table)
{
    const std::int32_t state = StateOf(pressed);
    if (keymappressed && keymapmapping.mapping.sourceUsage == usage && !pressed) {
        keymapmapping.state = kQvStateReleased;
        if (m_device)
            m_device->QueueEvent(keymapmapping);
        keymapmapping = DrvCmdMappingEvent{};
        keymappressed = false;
        return true;
    }
    if (!table)
        return false;
    bool handled = false;
    for (const Mapping &mapping : QvMappingRecords(table->bytes())) {
        if (mapping.sourceUsage != usage)
            continue;
        switch (mapping.kind) {
        case kKindMouse:
            QueueMappingEvent(kDrvCmdMouseMappingEvent, mapping, mapping.sourceMacKeyCode, state);
            break;
        case kKindMacro: {
            if (m_device) {
                auto event = MakeDrvCmd<DrvCmdMacroEvent>(kDrvCmdMacroEvent);
                event.macroId = mapping.value;
                event.playMode = mapping.playMode;
                event.event = {mapping.sourceUsagePage, mapping.sourceUsage, pressed ? 1 : 0,
                               mapping.sourceMacKeyCode, 0};
                m_device->QueueEvent(event);
            }
            break;
        }
        case kKindProfile:
        case kKindLaunch:
        case kKindSensitivityHeld:
        case kKindInterDevice:
        case kKindShortcut:
            QueueMappingEvent(kDrvCmdMappingEvent, mapping, mapping.sourceMacKeyCode, state);
            break;
        case kKindStage:
        case kKindNoAction:
            if (pressed)
                QueueMappingEvent(kDrvCmdMappingEvent, mapping, mapping.sourceMacKeyCode, kQvStateReleased);
            break;
        case kKindSingleKey:
            SingleKey(mapping, pressed);
            break;
        case kKindKeymap:
            if (keymappressed && !m_mappingChanged)
                continue;
            QueueMappingEvent(kDrvCmdMappingEvent, mapping, mapping.sourceMacKeyCode, state);
            m_mappingChanged = false;
            if (pressed && (mapping.argument & 0xFF) != 0) {
                keymapmapping = MakeMappingEvent(kDrvCmdMappingEvent, mapping, mapping.sourceMacKeyCode, state);
                keymappressed = true;
            }
            break;
        case kKindMultimedia:
            if (m_device) {
                std::int32_t keyCode = usage;
                (void)m_device->ExecuteMultimediaKey(&keyCode, mapping.value, state, IOUptimeNanoseconds());
            }
            break;
        default:
            continue;
        }
        handled = true;
    }
    return handled;
}

// --- events to the engine ---------------------------------------------------

void QvMouse::QueueMappingEvent(DrvCmdType type, const Mapping &mapping, std::int32_t sourceMacKeyCode,
                                std::int32_t state)
{
    if (m_device)
        m_device->QueueEvent(MakeMappingEvent(type, mapping, sourceMacKeyCode, state));
}

void QvMouse::InformClient(std::int32_t usage)
{
    Mapping mapping{};
    mapping.kind = kKindMouse;
    mapping.sourceUsagePage = kPageButton;
    mapping.sourceUsage = usage;
    mapping.value = usage;
    const std::int32_t macCode = usage == kUsageWheelUp ? 32 : 64;
    mapping.sourceMacKeyCode = macCode;
    mapping.targetMacKeyCode = macCode;
    QueueMappingEvent(kDrvCmdMappingEvent, mapping, macCode, 0);
}

void QvMouse::QueueButtonEvent(std::int32_t button, bool pressed)
{
    Mapping mapping{};
    mapping.kind = kKindButtonEvent;
    mapping.value = button;
    mapping.argument = pressed ? 1 : 0;
    QueueMappingEvent(kDrvCmdMappingEvent, mapping, 0, StateOf(pressed));
}

void QvMouse::QueueScrollEvent(std::int32_t horizontal, std::int32_t vertical)
{
    Mapping mapping{};
    mapping.kind = kKindScrollEvent;
    mapping.value = std::int16_t(horizontal);
    mapping.argument = std::int16_t(vertical);
    QueueMappingEvent(kDrvCmdMappingEvent, mapping, 0, kQvStatePressed);
}

// --- mouse actions ----------------------------------------------------------

void QvMouse::PostReport(std::span<const std::uint8_t> bytes)
{
    if (!m_wrapper)
        return;
    OSPtr<IOMemoryDescriptor> descriptor = IOMemoryDescriptor::withBytes(bytes);
    if (!descriptor)
        return;
    (void)m_wrapper->SendUpReport(descriptor.get(), kIOHIDReportTypeInput, 0);
}

void QvMouse::SendButtonReport(std::uint8_t buttons)
{
    std::array<std::uint8_t, kReportLength> report{};
    if (Capabilities() & kCapabilityReportId) {
        report[0] = m_reportId.load();
        report[1] = buttons;
    } else {
        report[0] = buttons;
    }
    PostReport(report);
}

void QvMouse::SendWheelStep(std::int32_t value, bool asEvent)
{
    if (asEvent) {
        QueueScrollEvent(0, value == kActionWheelUp ? 1 : -1);
        return;
    }
    const std::uint32_t caps = Capabilities();
    std::array<std::uint8_t, kReportLength> report{};
    std::size_t wheelAt = 3;
    if (caps & kCapabilityReportId) {
        report[0] = m_reportId.load();
        report[1] = m_heldButtons;
        wheelAt = (caps & kCapabilityPackedReport) ? 6 : 4;
    } else {
        report[0] = m_heldButtons;
    }
    report[wheelAt] = value == kActionWheelUp ? kWheelUp : kWheelDown;
    PostReport(report);
}

bool QvMouse::ProcessMapping(const Mapping &mapping, bool pressed)
{
    if (LaterThan1011() && Capabilities() == 0 && m_wrapper) {
        if (OSPtr<OSDictionary> personalities = m_wrapper->GetPersonalities()) {
            if (const auto devType = personalities->getNumber("DevType"); devType && devType->value != 1)
                m_capabilities = kCapabilityClickEvents;
        }
    }
    const std::uint32_t caps = Capabilities();
    const bool pointing = m_hasPointing.load();
    const std::uint32_t eventCaps = kCapabilityPackedReport | kCapabilityEvents;

    for (const ButtonAction &button : kButtonActions) {
        if (button.action != mapping.value)
            continue;
        IOLockGuard guard(m_actionLock);
        m_heldButtons = pressed ? std::uint8_t(m_heldButtons | button.bit) : std::uint8_t(m_heldButtons & ~button.bit);
        bool asEvent = !pointing;
        if (button.action == kActionMiddle)
            asEvent = asEvent || (caps & eventCaps) || LaterThan1011();
        else
            asEvent = asEvent || (caps & (eventCaps | kCapabilityClickEvents));
        if (asEvent)
            QueueButtonEvent(button.button, pressed);
        else
            SendButtonReport(m_heldButtons);
        return true;
    }

    switch (mapping.value) {
    case kActionNone:
        return true;
    case kActionWheelUp:
    case kActionWheelDown: {
        if (!pressed)
            return true;
        IOLockGuard guard(m_actionLock);
        const std::uint8_t raw = m_lastRawWheel.load();
        const bool matching = (mapping.value == kActionWheelUp && raw == kWheelUp) ||
                              (mapping.value == kActionWheelDown && raw == kWheelDown);
        const bool asReport = pointing && !(caps & eventCaps) && (matching || !LaterThan1011());
        SendWheelStep(mapping.value, !asReport);
        return true;
    }
    case kActionOnTheFly:
        m_onTheFly = pressed;
        return false;
    case kActionDoubleClick: {
        if (!pressed)
            return true;
        IOLockGuard guard(m_actionLock);
        if (pointing && !(caps & (eventCaps | kCapabilityClickEvents))) {
            for (int i = 0; i < 4; ++i)
                SendButtonReport(i % 2 == 0 ? std::uint8_t(m_heldButtons | 0x01) : std::uint8_t(m_heldButtons & ~0x01));
        } else {
            for (int i = 0; i < 4; ++i)
                QueueButtonEvent(0, i % 2 == 0);
        }
        return true;
    }
    case kActionStepRight:
    case kActionStepLeft:
        if (pressed)
            QueueScrollEvent(mapping.value == kActionStepRight ? 1 : -1, 0);
        return true;
    case kActionRepeatUp:
    case kActionRepeatDown: {
        std::atomic<bool> &running = mapping.value == kActionRepeatUp ? m_repeatUpRunning : m_repeatDownRunning;
        if (pressed)
            StartRepeat(running, mapping.value == kActionRepeatUp ? kActionWheelUp : kActionWheelDown);
        else
            running = false;
        return true;
    }
    default:
        return false;
    }
}

void QvMouse::StartRepeat(std::atomic<bool> &running, std::int32_t value)
{
    {
        IOLockGuard guard(m_actionLock);
        if (running.load() || m_deleted.load())
            return;
        running = true;
    }
    OSPtr<QvMouse> self = OSPtr<QvMouse>::retain(this);
    // The reference is given back before the thread counts as ended.
    if (!IOKernelThread::start([self, &running, value]() mutable {
            OSPtr<QvMouse> mouse = std::move(self);
            mouse->RunRepeatScroll(running, value);
        }))
        running = false;
}

void QvMouse::RunRepeatScroll(std::atomic<bool> &running, std::int32_t value)
{
    while (running.load() && !m_deleted.load()) {
        {
            IOLockGuard guard(m_actionLock);
            const std::uint32_t caps = Capabilities();
            const bool asEvent = !m_hasPointing.load() || (caps & (kCapabilityPackedReport | kCapabilityEvents)) ||
                                 LaterThan1011();
            SendWheelStep(value, asEvent);
        }
        IOSleep(kRepeatScrollMs);
    }
}

// --- a key held from a mouse button -----------------------------------------

void QvMouse::SingleKey(const Mapping &mapping, bool pressed)
{
    {
        IOLockGuard guard(m_singleKeyLock);
        if (pressed) {
            m_singleKeyHeld = true;
            m_singleKeyCode = mapping.targetMacKeyCode;
            m_singleKeyModifiers = mapping.modifiers;
            m_singleKeyUsage = mapping.argument;
        } else if (mapping.targetMacKeyCode == m_singleKeyCode && mapping.modifiers == m_singleKeyModifiers) {
            m_singleKeyHeld = false;
        }
        if (m_singleKeyRunning || !m_singleKeyHeld || m_deleted.load())
            return;
        m_singleKeyRunning = true;
    }
    OSPtr<QvMouse> self = OSPtr<QvMouse>::retain(this);
    if (!IOKernelThread::start([self]() mutable {
            OSPtr<QvMouse> mouse = std::move(self);
            mouse->RunSingleKey();
        })) {
        IOLockGuard guard(m_singleKeyLock);
        m_singleKeyRunning = false;
    }
}

void QvMouse::QueueKey(std::int32_t keyCode, std::int32_t modifiers, std::int32_t usage, bool pressed)
{
    if (!m_device)
        return;
    auto event = MakeDrvCmd<DrvCmdKeyWithState>(kDrvCmdKeyWithState);
    event.macKeyCode = keyCode;
    event.modifiers = modifiers;
    event.usage = usage;
    event.pressed = pressed ? 1 : 0;
    m_device->QueueEvent(event);
}

void QvMouse::RunSingleKey()
{
    prevkeycode = kNoKey;
    prevusageid = 0xFFFF;
    prevmodifier = 0;
    int count = 0;
    for (;;) {
        std::int32_t key = 0, usage = 0, modifiers = 0;
        bool held = false;
        {
            IOLockGuard guard(m_singleKeyLock);
            key = m_singleKeyCode;
            usage = m_singleKeyUsage;
            modifiers = m_singleKeyModifiers;
            held = m_singleKeyHeld && !m_deleted.load();
        }
        if (key >= 224 && key <= 231) {
            modifiers = key;
            key = kNoKey;
        }
        if (!held) {
            if (prevkeycode != kNoKey || prevmodifier != 0)
                QueueKey(prevkeycode, prevmodifier, prevusageid, false);
            prevkeycode = kNoKey;
            prevusageid = 0xFFFF;
            prevmodifier = 0;
            // Ended under the lock, so a press meanwhile is not lost and
            // one thread at most runs.
            IOLockGuard guard(m_singleKeyLock);
            if (!m_singleKeyHeld || m_deleted.load()) {
                m_singleKeyRunning = false;
                return;
            }
            continue;
        }
        if (key != prevkeycode || modifiers != prevmodifier) {
            if (prevkeycode != kNoKey || prevmodifier != 0)
                QueueKey(prevkeycode, prevmodifier, prevusageid, false);
            if (key != kNoKey || modifiers != 0)
                QueueKey(key, modifiers, usage, true);
            prevkeycode = key;
            prevmodifier = modifiers;
            prevusageid = usage;
            count = 0;
            IOSleep(10);
        } else if (count > 99) {
            QueueKey(key, modifiers, usage, true);
            IOSleep(100);
        } else {
            IOSleep(10);
            ++count;
        }
    }
}

} // namespace qv
