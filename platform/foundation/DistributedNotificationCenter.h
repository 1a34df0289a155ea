#pragma once
// Distributed notification centre: notifications that reach every process of
// the user, over the D-Bus session bus. One fixed signal carries the name
// (names hold spaces and numbers, "Device Attached 1234"), the object text and
// the user info as a binary property list. Observers are called on the event
// loop of the thread that registered them (or of the given context object),
// never on the bus thread. The posting process receives its own
// notifications too, like any other observer.

#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

namespace qv {

class DistributedNotificationCenter
{
public:
    static constexpr const char *kDBusPath = "/org/quorvik/DistributedNotifications";
    static constexpr const char *kDBusInterface = "org.quorvik.DistributedNotifications";
    static constexpr const char *kDBusSignal = "Posted";

    DistributedNotificationCenter();
    ~DistributedNotificationCenter();
    DistributedNotificationCenter(const DistributedNotificationCenter &) = delete;
    DistributedNotificationCenter &operator=(const DistributedNotificationCenter &) = delete;

    static DistributedNotificationCenter &defaultCenter();

    // False when there is no session bus or the user info has no
    // property-list form.
    bool post(const QString &name, const QString &object = {}, const QVariantMap &userInfo = {});

    // An empty object matches every object. With a context the handler runs on
    // the context's thread and is dropped when the context is destroyed.
    ObserverId addObserver(const QString &name, NotificationHandler handler,
                           QObject *context = nullptr, const QString &object = {},
                           const void *owner = nullptr);
    void removeObserver(ObserverId id);
    void removeObservers(const void *owner);

    // Whether the session bus could be reached.
    bool isConnected() const;

private:
    struct Impl;
    Impl *d;
};

} // namespace qv
