#pragma once
// The HID interface of a Bluetooth LE device, driven by an event driver, as the host publishes it.

#include "platform/kernel/IOHIDReportProvider.h"

namespace qv::kernel {

class IOHIDInterface : public IOHIDReportProvider
{
    QV_KERNEL_CLASS(IOHIDInterface, IOHIDReportProvider)
};

} // namespace qv::kernel
