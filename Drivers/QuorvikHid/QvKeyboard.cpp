#include "Drivers/QuorvikHid/QvKeyboard.h"

#include "Drivers/QuorvikHid/DevTree.h"
#include "Drivers/QuorvikHid/QvEndpointIds.h"
#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvMappingTable.h"
#include "Drivers/QuorvikHid/QvUtility.h"
#include "platform/kernel/IOClock.h"
#include "platform/kernel/IOHIDEventDriver.h"

#include <algorithm>

namespace qv {

using namespace kernel;

namespace {

// Mapping kinds this endpoint acts on or makes.
enum MappingKind : std::int32_t {
    kKindMouse = 1,
    kKindMacro = 2,
    kKindProfile = 3,
    kKindStage = 4,
    kKindRemap = 5,
    kKindNoAction = 6,
    kKindLaunch = 7,
    kKindKeymap = 8,
    kKindRawKey = 9,
    kKindSensitivityHeld = 10,
    kKindModifierByte = 11,
    kKindInterDevice = 13,
    kKindMultimedia = 14,
    kKindKeyEvent = 16,
    kKindSystemDefined = 17,
    kKindShortcut = 21,
    kKindHidKey = 23,
};

constexpr std::int32_t kPageKeyboard = 7;
constexpr std::size_t kFirstKeySlot = 2;

struct DiagonalSplit
{
    std::uint32_t code, first, second;
};
// D-pad diagonals: left, right, down, up arrows.
constexpr DiagonalSplit kDiagonals[] = {
    {232, 0x50, 0x52},
    {233, 0x4F, 0x52},
    {234, 0x50, 0x51},
    {235, 0x4F, 0x51},
};

struct ModifierKeyCode
{
    std::int32_t code;
    std::uint32_t flag;
};
constexpr ModifierKeyCode kModifierKeyCodes[] = {
    {54, kQvFlagCommand}, {55, kQvFlagCommand}, {56, kQvFlagShift},   {60, kQvFlagShift},
    {57, kQvFlagCapsLock}, {58, kQvFlagOption}, {61, kQvFlagOption}, {59, kQvFlagControl},
    {62, kQvFlagControl},
};

bool HoldsKey(const KbdReport &report, std::uint32_t usage)
{
    return std::find(report.begin() + kFirstKeySlot, report.end(), usage) != report.end();
}

std::int32_t StateOf(bool pressed)
{
    return pressed ? kQvStatePressed : kQvStateReleased;
}

} // namespace

bool QvKeyboard::init(std::uint32_t value)
{
    m_value = value;
    return super::init();
}

OSPtr<QvKeyboard> QvKeyboard::NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value)
{
    if (!device || !wrapper)
        return {};
    auto keyboard = OSMake<QvKeyboard>();
    if (!keyboard->init(value))
        return {};
    OSPtr<IOService> interface = wrapper->GetInterface();
    OSPtr<IOService> system = DevTree::FindDevice(interface.get(), false, IOHIKeyboard::kClassName);
    if (!system)
        system = DevTree::FindDevice(interface.get(), false, IOHIDEventDriver::kClassName);
    if (!system)
        return {};
    keyboard->AttachKeyboard(device, system.get(), wrapper);
    return keyboard;
}

OSPtr<QvKeyboard> QvKeyboard::NewInstanceNoKeyboard(QvHidDevice *device, QvInterfaceWrapper *wrapper,
                                                    std::uint32_t value)
{
    if (!device)
        return {};
    auto keyboard = OSMake<QvKeyboard>();
    if (!keyboard->init(value))
        return {};
    keyboard->AttachKeyboard(device, nullptr, wrapper);
    return keyboard;
}

void QvKeyboard::DeleteInstance(OSPtr<QvKeyboard> keyboard)
{
    if (!keyboard)
        return;
    // No timer fires for a device that is going away.
    keyboard->StopDpadTimer();
    keyboard->DetachKeyboard();
}

bool QvKeyboard::AttachKeyboard(QvHidDevice *device, IOService *keyboard, QvInterfaceWrapper *wrapper)
{
    m_device = device;
    m_wrapper = OSPtr<QvInterfaceWrapper>::retain(wrapper);
    if (!keyboard)
        return false;
    m_keyboard = OSPtr<IOService>::retain(keyboard);
    // The system keyboard carries an id, not this object's address.
    m_keyboardId = QvEndpointIds::Add(this);
    QvHidDevice::SetDeviceIdProperty(keyboard, kKeyboardIdProperty, m_keyboardId);
    InstallEventHook();
    keyboard->setProperty("HIDKeyboardSupportsF12Eject", false);
    return true;
}

