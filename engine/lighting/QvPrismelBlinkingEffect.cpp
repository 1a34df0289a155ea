#include "engine/lighting/QvPrismelBlinkingEffect.h"

#include "engine/lighting/QvPrismelColor.h"
#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelValue.h"

#include <algorithm>
#include <cmath>

namespace qv {

QvPrismelBlinkingEffect::QvPrismelBlinkingEffect()
    : _frameQ(QStringLiteral("com.quorvikhub.prismel.effect.wave.") + description())
{
}

QvPrismelBlinkingEffect::~QvPrismelBlinkingEffect() = default;

qint32 QvPrismelBlinkingEffect::ticksPerPhase(qint64 speed)
{
    if (speed < 1 || speed > 25)
        return 1;
    const float milliseconds = 1000.0f / float(speed);
    return qint32(milliseconds / 40.0f);
}

void QvPrismelBlinkingEffect::setEffectSettings(const std::optional<QVariantMap> &settings)
{
    {
        std::lock_guard guard(_lock);
        _effectSettings = settings;
    }
    parseStaticSettings(settings);
}

void QvPrismelBlinkingEffect::parseStaticSettings(const std::optional<QVariantMap> &settings)
{
    if (!settings)
        return;
    const QVariantMap group = groupSettings(*settings);
    std::optional<qint32> rate;
    if (group.contains(prismelkey::speed))
        rate = ticksPerPhase(QvPrismelValue::integerValue(group.value(prismelkey::speed), 0));
    _frameQ.async([this, rate] {
        std::lock_guard guard(_lock);
        _frames.clear();
        if (rate)
            _frameChangeRate = *rate;
    });
    refreshFrames();
}

void QvPrismelBlinkingEffect::refreshFrames()
{
    _frameQ.async([this] { buildFrames(); });
}

void QvPrismelBlinkingEffect::buildFrames()
{
    std::lock_guard guard(_lock);
    if (!_effectSettings || !_effectSettings->contains(prismelkey::layerKeys)
        || !_effectSettings->contains(prismelkey::settings))
        return;
    const std::optional<QvPrismelColor::Channels> colour =
        QvPrismelColor::firstColor(groupSettings(*_effectSettings).value(prismelkey::colors));
    if (!colour)
        return;
    const double red = std::round(colour->red);
    const double green = std::round(colour->green);
    const double blue = std::round(colour->blue);
    QvPrismelFrame on;
    QvPrismelFrame off;
    for (const QvPrismelKeyPosition &position : keyPositions(*_effectSettings)) {
        on.insert({position.row, position.column, red, green, blue});
        off.insert({position.row, position.column, 0, 0, 0});
    }
    _frames = {std::move(on), std::move(off)};
}

std::optional<QvPrismelFrame> QvPrismelBlinkingEffect::getFrame()
{
    std::optional<QvPrismelFrame> frame;
    _frameQ.sync([&] {
        std::lock_guard guard(_lock);
        if (_frames.empty()) {
            _framerequestcount = 0;
            return;
        }
        frame = _frames.front();
        if (++_framerequestcount >= _frameChangeRate) {
            std::rotate(_frames.begin(), _frames.begin() + 1, _frames.end());
            _framerequestcount = 0;
        }
    });
    return frame;
}

} // namespace qv
