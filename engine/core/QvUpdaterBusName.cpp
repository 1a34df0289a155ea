#include "engine/core/QvUpdaterBusName.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUpdaterBusName, "qv.engine.updater")

bool QvUpdaterBusName::isUpdaterRunning()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface *names = bus.isConnected() ? bus.interface() : nullptr;
    if (!names) {
        if (!_warnedNoBus)
            qCWarning(lcUpdaterBusName) << "no session bus: the updater cannot be found";
        _warnedNoBus = true;
        return false;
    }
    const QDBusReply<bool> reply = names->isServiceRegistered(QLatin1String(kBundleIdentifier));
    return reply.isValid() && reply.value();
}
