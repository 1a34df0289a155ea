#pragma once
// "FIRE": from the group's two colours, flames rise from the bottom row in a
// loop of 500 frames (20 s at one frame per tick), computed once per
// settings change. Frames hold the keys of the group only; a keypad shows
// the fire two rows up from the bottom of a keyboard's.
//
// Generation runs on the settings queue, off the frame timer; the finished
// frames are swapped in on the frame queue, where getFrame reads them, so a
// frame request never sees a half-built list. Status and the frame index are
// guarded by the object's lock.

#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelEffect.h"
#include "platform/foundation/SerialQueue.h"

#include <map>
#include <optional>
#include <set>

namespace qv {

class QvPrismelFireEffect final : public QvPrismelEffect
{
public:
    QvPrismelFireEffect();
    ~QvPrismelFireEffect() override;

    // Ignored while the effect is not enabled and for nullopt. Otherwise the
    // settings are kept and a new fire generated on the settings queue;
    // settings that give no fire leave the frames shown so far.
    void setEffectSettings(const std::optional<QVariantMap> &settings) override;
    bool startEffect() override;
    bool stopEffect() override;
    // While running: the next frame, after the last one the first again.
    void nextFrame() override;
    // nullopt while stopped or without frames.
    std::optional<QvPrismelFrame> getFrame() override;

    quint32 framesCount() const;
    std::optional<QVariantMap> fireSettings() const { return effectSettings(); }

    // Blocks until the settings changes queued so far have been applied.
    // For tests and benchmarks; the compositor never waits.
    void waitUntilFramesReady();
    qsizetype frameCount() const;

private:
    void populateFrames(const QVariantMap &settings);
    void updateColorFrame(std::vector<QvPrismelRgb> colours);
    std::set<qint64> keyContents() const;
    bool shouldApplyEffectForKeyAtRow(qint32 row, qint32 column);

    // Settings-queue state.
    std::vector<QvPrismelRgb> frameColors;
    std::optional<std::set<qint64>> mKeyContents; // key codes of the layer
    std::map<qint64, QvPrismelKeyPosition> mKeyPositions; // by key code

    // Last, in this order: the settings queue goes first, before the frame
    // queue it hands frames to and before the state both work on.
    SerialQueue _frameQ;
    SerialQueue _settingsQ;
};

} // namespace qv
