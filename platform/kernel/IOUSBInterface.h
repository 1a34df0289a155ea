#pragma once
// The USB interface of a device, as the host publishes it.

#include "platform/kernel/IOHIDReportProvider.h"

namespace qv::kernel {

class IOUSBInterface : public IOHIDReportProvider
{
    QV_KERNEL_CLASS(IOUSBInterface, IOHIDReportProvider)
};

} // namespace qv::kernel
