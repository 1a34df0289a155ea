#pragma once
// The keyboard endpoint of one device (keyboards and keypads). Made by the
// nub's set-up; it attaches to the system keyboard service of its
// interface and sees the interface's keyboard reports before the system
// does. Until the report pipeline and the mapping tables are in place it
// passes every report unchanged and posts nothing of its own.

#include "Drivers/QuorvikHid/QvInterfaceWrapper.h"
#include "platform/kernel/IOHIKeyboard.h"
#include "platform/kernel/IOMemoryDescriptor.h"

#include <atomic>
#include <cstdint>

namespace qv {

class QvHidDevice;

class QvKeyboard final : public kernel::IOHIKeyboard
{
    QV_KERNEL_CLASS(QvKeyboard, kernel::IOHIKeyboard)
public:
    static constexpr const char *kKeyboardIdProperty = "QvKbdId";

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

    // Answers whether the report goes on to the system.
    bool HandleReport(kernel::IOMemoryDescriptor *report);

    unsigned GetModifiers() const { return m_eventFlags.load(); }
    bool IsAcceptRawKey() const { return m_acceptRawKey.load(); }
    void SetAccpetRawKey(bool on)
    {
        m_acceptRawKey = on;
        if (!on)
            m_macroPressed = false;
    }
    bool MacroPressed() const { return m_macroPressed.load(); }
    void SetMacroPressed(bool on) { m_macroPressed = on; }

    // Output paths used by the nub's event processing.
    void PostEvent(std::int32_t keyCode, std::int32_t bits, bool pressed);
    void PostReport(std::uint8_t usage, bool pressed);
    void KeyboardSpecialEvent(std::int32_t state, std::int32_t flags, std::int32_t key, std::int32_t type);

protected:
    void free() override;

private:
    QvHidDevice *m_device = nullptr; // the nub owns this endpoint
    kernel::OSPtr<kernel::IOService> m_keyboard;
    kernel::OSPtr<QvInterfaceWrapper> m_wrapper;
    std::uint64_t m_keyboardId = 0;
    std::uint32_t m_value = 0;
    std::atomic<std::uint32_t> m_capabilities{0};
    std::atomic<bool> m_functionKeys{false};
    std::atomic<unsigned> m_eventFlags{0};
    std::atomic<bool> m_acceptRawKey{false};
    std::atomic<bool> m_macroPressed{false};
};

} // namespace qv
