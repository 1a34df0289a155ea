#include "platform/kernel/IOCommandGate.h"

#include "platform/kernel/IOWorkLoop.h"

namespace qv::kernel {

OSPtr<IOCommandGate> IOCommandGate::commandGate()
{
    return OSMake<IOCommandGate>();
}

IOReturn IOCommandGate::runAction(const Action &action)
{
    IOWorkLoop *loop = getWorkLoop();
    if (!loop || !action)
        return kIOReturnNotReady;
    OSPtr<IOWorkLoop> held = OSPtr<IOWorkLoop>::retain(loop);
    loop->closeGate();
    IOReturn result = isEnabled() ? action() : kIOReturnNotReady;
    loop->openGate();
    return result;
}

} // namespace qv::kernel
