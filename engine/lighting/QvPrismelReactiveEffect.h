#pragma once
// "REACTIVE": a pressed key of the group lights up in the effect's colour and
// fades to black over a fixed number of frames; keys that are not fading are
// left out of the frame, so lower layers show through them.
//
// One fade (the colours from the key colour to black) is computed per
// settings change and shared by all keys; each key keeps its own position in
// it. Every change of the key table and of the frame runs on the effect's
// private queue; getFrame waits for the work queued before it.

#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelEffect.h"
#include "platform/foundation/SerialQueue.h"

#include <map>

namespace qv {

class QvPrismelReactiveEffect final : public QvPrismelEffect
{
public:
    // Frames per fade: 125 (5 s) without a usable "duration" (missing, not a
    // number, 0 or less, or under one frame); never more than 15000 (10
    // minutes), so that a huge "duration" does not allocate to match.
    static constexpr qint64 defaultFrameCount = 125;
    static constexpr qint64 maxFrameCount = 15000;

    QvPrismelReactiveEffect();
    ~QvPrismelReactiveEffect() override;

    // nullopt is ignored. Otherwise the keys that were lit show black once and
    // the key table is rebuilt with every key idle.
    void setEffectSettings(const std::optional<QVariantMap> &settings) override;
    bool startEffect() override;
    // Also disarms every key.
    bool stopEffect() override;
    void nextFrame() override;
    // The fading keys; nothing while stopped or when no key fades.
    std::optional<QvPrismelFrame> getFrame() override;
    // A key-down of a group key (re)starts its fade, also while stopped.
    void keyPressEventAtRow(qint32 row, qint32 column, bool keydown) override;

    // The frame shown last with every colour 0; nullopt when there is none.
    std::optional<QvPrismelFrame> clearedFrame() const;
    void populateFrames();
    void enableFramesForKey(qint64 key);
    void resetFramesForAllKeys();
    void setupNextFrame();

    // Frames per fade for the group settings' "duration".
    static qint64 frameCount(const QVariantMap &groupSettings);

    qint64 lastRandomColor() const;

private:
    struct KeyFade
    {
        qint32 row = 0;
        qint32 column = 0;
        qint64 index = 0; // position in the fade of the colour shown last
        bool active = false;
    };

    void buildKeyTable();
    void stepFrame();

    // Key number -> the key's place in the fade.
    std::map<qint64, KeyFade> _keyFrames;
    std::vector<QvPrismelRgb> _fade;
    qint64 _lastRandomColor = 0;
    SerialQueue _frameQ; // last: stops before the state it works on goes
};

} // namespace qv
