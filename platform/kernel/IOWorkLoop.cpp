#include "platform/kernel/IOWorkLoop.h"

#include "platform/kernel/IOEventSource.h"

#include <algorithm>
#include <system_error>

namespace qv::kernel {

void IOEventSource::signalWorkAvailable()
{
    if (IOWorkLoop *loop = m_workLoop.load())
        loop->signalWorkAvailable();
}

OSPtr<IOWorkLoop> IOWorkLoop::workLoop()
{
    auto loop = OSMake<IOWorkLoop>();
    try {
        std::lock_guard guard(loop->m_state->workLock);
        loop->m_thread = std::thread(&IOWorkLoop::threadMain, loop->m_state);
        loop->m_state->threadId = loop->m_thread.get_id();
    } catch (const std::system_error &) {
        return {};
    }
    return loop;
}

IOReturn IOWorkLoop::addEventSource(IOEventSource *source)
{
    if (!source || source->getWorkLoop())
        return kIOReturnBadArgument;
    {
        std::lock_guard gate(m_state->gate);
        source->setWorkLoop(this);
        m_state->sources.push_back(OSPtr<IOEventSource>::retain(source));
    }
    signalWorkAvailable();
    return kIOReturnSuccess;
}

IOReturn IOWorkLoop::removeEventSource(IOEventSource *source)
{
    OSPtr<IOEventSource> removed;
    std::lock_guard gate(m_state->gate);
    auto &sources = m_state->sources;
    auto it = std::find_if(sources.begin(), sources.end(),
                           [source](const auto &s) { return s.get() == source; });
    if (it == sources.end())
        return kIOReturnBadArgument;
    removed = std::move(*it);
    sources.erase(it);
    source->setWorkLoop(nullptr);
    return kIOReturnSuccess;
}

void IOWorkLoop::signalWorkAvailable()
{
    std::lock_guard guard(m_state->workLock);
    m_state->workPending = true;
    m_state->workSignal.notify_one();
}

void IOWorkLoop::threadMain(std::shared_ptr<State> state)
{
    {
        // Waits until workLoop() has recorded the thread id.
        std::lock_guard guard(state->workLock);
    }
    for (;;) {
        {
            std::unique_lock guard(state->workLock);
            state->workSignal.wait(guard, [&] { return state->workPending || !state->running; });
            if (!state->running)
                return;
            state->workPending = false;
        }
        bool more = true;
        while (more) {
            more = false;
            {
                std::lock_guard gate(state->gate);
                const auto sources = state->sources;
                for (const auto &source : sources) {
                    if (source->isEnabled() && source->getWorkLoop())
                        more = source->checkForWork() || more;
                }
            }
            std::lock_guard guard(state->workLock);
            if (!state->running)
                return;
        }
    }
}

void IOWorkLoop::free()
{
    {
        std::lock_guard guard(m_state->workLock);
        m_state->running = false;
        m_state->workSignal.notify_all();
    }
    if (m_thread.joinable()) {
        if (onThread())
            m_thread.detach();
        else
            m_thread.join();
    }
    std::vector<OSPtr<IOEventSource>> sources;
    {
        std::lock_guard gate(m_state->gate);
        sources.swap(m_state->sources);
        for (const auto &s : sources)
            s->setWorkLoop(nullptr);
    }
    super::free();
}

} // namespace qv::kernel
