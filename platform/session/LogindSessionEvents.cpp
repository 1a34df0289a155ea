#include "platform/session/LogindSessionEvents.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <unistd.h>

namespace qv {

LogindSessionEvents::LogindSessionEvents()
    : _bus(QDBusConnection::systemBus())
    , _sessionPath(resolveSessionPath(_bus))
{
}

LogindSessionEvents::LogindSessionEvents(QDBusConnection bus, QString sessionPath)
    : _bus(std::move(bus))
    , _sessionPath(std::move(sessionPath))
{
}

LogindSessionEvents::~LogindSessionEvents()
{
    if (!_started)
        return;
    const QString service = QLatin1String(kService);
    _bus.disconnect(service, _sessionPath, QLatin1String(kSessionInterface), QStringLiteral("Lock"), this,
                    SLOT(onLock()));
    _bus.disconnect(service, _sessionPath, QLatin1String(kSessionInterface), QStringLiteral("Unlock"), this,
                    SLOT(onUnlock()));
    _bus.disconnect(service, QLatin1String(kManagerPath), QLatin1String(kManagerInterface),
                    QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)));
    _bus.disconnect(service, QLatin1String(kManagerPath), QLatin1String(kManagerInterface),
                    QStringLiteral("PrepareForShutdown"), this, SLOT(onPrepareForShutdown(bool)));
}

QString LogindSessionEvents::resolveSessionPath(const QDBusConnection &bus)
{
    if (bus.isConnected()) {
        QDBusMessage call = QDBusMessage::createMethodCall(QLatin1String(kService), QLatin1String(kManagerPath),
                                                           QLatin1String(kManagerInterface),
                                                           QStringLiteral("GetSessionByPID"));
        call << quint32(::getpid());
        const QDBusReply<QDBusObjectPath> reply = bus.call(call, QDBus::Block, 2000);
        if (reply.isValid() && !reply.value().path().isEmpty())
            return reply.value().path();
    }
    return QLatin1String(kAutoSessionPath);
}

bool LogindSessionEvents::start(Handlers handlers)
{
    if (_started || !_bus.isConnected())
        return false;
    _handlers = std::move(handlers);
    const QString service = QLatin1String(kService);
    const bool connected =
        _bus.connect(service, _sessionPath, QLatin1String(kSessionInterface), QStringLiteral("Lock"), this,
                     SLOT(onLock()))
        && _bus.connect(service, _sessionPath, QLatin1String(kSessionInterface), QStringLiteral("Unlock"), this,
                        SLOT(onUnlock()))
        && _bus.connect(service, QLatin1String(kManagerPath), QLatin1String(kManagerInterface),
                        QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)))
        && _bus.connect(service, QLatin1String(kManagerPath), QLatin1String(kManagerInterface),
                        QStringLiteral("PrepareForShutdown"), this, SLOT(onPrepareForShutdown(bool)));
    _started = true;
    return connected;
}

void LogindSessionEvents::fire(const std::function<void()> &handler)
{
    if (handler)
        handler();
}

void LogindSessionEvents::onLock()
{
    fire(_handlers.screenLocked);
}

void LogindSessionEvents::onUnlock()
{
    fire(_handlers.screenUnlocked);
}

void LogindSessionEvents::onPrepareForSleep(bool start)
{
    fire(start ? _handlers.willSleep : _handlers.didWake);
}

void LogindSessionEvents::onPrepareForShutdown(bool start)
{
    if (start)
        fire(_handlers.willPowerOff);
}

} // namespace qv
