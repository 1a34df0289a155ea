#pragma once
// A work loop: one thread of its own that runs its event sources one at a
// time, with a recursive gate that command gates share. The gate may be
// closed again by the thread that holds it.

#include "platform/kernel/IOLock.h"
#include "platform/kernel/IOReturn.h"
#include "platform/kernel/OSObject.h"
#include "platform/kernel/OSPtr.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qv::kernel {

class IOEventSource;

class IOWorkLoop final : public OSObject
{
    QV_KERNEL_CLASS(IOWorkLoop, OSObject)
public:
    // A new loop with its thread running; none when no thread could be made.
    static OSPtr<IOWorkLoop> workLoop();

    IOReturn addEventSource(IOEventSource *source);
    IOReturn removeEventSource(IOEventSource *source);

    void closeGate() { m_state->gate.lock(); }
    void openGate() { m_state->gate.unlock(); }
    bool tryCloseGate() { return m_state->gate.try_lock(); }
    bool onThread() const { return std::this_thread::get_id() == m_state->threadId; }

    void signalWorkAvailable();

protected:
    void free() override;

private:
    // Shared with the thread, so that the last reference may also be given
    // back on the loop's own thread.
    struct State
    {
        IORecursiveLock gate;
        std::mutex workLock;
        std::condition_variable workSignal;
        bool workPending = false;
        bool running = true;
        std::vector<OSPtr<IOEventSource>> sources; // under gate
        std::thread::id threadId;
    };
    static void threadMain(std::shared_ptr<State> state);

    std::shared_ptr<State> m_state = std::make_shared<State>();
    std::thread m_thread;
};

} // namespace qv::kernel
