#pragma once
// The special-key endpoint of a vendor-defined key interface (Fn, macro and
// extra programmable keys, device-state reports). It turns the vendor key
// report into key transitions, looks them up in the special-key table the
// engine uploaded, and hands remapped keys to the keyboard endpoint as the
// special-key report merged into the keyboard's output.
//
// Threads: reports on the interface driver's input path, tables from the
// user client's threads. The endpoint's lock guards the reports, the table
// pointers and the per-report state; the keyboard endpoint's methods it
// calls take the keyboard's own locks, never this one.

#include "Drivers/QuorvikHid/QvHidRecords.h"
#include "Drivers/QuorvikHid/QvKeyCodes.h"
#include "Drivers/QuorvikHid/QvKeyEndpoint.h"
#include "platform/kernel/IOLock.h"
#include "platform/kernel/OSData.h"

#include <array>
#include <cstdint>

namespace qv {

class QvKeyboard;

class QvQuorvik final : public QvKeyEndpoint
{
    QV_KERNEL_CLASS(QvQuorvik, QvKeyEndpoint)
public:
    static constexpr std::uint32_t kCapabilityActive = 0x40000;
    static constexpr std::uint32_t kCapabilitySensitivityKey = 0x800000;
    static constexpr std::uint32_t kCapabilityLeadingByte = 0x10000000;
    static constexpr std::int32_t kVendorPage = 0xFF01;
    static constexpr std::size_t kReportLength = 16;
    static constexpr std::size_t kHoldListSize = 10;

    // A vendor key report: identifier, then up to fifteen codes held.
    using QuorvikReport = std::array<std::uint8_t, kReportLength>;

    static kernel::OSPtr<QvQuorvik> NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value);
    static void DeleteInstance(kernel::OSPtr<QvQuorvik> endpoint);

    // Answers whether the report goes on to the system.
    bool HandleReport(kernel::IOMemoryDescriptor *report);
    // The special-key table, or none to drop it.
    void ResetMappings(kernel::OSData *table);

protected:
    void free() override;

private:
    void ProcessKeyHidReport(QvKeyboard *keyboard);
    void ProcessQvKeyHidReport(const QuorvikReport &previous, const QuorvikReport &current,
                               QvKeyboard *keyboard);
    // Answers 1 when the key goes into the special-key report as code.
    int ProcessHIDEvent(std::uint32_t &code, bool pressed, std::uint32_t &modifierBits, QvKeyboard *keyboard);
    bool GetQvKey(const QuorvikReport &previous, const QuorvikReport &current, std::uint32_t &code,
                  bool &pressed);
    void QueueMappingEvent(DrvCmdType type, const Mapping &mapping, std::int32_t sourceMacKeyCode,
                           std::int32_t state);

    // A vendor key held and remapped, as it stands in the special-key report.
    struct HeldKey
    {
        std::uint32_t code = 0;
        std::uint32_t usage = 0;
        std::uint32_t modifiers = 0;
    };

    kernel::IOLock m_lock; // guards everything below
    std::int32_t m_pressedKeyCount = 0;
    QuorvikReport m_keyReport{};
    QuorvikReport m_previousKeyReport{};
    QuorvikReport m_vendorReport{};
    QuorvikReport m_previousVendorReport{};
    kernel::OSPtr<kernel::OSData> m_newTable;
    kernel::OSPtr<kernel::OSData> m_activeTable;
    bool m_mappingChanged = false;
    // GetQvKey positions.
    bool m_releasesDone = false;
    std::size_t m_keyIndex = 1;
    std::array<DrvCmdMappingEvent, kHoldListSize> m_holdList{};
    std::size_t m_holdCount = 0;
    bool macrosent = false;
    std::array<HeldKey, 6> m_heldKeys{};
};

} // namespace qv
