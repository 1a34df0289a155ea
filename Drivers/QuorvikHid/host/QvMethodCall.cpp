#include "Drivers/QuorvikHid/host/QvMethodCall.h"

#include "Drivers/QuorvikHid/QvUserClientRequest.h"

namespace qv {

kernel::IOReturn QvRunMethodCall(QvUserClient &client, std::span<const std::uint8_t> packet)
{
    if (packet.size() < kQvMethodCallHeaderLength || packet[0] != kQvMethodCallKind)
        return kernel::kIOReturnBadArgument;
    std::size_t outputSize = 0;
    QvUserClient *target = nullptr;
    const IOExternalMethod *method = client.getTargetAndMethodForIndex(&target, QvReadUInt32(packet, 1));
    if (!method || !target)
        return kernel::kIOReturnBadArgument;
    return (target->*method->function)(packet.subspan(kQvMethodCallHeaderLength), &outputSize);
}

} // namespace qv
