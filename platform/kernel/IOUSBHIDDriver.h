#pragma once
// The system's driver of a USB HID interface.

#include "platform/kernel/IOHIDDevice.h"

namespace qv::kernel {

class IOUSBHIDDriver : public IOHIDDevice
{
    QV_KERNEL_CLASS(IOUSBHIDDriver, IOHIDDevice)
};

} // namespace qv::kernel
