#include "Drivers/QuorvikHid/QvConsumer.h"

#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"

namespace qv {

using namespace kernel;

OSPtr<QvConsumer> QvConsumer::NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value)
{
    return MakeEndpoint<QvConsumer>(device, wrapper, value);
}

void QvConsumer::DeleteInstance(OSPtr<QvConsumer> endpoint)
{
    endpoint.reset();
}

bool QvConsumer::HandleReport(IOMemoryDescriptor *report)
{
    if (!report)
        return true;
    const std::span<const std::uint8_t> bytes = report->bytes();
    if (bytes.size() <= 2 || !(Capabilities() & kCapabilityActive) || !Device())
        return true;
    const bool logo = bytes[1] == 1 && bytes[2] == 0x70;
    if (auto keyboard = Device()->GetQvKeyboard())
        keyboard->SetLogoPressed(logo);
    return true;
}

} // namespace qv
