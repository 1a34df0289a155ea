#pragma once
// "RIPPLE": a key press (or, started automatically, the settings) lights a
// ring that starts at the key and spreads out over the keys of the group,
// one ring per step, its colour changing from step to step. Several ripples
// may run at once; each may repeat after a pause. A ripple is built whole
// when it starts; a tick only takes a prepared frame.
//
// Ripple builds, key presses, layout rebuilds and getFrame run on the
// effect's private queue, in the order they arrive; getFrame and the
// clearing on new settings wait for it. The running ripples' records have
// their own lock, since stopEffect ends their repeats from the caller's
// thread.

#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelEffect.h"
#include "engine/lighting/QvPrismelLogoLocation.h"
#include "engine/lighting/QvPrismelRippleLayout.h"
#include "platform/foundation/SerialQueue.h"

#include <deque>
#include <mutex>

namespace qv {

class QvPrismelRippleEffect final : public QvPrismelEffect
{
public:
    // "width" is kept within 0 and the number of positions a table holds:
    // such a band covers every ripple whole.
    static constexpr qint64 maximumWidth = QvPrismelRippleLayout::maximumEntries;
    // "speed" above this reads as this (a ring per millisecond).
    static constexpr qint64 maximumSpeed = 1000;
    // Start keys far outside every key matrix do not widen the colour list
    // without bound.
    static constexpr qint64 maximumDistance = 64;

    // Frames skipped per step and frame requests per step.
    struct Pace
    {
        qint32 frameInterval = 0;
        qint32 frameChangeRate = 1;
        friend bool operator==(const Pace &, const Pace &) = default;
    };

    // One running ripple, kept for its repeats.
    struct KeyPressRecord
    {
        quint64 id = 0;
        qint64 keypresscoords = 0; // key code of the start key
        qint64 framecountperkey = 0; // frame requests left in this play
        qint64 pausecount = 0; // frame requests waited so far in the pause
        qint64 remainingrepeatcount = 0; // plays left, this one included
        bool automatic = false; // started by the settings ("AUTO")
        friend bool operator==(const KeyPressRecord &, const KeyPressRecord &) = default;
    };

    QvPrismelRippleEffect();
    ~QvPrismelRippleEffect() override;

    void setLogoLocation(const QvPrismelLogoLocation &location);
    QvPrismelLogoLocation logoLocation() const;

    // Stores the code and queues the rebuild of the adjacency for it.
    void setLayout(quint8 layout) override;
    // Keeps the settings, then parseStaticSettings: running ripples end and,
    // with trigger "AUTO", one starts.
    void setEffectSettings(const std::optional<QVariantMap> &settings) override;
    void parseStaticSettings(const std::optional<QVariantMap> &settings);

    // Key-downs of the group start a ripple with trigger "ONKEYPRESS"; with
    // end option "ONKEYPRESS" a key whose ripple repeats ends it instead.
    void keyPressEventAtRow(qint32 row, qint32 column, bool keydown) override;
    // Queues the build of one ripple from the key; without a record a new
    // one is kept for it, with one that record's play is renewed (nothing
    // is built when the record has gone meanwhile).
    void refreshFramesAtRow(qint32 row, qint32 column, std::optional<quint64> record);
    // The ripple's colours, distance + 1 of them (more for a pattern with
    // more stops); empty when the settings give none.
    std::vector<QvPrismelRgb> initializeFrameColorsWithDistance(qint64 distance, const QVariantMap &groupSettings) const;

    // The next frame, then the repeats' bookkeeping.
    std::optional<QvPrismelFrame> getFrame() override;
    // Changes nothing; answers true.
    bool startEffect() override;
    // Ends the repeats of the ripples that key presses started; frames
    // already built still show. The ripple that the settings started by
    // themselves runs on until new settings: the compositor stops the
    // effect right after giving it settings.
    bool stopEffect() override;

    // "speed" in rings per second; 0 or less leaves the default pace.
    static Pace paceForSpeed(qint64 speed);

    // For tests and benchmarks; each waits for the work queued before it.
    Pace pace();
    QvPrismelRippleLayout rippleLayout();
    qsizetype pendingFrameCount();
    std::vector<KeyPressRecord> keyQueue();

private:
    enum class Repeat { CountDown, UntilKeyPress, Forever, None };

    void buildRipple(qint32 row, qint32 column, std::optional<quint64> record, bool automatic = false);
    void keyDown(qint64 key);
    Repeat repeatRule() const;
    // Repeat bookkeeping of one frame request; answers the records to play
    // again.
    std::vector<KeyPressRecord> countDownRecords(bool framesPending);

    // State of the queue: read and written only on _frameQ.
    QvPrismelRippleLayout _rippleLayout;
    std::deque<QvPrismelFrame> _frames;
    QString _startTrigger;
    QString _endTrigger;
    qint32 _repeatCount = 1;
    qint32 _pauseSeconds = 0;
    qint32 _frameInterval = 0;
    qint32 _frameChangeRate = 1;
    qint32 _framerequestcount = 0;
    qint32 _centerRow = 0;
    qint32 _centerColumn = 0;

    QvPrismelLogoLocation _logolocation; // under _lock

    std::mutex _keyQueueLock;
    std::vector<KeyPressRecord> _keyQueue;
    quint64 _nextRecordId = 1;

    SerialQueue _frameQ; // last: stops before the state it works on goes
};

} // namespace qv
