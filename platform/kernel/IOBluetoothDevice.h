#pragma once
// The Bluetooth HID device, as the host publishes it.

#include "platform/kernel/IOHIDReportProvider.h"

namespace qv::kernel {

class IOBluetoothDevice : public IOHIDReportProvider
{
    QV_KERNEL_CLASS(IOBluetoothDevice, IOHIDReportProvider)
};

} // namespace qv::kernel
