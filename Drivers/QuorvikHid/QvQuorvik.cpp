#include "Drivers/QuorvikHid/QvQuorvik.h"

namespace qv {

using namespace kernel;

OSPtr<QvQuorvik> QvQuorvik::NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value)
{
    if (!device)
        return {};
    auto endpoint = OSMake<QvQuorvik>();
    if (!endpoint->init())
        return {};
    endpoint->m_device = device;
    endpoint->m_wrapper = OSPtr<QvInterfaceWrapper>::retain(wrapper);
    endpoint->m_value = value;
    return endpoint;
}

void QvQuorvik::DeleteInstance(OSPtr<QvQuorvik> endpoint)
{
    (void)endpoint;
}

bool QvQuorvik::HandleReport(IOMemoryDescriptor *report)
{
    (void)report;
    return true;
}

void QvQuorvik::free()
{
    m_wrapper.reset();
    super::free();
}

} // namespace qv
