#include "engine/manager/QvAutoSyncTimer.h"

#include "engine/manager/QvDeviceSettingsController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/SerialQueue.h"

#include <chrono>

QvAutoSyncTimer &QvAutoSyncTimer::shared()
{
    static QvAutoSyncTimer *timer = new QvAutoSyncTimer; // never freed: events may run until exit
    return *timer;
}

void QvAutoSyncTimer::createTimerAndFire(int seconds, const QString &creatorDescription)
{
    std::shared_ptr<qv::SerialQueue> queue;
    quint64 generation = 0;
    {
        std::lock_guard guard(_lock);
        // Cancelling the old timer: its pending events see a newer generation.
        generation = ++_generation;
        _period = seconds;
        if (!_queue)
            _queue = std::make_shared<qv::SerialQueue>(
                QStringLiteral("com.quorvikhub.prismel.effect.breathing.%1").arg(creatorDescription));
        queue = _queue;
    }
    queue->async([this, generation] { tick(generation); });
}

void QvAutoSyncTimer::resetAutoSyncTimer(const QString &creatorDescription)
{
    createTimerAndFire(int(kAutoSyncInterval), creatorDescription);
}

void QvAutoSyncTimer::resetAfter(std::chrono::steady_clock::duration delay, const QString &creatorDescription)
{
    std::shared_ptr<qv::SerialQueue> queue;
    {
        std::lock_guard guard(_lock);
        queue = _queue;
    }
    if (queue)
        queue->after(delay, [this, creatorDescription] { resetAutoSyncTimer(creatorDescription); });
}

bool QvAutoSyncTimer::exists() const
{
    std::lock_guard guard(_lock);
    return _queue != nullptr;
}

bool QvAutoSyncTimer::submit(std::function<void()> work)
{
    std::shared_ptr<qv::SerialQueue> queue;
    {
        std::lock_guard guard(_lock);
        queue = _queue;
    }
    if (!queue)
        return false;
    queue->async(std::move(work));
    return true;
}

void QvAutoSyncTimer::waitUntilIdle()
{
    std::shared_ptr<qv::SerialQueue> queue;
    {
        std::lock_guard guard(_lock);
        queue = _queue;
    }
    if (queue)
        queue->waitUntilIdle();
}

int QvAutoSyncTimer::firedCount() const
{
    std::lock_guard guard(_lock);
    return _fired;
}

void QvAutoSyncTimer::tick(quint64 generation)
{
    std::shared_ptr<qv::SerialQueue> queue;
    int period = 0;
    {
        std::lock_guard guard(_lock);
        if (generation != _generation)
            return;
        ++_fired;
        queue = _queue;
        period = _period;
    }
    autoSyncTimerFired();
    if (period > 0)
        queue->after(std::chrono::seconds(period), [this, generation] { tick(generation); });
}

QVariantList QvAutoSyncTimer::sharedEffects()
{
    const std::map<quint16, QVariantList> map = QvDeviceSettingsController::autoSyncMap();
    QVariantList seen;
    QVariantList result;
    for (const auto &[pid, effects] : map) {
        Q_UNUSED(pid);
        for (const QVariant &effect : effects) {
            if (!seen.contains(effect))
                seen.append(effect);
            else if (!result.contains(effect))
                result.append(effect);
        }
    }
    return result;
}

void QvAutoSyncTimer::autoSyncTimerFired()
{
    const QVariantList effects = sharedEffects();
    if (effects.isEmpty())
        return;
    qv::NotificationCenter::defaultCenter().post(
        QLatin1String(QvDeviceSettingsController::kAutoSyncNotification), QVariant(),
        QVariantMap {{QStringLiteral("Effect"), effects}});
}
