#pragma once
// "SPECTRUM CYCLING": all keys of the group step together through a fixed
// rainbow of 943 colours, one per tick, and start over. Reads only the
// layer keys of its settings. Frames are built on the effect's private queue.

#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelEffect.h"
#include "platform/foundation/SerialQueue.h"

namespace qv {

class QvPrismelSpectrumCyclingEffect final : public QvPrismelEffect
{
public:
    static constexpr qint64 frameCount = 943;

    QvPrismelSpectrumCyclingEffect();
    ~QvPrismelSpectrumCyclingEffect() override;

    // nullopt or the settings it has already: nothing. Otherwise the cycle
    // is rebuilt and restarts at its first colour.
    void setEffectSettings(const std::optional<QVariantMap> &settings) override;
    bool startEffect() override;
    bool stopEffect() override;
    void nextFrame() override;
    std::optional<QvPrismelFrame> getFrame() override;

    void generateFrameColors();
    void populateFrames();
    // The first frame with every colour 0; nullopt without frames.
    std::optional<QvPrismelFrame> clearedFrame() const;

    // The rainbow: one colour per frame.
    static std::vector<QvPrismelRgb> rainbow();

private:
    void buildFrames();

    std::vector<QvPrismelRgb> frameColors;
    SerialQueue _frameQ; // last: stops before the state it works on goes
};

} // namespace qv
