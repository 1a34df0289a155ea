#pragma once
// Starting and stopping the device engine for the updater: the engine
// program under the install prefix, its user unit and the process that holds
// its bus name. Tests derive to record the calls. Main thread.
#include <QDBusConnection>
#include <QString>
#include <QtGlobal>

namespace qv::updater {

class QvDeviceEngineControl
{
public:
    // Over the session bus, or the given bus (tests use one of their own).
    QvDeviceEngineControl();
    explicit QvDeviceEngineControl(QDBusConnection bus);
    virtual ~QvDeviceEngineControl() = default;

    // Asks the process holding the engine's bus name to end (SIGTERM) and
    // kills it only when it is still there after a bounded wait.
    virtual void terminateQvDeviceEngine();
    // Stops the engine's user unit (its outcome is not examined).
    virtual void stopEngineUnit();
    // Starts the engine program detached; false when it could not start.
    virtual bool openEngine();

    [[nodiscard]] static QString enginePath();
    [[nodiscard]] static QString engineUnitName();
    // The id of the engine last started here, 0 before.
    [[nodiscard]] qint64 lastStartedPid() const { return _lastStartedPid; }

private:
    QDBusConnection _bus;
    qint64 _lastStartedPid = 0;
};

} // namespace qv::updater
