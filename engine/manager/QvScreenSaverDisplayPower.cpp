#include "engine/manager/QvScreenSaverDisplayPower.h"

QvScreenSaverDisplayPower::QvScreenSaverDisplayPower(QDBusConnection bus, Callback callback)
    : _bus(std::move(bus))
    , _callback(std::move(callback))
{
    (void)_bus.connect(QString(), QLatin1String(kPath), QLatin1String(kInterface), QStringLiteral("ActiveChanged"),
                       this, SLOT(onActiveChanged(bool)));
}

QvScreenSaverDisplayPower::~QvScreenSaverDisplayPower()
{
    (void)_bus.disconnect(QString(), QLatin1String(kPath), QLatin1String(kInterface),
                          QStringLiteral("ActiveChanged"), this, SLOT(onActiveChanged(bool)));
}

QvDisplayPowerMonitor::Factory QvScreenSaverDisplayPower::sessionFactory()
{
    return [](Callback callback) -> std::unique_ptr<QvDisplayPowerMonitor> {
        return std::make_unique<QvScreenSaverDisplayPower>(QDBusConnection::sessionBus(), std::move(callback));
    };
}

void QvScreenSaverDisplayPower::onActiveChanged(bool active)
{
    if (!_callback)
        return;
    if (active) {
        _callback(kIOMessageDeviceWillPowerOff);
        _callback(kIOMessageDeviceWillPowerOff);
    } else {
        _callback(kIOMessageDeviceHasPoweredOn);
    }
}
