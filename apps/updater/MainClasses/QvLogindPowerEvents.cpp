#include "apps/updater/MainClasses/QvLogindPowerEvents.h"

namespace qv::updater {

namespace {
constexpr char kService[] = "org.freedesktop.login1";
constexpr char kPath[] = "/org/freedesktop/login1";
constexpr char kInterface[] = "org.freedesktop.login1.Manager";
} // namespace

QvLogindPowerEvents::QvLogindPowerEvents() : _bus(QDBusConnection::systemBus()) {}

QvLogindPowerEvents::QvLogindPowerEvents(QDBusConnection bus) : _bus(std::move(bus)) {}

QvLogindPowerEvents::~QvLogindPowerEvents()
{
    if (!_started)
        return;
    _bus.disconnect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                    QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)));
    _bus.disconnect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                    QStringLiteral("PrepareForShutdown"), this, SLOT(onPrepareForShutdown(bool)));
}

bool QvLogindPowerEvents::start(Handlers handlers)
{
    if (_started || !_bus.isConnected())
        return false;
    _handlers = std::move(handlers);
    _started = true;
    return _bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                        QStringLiteral("PrepareForSleep"), this, SLOT(onPrepareForSleep(bool)))
           && _bus.connect(QLatin1String(kService), QLatin1String(kPath), QLatin1String(kInterface),
                           QStringLiteral("PrepareForShutdown"), this, SLOT(onPrepareForShutdown(bool)));
}

void QvLogindPowerEvents::onPrepareForSleep(bool start)
{
    const auto &handler = start ? _handlers.willSleep : _handlers.didWake;
    if (handler)
        handler();
}

void QvLogindPowerEvents::onPrepareForShutdown(bool start)
{
    if (start && _handlers.willPowerOff)
        _handlers.willPowerOff();
}

} // namespace qv::updater
