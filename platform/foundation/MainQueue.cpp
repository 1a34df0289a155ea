#include "platform/foundation/MainQueue.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace qv {

void MainQueue::async(Work work)
{
    if (!work)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        qWarning("MainQueue: no application object, work dropped");
        return;
    }
    QMetaObject::invokeMethod(app, std::move(work), Qt::QueuedConnection);
}

void MainQueue::sync(Work work)
{
    if (!work)
        return;
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || isMainThread()) {
        work(); // nobody else could run it, or we are the main thread
        return;
    }
    QMetaObject::invokeMethod(app, std::move(work), Qt::BlockingQueuedConnection);
}

void MainQueue::after(Clock::Duration delay, Work work)
{
    if (!work)
        return;
    // Rounded up so that work never runs early; a QTimer holds an int of ms.
    const auto ms = std::clamp<qint64>(
        std::chrono::ceil<std::chrono::milliseconds>(delay).count(), 0, INT_MAX);
    auto start = [ms, work = std::move(work)]() mutable {
        QTimer::singleShot(std::chrono::milliseconds(ms), QCoreApplication::instance(), std::move(work));
    };
    if (isMainThread())
        start();
    else
        async(std::move(start));
}

bool MainQueue::isMainThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

} // namespace qv
