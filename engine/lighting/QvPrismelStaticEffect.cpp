#include "engine/lighting/QvPrismelStaticEffect.h"

#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelKeys.h"

namespace qv {

QvPrismelStaticEffect::QvPrismelStaticEffect()
    : _frameQ(QStringLiteral("com.quorvikhub.prismel.effect.static.") + description())
{
}

QvPrismelStaticEffect::~QvPrismelStaticEffect() = default;

void QvPrismelStaticEffect::setEffectSettings(const std::optional<QVariantMap> &settings)
{
    if (!settings)
        return;
    {
        std::lock_guard guard(_lock);
        _effectSettings = settings;
    }
    populateFrames();
}

bool QvPrismelStaticEffect::startEffect()
{
    _frameQ.sync([this] { markRunning(); });
    return true;
}

bool QvPrismelStaticEffect::stopEffect()
{
    _frameQ.sync([this] { markStopped(); });
    return true;
}

void QvPrismelStaticEffect::nextFrame()
{
    _frameQ.runOrQueue([this] { advanceEffectFrame(); });
}

std::optional<QvPrismelFrame> QvPrismelStaticEffect::getFrame()
{
    std::optional<QvPrismelFrame> frame;
    _frameQ.sync([&] { frame = currentEffectFrame(); });
    return frame;
}

void QvPrismelStaticEffect::populateFrames()
{
    _frameQ.async([this] { buildFrame(); });
}

void QvPrismelStaticEffect::buildFrame()
{
    std::lock_guard guard(_lock);
    _effectFrames.clear();
    if (!_effectSettings)
        return;
    const std::optional<QvPrismelColor::Channels> colour =
        QvPrismelColor::firstColor(groupSettings(*_effectSettings).value(prismelkey::colors));
    if (!colour)
        return;
    QvPrismelFrame frame;
    for (const QvPrismelKeyPosition &position : keyPositions(*_effectSettings))
        frame.insert({position.row, position.column, colour->red, colour->green, colour->blue});
    if (!frame.isEmpty())
        _effectFrames.push_back(std::move(frame));
}

} // namespace qv