bool QvKeyboard::DetachKeyboard()
{
    if (!m_keyboard)
        return false;
    RemoveEventHook();
    m_keyboard->removeProperty(kKeyboardIdProperty);
    QvEndpointIds::Remove(m_keyboardId);
    m_keyboardId = 0;
    m_keyboard.reset();
    return true;
}

// --- report input -----------------------------------------------------------

bool QvKeyboard::HandleReport(IOMemoryDescriptor *report)
{
    if (!report)
        return true;
    const std::span<std::uint8_t> bytes = report->bytes();
    const std::size_t offset = (Capabilities() & kCapabilityReportId) ? 1 : 0;
    // Too short for a boot report after the identifier: passed unchanged.
    if (bytes.size() < offset + sizeof(KbdReport))
        return true;
    return HandleBytes(bytes.subspan(offset, sizeof(KbdReport)));
}

bool QvKeyboard::HandleReportExtended(std::span<std::uint8_t> bytes)
{
    if (bytes.size() < sizeof(KbdReport))
        return true;
    return HandleBytes(bytes.first(sizeof(KbdReport)));
}

bool QvKeyboard::HandleBytes(std::span<std::uint8_t> bytes)
{
    IOLockGuard guard(m_reportLock);
    m_previousReport = m_currentReport;
    const KbdReport old = m_currentReport;
    KbdReport report;
    std::copy(bytes.begin(), bytes.end(), report.begin());
    m_currentReport = report;
    const bool pass = (Capabilities() & kCapabilityDPad) ? PreProcessForDpad(old, report)
                                                         : ProcessHidReport(old, report);
    std::copy(report.begin(), report.end(), bytes.begin());
    return pass;
}

bool QvKeyboard::GetModifiers(const KbdReport &old, const KbdReport &report, std::uint32_t &usage, bool &pressed)
{
    mod = old[0] ^ report[0];
    for (; modindex < 8; ++modindex) {
        const std::uint8_t bit = std::uint8_t(1u << modindex);
        if (mod & bit) {
            usage = kQvUsageFirstModifier + modindex;
            pressed = (report[0] & bit) != 0;
            ++modindex;
            return true;
        }
    }
    return false;
}

bool QvKeyboard::GetKey(const KbdReport &old, const KbdReport &report, std::uint32_t &usage, bool &pressed)
{
    // Releases in old's slot order first, then presses in the new order.
    for (;;) {
        const KbdReport &from = prevdone ? report : old;
        const KbdReport &other = prevdone ? old : report;
        for (; keyindex < from.size(); ++keyindex) {
            const std::uint8_t key = from[keyindex];
            // A usage repeated in one report counts once.
            const bool repeated = std::find(from.begin() + kFirstKeySlot, from.begin() + std::ptrdiff_t(keyindex),
                                            key) != from.begin() + std::ptrdiff_t(keyindex);
            if (key != 0 && !repeated && !HoldsKey(other, key)) {
                usage = key;
                pressed = prevdone;
                ++keyindex;
                return true;
            }
        }
        if (prevdone)
            return false;
        prevdone = true;
        keyindex = kFirstKeySlot;
    }
}

