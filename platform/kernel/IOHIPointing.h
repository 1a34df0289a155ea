#pragma once
// The system's pointing service of a HID interface; also the base of
// pointing endpoints.

#include "platform/kernel/IOService.h"

namespace qv::kernel {

class IOHIPointing : public IOService
{
    QV_KERNEL_CLASS(IOHIPointing, IOService)
};

} // namespace qv::kernel
