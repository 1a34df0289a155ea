#pragma once
// Distributed notification centre: notifications that reach every process of
// the user, over the D-Bus session bus. One fixed signal carries the name
// (names hold spaces and numbers, "Device Attached 1234"), the object text and
// the user info as a binary property list. Observers are called on the event
// loop of the thread that registered them (or of the given context object),
// never on the bus thread; a registering thread without an event loop gets
// them on the application's thread. The posting process receives its own
// notifications too, like any other observer. Only signals that come over
// this user's session bus from a bus client are accepted; malformed or
// oversized ones are dropped. A delivered notification carries the poster's
// unique bus name as its sender, so a process can tell its own posts by
// comparing it with uniqueName(). Removal follows the NotificationCenter rules.

#include "platform/foundation/NotificationCenter.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <memory>

namespace qv {

class DistributedNotificationCenter
{
public:
    static constexpr const char *kDBusPath = "/org/quorvik/DistributedNotifications";
    static constexpr const char *kDBusInterface = "org.quorvik.DistributedNotifications";
    static constexpr const char *kDBusSignal = "Posted";
    static constexpr const char *kDBusSignature = "ssay"; // name, object, user info
    // Largest encoded user info sent or accepted.
    static constexpr qsizetype kMaxUserInfoBytes = 4 * 1024 * 1024;

    DistributedNotificationCenter();
    ~DistributedNotificationCenter();
    DistributedNotificationCenter(const DistributedNotificationCenter &) = delete;
    DistributedNotificationCenter &operator=(const DistributedNotificationCenter &) = delete;

    static DistributedNotificationCenter &defaultCenter();

    // False when there is no session bus, the name is empty, or the user
    // info has no property-list form or is larger than kMaxUserInfoBytes.
    // Sending is asynchronous.
    bool post(const QString &name, const QString &object = {}, const QVariantMap &userInfo = {});
    // The same, delivered only to the one bus connection named (a unique or
    // well-known name); other observers on the bus do not receive it. False
    // as for post() and for an empty receiver.
    bool postTo(const QString &receiver, const QString &name, const QString &object = {},
                const QVariantMap &userInfo = {});

    // An empty name observes every notification, an empty object matches
    // every object. With a context the handler runs on the context's thread
    // and is dropped when the context is destroyed. Notifications posted
    // after this returns reach the observer. 0 when the bus cannot be
    // reached or the handler is empty.
    ObserverId addObserver(const QString &name, NotificationHandler handler,
                           QObject *context = nullptr, const QString &object = {},
                           const void *owner = nullptr);
    void removeObserver(ObserverId id);
    void removeObservers(const void *owner);

    // Whether the session bus could be reached.
    bool isConnected() const;
    // This process's unique name on the bus (the sender of its posts); empty
    // when not connected.
    QString uniqueName() const;

private:
    bool send(const QString &receiver, const QString &name, const QString &object, const QVariantMap &userInfo);

    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace qv
