#include "engine/core/QvDeviceEngineRunner.h"

#include "engine/core/QvCoreEngineAppDelegate.h"
#include "engine/core/QvTerminationSignals.h"

#include <QCoreApplication>
#include <QTimer>

int QvDeviceEngineRunner::run(QvCoreEngineServices services)
{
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
    return status;
}
