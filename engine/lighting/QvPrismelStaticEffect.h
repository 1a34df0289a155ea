#pragma once
// "STATIC": every key of the group in the group's first colour. The frame is
// built on the effect's private queue; getFrame waits for the builds queued
// before it.

#include "engine/lighting/QvPrismelEffect.h"
#include "platform/foundation/SerialQueue.h"

namespace qv {

class QvPrismelStaticEffect final : public QvPrismelEffect
{
public:
    QvPrismelStaticEffect();
    ~QvPrismelStaticEffect() override;

    // nullopt is ignored; otherwise the settings are kept and the frame is
    // rebuilt.
    void setEffectSettings(const std::optional<QVariantMap> &settings) override;
    bool startEffect() override;
    bool stopEffect() override;
    void nextFrame() override;
    std::optional<QvPrismelFrame> getFrame() override;

    void populateFrames();

private:
    void buildFrame();

    SerialQueue _frameQ; // last: stops before the state it works on goes
};

} // namespace qv