bool QvKeyboard::ProcessHidReport(KbdReport old, KbdReport &report)
{
    KbdReport savedOutput = m_outputReport;
    UsageList pressList, releaseList;
    keyindex = kFirstKeySlot;
    prevdone = false;
    modindex = 0;

    // Special keys. A chord's keys leave the old report too: they are
    // taken out of every report that holds the chord, so they never show
    // as releases while it is held.
    CheckGameModePressed(old, report);
    CheckMacroPressed(old, report);
    if (m_device && Capabilities() != 0) {
        m_withheld = KbdReport{};
        ProcessNotificationKeys(Capabilities(), report);
        for (std::size_t i = kFirstKeySlot; i < m_withheld.size(); ++i) {
            auto slot = std::find(old.begin() + kFirstKeySlot, old.end(), m_withheld[i]);
            if (m_withheld[i] != 0 && slot != old.end())
                *slot = 0;
        }
    }

    m_outputReport[0] = 0;

    std::uint32_t outputModifiers = 0, releasedModifiers = 0;
    if (Capabilities() & kCapabilityDPad)
        ProcessDiagonals(old, report, outputModifiers, releasedModifiers, pressList, releaseList);

    // Modifier transitions.
    std::uint32_t usage = 0;
    bool pressed = false;
    while (GetModifiers(old, report, usage, pressed)) {
        // A key the special keys took out of its press is still released;
        // the counts never go below zero.
        m_pressedModifierCount = pressed ? m_pressedModifierCount + 1 : std::max(0, m_pressedModifierCount - 1);
        const bool consumed = ApplyFnModifierRule(usage, pressed);
        if (!consumed)
            SendRawKey(usage, kPageKeyboard, pressed);
        SendHidKey(usage, kPageKeyboard, pressed);
        std::uint32_t bits = 0, second = 0, result = usage;
        bool split = false;
        const bool passes = !consumed && ProcessHIDEvent(result, pressed, bits, second, split);
        std::uint32_t &into = pressed ? outputModifiers : releasedModifiers;
        if (!passes) {
            const std::uint32_t own = 1u << (usage - kQvUsageFirstModifier);
            savedOutput[0] &= std::uint8_t(~own);
            m_eventFlags = m_eventFlags.load() & ~QvModifierBitsToFlags(own);
            into |= bits;
        } else if (QvIsModifierUsage(result)) {
            into |= (1u << (result - kQvUsageFirstModifier)) | bits;
        } else {
            into |= bits;
            UsageList &list = pressed ? pressList : releaseList;
            list.push(result);
            if (split)
                list.push(second);
        }
    }

    // Key transitions.
    std::uint32_t pressedKeyModifiers = 0, releasedKeyModifiers = 0;
    std::uint8_t deviceModifiers = 0;
    bool readDeviceModifiers = false;
    while (GetKey(old, report, usage, pressed)) {
        SendRawKey(usage, kPageKeyboard, pressed);
        SendHidKey(usage, kPageKeyboard, pressed);
        m_pressedKeyCount = pressed ? m_pressedKeyCount + 1 : std::max(0, m_pressedKeyCount - 1);
        std::uint32_t bits = 0, second = 0, result = usage;
        bool split = false;
        const bool passes = ProcessHIDEvent(result, pressed, bits, second, split);
        (pressed ? pressedKeyModifiers : releasedKeyModifiers) |= bits;
        std::uint32_t *combination = nullptr;
        switch (bits) {
        case 0x03: combination = &lcls; break;
        case 0x05: combination = &lalc; break;
        case 0x06: combination = &lals; break;
        case 0x07: combination = &lclsla; break;
        default: break;
        }
        if (combination)
            *combination = pressed ? bits : 0;
        if (pressed) {
            deviceModifiers |= GetMouseModifiers();
            readDeviceModifiers = true;
        }
        if (!pressed || passes) {
            UsageList &list = pressed ? pressList : releaseList;
            list.push(result);
            if (split)
                list.push(second);
        }
        // F15-F19 replaced by the table also leave the output.
        if (usage >= 0x6A && usage <= 0x6E && result != usage)
            releaseList.push(usage);
    }

    // Output modifiers.
    const std::uint32_t released = releasedModifiers | (releasedKeyModifiers & ~pressedKeyModifiers);
    m_outputReport[0] = std::uint8_t(outputModifiers | pressedKeyModifiers | lcls | lalc | lals | lclsla
                                     | (savedOutput[0] & ~released));

    // Output keys.
    for (std::size_t i = 0; i < pressList.size; ++i) {
        const std::uint32_t key = pressList.usages[i];
        if (key == 0 || key > 0xFF || HoldsKey(m_outputReport, key))
            continue;
        auto slot = std::find(m_outputReport.begin() + kFirstKeySlot, m_outputReport.end(), std::uint8_t{0});
        if (slot != m_outputReport.end())
            *slot = std::uint8_t(key);
    }
    for (std::size_t i = 0; i < releaseList.size; ++i) {
        const std::uint32_t key = releaseList.usages[i];
        if (key == 0 || key > 0xFF)
            continue;
        auto slot = std::find(m_outputReport.begin() + kFirstKeySlot, m_outputReport.end(), std::uint8_t(key));
        if (slot != m_outputReport.end())
            *slot = 0;
    }

    m_keysHeld = m_pressedKeyCount != 0 || m_pressedModifierCount != 0;
    m_mappingChanged = false;

    const KbdReport merged = MergeReports(m_outputReport, m_specialKeyReport);
    report[0] = readDeviceModifiers ? std::uint8_t(merged[0] | deviceModifiers) : merged[0];
    std::copy(merged.begin() + kFirstKeySlot, merged.end(), report.begin() + kFirstKeySlot);

    if (m_macroPressed.load())
        CheckEscapeMacroPressed(savedOutput, report);

    // The Fn key never reaches the system.
    auto fn = std::find(report.begin() + kFirstKeySlot, report.end(), kQvUsageF24);
    if (fn != report.end())
        *fn = 0;

    SendModKey(report[0]);
    return true;
}

