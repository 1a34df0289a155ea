#pragma once
// A software-triggered event source: interruptOccurred() may be called from
// any thread and never blocks; the action runs later on the work loop
// thread, once for any number of triggers since the last run.

#include "platform/kernel/IOEventSource.h"
#include "platform/kernel/OSPtr.h"

#include <atomic>
#include <functional>

namespace qv::kernel {

class IOInterruptEventSource final : public IOEventSource
{
    QV_KERNEL_CLASS(IOInterruptEventSource, IOEventSource)
public:
    // The action gets the number of triggers it covers.
    using Action = std::function<void(int count)>;

    static OSPtr<IOInterruptEventSource> interruptEventSource(Action action);

    void interruptOccurred();
    bool checkForWork() override;

private:
    Action m_action;
    std::atomic<int> m_produced{0};
    int m_consumed = 0; // work loop thread only
};

} // namespace qv::kernel
