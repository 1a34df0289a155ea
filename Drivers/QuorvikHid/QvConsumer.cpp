#include "Drivers/QuorvikHid/QvConsumer.h"

namespace qv {

using namespace kernel;

OSPtr<QvConsumer> QvConsumer::NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value)
{
    if (!device)
        return {};
    auto endpoint = OSMake<QvConsumer>();
    if (!endpoint->init())
        return {};
    endpoint->m_device = device;
    endpoint->m_wrapper = OSPtr<QvInterfaceWrapper>::retain(wrapper);
    endpoint->m_value = value;
    return endpoint;
}

void QvConsumer::DeleteInstance(OSPtr<QvConsumer> endpoint)
{
    (void)endpoint;
}

bool QvConsumer::HandleReport(IOMemoryDescriptor *report)
{
    (void)report;
    return true;
}

void QvConsumer::free()
{
    m_wrapper.reset();
    super::free();
}

} // namespace qv
