#pragma once
// The special-key endpoint of a vendor-defined key interface (Fn, macro and extra keys). Made by the nub's set-up; until its report handling is in place
// it passes every report unchanged.

#include "Drivers/QuorvikHid/QvInterfaceWrapper.h"
#include "platform/kernel/IOHIKeyboard.h"
#include "platform/kernel/IOMemoryDescriptor.h"

#include <atomic>
#include <cstdint>

namespace qv {

class QvHidDevice;

class QvQuorvik final : public kernel::IOHIKeyboard
{
    QV_KERNEL_CLASS(QvQuorvik, kernel::IOHIKeyboard)
public:
    static kernel::OSPtr<QvQuorvik> NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper,
                                              std::uint32_t value);
    static void DeleteInstance(kernel::OSPtr<QvQuorvik> endpoint);

    void SetSpecialNotifications(std::uint32_t capabilities) { m_capabilities = capabilities; }
    std::uint32_t Capabilities() const { return m_capabilities.load(); }
    QvInterfaceWrapper *Wrapper() const { return m_wrapper.get(); }

    // Answers whether the report goes on to the system.
    bool HandleReport(kernel::IOMemoryDescriptor *report);

protected:
    void free() override;

private:
    QvHidDevice *m_device = nullptr; // the nub owns this endpoint
    kernel::OSPtr<QvInterfaceWrapper> m_wrapper;
    std::uint32_t m_value = 0;
    std::atomic<std::uint32_t> m_capabilities{0};
};

} // namespace qv
