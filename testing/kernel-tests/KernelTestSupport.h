#pragma once
// What the kernel tests share: waiting on the event loop, and a second
// process (the notification peer) that waits for one distributed
// notification on the session bus.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>

#include <functional>
#include <memory>

namespace kerneltest {

inline bool runUntil(const std::function<bool()> &condition, int milliseconds = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition() && timer.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

// Starts listening; the peer has subscribed once this returns.
inline std::unique_ptr<QProcess> listen(const QString &name)
{
    auto peer = std::make_unique<QProcess>();
    peer->start(QStringLiteral(QV_NOTIFICATION_PEER), {QStringLiteral("listen"), name.toUtf8().toBase64()});
    EXPECT_TRUE(peer->waitForReadyRead(60000));
    EXPECT_EQ(peer->readLine().trimmed(), QByteArray("ready"));
    return peer;
}

// The notification the peer heard; empty when none came.
inline QString heard(QProcess &peer)
{
    if (!runUntil([&] { return peer.state() == QProcess::NotRunning; }))
        return QString();
    const QList<QByteArray> fields = peer.readAll().trimmed().split(' ');
    return peer.exitCode() == 0 && fields.size() >= 2 && fields[0] == "notification"
        ? QString::fromUtf8(QByteArray::fromBase64(fields[1]))
        : QString();
}

} // namespace kerneltest
