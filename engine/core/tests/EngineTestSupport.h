#pragma once
// Helpers for the engine program's tests: a private root with the fixture
// plug-ins, and a private session bus for tests that start engine processes.

#include "engine/core/tests/PortTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace enginetest {

inline QString fixturesFolder()
{
    return QStringLiteral(QV_ENGINE_FIXTURES);
}

// Copies a folder tree; false when any file cannot be copied.
inline bool copyFolder(const QString &from, const QString &to)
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

// Every path root of the suite in a temporary folder, the fixture plug-ins
// installed in its plug-ins folder (unless asked not to), and the system
// information read from an empty tree.
class EngineRoot
{
public:
    explicit EngineRoot(bool withPlugins = true)
    {
        set("QV_APP_SUPPORT_DIR", QStringLiteral("appsupport"));
        set("QV_SHARED_SUPPORT_DIR", QStringLiteral("shared"));
        set("QV_PREFERENCES_DIR", QStringLiteral("preferences"));
        set("QV_TMP_DIR", QStringLiteral("tmp"));
        set("QV_SYSTEM_INFO_ROOT", QStringLiteral("system"));
        if (withPlugins) {
            EXPECT_TRUE(copyFolder(fixturesFolder() + QStringLiteral("/plugins"), pluginsFolder()));
        }
    }
    ~EngineRoot()
    {
        for (const char *name : kVariables)
            qunsetenv(name);
    }
    EngineRoot(const EngineRoot &) = delete;
    EngineRoot &operator=(const EngineRoot &) = delete;

    QString path(const QString &relative = {}) const
    {
        return relative.isEmpty() ? m_dir.path() : m_dir.path() + u'/' + relative;
    }
    QString pluginsFolder() const { return path(QStringLiteral("appsupport/Quorvik/PlugIns")); }
    QString listPath(const QString &name) const
    {
        return pluginsFolder() + QStringLiteral("/%1/%1Configurator.bundle/Contents/Resources/%1.plist").arg(name);
    }

private:
    static constexpr const char *kVariables[] = {"QV_APP_SUPPORT_DIR", "QV_SHARED_SUPPORT_DIR", "QV_PREFERENCES_DIR",
                                                 "QV_TMP_DIR", "QV_SYSTEM_INFO_ROOT"};

    void set(const char *name, const QString &relative)
    {
        const QString folder = path(relative);
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(name, folder.toUtf8());
    }

    QTemporaryDir m_dir;
};

// Starts a program on the given session bus; false when it does not start.
inline bool startOnBus(QProcess &process, const QString &program, const QString &busAddress)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.start();
    return process.waitForStarted(10000);
}

// Ends a started program: SIGTERM, then SIGKILL after 10 s.
inline void stopProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000))
        process.kill();
}

// A session bus of the test's own, so that names taken on it reach only the
// processes the test starts.
class PrivateSessionBus
{
public:
    PrivateSessionBus()
    {
        m_daemon.setProgram(QStringLiteral("dbus-daemon"));
        m_daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        m_daemon.start();
        if (!m_daemon.waitForStarted(10000))
            return;
        porttest::spinUntil([&] { return m_daemon.canReadLine() || m_daemon.state() != QProcess::Running; },
                            std::chrono::seconds(10));
        m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateSessionBus()
    {
        m_daemon.terminate();
        m_daemon.waitForFinished(5000);
    }
    PrivateSessionBus(const PrivateSessionBus &) = delete;
    PrivateSessionBus &operator=(const PrivateSessionBus &) = delete;

    QString address() const { return m_address; }

private:
    QProcess m_daemon;
    QString m_address;
};

} // namespace enginetest
