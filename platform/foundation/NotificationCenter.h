#pragma once
// In-process notification centre: post(name, object, userInfo) is delivered
// synchronously, on the posting thread, to every observer registered for the
// name (and, when the observer gave one, the same object). Observers may be
// added or removed from any thread, also from inside a delivery; an observer
// removed during a delivery is not called after its removal returns.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace qv {

struct Notification
{
    QString name;
    QVariant object;      // the sender's tag (often a string or a number), may be empty
    QVariantMap userInfo;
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
    ObserverId addObserver(const QString &name, NotificationHandler handler,
                           const QVariant &object = {}, const void *owner = nullptr);
    void removeObserver(ObserverId id);
    void removeObservers(const void *owner);

    void post(const QString &name, const QVariant &object = {}, const QVariantMap &userInfo = {});

private:
    struct Impl;
    Impl *d;
};

} // namespace qv