bool QvKeyboard::ProcessHIDEvent(std::uint32_t &usage, bool pressed, std::uint32_t &modifierBits,
                                 std::uint32_t &secondKey, bool &split)
{
    split = false;
    if (m_posting.load())
        return true;
    if (ApplyFunctionRowRule(usage, pressed))
        return false;
    m_keysHeld = m_pressedKeyCount != 0 || m_pressedModifierCount != 0;

    OSPtr<OSData> table;
    if (pressed) {
        table = m_newTable;
        if (m_keysHeld || m_mappingChanged) {
            m_activeTable = QvUtility::UpdatePreviousMapping(std::int32_t(usage), m_activeTable.get(),
                                                             m_newTable.get());
            table = m_activeTable;
        }
    } else {
        table = m_activeTable;
        if (!m_keysHeld)
            m_activeTable = m_newTable;
    }

    if (!pressed && m_holdCount > 0) {
        for (DrvCmdMappingEvent &held : m_holdList) {
            if (held.header.type != 0 && held.mapping.sourceUsage == std::int32_t(usage)) {
                held.state = kQvStateReleased;
                if (m_device)
                    m_device->QueueEvent(held);
                held = DrvCmdMappingEvent{};
                --m_holdCount;
                return false;
            }
        }
    }

    bool passes = true;
    if (table) {
        if (const std::optional<Mapping> mapping = QvFindMapping(table->bytes(), std::int32_t(usage)))
            passes = ApplyMapping(*mapping, usage, pressed, modifierBits);
    }
    if (!passes)
        return false;

    for (const DiagonalSplit &diagonal : kDiagonals) {
        if (diagonal.code == usage) {
            usage = diagonal.first;
            secondKey = diagonal.second;
            split = true;
            break;
        }
    }
    if (usage == kQvUsageF24)
        m_fnPressed = pressed;
    return true;
}

bool QvKeyboard::ApplyMapping(const Mapping &mapping, std::uint32_t &usage, bool pressed,
                              std::uint32_t &modifierBits)
{
    const std::int32_t state = StateOf(pressed);
    const std::int32_t macCode = Hid2Mac(usage);
    switch (mapping.kind) {
    case kKindMouse:
        QueueMappingEvent(kDrvCmdMouseMappingEvent, mapping, macCode, state);
        return false;
    case kKindMacro: {
        if (!m_device)
            return false;
        auto event = MakeDrvCmd<DrvCmdMacroEvent>(kDrvCmdMacroEvent);
        event.macroId = mapping.value;
        event.playMode = mapping.playMode;
        event.event = {mapping.sourceUsagePage, mapping.sourceUsage, pressed ? 1 : 0, macCode, 0};
        m_device->QueueEvent(event);
        return false;
    }
    case kKindProfile:
    case kKindStage:
    case kKindNoAction:
    case kKindLaunch:
    case kKindInterDevice:
    case kKindShortcut:
        QueueMappingEvent(kDrvCmdMappingEvent, mapping, macCode, state);
        return false;
    case kKindKeymap: {
        QueueMappingEvent(kDrvCmdMappingEvent, mapping, macCode, state);
        m_mappingChanged = false;
        if (pressed && (mapping.argument & 0xFF) != 0 && m_holdCount < m_holdList.size()) {
            for (DrvCmdMappingEvent &held : m_holdList) {
                if (held.header.type == 0) {
                    held = MakeMappingEvent(kDrvCmdMappingEvent, mapping, macCode, state);
                    ++m_holdCount;
                    break;
                }
            }
        }
        return false;
    }
    case kKindSensitivityHeld:
        QueueMappingEvent(kDrvCmdMappingEvent, mapping, mapping.sourceMacKeyCode, state);
        return false;
    case kKindRemap: {
        const std::uint32_t target = std::uint32_t(mapping.argument);
        if (target == kQvUsageF24)
            m_fnPressed = pressed;
        UpdateModifier(std::uint32_t(mapping.modifiers), state, modifierBits);
        if (UpdateModifierWithKey(target, state, modifierBits))
            return false;
        usage = target;
        return true;
    }
    case kKindMultimedia: {
        if (!m_device)
            return false;
        std::int32_t keyCode = std::int32_t(usage);
        // The actions that answer a key code post it as a synthetic key.
        if (m_device->ExecuteMultimediaKey(&keyCode, mapping.value, state, IOUptimeNanoseconds()))
            PostEventLocked(keyCode, 0, pressed);
        return false;
    }
    default:
        return true;
    }
}

