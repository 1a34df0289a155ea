#pragma once
// The keyboard endpoint of one device (keyboards and keypads). Made by the
// nub's set-up; it attaches to the system keyboard service of its
// interface and sees the interface's boot keyboard reports before the
// system does: it turns each report into key transitions, looks them up in
// the keyboard mapping table the engine uploaded, carries out what the
// records ask for and rewrites the report with the mapped keys.
//
// Threads: reports arrive on the interface driver's input path; requests
// on the user client's threads; synthetic keys from macro playbacks and the
// nub's work loop; the D-pad timer on a thread of its own. The report lock
// guards the reports, the pipeline state and the table pointers; the D-pad
// lock guards the timer state and may be taken under the report lock, never
// the reverse. Events go into the nub's queue and are never waited for.

#include "Drivers/QuorvikHid/QvHidRecords.h"
#include "Drivers/QuorvikHid/QvInterfaceWrapper.h"
#include "Drivers/QuorvikHid/QvKeyCodes.h"
#include "platform/kernel/IOHIKeyboard.h"
#include "platform/kernel/IOLock.h"
#include "platform/kernel/IOMemoryDescriptor.h"
#include "platform/kernel/OSData.h"

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <span>

namespace qv {

class QvHidDevice;

class QvKeyboard final : public kernel::IOHIKeyboard
{
    QV_KERNEL_CLASS(QvKeyboard, kernel::IOHIKeyboard)
public:
    static constexpr const char *kKeyboardIdProperty = "QvKbdId";
    // Capabilities read here: a report identifier before the boot report,
    // and the D-pad mode.
    static constexpr std::uint32_t kCapabilityReportId = 0x40000;
    static constexpr std::uint32_t kCapabilityDPad = 0x80000;
    // Special keys: LANG3 as the on-the-fly key, digits picking profiles
    // with Fn, the F-row's alternative functions (12 keys, or 15 from the
    // Fn multimedia table) and F1-F10 picking profiles with the logo key.
    static constexpr std::uint32_t kCapabilityLang3 = 0x10000;
    static constexpr std::uint32_t kCapabilityDigitProfiles = 0x20000;
    static constexpr std::uint32_t kCapabilityFunctionRow = 0x100000;
    static constexpr std::uint32_t kCapabilityFnMultimedia = 0x400000;
    static constexpr std::uint32_t kCapabilityLogoProfiles = 0x2000000;
    static constexpr std::size_t kHoldListSize = 10;
    // A single arrow is held back this long in D-pad mode.
    static constexpr std::uint64_t kDpadHoldNanoseconds = 100'000'000;

    // Attached to the system keyboard (or event driver) below the wrapper's
    // interface; none when there is no such service.
    static kernel::OSPtr<QvKeyboard> NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper,
                                                 std::uint32_t value);
    static kernel::OSPtr<QvKeyboard> NewInstanceNoKeyboard(QvHidDevice *device, QvInterfaceWrapper *wrapper,
                                                           std::uint32_t value);
    static void DeleteInstance(kernel::OSPtr<QvKeyboard> keyboard);

    bool init(std::uint32_t value);
    bool AttachKeyboard(QvHidDevice *device, kernel::IOService *keyboard, QvInterfaceWrapper *wrapper);
    bool DetachKeyboard();

    void SetSpecialNotifications(std::uint32_t capabilities) { m_capabilities = capabilities; }
    std::uint32_t Capabilities() const { return m_capabilities.load(); }
    void MapFunctionKeys(bool on) { m_functionKeys = on; }
    bool FunctionKeysMapped() const { return m_functionKeys.load(); }
    bool HasSystemKeyboard() const { return static_cast<bool>(m_keyboard); }
    std::uint64_t KeyboardId() const { return m_keyboardId; }

    // Rewrites the report in place; answers whether it goes on to the
    // system.
    bool HandleReport(kernel::IOMemoryDescriptor *report);
    // The same for 8 bytes without a report identifier; the caller sends
    // the rewritten report itself.
    bool HandleReportExtended(std::span<std::uint8_t> bytes);

    // Requests. The table is a keyboard mapping table, or none to drop it.
    void ResetMappings(kernel::OSData *table);
    void SetModifier(std::uint8_t modifiers) { m_modifier = modifiers; }
    void SetBlockReport(bool on) { m_blockReport = on; }
    void SetAccpetRawKey(bool on)
    {
        m_acceptRawKey = on;
        if (!on)
            m_macroPressed = false;
    }
    void SetAccpetHidKey(bool on) { m_acceptHidKey = on; }
    std::uint8_t Modifier() const { return m_modifier.load(); }
    bool BlockReport() const { return m_blockReport.load(); }
    bool IsAcceptRawKey() const { return m_acceptRawKey.load(); }
    bool IsAcceptHidKey() const { return m_acceptHidKey.load(); }
    // The endpoint's modifier state in event flags.
    unsigned GetModifiers() const { return m_eventFlags.load(); }

