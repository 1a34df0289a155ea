#pragma once
// The recording state of the whole process: one macro recording or
// single-key capture at a time, held by one recorder object. It keeps the
// recorded items, the keys and buttons held at the last reports, and the
// announcements: each recorded event is announced at once or handed to a
// worker thread that posts it 0.1 s later (clock time), the oldest first.
// The held-key lists and the run settings belong to the thread that runs
// the recording; the deferred queue and the announced count are shared with
// the worker under one lock.

#include "platform/foundation/Clock.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

class MacroRecordingState
{
public:
    using Poster = std::function<void(const QString &name, const QVariantMap &userInfo)>;

    enum class EventKind : quint8 { none, keyPress, leftButtonPress, otherButtonEvent };

    static MacroRecordingState &shared();

    MacroRecordingState() = default;
    ~MacroRecordingState();
    MacroRecordingState(const MacroRecordingState &) = delete;
    MacroRecordingState &operator=(const MacroRecordingState &) = delete;

    // The run belongs to one owner; true when it is free or already the
    // owner's, and it is the owner's then.
    [[nodiscard]] bool claim(const void *owner);
    void release(const void *owner);
    // True when another object than this one holds the run.
    [[nodiscard]] bool heldByOther(const void *owner) const;

    // Empties the recorded items, held lists and deferred queue, resets the
    // counters and sets worker running (a running worker keeps going).
    void resetRecording();
    // Frees the items and lists of an ended recording; the worker must
    // have been stopped.
    void clearRecording();
    // Starts the worker of a recording; announcements go through the poster.
    void startWorker(Poster poster);
    // Clears worker running and waits for the worker to end; it posts
    // nothing more.
    void stopWorker();

    // Records a wait and an event (page 7 key, page 9 button) at time t and
    // announces it as "MacroSequence<caller product id>".
    void recordEvent(quint32 usage, bool press, qint64 page, qv::Clock::TimePoint t);

    [[nodiscard]] QVariantList recordedItems() const;
    [[nodiscard]] int announcedCount() const;
    [[nodiscard]] int deferredCount() const;

    // Run settings and held lists (the recording thread's).
    quint16 callerProductID = 0;
    qint32 defaultDelay = 0; // milliseconds; negative for real elapsed time
    bool showFirstWait = false;
    bool editMode = false;
    bool otfCapture = false;
    quint8 lastSingleKeyCount = 0;
    QList<quint32> previousMouseButtons;
    QList<quint32> previousInternalKeys;
    QList<quint32> previousModelKeys;
    QList<quint32> modifierOrder;

private:
    void processMessages();
    using Message = std::pair<QString, QVariantMap>; // name, user info
    void postLocked(const Message &message);

    mutable std::mutex m_ownerMutex;
    const void *m_owner = nullptr;

    mutable std::mutex m_queueLock;
    std::condition_variable m_messageSignal;
    bool m_signal = false;
    qv::Clock::TimePoint m_signalTime {}; // when the signal was last set
    bool m_workerRunning = false;
    std::deque<Message> m_deferred;
    int m_announcedCount = 0;
    QVariantList m_recordedItems;
    Poster m_poster;
    std::thread m_worker;

    EventKind m_lastEventKind = EventKind::none;
    qv::Clock::TimePoint m_lastEventTime {};
    bool m_hasPrevious = false;
};
