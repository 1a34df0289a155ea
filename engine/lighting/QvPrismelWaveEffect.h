#pragma once
// "WAVE": a band or an endless pattern of colours travels across the keys of
// the group in a direction given in degrees, optionally mirrored about the
// middle, started at once or by a key press and ended never, after a number
// of passes or by a key press. Each pass is computed whole when it starts;
// a tick hands out its first frame. Pass builds, key presses, the start rule
// and getFrame all run on the effect's private queue, in the order they
// arrive; getFrame waits for the work queued before it.

#include "engine/lighting/QvPrismelEffect.h"
#include "engine/lighting/QvPrismelWaveLineGrid.h"
#include "platform/foundation/SerialQueue.h"

#include <deque>

namespace qv {

class QvPrismelWaveEffect final : public QvPrismelEffect
{
public:
    // "width" is a percentage of the matrix width and is kept within it.
    static constexpr double maximumWidth = 100.0;

    // Ticks each frame is shown for, and the thinning of the frame list
    // (every n-th frame kept when 2 or more).
    struct Pace
    {
        qint32 frameChangeRate = 1;
        qint32 frameInterval = 0;
        friend bool operator==(const Pace &, const Pace &) = default;
    };

    QvPrismelWaveEffect();
    ~QvPrismelWaveEffect() override;

    // The settings become the given ones (or none), then the start rule runs:
    // new settings end a running wave first.
    void setEffectSettings(const std::optional<QVariantMap> &settings) override;
    // Neither starts nor ends a wave; answer true.
    bool startEffect() override;
    bool stopEffect() override;
    std::optional<QvPrismelFrame> getFrame() override;
    // A key-down of any key of the group counts; key-ups do nothing.
    void keyPressEventAtRow(qint32 row, qint32 column, bool keydown) override;

    void parseStaticSettings(const std::optional<QVariantMap> &settings);
    // Queues the build of one pass.
    void refreshFrames();

    // "speed" in steps per second.
    static Pace paceForSpeed(qint64 speed);
    // Band width in lines for a "width" percentage (kept within 0 to 100).
    static qint64 bandWidth(double width, qint64 matrixColumns);

private:
    void buildPass();
    void applyStartRule();
    // Judged after a tick; removed is the frame the tick took off the list.
    void endOfPass(std::optional<QvPrismelFrame> removed);
    void keyDown();

    std::deque<QvPrismelFrame> _frames;
    QString _startTrigger;
    QString _endTrigger;
    qint32 _repeatCount = 1;
    qint32 _repeatCounter = 0;
    qint32 _frameChangeRate = 1;
    qint32 _frameInterval = 0;
    qint64 _pauseRemainingNumframes = 0;
    qint32 _pauseSeconds = 0;
    qint32 _framerequestcount = 0;
    qint64 _pausesecondscount = 0;
    QvPrismelWaveLineGrid _lineGrid; // the line of each cell and the highest line
    SerialQueue _frameQ; // last: stops before the state it works on goes
};

} // namespace qv
