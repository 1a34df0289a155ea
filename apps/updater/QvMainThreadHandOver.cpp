#include "apps/updater/QvMainThreadHandOver.h"

#include "platform/foundation/MainQueue.h"

#include <QCoreApplication>

#include <condition_variable>
#include <mutex>

namespace qv::updater {

struct QvMainThreadHandOver::State
{
    mutable std::mutex lock;
    std::condition_variable changed;
    bool open = true;
    // Moves on at every close, so that work handed over before is dropped.
    quint64 generation = 0;
};

QvMainThreadHandOver::QvMainThreadHandOver()
    : _state(std::make_shared<State>())
{
}

bool QvMainThreadHandOver::run(Work work)
{
    if (qv::MainQueue::isMainThread()) {
        if (!isOpen())
            return false;
        work();
        return true;
    }
    if (!QCoreApplication::instance())
        return false;
    quint64 generation = 0;
    {
        std::lock_guard guard(_state->lock);
        if (!_state->open)
            return false;
        generation = _state->generation;
    }
    auto ran = std::make_shared<bool>(false);
    auto finished = std::make_shared<bool>(false);
    qv::MainQueue::async([state = _state, generation, work = std::move(work), ran, finished] {
        bool go = false;
        {
            std::lock_guard guard(state->lock);
            go = state->open && state->generation == generation;
        }
        if (go)
            work();
        {
            std::lock_guard guard(state->lock);
            *ran = go;
            *finished = true;
        }
        state->changed.notify_all();
    });
    std::unique_lock guard(_state->lock);
    _state->changed.wait(guard, [&] { return *finished || _state->generation != generation; });
    return *ran;
}

void QvMainThreadHandOver::close()
{
    {
        std::lock_guard guard(_state->lock);
        _state->open = false;
        ++_state->generation;
    }
    _state->changed.notify_all();
}

void QvMainThreadHandOver::open()
{
    std::lock_guard guard(_state->lock);
    _state->open = true;
}

bool QvMainThreadHandOver::isOpen() const
{
    std::lock_guard guard(_state->lock);
    return _state->open;
}

} // namespace qv::updater
