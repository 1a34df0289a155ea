#pragma once
// Work that a work loop runs on its own thread with its gate closed. A
// source is added to one work loop; checkForWork() answers whether it has
// more to do at once.

#include "platform/kernel/OSObject.h"

#include <atomic>

namespace qv::kernel {

class IOWorkLoop;

class IOEventSource : public OSObject
{
    QV_KERNEL_CLASS(IOEventSource, OSObject)
public:
    void enable() { m_enabled = true; }
    void disable() { m_enabled = false; }
    bool isEnabled() const { return m_enabled.load(); }
    IOWorkLoop *getWorkLoop() const { return m_workLoop.load(); }

    // Runs on the work loop thread with the gate closed.
    virtual bool checkForWork() { return false; }

protected:
    friend class IOWorkLoop;
    void setWorkLoop(IOWorkLoop *loop) { m_workLoop = loop; }
    void signalWorkAvailable();

private:
    std::atomic<bool> m_enabled{false};
    std::atomic<IOWorkLoop *> m_workLoop{nullptr}; // the loop holds this source
};

} // namespace qv::kernel
