#include "engine/core/QvDeviceEngineRunner.h"

#include "engine/core/EnginePortNames.h"
#include "engine/core/QvCoreEngineAppDelegate.h"
#include "engine/core/QvTerminationSignals.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QTimer>

int QvDeviceEngineRunner::run(QvCoreEngineServices services)
{
    // The engine holds its bundle identifier as its session-bus name while it
    // runs, so that its peers accept its device notices from that name alone.
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString busName = QLatin1String(EnginePortNames::kEngineBusName);
    const bool holdsName = bus.isConnected() && bus.interface() && bus.registerService(busName);
    if (!holdsName)
        qWarning("QvDeviceEngine: could not take the session-bus name %s", EnginePortNames::kEngineBusName);

    QvTerminationSignals termination;
    auto delegate = std::make_unique<QvCoreEngineAppDelegate>(std::move(services));
    bool terminating = false;

    QObject::connect(&termination, &QvTerminationSignals::terminationRequested, delegate.get(), [&](int) {
        if (terminating)
            return;
        terminating = true;
        qInfo("QvDeviceEngine: terminating");
        delegate->applicationWillTerminate();
        QCoreApplication::exit(0);
    });
    QObject::connect(delegate.get(), &QvCoreEngineAppDelegate::launchFailed, delegate.get(), [&] {
        terminating = true;
        QCoreApplication::exit(1);
    });
    QTimer::singleShot(0, delegate.get(), [&] { delegate->applicationWillFinishLaunching(); });

    const int status = QCoreApplication::exec();
    delegate.reset();
    if (holdsName)
        bus.unregisterService(busName);
    return status;
}
