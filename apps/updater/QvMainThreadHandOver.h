#pragma once
// Hands work from another thread to the main thread and waits for it, like
// MainQueue::sync, but the wait can be broken: close() lets every waiting
// caller go on at once and drops the work handed over and not yet started.
// The main thread closes it before it waits for the threads that hand work
// over (removing their observers, joining them), so that neither side waits
// for the other. On the main thread the work runs inline. Any thread.
#include <functional>
#include <memory>

namespace qv::updater {

class QvMainThreadHandOver
{
public:
    using Work = std::function<void()>;

    QvMainThreadHandOver();
    // True when the work ran; false when the hand-over was or became
    // closed first, or there is no main thread to run it.
    bool run(Work work);
    void close();
    void open();
    [[nodiscard]] bool isOpen() const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace qv::updater
