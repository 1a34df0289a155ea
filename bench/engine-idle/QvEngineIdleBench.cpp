// An idle engine: QvDeviceEngine started on a private session bus and a
// temporary root, with the fixture plug-ins (so their device managers and
// the hot-plug monitor run) and, as the baseline in the same run, without
// any. Once its port is served and it has settled, the wake-ups of all its
// threads (scheduling counts from /proc/PID/task/*/schedstat) and its
// resident memory are taken over 10 s. An idle engine wakes for nothing.
//
// Usage: qv_bench_engine_idle [seconds] [engine program]
#include "engine/core/EnginePortNames.h"
#include "engine/core/QvUpdaterInterface.h"
#include "platform/messageport/MessagePortClient.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <optional>

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

bool copyFolder(const QString &from, const QString &to)
{
    if (!QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(source, target))
            return false;
    }
    return true;
}

template <typename Predicate>
bool waitUntil(Predicate ready, std::chrono::milliseconds limit)
{
    const auto deadline = SteadyClock::now() + limit;
    while (!ready()) {
        if (SteadyClock::now() >= deadline)
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
    return true;
}

// Times each thread of the process was put on a processor, summed.
std::optional<quint64> scheduledCount(qint64 pid)
{
    quint64 total = 0;
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    const QStringList names = tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    if (names.isEmpty())
        return std::nullopt;
    for (const QString &task : names) {
        QFile file(tasks.filePath(task + QStringLiteral("/schedstat")));
        if (!file.open(QIODevice::ReadOnly))
            continue; // the thread ended meanwhile
        const QList<QByteArray> fields = file.readAll().simplified().split(' ');
        if (fields.size() >= 3)
            total += fields[2].toULongLong();
    }
    return total;
}

double residentMegabytes(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).simplified().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

struct Figures
{
    bool ok = false;
    double wakeupsPerSecond = 0;
    double residentMB = 0;
    int threads = 0;
};

Figures measureIdleEngine(const QString &program, bool withPlugins, int seconds)
{
    Figures figures;
    QTemporaryDir root;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const std::pair<const char *, const char *> folders[] = {
        {"QV_APP_SUPPORT_DIR", "appsupport"}, {"QV_SHARED_SUPPORT_DIR", "shared"},
        {"QV_PREFERENCES_DIR", "preferences"}, {"QV_TMP_DIR", "tmp"},
        {"QV_SYSTEM_INFO_ROOT", "system"}};
    for (const auto &[name, relative] : folders) {
        const QString folder = root.filePath(QLatin1String(relative));
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        environment.insert(QLatin1String(name), folder);
        qputenv(name, folder.toUtf8()); // the port's path, for the check below
    }
    if (withPlugins
        && !copyFolder(QStringLiteral(QV_ENGINE_FIXTURES "/plugins"), root.filePath("appsupport/Quorvik/PlugIns"))) {
        fprintf(stderr, "cannot install the fixture plug-ins\n");
        return figures;
    }

    QProcess bus;
    bus.start(QStringLiteral("dbus-daemon"), {"--session", "--nofork", "--print-address=1"});
    if (!bus.waitForStarted(10000) || !waitUntil([&] { return bus.canReadLine(); }, 10s)) {
        fprintf(stderr, "no private session bus\n");
        return figures;
    }
    const QString address = QString::fromUtf8(bus.readLine()).trimmed();
    {
        // The engine serves its port once the updater runs.
        QDBusConnection updater = QDBusConnection::connectToBus(address, QStringLiteral("idle bench updater"));
        if (!updater.isConnected() || !updater.registerService(QLatin1String(QvUpdaterInterface::kBundleIdentifier))) {
            fprintf(stderr, "cannot stand in for the updater\n");
            return figures;
        }
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
        QProcess engine;
        engine.setProcessEnvironment(environment);
        engine.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        engine.start(program, {});
        const auto served = [] {
            return qv::MessagePortClient(QLatin1String(EnginePortNames::kEngine), 200ms).isValid();
        };
        if (!engine.waitForStarted(10000) || !waitUntil(served, 30s)) {
            fprintf(stderr, "the engine did not serve its port\n");
            engine.kill();
            engine.waitForFinished(5000);
            return figures;
        }
        QThread::sleep(2); // start-up work settles
        const qint64 pid = engine.processId();
        const auto before = scheduledCount(pid);
        const auto start = SteadyClock::now();
        QThread::sleep(seconds);
        const auto after = scheduledCount(pid);
        const double elapsed = std::chrono::duration<double>(SteadyClock::now() - start).count();
        figures.residentMB = residentMegabytes(pid);
        figures.threads = int(QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
        figures.ok = before && after;
        if (figures.ok)
            figures.wakeupsPerSecond = double(*after >= *before ? *after - *before : 0) / elapsed;
        ::kill(pid_t(pid), SIGTERM);
        if (!engine.waitForFinished(10000)) {
            engine.kill();
            engine.waitForFinished(5000);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("idle bench updater"));
    }
    bus.terminate();
    bus.waitForFinished(5000);
    return figures;
}

QString ratio(double figure, double baseline)
{
    if (baseline > 0)
        return QString::number(figure / baseline, 'f', 2);
    return figure == 0 ? QStringLiteral("1.00 (both 0)") : QStringLiteral("- (baseline 0)");
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    const QString program = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(QV_DEVICE_ENGINE_PATH);
    const Figures loaded = measureIdleEngine(program, true, seconds);
    const Figures bare = measureIdleEngine(program, false, seconds);
    if (!loaded.ok || !bare.ok)
        return 1;
    printf("engine idle over %d s, device managers of the fixture plug-ins loaded, no animation\n", seconds);
    printf("  wake-ups/s   %8.2f   baseline (no plug-ins) %8.2f   ratio %s\n", loaded.wakeupsPerSecond,
           bare.wakeupsPerSecond, qPrintable(ratio(loaded.wakeupsPerSecond, bare.wakeupsPerSecond)));
    printf("  resident MB  %8.1f   baseline (no plug-ins) %8.1f   ratio %s\n", loaded.residentMB, bare.residentMB,
           qPrintable(ratio(loaded.residentMB, bare.residentMB)));
    printf("  threads      %8d   baseline (no plug-ins) %8d\n", loaded.threads, bare.threads);
    return 0;
}
