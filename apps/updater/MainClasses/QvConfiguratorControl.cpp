#include "apps/updater/MainClasses/QvConfiguratorControl.h"

#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/Paths.h"

#include <QDBusConnectionInterface>
#include <QDBusReply>

#include <csignal>
#include <cstdio>

namespace qv::updater {

QvConfiguratorControl::QvConfiguratorControl(StartProgram startProgram)
    : QvConfiguratorControl(std::move(startProgram), QDBusConnection::sessionBus())
{
}

QvConfiguratorControl::QvConfiguratorControl(StartProgram startProgram, QDBusConnection bus)
    : _startProgram(std::move(startProgram))
    , _bus(std::move(bus))
{
}

QString QvConfiguratorControl::programPath()
{
    return qv::Paths::binaries() + u'/' + QLatin1String(kProgram);
}

QString QvConfiguratorControl::productURL(const QString &productId)
{
    return QLatin1String(kLaunchURL) + u'=' + productId;
}

bool QvConfiguratorControl::openURL(const QString &url)
{
    if (_startProgram && _startProgram(programPath(), {url}, nullptr))
        return true;
    std::fprintf(stderr, "QvUpdater: cannot start the configurator %s\n", qPrintable(programPath()));
    return false;
}

bool QvConfiguratorControl::isRunning() const
{
    return _bus.isConnected() && _bus.interface()
           && _bus.interface()->isServiceRegistered(QLatin1String(kBusName)).value();
}

bool QvConfiguratorControl::terminate() const
{
    return terminateOwnerOf(QLatin1String(kBusName));
}

bool QvConfiguratorControl::terminateOlder() const
{
    return terminateOwnerOf(QLatin1String(constants::kOlderConfiguratorBundleIdentifier));
}

bool QvConfiguratorControl::terminateOwnerOf(const QString &name) const
{
    if (!_bus.isConnected() || !_bus.interface() || !_bus.interface()->isServiceRegistered(name).value())
        return false;
    const QDBusReply<uint> owner = _bus.interface()->servicePid(name);
    if (!owner.isValid() || owner.value() == 0)
        return false;
    return ::kill(static_cast<pid_t>(owner.value()), SIGTERM) == 0;
}

} // namespace qv::updater
