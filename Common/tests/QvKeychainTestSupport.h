#pragma once
// For tests against the test keyring: whether a Secret Service runs on the
// session bus, and qtkeychain jobs run to their end.

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace qv::testing {

inline bool secretServiceRuns()
{
    const auto *bus = QDBusConnection::sessionBus().interface();
    return bus && bus->isServiceRegistered(QStringLiteral("org.freedesktop.secrets"));
}

// Runs a qtkeychain job to its end: its error.
inline QKeychain::Error finishJob(QKeychain::Job &job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error();
}

inline QKeychain::Error writeKeychainItem(const QString &service, const QString &account, const QString &password)
{
    QKeychain::WritePasswordJob job(service);
    job.setKey(account);
    job.setTextData(password);
    return finishJob(job);
}

inline QKeychain::Error readKeychainItem(const QString &service, const QString &account)
{
    QKeychain::ReadPasswordJob job(service);
    job.setKey(account);
    return finishJob(job);
}

} // namespace qv::testing
