#include "Drivers/QuorvikHid/QvConsumer.h"

namespace qv {

using namespace kernel;

OSPtr<QvConsumer> QvConsumer::NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value)
{
    return MakeEndpoint<QvConsumer>(device, wrapper, value);
}

void QvConsumer::DeleteInstance(OSPtr<QvConsumer> endpoint)
{
    (void)endpoint;
}

} // namespace qv
