#pragma once
// The system's driver of a Bluetooth HID device.

#include "platform/kernel/IOHIDDevice.h"

namespace qv::kernel {

class IOBluetoothHIDDriver : public IOHIDDevice
{
    QV_KERNEL_CLASS(IOBluetoothHIDDriver, IOHIDDevice)
};

} // namespace qv::kernel
