#include "Drivers/QuorvikHid/QvQuorvik.h"

#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMappingTable.h"
#include "Drivers/QuorvikHid/QvUtility.h"
#include "platform/kernel/IOClock.h"

#include <algorithm>
#include <cstring>

namespace qv {

using namespace kernel;

namespace {

enum ReportId : std::uint8_t { kKeyboardStyle = 1, kVendorKeys = 4, kDeviceState = 5 };
enum VendorCode : std::uint32_t { kFnKey = 1, kMacroKey = 4, kSensitivityKey = 32 };

constexpr std::size_t kFirstKeySlot = 2;
constexpr std::uint8_t kFirstFnKey = 0x3A; // F1
constexpr std::uint8_t kLastFnKey = 0x48;  // the third key after F12

std::int32_t StateOf(bool pressed)
{
    return pressed ? kQvStatePressed : kQvStateReleased;
}

bool HoldsCode(const QvQuorvik::QuorvikReport &report, std::uint8_t code)
{
    return std::find(report.begin() + 1, report.end(), code) != report.end();
}

} // namespace

OSPtr<QvQuorvik> QvQuorvik::NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value)
{
    return MakeEndpoint<QvQuorvik>(device, wrapper, value);
}

void QvQuorvik::DeleteInstance(OSPtr<QvQuorvik> endpoint)
{
    endpoint.reset();
}

void QvQuorvik::free()
{
    OSPtr<OSData> newTable, activeTable;
    {
        IOLockGuard guard(m_lock);
        newTable = std::move(m_newTable);
        activeTable = std::move(m_activeTable);
    }
    super::free();
}

void QvQuorvik::ResetMappings(OSData *table)
{
    OSPtr<OSData> droppedNew, droppedActive;
    IOLockGuard guard(m_lock);
    m_mappingChanged = true;
    droppedNew = std::move(m_newTable);
    m_newTable = OSPtr<OSData>::retain(table);
    if (m_pressedKeyCount == 0) {
        droppedActive = std::move(m_activeTable);
        m_activeTable = m_newTable;
    }
}

bool QvQuorvik::HandleReport(IOMemoryDescriptor *report)
{
    if (!report)
        return true;
    const std::span<const std::uint8_t> bytes = report->bytes();
    if (bytes.empty())
        return true;
    const std::uint32_t caps = Capabilities();
    const bool leadingByte = (caps & kCapabilityLeadingByte) != 0;
    if (!(caps & kCapabilityActive) || (bytes.size() != kReportLength && !leadingByte))
        return true;
    // With a leading byte the report proper follows it.
    QuorvikReport body{};
    const std::span<const std::uint8_t> from = leadingByte ? bytes.subspan(1) : bytes;
    std::copy_n(from.begin(), std::min(from.size(), body.size()), body.begin());
    QvHidDevice *device = Device();

    switch (bytes[0]) {
    case kDeviceState: {
        Mapping mapping{};
        mapping.kind = 15;
        mapping.sourceUsagePage = kVendorPage;
        // The eight bytes after the identifier fill the value field and the
        // one after it.
        std::uint8_t state[8] = {};
        const std::span<const std::uint8_t> tail = bytes.subspan(std::min<std::size_t>(leadingByte ? 2 : 1,
                                                                                       bytes.size()));
        std::copy_n(tail.begin(), std::min<std::size_t>(tail.size(), sizeof state), state);
        std::memcpy(&mapping.value, state, sizeof mapping.value);
        std::memcpy(&mapping.argument, state + sizeof mapping.value, sizeof mapping.argument);
        QueueMappingEvent(kDrvCmdMappingEvent, mapping, kQvNoMacKeyCode, 0);
        return true;
    }
    case kVendorKeys: {
        OSPtr<QvKeyboard> keyboard = device ? device->GetQvKeyboard() : OSPtr<QvKeyboard>{};
        IOLockGuard guard(m_lock);
        m_previousVendorReport = m_vendorReport;
        m_vendorReport = body;
        ProcessQvKeyHidReport(m_previousVendorReport, m_vendorReport, keyboard.get());
        return false;
    }
    case kKeyboardStyle: {
        OSPtr<QvKeyboard> keyboard = device ? device->GetQvKeyboard() : OSPtr<QvKeyboard>{};
        IOLockGuard guard(m_lock);
        m_previousKeyReport = m_keyReport;
        m_keyReport = body;
        ProcessKeyHidReport(keyboard.get());
        return false;
    }
    default:
        return true;
    }
}

void QvQuorvik::ProcessKeyHidReport(QvKeyboard *keyboard)
{
    if (!keyboard)
        return;
    KbdReport boot{m_keyReport[1], 0, m_keyReport[2], m_keyReport[3], m_keyReport[4],
                   m_keyReport[5], m_keyReport[6], m_keyReport[7]};
    if (keyboard->HandleReportExtended(boot))
        keyboard->PostHIDReport(&boot);
}

