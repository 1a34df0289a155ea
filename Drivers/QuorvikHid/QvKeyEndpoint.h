#pragma once
// What the special-key and consumer-control endpoints share: made by the
// nub's set-up for one interface wrapper, they keep the nub, the wrapper,
// the set-up value and the special notifications asked for.

#include "Drivers/QuorvikHid/QvInterfaceWrapper.h"
#include "platform/kernel/IOHIKeyboard.h"
#include "platform/kernel/IOMemoryDescriptor.h"

#include <atomic>
#include <cstdint>

namespace qv {

class QvHidDevice;

class QvKeyEndpoint : public kernel::IOHIKeyboard
{
    QV_KERNEL_CLASS(QvKeyEndpoint, kernel::IOHIKeyboard)
public:
    void SetSpecialNotifications(std::uint32_t capabilities) { m_capabilities = capabilities; }
    std::uint32_t Capabilities() const { return m_capabilities.load(); }
    QvInterfaceWrapper *Wrapper() const { return m_wrapper.get(); }

protected:
    QvHidDevice *Device() const { return m_device; }

    // A new endpoint of the given kind for the device; none without one.
    template<class Endpoint>
    static kernel::OSPtr<Endpoint> MakeEndpoint(QvHidDevice *device, QvInterfaceWrapper *wrapper,
                                                std::uint32_t value)
    {
        if (!device)
            return {};
        auto endpoint = kernel::OSMake<Endpoint>();
        if (!endpoint->init())
            return {};
        static_cast<QvKeyEndpoint &>(*endpoint).Attach(device, wrapper, value);
        return endpoint;
    }

    void free() override;

private:
    void Attach(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value);

    QvHidDevice *m_device = nullptr; // the nub owns this endpoint
    kernel::OSPtr<QvInterfaceWrapper> m_wrapper;
    std::uint32_t m_value = 0;
    std::atomic<std::uint32_t> m_capabilities{0};
};

} // namespace qv
