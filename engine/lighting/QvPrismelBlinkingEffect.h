#pragma once
// "BLINK": the keys of the group switch between the first colour and black,
// each phase lasting a whole number of ticks set by "speed". The blink
// advances in getFrame, once per call; start, stop and nextFrame change
// nothing it uses. Frames are built on the effect's private queue.

#include "engine/lighting/QvPrismelEffect.h"
#include "platform/foundation/SerialQueue.h"

namespace qv {

class QvPrismelBlinkingEffect final : public QvPrismelEffect
{
public:
    QvPrismelBlinkingEffect();
    ~QvPrismelBlinkingEffect() override;

    // The settings become the given ones (or none); new settings restart the
    // blink with the on phase.
    void setEffectSettings(const std::optional<QVariantMap> &settings) override;
    std::optional<QvPrismelFrame> getFrame() override;

    void parseStaticSettings(const std::optional<QVariantMap> &settings);
    void refreshFrames();

    // Ticks per phase for a "speed": (1000 / s) / 40 in single precision for
    // s from 1 to 25, else 1.
    static qint32 ticksPerPhase(qint64 speed);

private:
    void buildFrames();

    std::vector<QvPrismelFrame> _frames; // [shown next, shown after]
    qint32 _frameChangeRate = 1;
    qint32 _framerequestcount = 0;
    SerialQueue _frameQ; // last: stops before the state it works on goes
};

} // namespace qv
