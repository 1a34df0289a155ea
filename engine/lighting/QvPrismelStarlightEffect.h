#pragma once
// "STARLIGHT": stars appear one by one on random keys of the group, each
// playing a short colour sequence over a fixed lifetime, up to a maximum
// number at a time. A producer on the star queue makes frames ahead of time
// and keeps at most six waiting; getFrame only takes the oldest one.
//
// Queues: settings changes and tear-down run one at a time on the settings
// queue, the producer on the star queue. The waiting frames are guarded by a
// mutex; the producer waits on its condition for room or for a stop, and
// never runs while the settings queue changes the star state.

#include "engine/lighting/QvPrismelEffect.h"
#include "engine/lighting/QvPrismelStarlightSettings.h"
#include "engine/lighting/QvStar.h"
#include "platform/foundation/SerialQueue.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace qv {

class QvPrismelStarlightEffect final : public QvPrismelEffect
{
public:
    static constexpr qsizetype maximumWaitingFrames = 6;

    QvPrismelStarlightEffect();
    ~QvPrismelStarlightEffect() override;

    // Ignored for nullopt or while the effect is not enabled. Otherwise, on
    // the settings queue: a producer of earlier settings ends, the settings
    // are kept, the star parameters derived, the effect started and a new
    // producer begins on an empty sky.
    void setEffectSettings(const std::optional<QVariantMap> &settings) override;
    bool startEffect() override;
    // The producer ends at once; getFrame answers nil from now on.
    bool stopEffect() override;
    void nextFrame() override {}
    std::optional<QvPrismelFrame> getFrame() override;

    bool hasClearAllFrames() const override { return true; }
    // Stops the effect, drops settings changes still waiting, and queues the
    // tear-down: once the producer has ended, the settings, colour sequences,
    // layer keys and stars are dropped.
    void clearAllFrames() override;

    // limit <= 0 gives -1. Up to five draws are compared with the excluded
    // numbers; a sixth is answered as it comes.
    qint64 generateRandomNumberWithinLimit(qint64 limit, const std::vector<qint64> &excluded);

    // What the settings gave; read once waitUntilFramesReady has returned.
    double duration() const;
    qint64 maximumStars() const;
    qint64 starRegenerationTimeInterval() const;
    bool isRandomColor() const;
    QvPrismelStarlightSettings::Sequence framesList() const;
    std::vector<QvPrismelStarlightSettings::Sequence> framesListRandomColour() const;

    qsizetype waitingFrameCount() const;
    // Producer steps since the settings arrived.
    qint64 producerSteps() const { return mIndex.load(); }
    // Blocks until the settings queue is idle and the producer has nothing
    // to do for now: the waiting frames are full, it has nothing to light,
    // or it has ended. For tests and benchmarks; the compositor never waits.
    void waitUntilFramesReady();

private:
    enum class ProducerWait { None, ForRoom, NothingToLight };

    void processSettings();
    void populateFrames();
    void populateStarlightFrame();
    bool shouldCreateNewStar() const;
    std::optional<QvStar> createNewStar();
    bool canLightStars() const;
    // Whether the producer may go on (the effect runs and no one ends it).
    bool producing() const;
    // Appends a frame once fewer than six wait; false when the producer is
    // to end instead.
    bool deliver(QvPrismelFrame frame);
    void idleUntilEnd();
    // Ends a running producer and waits for it; on the settings queue.
    void endProducer();
    void setStatus(qint32 status);
    void wakeProducer();

    // Star state: written on the settings queue while no producer runs, then
    // used by the producer alone.
    double mDuration = 0;
    qint64 mMaximumStars = QvPrismelStarlightSettings::maximumStars;
    bool mIsRandomColor = false;
    QvPrismelStarlightSettings::Sequence mFramesList;
    std::vector<QvPrismelStarlightSettings::Sequence> mFramesListRandomColour;
    qint64 mStarRegenerationTimeInterval = 0;
    std::vector<QvPrismelKeyPosition> mLayerKeys;
    std::vector<QvStar> mCurrentStarList;
    std::atomic<qint64> mIndex{0};

    // Waiting frames and the producer's hand-shake.
    mutable std::mutex _waitingLock;
    std::condition_variable _waitingChanged;
    std::deque<QvPrismelFrame> _waitingFrames;
    int _producerOperations = 0;
    ProducerWait _producerWait = ProducerWait::None;
    std::atomic<bool> _endRequested{false};
    std::atomic<bool> _tearingDown{false};

    // Last: they stop before the state their work uses goes.
    SerialQueue mStarQueue;
    SerialQueue _settingsQ;
};

} // namespace qv
