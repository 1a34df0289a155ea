// Session events from a login manager stand-in that owns the login
// manager's name on the test's private session bus.
#include "platform/session/LogindSessionEvents.h"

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

TEST(LogindSessionEventsTests, LockUnlockSleepWakeAndShutdownReachTheHandlers)
{
    QDBusConnection standIn = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("login1-stand-in"));
    ASSERT_TRUE(standIn.isConnected()) << "needs a session bus";
    ASSERT_TRUE(standIn.registerService(QLatin1String(qv::LogindSessionEvents::kService)));
    const QDBusConnection bus = QDBusConnection::sessionBus();
    ASSERT_TRUE(waitFor([&bus] {
        return bus.interface()->isServiceRegistered(QLatin1String(qv::LogindSessionEvents::kService)).value();
    }));

    QStringList events;
    {
        qv::LogindSessionEvents source(bus, QLatin1String(kSessionPath));
        const auto note = [&events](const char *event) {
            return [&events, event] { events.append(QLatin1String(event)); };
        };
        ASSERT_TRUE(source.start({.screenLocked = note("locked"),
                                  .screenUnlocked = note("unlocked"),
                                  .willSleep = note("sleep"),
                                  .didWake = note("wake"),
                                  .willPowerOff = note("power-off")}));
        const auto emitSignal = [&standIn](const char *path, const char *interface, const char *name,
                                           const QVariantList &arguments) {
            QDBusMessage signal = QDBusMessage::createSignal(QLatin1String(path), QLatin1String(interface),
                                                             QLatin1String(name));
            signal.setArguments(arguments);
            ASSERT_TRUE(standIn.send(signal));
        };
        const char *session = qv::LogindSessionEvents::kSessionInterface;
        const char *manager = qv::LogindSessionEvents::kManagerInterface;
        emitSignal(kSessionPath, session, "Lock", {});
        emitSignal("/org/freedesktop/login1/session/_99", session, "Lock", {}); // another session
        emitSignal(qv::LogindSessionEvents::kManagerPath, manager, "PrepareForSleep", {false});
        emitSignal(qv::LogindSessionEvents::kManagerPath, manager, "PrepareForSleep", {true});
        emitSignal(kSessionPath, session, "Unlock", {});
        emitSignal(qv::LogindSessionEvents::kManagerPath, manager, "PrepareForShutdown", {true});
        emitSignal(qv::LogindSessionEvents::kManagerPath, manager, "PrepareForShutdown", {false}); // cancelled
        EXPECT_TRUE(waitFor([&events] { return events.size() >= 5; }));
        QCoreApplication::processEvents();
    }
    // Signals matched on different paths need not be dispatched in the order they were sent.
    events.sort();
    EXPECT_EQ(events, (QStringList {QStringLiteral("locked"), QStringLiteral("power-off"), QStringLiteral("sleep"),
                                    QStringLiteral("unlocked"), QStringLiteral("wake")}));
    QDBusConnection::disconnectFromBus(QStringLiteral("login1-stand-in"));
}
