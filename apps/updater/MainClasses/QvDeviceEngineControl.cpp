#include "apps/updater/MainClasses/QvDeviceEngineControl.h"

#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/ChildProcess.h"
#include "platform/foundation/Paths.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusReply>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <chrono>

namespace qv::updater {

namespace {

// A process that has ended but is not yet reaped counts as gone.
bool processExists(pid_t pid)
{
    if (::kill(pid, 0) != 0 && errno != EPERM)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.mid(end + 2, 1) != "Z";
}

} // namespace

QvDeviceEngineControl::QvDeviceEngineControl() : _bus(QDBusConnection::sessionBus()) {}

QvDeviceEngineControl::QvDeviceEngineControl(QDBusConnection bus) : _bus(std::move(bus)) {}

QString QvDeviceEngineControl::enginePath()
{
    return qv::Paths::binaries() + u'/' + QLatin1String(constants::kEngineProgram);
}

QString QvDeviceEngineControl::engineUnitName()
{
    return QFileInfo(qv::Paths::map(QLatin1String(constants::kEngineLaunchAgent))).fileName();
}

void QvDeviceEngineControl::terminateQvDeviceEngine()
{
    if (!_bus.isConnected() || !_bus.interface())
        return;
    const QString name = QLatin1String(constants::kEngineBusName);
    if (!_bus.interface()->isServiceRegistered(name).value())
        return;
    const QDBusReply<uint> owner = _bus.interface()->servicePid(name);
    if (!owner.isValid() || owner.value() == 0)
        return;
    const auto pid = static_cast<pid_t>(owner.value());
    if (::kill(pid, SIGTERM) != 0)
        return;
    // The engine resets its devices on the way out; give it that time.
    const auto deadline = std::chrono::steady_clock::now() + constants::kEngineTerminateWait;
    while (processExists(pid) && std::chrono::steady_clock::now() < deadline)
        QThread::msleep(20);
    if (processExists(pid))
        ::kill(pid, SIGKILL);
}

void QvDeviceEngineControl::stopEngineUnit()
{
    const auto timeout = std::chrono::duration_cast<std::chrono::milliseconds>(constants::kEngineUnitStopTimeout);
    (void)qv::ChildProcess::run(QStringLiteral("systemctl"),
                                {QStringLiteral("--user"), QStringLiteral("stop"), engineUnitName()}, timeout);
}

bool QvDeviceEngineControl::openEngine()
{
    qint64 pid = 0;
    if (!qv::ChildProcess::startDetached(enginePath(), {}, &pid))
        return false;
    _lastStartedPid = pid;
    return true;
}

} // namespace qv::updater
