#pragma once
// The calls a recording delegate received: the method, its dictionary and
// whether it ran on the main thread. Waiting runs the calling thread's
// events when that is the main thread. Thread-safe.

#include <QList>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <condition_variable>
#include <mutex>

class QvCallRecord
{
public:
    struct Call
    {
        QString method;
        QVariantMap data;
        bool onMainThread = false;
    };

    // Records the call once the delay set here has passed (a slow callee).
    void add(const QString &method, const QVariantMap &data = {});
    void setDelay(std::chrono::milliseconds delay);
    QList<Call> calls() const;
    QStringList methods() const;
    int count(const QString &method) const;
    void clear();
    // Until at least count calls of the method (any method when empty).
    bool waitFor(int count, const QString &method = {},
                 std::chrono::milliseconds timeout = std::chrono::seconds(20)) const;

private:
    int countLocked(const QString &method) const;

    mutable std::mutex m_lock;
    mutable std::condition_variable m_added;
    QList<Call> m_calls;
    std::chrono::milliseconds m_delay {0};
};
