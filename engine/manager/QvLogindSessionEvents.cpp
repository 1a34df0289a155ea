#include "engine/manager/QvLogindSessionEvents.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusReply>

#include <unistd.h>

QvLogindSessionEvents::QvLogindSessionEvents()
    : _bus(QDBusConnection::systemBus())
    , _sessionPath(resolveSessionPath(_bus))
{
}

QvLogindSessionEvents::QvLogindSessionEvents(QDBusConnection bus, QString sessionPath)
    : _bus(std::move(bus))
    , _sessionPath(std::move(sessionPath))
{
}

QvLogindSessionEvents::~QvLogindSessionEvents()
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

QString QvLogindSessionEvents::resolveSessionPath(const QDBusConnection &bus)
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

bool QvLogindSessionEvents::start(Handlers handlers)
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

void QvLogindSessionEvents::onLock()
{
    if (_handlers.screenLocked)
        _handlers.screenLocked();
}

void QvLogindSessionEvents::onUnlock()
{
    if (_handlers.screenUnlocked)
        _handlers.screenUnlocked();
}

void QvLogindSessionEvents::onPrepareForSleep(bool start)
{
    if (start && _handlers.screenLocked)
        _handlers.screenLocked();
}

void QvLogindSessionEvents::onPrepareForShutdown(bool start)
{
    if (start && _handlers.willPowerOff)
        _handlers.willPowerOff();
}