    bool MacroPressed() const { return m_macroPressed.load(); }
    void SetMacroPressed(bool on) { m_macroPressed = on; }
    void SetFnPressed(bool on) { m_fnPressed = on; }
    bool IsFnPressed() const { return m_fnPressed.load(); }
    // A change from pressed to released sends the logo-key notification.
    void SetLogoPressed(bool pressed);
    bool IsLogoPressed() const { return m_logoPressed.load(); }

    // The F-row functions of a usage (58-69); answers true when the key
    // code (in usage) replaces the key.
    bool HandleFunctionKey(std::uint32_t &usage, std::int32_t state, std::uint64_t time);

    // Modifiers held on the machine in event flags: on the system's
    // keyboards, on the maker's devices, and both; the maker's devices'
    // ones as boot modifier bits. Matched afresh on each call, so a device
    // that has gone is never asked.
    static unsigned GetGlobalOtherModifiers();
    static unsigned GetGlobalQuorvikModifiers();
    static unsigned GetGlobalModifiers();
    static std::uint8_t GetMouseModifiers();

    // The hook on the system keyboard's key events (its event thread).
    static void KeyboardEventCB(kernel::OSObject *target, unsigned eventType, unsigned flags, unsigned key,
                                unsigned charCode, unsigned charSet, unsigned origCharCode, unsigned origCharSet,
                                unsigned keyboardType, bool repeat, std::uint64_t timeStamp,
                                kernel::OSObject *sender, void *refcon);
    void ProcessKeyboardEventVKey(kernel::OSObject *target, unsigned eventType, unsigned flags, unsigned key,
                                  unsigned charCode, unsigned charSet, unsigned origCharCode, unsigned origCharSet,
                                  unsigned keyboardType, bool repeat, std::uint64_t timeStamp,
                                  kernel::OSObject *sender, void *refcon);

    // Output paths used by the nub, the macro manager and the endpoints.
    void PostEvent(std::int32_t keyCode, std::int32_t bits, bool pressed);
    void PostReport(std::uint8_t usage, bool pressed);
    void PostHIDReport(const KbdReport *report);
    void KeyboardSpecialEvent(std::int32_t state, std::int32_t flags, std::int32_t key, std::int32_t type);
    void UpdateQvReport(std::span<const std::uint8_t> bytes);
    void SendRawKey(std::uint32_t usage, std::int32_t page, bool pressed);
    void SendHidKey(std::uint32_t usage, std::int32_t page, bool pressed);
    void UpdateModifier(std::uint32_t bits, std::int32_t state, std::uint32_t &out);
    bool UpdateModifierWithKey(std::uint32_t usage, std::int32_t state, std::uint32_t &out);

    // What the system is told is held after mapping.
    KbdReport OutputReport() const;

protected:
    void free() override;

private:
    // The base class's init(OSDictionary *) stays out of callers' reach, as
    // this class's own init hid it.
    using kernel::IOHIKeyboard::init;
    // A list of up to 12 usages.
    struct UsageList
    {
        std::array<std::uint32_t, 12> usages{};
        std::size_t size = 0;
        void push(std::uint32_t usage)
        {
            if (size < usages.size())
                usages[size++] = usage;
        }
    };

    bool HandleBytes(std::span<std::uint8_t> bytes);
    bool ProcessHidReport(KbdReport old, KbdReport &report);

    // Special keys, before any mapping; each may take keys out of report.
    void CheckGameModePressed(const KbdReport &old, KbdReport &report);
    void CheckMacroPressed(const KbdReport &old, KbdReport &report);
    void ProcessNotificationKeys(std::uint32_t mask, KbdReport &report);
    void CheckEscapeMacroPressed(const KbdReport &savedOutput, const KbdReport &merged);
    void Withhold(KbdReport &report, std::uint8_t usage);
    bool IsFunctionRowUsage(std::uint32_t usage) const;
    bool IsSpecialFunctionRowKey() const;
    // The F-row rule inside the lookup: true when it took the key.
    bool ApplyFunctionRowRule(std::uint32_t usage, bool pressed);
    // Fn with right control or right option: true when consumed.
    bool ApplyFnModifierRule(std::uint32_t usage, bool pressed);
    void QueueKeyCodeEvent(std::int32_t keyCode, bool pressed);
    void QueueSpecialKeyEvent(std::int32_t state, std::int32_t type, std::uint64_t time);
    void QueueChordEvent(std::int32_t kind, std::int32_t usage, std::int32_t value, std::int32_t argument,
                         std::int32_t state);

