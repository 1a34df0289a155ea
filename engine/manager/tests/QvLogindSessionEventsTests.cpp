// Session events from a login manager stand-in that owns the login
// manager's name on the test's private session bus.
#include "engine/manager/QvLogindSessionEvents.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

namespace {

constexpr char kSessionPath[] = "/org/freedesktop/login1/session/_31";

bool waitFor(const std::function<bool()> &condition)
{
    QDeadlineTimer deadline(5000);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

} // namespace

TEST(QvLogindSessionEventsTests, LockUnlockSleepAndShutdownReachTheHandlers)
{
    QDBusConnection standIn = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("login1-stand-in"));
    ASSERT_TRUE(standIn.isConnected()) << "needs a session bus";
    ASSERT_TRUE(standIn.registerService(QLatin1String(QvLogindSessionEvents::kService)));
    const QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(waitFor([&bus] {
        return bus.interface()->isServiceRegistered(QLatin1String(QvLogindSessionEvents::kService)).value();
    }));

    QStringList events;
    {
        QvLogindSessionEvents source(bus, QLatin1String(kSessionPath));
        ASSERT_TRUE(source.start({[&events] { events.append(QStringLiteral("locked")); },
                                  [&events] { events.append(QStringLiteral("unlocked")); },
                                  [&events] { events.append(QStringLiteral("power-off")); }}));
        const auto emitSignal = [&standIn](const char *path, const char *interface, const char *name,
                                           const QVariantList &arguments) {
            QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(path), QLatin1String(interface),
                                                             QLatin1String(name));
            signal.setArguments(arguments);
            ASSERT_TRUE(standIn.send(signal));
        };
        const char *session = QvLogindSessionEvents::kSessionInterface;
        const char *manager = QvLogindSessionEvents::kManagerInterface;
        emitSignal(kSessionPath, session, "Lock", {});
        emitSignal("/org/freedesktop/login1/session/_99", session, "Lock", {}); // another session
        emitSignal(QvLogindSessionEvents::kManagerPath, manager, "PrepareForSleep", {false});
        emitSignal(QvLogindSessionEvents::kManagerPath, manager, "PrepareForSleep", {true});
        emitSignal(kSessionPath, session, "Unlock", {});
        emitSignal(QvLogindSessionEvents::kManagerPath, manager, "PrepareForShutdown", {true});
        EXPECT_TRUE(waitFor([&events] { return events.size() >= 4; }));
        QCoreApplication::processEvents();
    }
    // Signals matched on different paths need not be dispatched in the order they were sent.
    events.sort();
    EXPECT_EQ(events, (QStringList {QStringLiteral("locked"), QStringLiteral("locked"), QStringLiteral("power-off"),
                                    QStringLiteral("unlocked")}));
    QDBusConnection::disconnectFromBus(QStringLiteral("login1-stand-in"));
}
