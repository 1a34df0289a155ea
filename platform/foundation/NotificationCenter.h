#pragma once
// In-process notification centre: post(name, object, userInfo) is delivered
// synchronously, on the posting thread, to every observer registered for the
// name (and, when the observer gave one, the same object), in the order they
// were added. Observers may be added or removed from any thread, also from
// inside a delivery; an observer added during a delivery first hears the next
// post. An observer removed during a delivery is not called after its removal
// returns: removal waits for calls of it running on other threads, so a
// handler must not wait for the thread that removes it.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace qv {

struct Notification
{
    QString name;
    QVariant object;      // the sender's tag (often a string or a number), may be empty
    QVariantMap userInfo;
    QString sender;       // distributed notifications: the poster's unique bus name
};

using NotificationHandler = std::function<void(const Notification &)>;
using ObserverId = quint64;

class NotificationCenter
{
public:
    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter &) = delete;
    NotificationCenter &operator=(const NotificationCenter &) = delete;

    // The process-wide centre.
    static NotificationCenter &defaultCenter();

    // An empty name observes every notification; an invalid object matches
    // every object. owner groups observers for removeObservers(owner).
    // Ids are unique within the process; an empty handler gives 0.
    ObserverId addObserver(const QString &name, NotificationHandler handler,
                           const QVariant &object = {}, const void *owner = nullptr);
    void removeObserver(ObserverId id);
    void removeObservers(const void *owner); // a null owner removes nothing

    void post(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});
    // Delivers the notification as it is (sender included).
    void post(const Notification &notification);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qv
