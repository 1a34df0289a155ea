#pragma once
// The pointing endpoint of one device. Made by the nub's set-up on the
// system pointing service of its interface (or without one, for devices
// whose mouse actions must work anyway). It takes the buttons and wheel
// notches that the button table maps out of the reports and carries out
// their records, scales the motion down to the sensitivity the engine
// asked for, and performs mouse actions for the nub and macro playback,
// either by sending reports of its own or by asking the engine to post
// the event.
//
// Threads: reports on the interface driver's input path; mouse actions on
// the nub's work loop and on macro playback threads; the endpoint's own
// repeat and single-key threads. Lock order: the action lock, then the
// report lock; the single-key lock is a leaf. Nothing sleeps under a lock.

#include "Drivers/QuorvikHid/QvHidRecords.h"
#include "Drivers/QuorvikHid/QvInterfaceWrapper.h"
#include "Drivers/QuorvikHid/QvUserClientRequest.h"
#include "platform/kernel/IOHIPointing.h"
#include "platform/kernel/IOLock.h"
#include "platform/kernel/IOMemoryDescriptor.h"
#include "platform/kernel/OSData.h"

#include <atomic>
#include <cstdint>
#include <span>

namespace qv {

class QvHidDevice;

class QvMouse final : public kernel::IOHIPointing
{
    QV_KERNEL_CLASS(QvMouse, kernel::IOHIPointing)
public:
    // Capabilities read here.
    static constexpr std::uint32_t kCapabilityReportId = 0x40000;
    static constexpr std::uint32_t kCapabilityProfileButton = 0x200000;
    static constexpr std::uint32_t kCapabilityPackedReport = 0x1000000;
    static constexpr std::uint32_t kCapabilityEvents = 0x2000000;
    static constexpr std::uint32_t kCapabilityClickEvents = 0x8000000;
    static constexpr std::uint32_t kCapabilityLeadingByte = 0x10000000;
    // Normalised reports are 8 bytes or more; longer device reports pass.
    static constexpr std::size_t kReportLength = 8;
    static constexpr std::size_t kMaxReportLength = 17;
    // Sensitivities above this are refused, which keeps the divisors in
    // range.
    static constexpr std::int64_t kMaxDpi = kQvMaxDpi;
    // Mapping kinds of the engine's button events.
    static constexpr std::int32_t kKindButtonEvent = 18;
    static constexpr std::int32_t kKindScrollEvent = 19;
    static constexpr std::int32_t kKindCalibration = 20;

    static kernel::OSPtr<QvMouse> NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper,
                                              std::uint32_t value);
    static kernel::OSPtr<QvMouse> NewInstanceNoEndpoint(QvHidDevice *device, std::uint32_t value);
    static void DeleteInstance(kernel::OSPtr<QvMouse> mouse);

    bool init(std::uint32_t value, bool hasEndpoint);

    void SetSpecialNotifications(std::uint32_t capabilities) { m_capabilities = capabilities; }
    std::uint32_t Capabilities() const { return m_capabilities.load(); }
    bool HasEndpoint() const { return m_hasEndpoint; }
    QvInterfaceWrapper *Wrapper() const { return m_wrapper.get(); }

    // Answers whether the report goes on to the system.
    bool HandleReport(kernel::IOMemoryDescriptor *report);
    // A button table, or none to let reports pass unmapped.
    void ResetMappings(kernel::OSData *table);
    // The sensitivity; none, or a record out of range, turns scaling off.
    void SetDpi(const QvCmdDPI *record);
    // Answers true when the action was carried out here.
    bool ProcessMapping(const Mapping &mapping, bool pressed);
    // Sends a report up as if it came from the device.
    void PostReport(std::span<const std::uint8_t> bytes);

    // The buttons held by mouse actions, in report bits.
    std::uint8_t HeldButtons() const;

protected:
    void free() override;

private:
    // The base class's init(OSDictionary *) stays out of callers' reach, as
    // this class's own init hid it.
    using kernel::IOHIPointing::init;
    struct Sensitivity
    {
        std::int32_t maximum = 0, x = 0, y = 0;
        bool enabled = false;
    };

    // Under the report lock. Answers the wheel usage whose release is due
    // after the pause, or 0.
    std::int32_t ProcessHidReport(std::span<std::uint8_t> report, kernel::OSData *table);
    void ApplyDPIScaling(std::span<std::uint8_t> report);
    bool ExecMappings(std::int32_t usage, bool pressed, kernel::OSData *table);
    void InformClient(std::int32_t usage);
    void QueueMappingEvent(DrvCmdType type, const Mapping &mapping, std::int32_t sourceMacKeyCode,
                           std::int32_t state);
    void QueueButtonEvent(std::int32_t button, bool pressed);
    void QueueScrollEvent(std::int32_t horizontal, std::int32_t vertical);
    bool LaterThan1011() const;
    // Under the action lock.
    void SendButtonReport(std::uint8_t buttons);
    void SendWheelStep(std::int32_t value, bool eventByCapability);
    void StartRepeat(std::atomic<bool> &running, std::int32_t value);
    void RunRepeatScroll(std::atomic<bool> &running, std::int32_t value);
    void SingleKey(const Mapping &mapping, bool pressed);
    void RunSingleKey();
    void QueueKey(std::int32_t keyCode, std::int32_t modifiers, std::int32_t usage, bool pressed);

    // Button state of the last reports.
    std::uint32_t m_changedButtons = 0;
    std::uint32_t m_currentButtons = 0;
    std::uint32_t m_previousButtons = 0;
    std::uint32_t m_value = 0;
    kernel::OSPtr<kernel::IOService> m_pointing; // cleared under the action lock
    std::atomic<bool> m_hasPointing{false};
    mutable kernel::IOLock m_reportLock;
    mutable kernel::IOLock m_actionLock;
    kernel::OSPtr<kernel::OSData> m_table; // under the report lock
    QvHidDevice *m_device = nullptr;       // the nub owns this endpoint
    kernel::OSPtr<QvInterfaceWrapper> m_wrapper;
    Sensitivity m_sensitivity;             // under the report lock
    std::uint8_t m_heldButtons = 0;        // under the action lock
    kernel::IOLock m_singleKeyLock;        // guards the single key
    bool m_singleKeyRunning = false;
    std::int32_t m_singleKeyCode = 0;
    std::int32_t m_singleKeyUsage = 0;
    std::int32_t m_singleKeyModifiers = 0;
    bool m_singleKeyHeld = false;
    bool m_mappingChanged = false;         // under the report lock
    std::atomic<bool> m_onTheFly{false};
    std::atomic<std::uint32_t> m_capabilities{0};
    std::uint16_t m_mappedButtons = 0;     // under the report lock
    bool m_hasEndpoint = false;
    std::atomic<std::uint8_t> m_reportId{0};
    std::atomic<std::uint8_t> m_lastRawWheel{0};
    std::atomic<bool> m_repeatUpRunning{false};
    std::atomic<bool> m_repeatDownRunning{false};
    std::atomic<bool> m_deleted{false};

    // Per-endpoint state of the report and single-key paths.
    std::int64_t remainingXDots = 0;
    std::int64_t remainingYDots = 0;
    std::int32_t prevkeycode = 255;
    std::int32_t prevusageid = 0xFFFF;
    std::int32_t prevmodifier = 0;
    DrvCmdMappingEvent keymapmapping{};
    bool keymappressed = false;
};

} // namespace qv