bool QvQuorvik::GetQvKey(const QuorvikReport &previous, const QuorvikReport &current, std::uint32_t &code,
                         bool &pressed)
{
    for (;;) {
        const QuorvikReport &from = m_releasesDone ? current : previous;
        const QuorvikReport &other = m_releasesDone ? previous : current;
        for (; m_keyIndex < from.size(); ++m_keyIndex) {
            const std::uint8_t key = from[m_keyIndex];
            if (key != 0 && !HoldsCode(other, key)) {
                code = key;
                pressed = m_releasesDone;
                ++m_keyIndex;
                return true;
            }
        }
        m_keyIndex = 1;
        if (m_releasesDone) {
            m_releasesDone = false;
            return false;
        }
        m_releasesDone = true;
    }
}

void QvQuorvik::ProcessQvKeyHidReport(const QuorvikReport &previous, const QuorvikReport &current,
                                      QvKeyboard *keyboard)
{
    const std::uint32_t caps = Capabilities();
    bool changed = false;
    bool macroKeyPressed = false;
    m_releasesDone = false;
    m_keyIndex = 1;
    std::uint32_t code = 0;
    bool pressed = false;
    while (GetQvKey(previous, current, code, pressed)) {
        m_pressedKeyCount += pressed ? 1 : -1;
        if (keyboard) {
            if (code != kFnKey && code != kMacroKey)
                keyboard->SendRawKey(code, kVendorPage, pressed);
            keyboard->SendHidKey(code, kVendorPage, pressed);
        }
        if (code == kSensitivityKey && (caps & kCapabilitySensitivityKey)) {
            Mapping mapping{};
            mapping.kind = 4;
            mapping.sourceUsagePage = kVendorPage;
            mapping.sourceUsage = std::int32_t(code);
            mapping.sourceMacKeyCode = Hid2Mac(code);
            mapping.value = 4;
            QueueMappingEvent(kDrvCmdMappingEvent, mapping, mapping.sourceMacKeyCode, StateOf(pressed));
            continue;
        }
        if (code == kMacroKey) {
            macroKeyPressed = pressed;
            continue;
        }
        if (code == kFnKey) {
            if (!pressed && keyboard) {
                // F-keys held with Fn are released first.
                m_previousKeyReport = m_keyReport;
                for (std::size_t i = kFirstKeySlot; i < m_keyReport.size(); ++i) {
                    if (m_keyReport[i] >= kFirstFnKey && m_keyReport[i] <= kLastFnKey)
                        m_keyReport[i] = 0;
                }
                ProcessKeyHidReport(keyboard);
            }
            if (keyboard)
                keyboard->SetFnPressed(pressed);
            continue;
        }
        std::uint32_t result = code, bits = 0;
        if (ProcessHIDEvent(result, pressed, bits, keyboard) != 1)
            continue;
        changed = true;
        auto held = std::find_if(m_heldKeys.begin(), m_heldKeys.end(),
                                 [&](const HeldKey &k) { return k.code == code; });
        if (!pressed) {
            if (held != m_heldKeys.end())
                *held = HeldKey{};
            continue;
        }
        auto slot = held != m_heldKeys.end()
                        ? held
                        : std::find_if(m_heldKeys.begin(), m_heldKeys.end(),
                                       [](const HeldKey &k) { return k.code == 0; });
        if (slot != m_heldKeys.end())
            *slot = HeldKey{code, result, bits};
    }

    if (macroKeyPressed && keyboard && keyboard->IsFnPressed()) {
        if (!macrosent) {
            if (!keyboard->IsAcceptRawKey()) {
                if (QvHidDevice *device = Device())
                    device->QueueNotification(kQvNotifyOTFMacroReleased);
                keyboard->SetMacroPressed(true);
            }
            macrosent = true;
        }
    } else {
        macrosent = false;
    }
    m_mappingChanged = false;

    if (!changed || !keyboard)
        return;
    // The remapped vendor keys still held, in the order they were pressed.
    KbdReport output{};
    std::size_t next = kFirstKeySlot;
    for (const HeldKey &k : m_heldKeys) {
        if (k.code == 0)
            continue;
        output[0] = std::uint8_t(output[0] | k.modifiers);
        if (k.usage != 0 && k.usage <= 0xFF && next < output.size())
            output[next++] = std::uint8_t(k.usage);
    }
    keyboard->UpdateQvReport(output);
    keyboard->PostHIDReport(&output);
}

