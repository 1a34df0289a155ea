#pragma once
// The process-wide auto-sync timer: on its own serial queue it fires at once
// when (re)started and then every period; each event looks for the basic
// effects that run on two or more products and posts
// "AutoSyncNotificationForQuorvikDeviceSettings" {"Effect": [numbers]} on
// that queue. Created once, never freed. Time on qv::Clock.

#include <QString>
#include <QVariantList>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace qv {
class SerialQueue;
}

class QvAutoSyncTimer
{
public:
    static constexpr double kAutoSyncInterval = 377.514;

    static QvAutoSyncTimer &shared();

    // Replaces the running timer (if any) by one that fires now and then
    // every `seconds`; the queue is named after the creator's description.
    void createTimerAndFire(int seconds, const QString &creatorDescription);
    // createTimerAndFire: with the integer part of the interval.
    void resetAutoSyncTimer(const QString &creatorDescription);
    // resetAutoSyncTimer after the delay (on the auto-sync queue).
    void resetAfter(std::chrono::steady_clock::duration delay, const QString &creatorDescription);
    [[nodiscard]] bool exists() const;
    // Runs the work on the auto-sync queue (serialised with the timer's
    // events); false when there is no queue yet.
    bool submit(std::function<void()> work);
    // Blocks until the queue has nothing due (tests).
    void waitUntilIdle();
    // Events run since the process started (tests).
    [[nodiscard]] int firedCount() const;

    // The shared effects of the auto-sync map, each listed once in the
    // order their second occurrence is met.
    [[nodiscard]] static QVariantList sharedEffects();
    static void autoSyncTimerFired();

private:
    QvAutoSyncTimer() = default;
    void tick(quint64 generation);

    mutable std::mutex _lock;
    std::shared_ptr<qv::SerialQueue> _queue;
    quint64 _generation = 0;
    int _period = 0;
    int _fired = 0;
};
