#pragma once
// Runs actions on the caller's thread with its work loop's gate closed, so
// that they never overlap the loop's event sources or each other. Re-entrant:
// an action may run further actions on the same gate.

#include "platform/kernel/IOEventSource.h"
#include "platform/kernel/IOReturn.h"
#include "platform/kernel/OSPtr.h"

#include <functional>

namespace qv::kernel {

class IOCommandGate final : public IOEventSource
{
    QV_KERNEL_CLASS(IOCommandGate, IOEventSource)
public:
    using Action = std::function<IOReturn()>;

    static OSPtr<IOCommandGate> commandGate();

    // Not ready while the gate is in no work loop or disabled.
    IOReturn runAction(const Action &action);
};

} // namespace qv::kernel