int QvQuorvik::ProcessHIDEvent(std::uint32_t &code, bool pressed, std::uint32_t &modifierBits,
                               QvKeyboard *keyboard)
{
    const std::int32_t state = StateOf(pressed);
    const std::int32_t macCode = Hid2Mac(code);
    const std::uint32_t source = code;

    OSPtr<OSData> table;
    if (pressed) {
        // The count includes this press, so keys are always held here.
        m_activeTable = QvUtility::UpdatePreviousMapping(std::int32_t(code), m_activeTable.get(), m_newTable.get());
        table = m_activeTable;
    } else {
        table = m_activeTable;
        if (m_pressedKeyCount == 0)
            m_activeTable = m_newTable;
    }

    if (!pressed && m_holdCount > 0) {
        for (DrvCmdMappingEvent &held : m_holdList) {
            if (held.header.type != 0 && held.mapping.sourceUsage == std::int32_t(code)) {
                held.state = kQvStateReleased;
                if (QvHidDevice *device = Device())
                    device->QueueEvent(held);
                held = DrvCmdMappingEvent{};
                --m_holdCount;
                return 0;
            }
        }
    }

    if (!table)
        return 0;
    const std::optional<Mapping> found = QvFindMapping(table->bytes(), std::int32_t(code));
    if (!found)
        return 0;
    const Mapping &mapping = *found;
    QvHidDevice *device = Device();
    switch (mapping.kind) {
    case 1:
        QueueMappingEvent(kDrvCmdMouseMappingEvent, mapping, macCode, state);
        return 0;
    case 2: {
        if (!device)
            return 0;
        auto event = MakeDrvCmd<DrvCmdMacroEvent>(kDrvCmdMacroEvent);
        event.macroId = mapping.value;
        event.playMode = mapping.playMode;
        event.event = {mapping.sourceUsagePage, mapping.sourceUsage, pressed ? 1 : 0, macCode, 0};
        device->QueueEvent(event);
        return 0;
    }
    case 3:
    case 4:
    case 6:
    case 7:
    case 13:
    case 21:
        QueueMappingEvent(kDrvCmdMappingEvent, mapping, macCode, state);
        return 0;
    case 8: {
        QueueMappingEvent(kDrvCmdMappingEvent, mapping, macCode, state);
        m_mappingChanged = false;
        // At most ten holds; a further one is released through the table.
        if (pressed && (mapping.argument & 0xFF) != 0 && m_holdCount < m_holdList.size()) {
            auto free = std::find_if(m_holdList.begin(), m_holdList.end(),
                                     [](const DrvCmdMappingEvent &e) { return e.header.type == 0; });
            if (free != m_holdList.end()) {
                *free = MakeMappingEvent(kDrvCmdMappingEvent, mapping, macCode, state);
                ++m_holdCount;
            }
        }
        return 0;
    }
    case 10:
        QueueMappingEvent(kDrvCmdMappingEvent, mapping, mapping.sourceMacKeyCode, state);
        return 0;
    case kQvMappingKindMultimedia: {
        if (!device)
            return 0;
        std::int32_t keyCode = std::int32_t(code);
        // The actions that answer a key code have the engine post that key;
        // the code is no usage and never goes into the report.
        if (device->ExecuteMultimediaKey(&keyCode, mapping.value, state, IOUptimeNanoseconds())) {
            Mapping key{};
            key.kind = 16;
            key.value = keyCode;
            key.sourceMacKeyCode = keyCode;
            key.playMode = pressed ? 1 : 0;
            QueueMappingEvent(kDrvCmdMouseMappingEvent, key, keyCode, state);
        }
        return 0;
    }
    case 5: {
        const std::uint32_t target = std::uint32_t(mapping.argument);
        if (keyboard) {
            keyboard->UpdateModifier(std::uint32_t(mapping.modifiers), state, modifierBits);
            code = keyboard->UpdateModifierWithKey(target, state, modifierBits) ? 0 : target;
        } else {
            code = QvIsModifierUsage(target) ? 0 : target;
        }
        if ((Capabilities() & kCapabilityLeadingByte) && source == kSensitivityKey) {
            if (device) {
                auto event = MakeDrvCmd<DrvCmdKeyWithState>(kDrvCmdKeyWithState);
                event.macKeyCode = mapping.targetMacKeyCode;
                event.modifiers = mapping.modifiers;
                event.usage = std::int32_t(target);
                event.pressed = pressed ? 1 : 0;
                device->QueueEvent(event);
            }
            return 0;
        }
        return 1;
    }
    default:
        return 0;
    }
}

void QvQuorvik::QueueMappingEvent(DrvCmdType type, const Mapping &mapping, std::int32_t sourceMacKeyCode,
                                  std::int32_t state)
{
    if (QvHidDevice *device = Device())
        device->QueueEvent(MakeMappingEvent(type, mapping, sourceMacKeyCode, state));
}

} // namespace qv