    // D-pad mode.
    bool GetDPad(const KbdReport &report, const KbdReport &old, std::uint32_t &code, bool &pressed,
                 std::size_t &slot1, std::size_t &slot2);
    void ProcessDiagonals(KbdReport &old, KbdReport &report, std::uint32_t &outputModifiers,
                          std::uint32_t &releasedModifiers, UsageList &pressList,
                          UsageList &releaseList);
    bool PreProcessForDpad(KbdReport old, KbdReport &report);
    void StartDpadTimer();
    bool CancelDpadTimer(); // answers whether the timer was running
    void StopDpadTimer();   // for good; waits for the thread
    bool DpadTimerRunning();
    void RunDpadListener(std::uint64_t generation);
    void FireDpad(); // under the report lock
    void SendUpPosting(const KbdReport &report);
    void InstallEventHook();
    void RemoveEventHook();
    bool ProcessHIDEvent(std::uint32_t &usage, bool pressed, std::uint32_t &modifierBits, std::uint32_t &secondKey,
                         bool &split);
    bool ApplyMapping(const Mapping &mapping, std::uint32_t &usage, bool pressed, std::uint32_t &modifierBits);
    // Transition iterators over (old, new); false when none is left.
    bool GetModifiers(const KbdReport &old, const KbdReport &report, std::uint32_t &usage, bool &pressed);
    bool GetKey(const KbdReport &old, const KbdReport &report, std::uint32_t &usage, bool &pressed);
    void SendModKey(std::uint8_t modifiers);
    void PostEventLocked(std::int32_t keyCode, std::int32_t bits, bool pressed);
    void QueueMappingEvent(DrvCmdType type, const Mapping &mapping, std::int32_t sourceMacKeyCode,
                           std::int32_t state);
    void QueueKeyEcho(std::int32_t kind, std::uint32_t usage, std::int32_t page, bool pressed);
    void SendUp(const KbdReport &report);

    QvHidDevice *m_device = nullptr; // the nub owns this endpoint
    kernel::OSPtr<kernel::IOService> m_keyboard;
    // The system keyboard's own key event callback while hooked.
    std::atomic<kernel::IOHIKeyboard::KeyboardEventAction> m_savedEventAction{nullptr};
    kernel::OSPtr<QvInterfaceWrapper> m_wrapper;
    std::uint64_t m_keyboardId = 0;
    std::uint32_t m_value = 0;
    std::atomic<std::uint32_t> m_capabilities{0};
    std::atomic<bool> m_functionKeys{false};
    std::atomic<unsigned> m_eventFlags{0}; // written under the report lock
    std::atomic<std::uint8_t> m_modifier{0};
    std::atomic<bool> m_blockReport{false};
    std::atomic<bool> m_acceptRawKey{false};
    std::atomic<bool> m_acceptHidKey{false};
    std::atomic<bool> m_macroPressed{false};
    std::atomic<bool> m_fnPressed{false};
    std::atomic<bool> m_logoPressed{false};
    std::atomic<int> m_posting{0};

    mutable kernel::IOLock m_reportLock; // guards everything below
    KbdReport m_currentReport{};
    KbdReport m_previousReport{};
    KbdReport m_specialKeyReport{};
    KbdReport m_outputReport{};
    kernel::OSPtr<kernel::OSData> m_newTable;
    kernel::OSPtr<kernel::OSData> m_activeTable;
    std::int32_t m_pressedModifierCount = 0;
    std::int32_t m_pressedKeyCount = 0;
    bool m_keysHeld = false;
    bool m_mappingChanged = false;
    // Per-report state of the pipeline.
    std::size_t keyindex = 0;
    bool prevdone = false;
    std::uint8_t mod = 0;
    std::size_t modindex = 0;
    std::uint32_t lcls = 0;
    std::uint32_t lalc = 0;
    std::uint32_t lals = 0;
    std::uint32_t lclsla = 0;
    std::uint8_t prevmod = 0;
    std::array<DrvCmdMappingEvent, kHoldListSize> m_holdList{};
    std::size_t m_holdCount = 0;
    // Special-key state.
    bool m_lang3Held = false;
    bool m_macroKeyPress = false; // the on-the-fly press waiting for its 121
    bool specialkeypressed = false;
    // The chord keys taken out of the report being processed.
    KbdReport m_withheld{};
    // Diagonal iterator position: 0 presses, 1 releases, 2 done.
    int m_dpadPhase = 0;
    // D-pad stage.
    KbdReport m_deferredReport{};
    bool m_deferred = false;

    kernel::IOLock m_dpadLock; // guards the timer state below
    std::condition_variable_any m_dpadWake;
    bool m_dpadRunning = false;
    bool m_dpadStopped = false;
    std::uint64_t m_dpadGeneration = 0;
    std::uint64_t m_dpadStart = 0;
    int m_dpadThreads = 0;
};

} // namespace qv
