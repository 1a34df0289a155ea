#pragma once
// The consumer-control endpoint of a keyboard (it watches for the logo key). Made by the nub's set-up; until its report handling is in place
// it passes every report unchanged.

#include "Drivers/QuorvikHid/QvKeyEndpoint.h"

namespace qv {

class QvConsumer final : public QvKeyEndpoint
{
    QV_KERNEL_CLASS(QvConsumer, QvKeyEndpoint)
public:
    static kernel::OSPtr<QvConsumer> NewInstance(QvHidDevice *device, QvInterfaceWrapper *wrapper, std::uint32_t value);
    static void DeleteInstance(kernel::OSPtr<QvConsumer> endpoint);
};

} // namespace qv
