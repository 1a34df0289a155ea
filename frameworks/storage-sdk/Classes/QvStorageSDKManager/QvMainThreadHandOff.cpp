#include "frameworks/storage-sdk/Classes/QvStorageSDKManager/QvMainThreadHandOff.h"

#include "platform/foundation/MainQueue.h"

#include <QCoreApplication>

namespace qv::sdk {

QvMainThreadHandOff::QvMainThreadHandOff()
    : _state(std::make_shared<State>())
{
}

QvMainThreadHandOff::~QvMainThreadHandOff()
{
    close();
}

void QvMainThreadHandOff::run(std::function<void()> work)
{
    if (!work || isClosed())
        return;
    if (MainQueue::isMainThread() || !QCoreApplication::instance()) {
        work();
        return;
    }
    auto done = std::make_shared<bool>(false);
    MainQueue::async([state = _state, work = std::move(work), done] {
        {
            const std::lock_guard lock(state->mutex);
            if (state->closed)
                return;
        }
        work();
        {
            const std::lock_guard lock(state->mutex);
            *done = true;
        }
        state->changed.notify_all();
    });
    const std::shared_ptr<State> state = _state;
    std::unique_lock lock(state->mutex);
    state->changed.wait(lock, [&] { return *done || state->closed; });
}

void QvMainThreadHandOff::close()
{
    {
        const std::lock_guard lock(_state->mutex);
        _state->closed = true;
    }
    _state->changed.notify_all();
}

bool QvMainThreadHandOff::isClosed() const
{
    const std::lock_guard lock(_state->mutex);
    return _state->closed;
}

} // namespace qv::sdk
