#include "Drivers/QuorvikHid/QvKeyEndpoint.h"

namespace qv {

using namespace kernel;

void QvKeyEndpoint::Attach(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value)
{
    m_device = device;
    m_wrapper = OSPtr<QvInterfaceWrapper>::retain(wrapper);
    m_value = value;
}

void QvKeyEndpoint::free()
{
    m_wrapper.reset();
    super::free();
}

} // namespace qv
