#pragma once
// Session events from the login manager on the system bus: the session's
// Lock and Unlock signals, the manager's PrepareForSleep (true: sleep, false:
// wake) and PrepareForShutdown(true) as power-off. Main thread.

#include "platform/session/SessionEvents.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace qv {

class LogindSessionEvents final : public QObject, public SessionEvents
{
    Q_OBJECT

public:
    static constexpr char kService[] = "org.freedesktop.login1";
    static constexpr char kManagerPath[] = "/org/freedesktop/login1";
    static constexpr char kManagerInterface[] = "org.freedesktop.login1.Manager";
    static constexpr char kSessionInterface[] = "org.freedesktop.login1.Session";
    static constexpr char kAutoSessionPath[] = "/org/freedesktop/login1/session/auto";

    // The system bus and this process's session.
    LogindSessionEvents();
    // A given bus and session object path (tests use a private bus).
    LogindSessionEvents(QDBusConnection bus, QString sessionPath);
    ~LogindSessionEvents() override;

    bool start(Handlers handlers) override;
    [[nodiscard]] const QString &sessionPath() const { return _sessionPath; }

private slots:
    void onLock();
    void onUnlock();
    void onPrepareForSleep(bool start);
    void onPrepareForShutdown(bool start);

private:
    // The session object of this process; the "auto" session when the
    // login manager does not know it.
    static QString resolveSessionPath(const QDBusConnection &bus);
    static void fire(const std::function<void()> &handler);

    QDBusConnection _bus;
    QString _sessionPath;
    Handlers _handlers;
    bool _started = false;
};

} // namespace qv
