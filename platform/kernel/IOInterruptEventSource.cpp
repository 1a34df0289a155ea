#include "platform/kernel/IOInterruptEventSource.h"

namespace qv::kernel {

OSPtr<IOInterruptEventSource> IOInterruptEventSource::interruptEventSource(Action action)
{
    if (!action)
        return {};
    auto source = OSMake<IOInterruptEventSource>();
    source->m_action = std::move(action);
    return source;
}

void IOInterruptEventSource::interruptOccurred()
{
    m_produced.fetch_add(1, std::memory_order_acq_rel);
    signalWorkAvailable();
}

bool IOInterruptEventSource::checkForWork()
{
    const int produced = m_produced.load(std::memory_order_acquire);
    if (produced == m_consumed)
        return false;
    const int count = produced - m_consumed;
    m_consumed = produced;
    m_action(count);
    return m_produced.load(std::memory_order_acquire) != m_consumed;
}

} // namespace qv::kernel
