#include "Drivers/QuorvikHid/QvMouse.h"

#include "Drivers/QuorvikHid/DevTree.h"
#include "platform/kernel/IOHIDEventDriver.h"

namespace qv {

using namespace kernel;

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
    if (mouse)
        mouse->m_pointing.reset();
}

bool QvMouse::HandleReport(IOMemoryDescriptor *report)
{
    (void)report;
    return true;
}

bool QvMouse::ProcessMapping(const Mapping &, bool)
{
    return false;
}

void QvMouse::free()
{
    m_pointing.reset();
    m_wrapper.reset();
    super::free();
}

} // namespace qv
