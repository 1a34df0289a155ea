#include "engine/lighting/QvPrismelReactiveEffect.h"

#include "engine/lighting/QvPrismelEffectUtility.h"
#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelRandomPalette.h"
#include "engine/lighting/QvPrismelValue.h"

#include <array>

namespace qv {

QvPrismelReactiveEffect::QvPrismelReactiveEffect()
    : _frameQ(QStringLiteral("com.quorvikhub.prismel.effect.reactive.") + description())
{
}

QvPrismelReactiveEffect::~QvPrismelReactiveEffect() = default;

qint64 QvPrismelReactiveEffect::frameCount(const QVariantMap &groupSettings)
{
    const std::optional<double> duration = QvPrismelValue::realValue(groupSettings.value(prismelkey::duration));
    if (!duration)
        return defaultFrameCount;
    const qint64 frames = QvPrismelValue::truncated(*duration * 1000.0 / 40.0);
    if (frames <= 0)
        return defaultFrameCount;
    return std::min(frames, maxFrameCount);
}

void QvPrismelReactiveEffect::setEffectSettings(const std::optional<QVariantMap> &settings)
{
    if (!settings)
        return;
    {
        std::lock_guard guard(_lock);
        _effectSettings = settings;
    }
    // Queued ahead of the rebuild, so that a frame step still waiting on the
    // queue cannot replace the black frame.
    _frameQ.async([this] {
        std::lock_guard guard(_lock);
        if (!_effectFrames.empty())
            _effectFrames.assign(1, _effectFrames.front().cleared());
    });
    populateFrames();
}

bool QvPrismelReactiveEffect::startEffect()
{
    std::lock_guard guard(_lock);
    _status = 1;
    return true;
}

bool QvPrismelReactiveEffect::stopEffect()
{
    {
        std::lock_guard guard(_lock);
        _status = 0;
    }
    resetFramesForAllKeys();
    return true;
}

void QvPrismelReactiveEffect::keyPressEventAtRow(qint32 row, qint32 column, bool keydown)
{
    if (keydown)
        enableFramesForKey(QvPrismelKeyPosition{row, column}.keyNumber());
}

void QvPrismelReactiveEffect::nextFrame()
{
    if (status() == 1)
        setupNextFrame();
}

std::optional<QvPrismelFrame> QvPrismelReactiveEffect::getFrame()
{
    std::optional<QvPrismelFrame> frame;
    _frameQ.sync([&] {
        std::lock_guard guard(_lock);
        if (_status != 0 && !_effectFrames.empty())
            frame = _effectFrames.front();
    });
    return frame;
}

std::optional<QvPrismelFrame> QvPrismelReactiveEffect::clearedFrame() const
{
    std::lock_guard guard(_lock);
    if (_effectFrames.empty())
        return std::nullopt;
    return _effectFrames.front().cleared();
}

void QvPrismelReactiveEffect::populateFrames()
{
    _frameQ.async([this] { buildKeyTable(); });
}

void QvPrismelReactiveEffect::enableFramesForKey(qint64 key)
{
    _frameQ.async([this, key] {
        std::lock_guard guard(_lock);
        const auto it = _keyFrames.find(key);
        if (it == _keyFrames.end() || _fade.empty())
            return;
        it->second.index = 0;
        it->second.active = true;
    });
}

void QvPrismelReactiveEffect::resetFramesForAllKeys()
{
    _frameQ.async([this] {
        std::lock_guard guard(_lock);
        for (auto &[key, fade] : _keyFrames) {
            fade.index = 0;
            fade.active = false;
        }
    });
}

void QvPrismelReactiveEffect::setupNextFrame()
{
    _frameQ.runOrQueue([this] { stepFrame(); });
}

void QvPrismelReactiveEffect::buildKeyTable()
{
    const std::optional<QVariantMap> settings = effectSettings();
    std::lock_guard guard(_lock);
    _keyFrames.clear();
    _fade.clear();
    const QVariantMap s = settings ? groupSettings(*settings) : QVariantMap();
    if (s.isEmpty())
        return;
    const QVariantList colors = s.value(prismelkey::colors).toList();
    if (colors.isEmpty())
        return;

    const QVariantMap first = colors.first().toMap();
    QvPrismelRgb colour;
    if (QvPrismelValue::flagValue(first.value(prismelkey::random))) {
        _lastRandomColor = QvPrismelRandomPalette::drawIndex(randomSource(), _lastRandomColor);
        colour = QvPrismelRandomPalette::color(_lastRandomColor);
    } else {
        const QvPrismelColorScale scale = QvPrismelColor::scaleOfColors(colors);
        if (!QvPrismelColor::channels(first, scale))
            return;
        colour = QvPrismelColor::gradientColor(first, scale);
    }

    constexpr std::array<qint64, 2> stops{0, 100};
    const std::array<QvPrismelRgb, 2> stopColours{colour, QvPrismelRgb{}};
    _fade = QvPrismelEffectUtility::generateColors(10, stops, stopColours, frameCount(s));

    for (const QvPrismelKeyPosition &position : keyPositions(*settings))
        _keyFrames[position.keyNumber()] = KeyFade{position.row, position.column, 0, false};
}

void QvPrismelReactiveEffect::stepFrame()
{
    std::lock_guard guard(_lock);
    if (_keyFrames.empty())
        return;
    _effectFrames.clear();
    QvPrismelFrame frame;
    const qint64 fadeLength = qint64(_fade.size());
    for (auto &[key, fade] : _keyFrames) {
        if (!fade.active)
            continue;
        const qint64 next = fade.index + 1;
        if (next < fadeLength) {
            const QvPrismelRgb &c = _fade[size_t(next)];
            frame.insert(key, {fade.row, fade.column, double(c.red), double(c.green), double(c.blue)});
            fade.index = next;
        } else {
            fade.active = false;
            fade.index = 0;
        }
    }
    if (!frame.isEmpty())
        _effectFrames.push_back(std::move(frame));
}

qint64 QvPrismelReactiveEffect::lastRandomColor() const
{
    std::lock_guard guard(_lock);
    return _lastRandomColor;
}

} // namespace qv
