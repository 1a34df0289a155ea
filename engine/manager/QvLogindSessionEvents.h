#pragma once
// Session events from the login manager: the session's Lock and Unlock
// signals, PrepareForSleep(true) as a lock (the screen locks before the
// computer sleeps) and PrepareForShutdown(true) as power-off. Main thread.

#include "engine/manager/QvSessionEvents.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>

class QvLogindSessionEvents final : public QObject, public QvSessionEvents
{
    Q_OBJECT

public:
    static constexpr char kService[] = "org.freedesktop.login1";
    static constexpr char kManagerPath[] = "/org/freedesktop/login1";
    static constexpr char kManagerInterface[] = "org.freedesktop.login1.Manager";
    static constexpr char kSessionInterface[] = "org.freedesktop.login1.Session";
    static constexpr char kAutoSessionPath[] = "/org/freedesktop/login1/session/auto";

    // The system bus and this process's session.
    QvLogindSessionEvents();
    // A given bus and session object path (tests use a private bus).
    QvLogindSessionEvents(QDBusConnection bus, QString sessionPath);
    ~QvLogindSessionEvents() override;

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

    QDBusConnection _bus;
    QString _sessionPath;
    Handlers _handlers;
    bool _started = false;
};