// --- requests ---------------------------------------------------------------

void QvKeyboard::ResetMappings(OSData *table)
{
    OSPtr<OSData> droppedNew, droppedActive;
    IOLockGuard guard(m_reportLock);
    m_mappingChanged = true;
    droppedNew = std::move(m_newTable);
    m_newTable = OSPtr<OSData>::retain(table);
    if (m_pressedKeyCount != 0 || m_pressedModifierCount != 0) {
        // The active table stays until the last key is released.
        m_keysHeld = true;
        return;
    }
    m_keysHeld = false;
    droppedActive = std::move(m_activeTable);
    m_activeTable = m_newTable;
}

KbdReport QvKeyboard::OutputReport() const
{
    IOLockGuard guard(m_reportLock);
    return m_outputReport;
}

// --- modifier bookkeeping ---------------------------------------------------

void QvKeyboard::UpdateModifier(std::uint32_t bits, std::int32_t state, std::uint32_t &out)
{
    std::uint32_t flags = m_eventFlags.load();
    qv::UpdateModifier(bits, state, out, flags);
    m_eventFlags = flags;
}

bool QvKeyboard::UpdateModifierWithKey(std::uint32_t usage, std::int32_t state, std::uint32_t &out)
{
    std::uint32_t flags = m_eventFlags.load();
    const bool known = qv::UpdateModifierWithKey(usage, state, out, flags);
    m_eventFlags = flags;
    return known;
}

// --- events to the engine ---------------------------------------------------

void QvKeyboard::QueueMappingEvent(DrvCmdType type, const Mapping &mapping, std::int32_t sourceMacKeyCode,
                                   std::int32_t state)
{
    if (m_device)
        m_device->QueueEvent(MakeMappingEvent(type, mapping, sourceMacKeyCode, state));
}

void QvKeyboard::QueueKeyEcho(std::int32_t kind, std::uint32_t usage, std::int32_t page, bool pressed)
{
    Mapping mapping{};
    mapping.kind = kind;
    mapping.sourceUsagePage = page;
    mapping.sourceUsage = std::int32_t(usage);
    mapping.sourceMacKeyCode = Hid2Mac(usage);
    QueueMappingEvent(kDrvCmdMappingEvent, mapping, mapping.sourceMacKeyCode, StateOf(pressed));
}

void QvKeyboard::SendRawKey(std::uint32_t usage, std::int32_t page, bool pressed)
{
    if (m_acceptRawKey.load() && !m_fnPressed.load())
        QueueKeyEcho(kKindRawKey, usage, page, pressed);
}

void QvKeyboard::SendHidKey(std::uint32_t usage, std::int32_t page, bool pressed)
{
    if (m_acceptHidKey.load())
        QueueKeyEcho(kKindHidKey, usage, page, pressed);
}

void QvKeyboard::SendModKey(std::uint8_t modifiers)
{
    if (!m_device || !m_device->WOWLighting() || modifiers == prevmod)
        return;
    Mapping mapping{};
    mapping.kind = kKindModifierByte;
    mapping.sourceUsagePage = kPageKeyboard;
    mapping.value = modifiers;
    QueueMappingEvent(kDrvCmdMappingEvent, mapping, 0, 0);
    prevmod = modifiers;
}

