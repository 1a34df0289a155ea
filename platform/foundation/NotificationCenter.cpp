#include "platform/foundation/NotificationCenter.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

namespace {

std::atomic<ObserverId> g_nextObserverId{1};

struct Observer
{
    ObserverId id = 0;
    QString name;
    QVariant object;
    const void *owner = nullptr;
    NotificationHandler handler;
    bool removed = false;
    std::vector<std::thread::id> callers; // threads running the handler now
};

bool matches(const Observer &o, const QString &name, const QVariant &object)
{
    return (o.name.isEmpty() || o.name == name) && (!o.object.isValid() || o.object == object);
}

} // namespace

struct NotificationCenter::Impl
{
    std::mutex mutex;
    std::condition_variable released;
    std::vector<std::shared_ptr<Observer>> observers;

    // Takes the chosen observers out of the list, then waits until none of
    // them runs on another thread.
    template<typename Pred>
    void remove(Pred pred)
    {
        std::unique_lock lock(mutex);
        std::vector<std::shared_ptr<Observer>> gone;
        for (auto it = observers.begin(); it != observers.end();) {
            if (pred(**it)) {
                (*it)->removed = true;
                gone.push_back(std::move(*it));
                it = observers.erase(it);
            } else {
                ++it;
            }
        }
        const auto me = std::this_thread::get_id();
        released.wait(lock, [&] {
            return std::all_of(gone.begin(), gone.end(), [&](const auto &o) {
                return std::all_of(o->callers.begin(), o->callers.end(),
                                   [&](std::thread::id t) { return t == me; });
            });
        });
        lock.unlock();
        gone.clear(); // handlers (and what they hold) are released unlocked
    }
};

NotificationCenter::NotificationCenter() : d(std::make_unique<Impl>()) {}

NotificationCenter::~NotificationCenter()
{
    d->remove([](const Observer &) { return true; });
}

NotificationCenter &NotificationCenter::defaultCenter()
{
    // Never destroyed: objects removing their observers at exit still find it.
    static auto *center = new NotificationCenter;
    return *center;
}

ObserverId NotificationCenter::addObserver(const QString &name, NotificationHandler handler,
                                           const QVariant &object, const void *owner)
{
    if (!handler)
        return 0;
    auto observer = std::make_shared<Observer>();
    observer->id = g_nextObserverId.fetch_add(1);
    observer->name = name;
    observer->object = object;
    observer->owner = owner;
    observer->handler = std::move(handler);
    std::lock_guard lock(d->mutex);
    d->observers.push_back(observer);
    return observer->id;
}

void NotificationCenter::removeObserver(ObserverId id)
{
    if (id != 0)
        d->remove([id](const Observer &o) { return o.id == id; });
}

void NotificationCenter::removeObservers(const void *owner)
{
    if (owner)
        d->remove([owner](const Observer &o) { return o.owner == owner; });
}

void NotificationCenter::post(const QString &name, const QVariant &object, const QVariantMap &userInfo)
{
    post(Notification{name, object, userInfo, {}});
}

void NotificationCenter::post(const Notification &notification)
{
    std::vector<std::shared_ptr<Observer>> targets;
    {
        std::lock_guard lock(d->mutex);
        for (const auto &o : d->observers) {
            if (matches(*o, notification.name, notification.object))
                targets.push_back(o);
        }
    }
    if (targets.empty())
        return;

    const auto me = std::this_thread::get_id();
    for (const auto &o : targets) {
        {
            std::lock_guard lock(d->mutex);
            if (o->removed)
                continue;
            o->callers.push_back(me);
        }
        struct Leave
        {
            Impl *d;
            Observer *o;
            std::thread::id me;
            ~Leave()
            {
                std::lock_guard lock(d->mutex);
                o->callers.erase(std::find(o->callers.begin(), o->callers.end(), me));
                if (o->removed)
                    d->released.notify_all();
            }
        } leave{d.get(), o.get(), me};
        o->handler(notification);
    }
}

} // namespace qv
