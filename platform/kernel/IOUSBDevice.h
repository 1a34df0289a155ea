#pragma once
// A USB device; its interfaces are attached below it.

#include "platform/kernel/IOService.h"

namespace qv::kernel {

class IOUSBDevice final : public IOService
{
    QV_KERNEL_CLASS(IOUSBDevice, IOService)
};

} // namespace qv::kernel
