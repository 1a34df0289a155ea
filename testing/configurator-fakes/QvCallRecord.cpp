#include "testing/configurator-fakes/QvCallRecord.h"

#include "platform/foundation/MainQueue.h"

#include <QCoreApplication>

#include <algorithm>
#include <thread>

void QvCallRecord::add(const QString &method, const QVariantMap &data)
{
    std::chrono::milliseconds delay;
    {
        const std::lock_guard guard(m_lock);
        delay = m_delay;
    }
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);
    const std::lock_guard guard(m_lock);
    m_calls.append({method, data, qv::MainQueue::isMainThread()});
    m_added.notify_all();
}

QList<QvCallRecord::Call> QvCallRecord::calls() const
{
    const std::lock_guard guard(m_lock);
    return m_calls;
}

QStringList QvCallRecord::methods() const
{
    const std::lock_guard guard(m_lock);
    QStringList names;
    for (const Call &call : m_calls)
        names.append(call.method);
    return names;
}

int QvCallRecord::count(const QString &method) const
{
    const std::lock_guard guard(m_lock);
    return countLocked(method);
}

int QvCallRecord::countLocked(const QString &method) const
{
    if (method.isEmpty())
        return int(m_calls.size());
    return int(std::count_if(m_calls.cbegin(), m_calls.cend(), [&](const Call &c) { return c.method == method; }));
}

void QvCallRecord::clear()
{
    const std::lock_guard guard(m_lock);
    m_calls.clear();
}

bool QvCallRecord::waitFor(int count, const QString &method, std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    const bool onMain = qv::MainQueue::isMainThread();
    std::unique_lock guard(m_lock);
    while (countLocked(method) < count) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        if (onMain) {
            guard.unlock();
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            guard.lock();
        }
        m_added.wait_for(guard, std::chrono::milliseconds(2));
    }
    return true;
}

void QvCallRecord::setDelay(std::chrono::milliseconds delay)
{
    const std::lock_guard guard(m_lock);
    m_delay = delay;
}