// --- output paths -----------------------------------------------------------

void QvKeyboard::PostEvent(std::int32_t keyCode, std::int32_t bits, bool pressed)
{
    IOLockGuard guard(m_reportLock);
    PostEventLocked(keyCode, bits, pressed);
}

void QvKeyboard::PostEventLocked(std::int32_t keyCode, std::int32_t bits, bool pressed)
{
    std::uint32_t changed = QvModifierBitsToFlags(std::uint32_t(bits) & 0xFF);
    for (const ModifierKeyCode &modifier : kModifierKeyCodes) {
        if (modifier.code == keyCode)
            changed |= modifier.flag;
    }
    if (changed)
        m_eventFlags = pressed ? (m_eventFlags.load() | changed) : (m_eventFlags.load() & ~changed);
    if (m_blockReport.load())
        return;
    // The engine posts the key.
    Mapping mapping{};
    mapping.kind = kKindKeyEvent;
    mapping.value = keyCode & 0xFFFF;
    mapping.argument = std::int32_t(m_eventFlags.load() | GetGlobalModifiers());
    mapping.playMode = pressed ? 1 : 0;
    QueueMappingEvent(kDrvCmdMappingEvent, mapping, keyCode, StateOf(pressed));
}

void QvKeyboard::SendUp(const KbdReport &report)
{
    if (!m_wrapper)
        return;
    OSPtr<IOMemoryDescriptor> descriptor = IOMemoryDescriptor::withBytes(report);
    (void)m_wrapper->SendUpReport(descriptor.get(), kIOHIDReportTypeInput, 0);
}

void QvKeyboard::PostReport(std::uint8_t usage, bool pressed)
{
    IOLockGuard guard(m_reportLock);
    KbdReport &current = m_currentReport;
    if (QvIsModifierUsage(usage)) {
        const std::uint8_t bit = std::uint8_t(1u << (usage - kQvUsageFirstModifier));
        current[0] = pressed ? std::uint8_t(current[0] | bit) : std::uint8_t(current[0] & ~bit);
    } else if (pressed) {
        if (HoldsKey(current, usage))
            return;
        auto slot = std::find(current.begin() + kFirstKeySlot, current.end(), std::uint8_t{0});
        if (slot != current.end())
            *slot = usage;
    } else {
        auto slot = std::find(current.begin() + kFirstKeySlot, current.end(), usage);
        if (slot != current.end()) {
            std::move(slot + 1, current.end(), slot);
            current.back() = 0;
        }
    }
    ++m_posting;
    SendUp(MergeReports(current, m_specialKeyReport));
    --m_posting;
}

void QvKeyboard::PostHIDReport(const KbdReport *report)
{
    KbdReport merged;
    {
        IOLockGuard guard(m_reportLock);
        merged = MergeReports(MergeReports(m_outputReport, m_specialKeyReport), report ? *report : KbdReport{});
    }
    SendUp(merged);
}

void QvKeyboard::UpdateQvReport(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() != sizeof(KbdReport))
        return;
    IOLockGuard guard(m_reportLock);
    std::copy(bytes.begin(), bytes.end(), m_specialKeyReport.begin());
}

void QvKeyboard::KeyboardSpecialEvent(std::int32_t state, std::int32_t flags, std::int32_t key, std::int32_t type)
{
    (void)flags;
    (void)key;
    // The engine posts a system-defined event.
    Mapping mapping{};
    mapping.kind = kKindSystemDefined;
    mapping.value = type;
    mapping.argument = state == kQvStatePressed ? 1 : 0;
    QueueMappingEvent(kDrvCmdMappingEvent, mapping, 0, state);
}
void QvKeyboard::free()
{
    StopDpadTimer();
    DetachKeyboard();
    OSPtr<OSData> newTable, activeTable;
    {
        IOLockGuard guard(m_reportLock);
        newTable = std::move(m_newTable);
        activeTable = std::move(m_activeTable);
        m_pressedKeyCount = m_pressedModifierCount = 0;
        m_keysHeld = false;
    }
    m_wrapper.reset();
    super::free();
}

} // namespace qv
