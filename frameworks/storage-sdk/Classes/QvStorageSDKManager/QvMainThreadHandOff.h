#pragma once
// Runs work on the main thread for a caller on another thread and waits for
// it, as MainQueue::sync does, except that close() drops it: a caller still
// waiting returns at once, and work not yet started never runs. So the
// owner may go (on the main thread) while one of its threads waits for the
// main thread. run() from any thread; close() on the main thread.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace qv::sdk {

class QvMainThreadHandOff
{
public:
    QvMainThreadHandOff();
    ~QvMainThreadHandOff();
    QvMainThreadHandOff(const QvMainThreadHandOff &) = delete;
    QvMainThreadHandOff &operator=(const QvMainThreadHandOff &) = delete;

    // On the main thread (or without an application object) the work runs
    // at once; otherwise it is handed to the main thread and the caller
    // waits until it ran or was dropped. Nothing runs once closed.
    void run(std::function<void()> work);
    void close();
    [[nodiscard]] bool isClosed() const;

private:
    struct State
    {
        mutable std::mutex mutex;
        std::condition_variable changed;
        bool closed = false;
    };
    std::shared_ptr<State> _state;
};

} // namespace qv::sdk
