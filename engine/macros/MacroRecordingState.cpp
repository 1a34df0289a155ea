#include "engine/macros/MacroRecordingState.h"

#include "engine/macros/MacroDetails.h"
#include "engine/macros/eventParser.h"

#include <algorithm>
#include <chrono>
#include <limits>

namespace item = MacroSequenceItem;

namespace {

constexpr auto kDeferral = std::chrono::milliseconds(100);
constexpr quint32 kF9 = 66;
constexpr quint32 kLeftButton = 1;
constexpr char kMessagesArray[] = "messagesArray";

QVariantMap makeItem(qint64 page, qint64 command, qint64 argument)
{
    return {{QLatin1String(item::kArgument), argument},
            {QLatin1String(item::kCommand), command},
            {QLatin1String(item::kPage), page}};
}

} // namespace

MacroRecordingState &MacroRecordingState::shared()
{
    static MacroRecordingState state;
    return state;
}

MacroRecordingState::~MacroRecordingState()
{
    stopWorker();
}

bool MacroRecordingState::claim(const void *owner)
{
    std::lock_guard lock(m_ownerMutex);
    if (m_owner && m_owner != owner)
        return false;
    m_owner = owner;
    return true;
}

void MacroRecordingState::release(const void *owner)
{
    std::lock_guard lock(m_ownerMutex);
    if (m_owner == owner)
        m_owner = nullptr;
}

bool MacroRecordingState::heldByOther(const void *owner) const
{
    std::lock_guard lock(m_ownerMutex);
    return m_owner && m_owner != owner;
}

void MacroRecordingState::resetRecording()
{
    previousMouseButtons.clear();
    previousInternalKeys.clear();
    previousModelKeys.clear();
    modifierOrder.clear();
    std::lock_guard lock(m_queueLock);
    m_recordedItems.clear();
    m_deferred.clear();
    m_signal = false;
    m_workerRunning = true;
    m_announcedCount = 0;
    m_lastEventKind = EventKind::none;
    m_lastEventTime = {};
    m_hasPrevious = false;
}

void MacroRecordingState::clearRecording()
{
    resetRecording();
    std::lock_guard lock(m_queueLock);
    m_workerRunning = false;
}

void MacroRecordingState::startWorker(Poster poster)
{
    stopWorker();
    {
        std::lock_guard lock(m_queueLock);
        m_poster = std::move(poster);
        m_workerRunning = true;
    }
    m_worker = std::thread([this] { processMessages(); });
}

void MacroRecordingState::stopWorker()
{
    {
        std::lock_guard lock(m_queueLock);
        m_workerRunning = false;
    }
    m_messageSignal.notify_all();
    if (m_worker.joinable())
        m_worker.join();
}

void MacroRecordingState::processMessages()
{
    // A manual clock moves in steps; wake up to look at it again.
    const int listener = qv::Clock::addCurrentClockListener([this] {
        { std::lock_guard lock(m_queueLock); }
        m_messageSignal.notify_all();
    });
    std::unique_lock lock(m_queueLock);
    while (m_workerRunning) {
        m_messageSignal.wait(lock, [this] { return m_signal || !m_workerRunning; });
        if (!m_workerRunning)
            break;
        m_signal = false;
        if (m_deferred.empty())
            continue;
        // 0.1 s after the signal, however late this thread woke up.
        const auto deadline = m_signalTime + kDeferral;
        while (m_workerRunning) {
            bool manual = false;
            const auto now = qv::Clock::currentNow(&manual);
            if (now >= deadline)
                break;
            if (manual)
                m_messageSignal.wait_for(lock, std::chrono::milliseconds(50));
            else
                m_messageSignal.wait_for(lock, deadline - now);
        }
        if (m_workerRunning && !m_deferred.empty()) {
            postLocked(m_deferred.front());
            m_deferred.pop_front();
        }
    }
    lock.unlock();
    qv::Clock::removeCurrentClockListener(listener);
}

void MacroRecordingState::postLocked(const Message &message)
{
    ++m_announcedCount;
    if (m_poster)
        m_poster(message.first, message.second);
}

void MacroRecordingState::recordEvent(quint32 usage, bool press, qint64 page, qv::Clock::TimePoint t)
{
    std::lock_guard lock(m_queueLock);
    qint64 wait = 0;
    if (defaultDelay >= 0) {
        wait = defaultDelay;
    } else if (m_hasPrevious) {
        const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(t - m_lastEventTime).count();
        wait = std::clamp<qint64>(elapsed, 0, std::numeric_limits<qint32>::max());
    }
    const QVariantMap waitItem = makeItem(item::kWaitPage, 0, wait);
    const QVariantMap eventItem = makeItem(page, press ? item::kPress : item::kRelease, usage);

    QStringList texts = eventParser::parseSequence(waitItem);
    if (press && m_recordedItems.isEmpty() && !showFirstWait)
        texts.clear();
    texts += eventParser::parseSequence(eventItem);
    const Message message {QStringLiteral("MacroSequence%1").arg(callerProductID),
                           {{QLatin1String(kMessagesArray), QVariantList(texts.begin(), texts.end())}}};

    const bool isButton = page == item::kButtonPage;
    const bool deferred = (!press && !isButton && usage == kF9) || (press && isButton && usage == kLeftButton)
        || (!press && isButton && (!m_deferred.empty() || m_lastEventKind == EventKind::leftButtonPress));
    if (deferred) {
        m_deferred.push_back(message);
        m_signal = true;
        m_signalTime = qv::Clock::currentNow();
        m_messageSignal.notify_all();
    } else {
        if (!m_deferred.empty()) {
            postLocked(m_deferred.front());
            m_deferred.pop_front();
        }
        postLocked(message);
    }

    m_recordedItems.append(waitItem);
    m_recordedItems.append(eventItem);
    m_lastEventTime = t;
    m_hasPrevious = true;
    if (press && !isButton)
        m_lastEventKind = EventKind::keyPress;
    else if (press && usage == kLeftButton)
        m_lastEventKind = EventKind::leftButtonPress;
    else if (isButton)
        m_lastEventKind = EventKind::otherButtonEvent;
}

QVariantList MacroRecordingState::recordedItems() const
{
    std::lock_guard lock(m_queueLock);
    return m_recordedItems;
}

int MacroRecordingState::announcedCount() const
{
    std::lock_guard lock(m_queueLock);
    return m_announcedCount;
}

int MacroRecordingState::deferredCount() const
{
    std::lock_guard lock(m_queueLock);
    return int(m_deferred.size());
}
