#pragma once
// The consumer-control endpoint of a keyboard: it watches for the logo key
// and tells the keyboard endpoint. Reports on the interface driver's input
// path; every report passes on.

#include "Drivers/QuorvikHid/QvKeyEndpoint.h"

namespace qv {

class QvConsumer final : public QvKeyEndpoint
{
    QV_KERNEL_CLASS(QvConsumer, QvKeyEndpoint)
public:
    static constexpr std::uint32_t kCapabilityActive = 0x40000;

    static kernel::OSPtr<QvConsumer> NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value);
    static void DeleteInstance(kernel::OSPtr<QvConsumer> endpoint);

    // Answers whether the report goes on to the system (always).
    bool HandleReport(kernel::IOMemoryDescriptor *report);
};

} // namespace qv
