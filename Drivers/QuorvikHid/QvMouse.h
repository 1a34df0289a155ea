#pragma once
// The pointing endpoint of one device. Made by the nub's set-up on the
// system pointing service of its interface (or without one, for devices
// whose mouse actions must work anyway). Until button mapping and scaling
// are in place it passes every report unchanged and carries out no mouse
// action, so mouse-mapping events go on to the engine.

#include "Drivers/QuorvikHid/QvHidRecords.h"
#include "Drivers/QuorvikHid/QvInterfaceWrapper.h"
#include "platform/kernel/IOHIPointing.h"
#include "platform/kernel/IOMemoryDescriptor.h"

#include <atomic>
#include <cstdint>

namespace qv {

class QvHidDevice;

class QvMouse final : public kernel::IOHIPointing
{
    QV_KERNEL_CLASS(QvMouse, kernel::IOHIPointing)
public:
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
    // Answers true when the action was carried out here.
    bool ProcessMapping(const Mapping &mapping, bool pressed);

protected:
    void free() override;

private:
    QvHidDevice *m_device = nullptr; // the nub owns this endpoint
    kernel::OSPtr<kernel::IOService> m_pointing;
    kernel::OSPtr<QvInterfaceWrapper> m_wrapper;
    std::uint32_t m_value = 0;
    bool m_hasEndpoint = false;
    std::atomic<std::uint32_t> m_capabilities{0};
};

} // namespace qv
