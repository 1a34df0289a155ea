#pragma once
// "BREATHING": all keys of the group fade in from black to a colour, hold
// it and fade out again, one breath per entry of "colors" (a "random" entry
// takes a palette colour). It can wait for a key press of its group before
// it starts, and end after a number of breaths or on a key press.
//
// A breath is kept as one frame of the group's keys and the breath's colour
// per frame; getFrame fills the keys with the colour of the current frame.
// Frame builds, settings processing, key-press handling and getFrame run on
// the effect's private queue; nextFrame runs on the caller's thread (the
// compositor's refresh queue) and only moves the counters and queues builds.

#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelEffect.h"
#include "platform/foundation/SerialQueue.h"

#include <limits>

namespace qv {

class QvPrismelBreathingEffect final : public QvPrismelEffect
{
public:
    // _effectStart and _effectStop.
    static constexpr qint32 notSet = std::numeric_limits<qint32>::max();
    static constexpr qint32 startAuto = 0;
    static constexpr qint32 startOnKeyPress = 1;
    static constexpr qint32 stopNever = 0;
    static constexpr qint32 stopOnKeyPress = 1;
    static constexpr qint32 stopAfter = 2;

    // Frames per breath: 175 (7 s) without a usable "duration"; never fewer
    // than 9 (0.36 s, the shortest breath whose four phases all get frames)
    // and never more than 15000 (10 minutes), so that a huge "duration" does
    // not allocate to match.
    static constexpr qint64 defaultFrameCount = 175;
    static constexpr qint64 minFrameCount = 9;
    static constexpr qint64 maxFrameCount = 15000;

    QvPrismelBreathingEffect();
    ~QvPrismelBreathingEffect() override;

    // Ignored unless the settings have "layerKeys" and "settings". Otherwise
    // the keys go black, the settings are processed, the breath of the
    // current colour is built and the effect is stopped and started again.
    void setEffectSettings(const std::optional<QVariantMap> &settings) override;
    // With the start trigger "AUTO" the effect breathes; otherwise it waits
    // for a key press of its group. Both answer true.
    bool startEffect() override;
    bool stopEffect() override;
    void nextFrame() override;
    // Nothing while stopped or waiting.
    std::optional<QvPrismelFrame> getFrame() override;
    void keyPressEventAtRow(qint32 row, qint32 column, bool keydown) override;

    void processSettings();
    void populateFrames();
    // The build itself; on the effect's queue only.
    void populateFramesWithoutQueue();
    // The group's keys, all black; nullopt without a breath.
    std::optional<QvPrismelFrame> clearedFrame() const;

    // Frames per breath for the group settings' "duration".
    static qint64 frameCount(const QVariantMap &groupSettings);

    qint64 colorIndex() const;
    qint64 repeatIndex() const;
    qint32 effectStart() const;
    qint32 effectStop() const;

private:
    void start();
    void stop();
    bool hasFrames() const { return !_breathColors.empty(); }
    // A start trigger that is not set waits for a key press like
    // "ONKEYPRESS" does; otherwise no press could ever start the effect.
    bool startsOnKeyPress() const { return _effectStart == startOnKeyPress || _effectStart == notSet; }
    void handleKeyPress(qint64 key, bool keydown);
    // Builds the breath of the colour index when the breath in hand was made
    // for another one (the counters were reset, or a breath ended while a
    // key press held its build back).
    void ensureBreathOfColorIndex();

    qint64 _colorIndex = 0;
    qint64 _repeatIndex = 0;
    qint64 _maxColors = 0;
    qint64 _maxRepeats = 0;
    qint64 _lastRandomColor = 0;
    qint32 _effectStart = notSet;
    qint32 _effectStop = notSet;
    bool _stopAutoCallingNextFrame = false;

    // The current breath: the group's keys (colours 0) and one colour per
    // frame. No colours: no frames.
    QvPrismelFrame _breathKeys;
    std::vector<QvPrismelRgb> _breathColors;
    qint64 _breathColorIndex = -1; // colour index the breath was built for

    SerialQueue _frameQ; // last: stops before the state it works on goes
};

} // namespace qv
