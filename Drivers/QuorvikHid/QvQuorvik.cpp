#include "Drivers/QuorvikHid/QvQuorvik.h"

namespace qv {

using namespace kernel;

OSPtr<QvQuorvik> QvQuorvik::NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value)
{
    return MakeEndpoint<QvQuorvik>(device, wrapper, value);
}

void QvQuorvik::DeleteInstance(OSPtr<QvQuorvik> endpoint)
{
    (void)endpoint;
}

} // namespace qv
