#include "engine/lighting/QvPrismelBreathingEffect.h"

#include "engine/lighting/QvPrismelEffectUtility.h"
#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelRandomPalette.h"
#include "engine/lighting/QvPrismelValue.h"

#include <algorithm>
#include <array>

namespace qv {

namespace {
// Black until 24 %, rising to the colour until 50 %, holding it until 78 %,
// falling to black at the end.
constexpr std::array<qint64, 5> breathStops{0, 24, 50, 78, 100};

qint64 saturatingProduct(qint64 a, qint64 b)
{
    qint64 result = 0;
    if (__builtin_mul_overflow(a, b, &result))
        return (a < 0) != (b < 0) ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return result;
}
} // namespace

QvPrismelBreathingEffect::QvPrismelBreathingEffect()
    : _frameQ(QStringLiteral("com.quorvikhub.prismel.effect.breathing.") + description())
{
}

QvPrismelBreathingEffect::~QvPrismelBreathingEffect() = default;

qint64 QvPrismelBreathingEffect::frameCount(const QVariantMap &groupSettings)
{
    const std::optional<double> duration = QvPrismelValue::realValue(groupSettings.value(prismelkey::duration));
    if (!duration || *duration <= 0)
        return defaultFrameCount;
    const qint64 frames = QvPrismelValue::truncated(*duration * 1000.0 / 40.0);
    return std::clamp(frames, minFrameCount, maxFrameCount);
}

void QvPrismelBreathingEffect::setEffectSettings(const std::optional<QVariantMap> &settings)
{
    {
        std::lock_guard guard(_lock);
        _stopAutoCallingNextFrame = false;
        if (!settings || !settings->contains(prismelkey::layerKeys) || !settings->contains(prismelkey::settings))
            return;
        // The keys go black until the new breath exists.
        if (hasFrames()) {
            _breathColors.assign(1, QvPrismelRgb{});
            _breathColorIndex = -1;
        }
        _effectSettings = settings;
    }
    processSettings();
    populateFrames();
    _frameQ.async([this] {
        std::lock_guard guard(_lock);
        stop();
        start();
    });
}

void QvPrismelBreathingEffect::processSettings()
{
    _frameQ.async([this] {
        std::lock_guard guard(_lock);
        const QVariantMap s = _effectSettings ? groupSettings(*_effectSettings) : QVariantMap();
        if (s.isEmpty())
            return;
        if (s.contains(prismelkey::endAfterRepeats) && s.contains(prismelkey::colors)) {
            if (const std::optional<qint64> n = QvPrismelValue::integerValue(s.value(prismelkey::endAfterRepeats))) {
                const QVariantList colors = s.value(prismelkey::colors).toList();
                const bool randomFirst =
                    !colors.isEmpty() && QvPrismelValue::flagValue(colors.first().toMap().value(prismelkey::random));
                _maxRepeats = randomFirst ? *n : saturatingProduct(*n, colors.size());
            }
        }
        if (s.contains(prismelkey::trigger))
            _effectStart = s.value(prismelkey::trigger).toString() == prismelkey::triggerOnKeyPress ? startOnKeyPress
                                                                                                    : startAuto;
        if (s.contains(prismelkey::endOption)) {
            const QString option = s.value(prismelkey::endOption).toString();
            _effectStop = option == prismelkey::endOnKeyPress ? stopOnKeyPress
                          : option == prismelkey::endNever    ? stopNever
                                                              : stopAfter;
        }
    });
}

void QvPrismelBreathingEffect::populateFrames()
{
    _frameQ.async([this] { populateFramesWithoutQueue(); });
}

void QvPrismelBreathingEffect::populateFramesWithoutQueue()
{
    std::lock_guard guard(_lock);
    _breathColors.clear();
    _breathKeys = {};
    _breathColorIndex = _colorIndex;
    _stopAutoCallingNextFrame = false;
    const QVariantMap s = _effectSettings ? groupSettings(*_effectSettings) : QVariantMap();
    if (s.isEmpty())
        return;
    const QVariantList colors = s.value(prismelkey::colors).toList();
    _maxColors = colors.size();
    if (_colorIndex < 0 || _colorIndex >= _maxColors)
        return;

    const QVariantMap entry = colors.at(qsizetype(_colorIndex)).toMap();
    QvPrismelRgb colour;
    if (QvPrismelValue::flagValue(entry.value(prismelkey::random))) {
        _lastRandomColor = QvPrismelRandomPalette::drawIndex(randomSource(), _lastRandomColor);
        colour = QvPrismelRandomPalette::color(_lastRandomColor);
    } else {
        const QvPrismelColorScale scale = QvPrismelColor::scaleOfColors(colors);
        if (!QvPrismelColor::channels(entry, scale))
            return;
        colour = QvPrismelColor::gradientColor(entry, scale);
    }

    const QvPrismelRgb black;
    const std::array<QvPrismelRgb, 5> stopColours{black, black, colour, colour, black};
    std::vector<QvPrismelRgb> colours = QvPrismelEffectUtility::generateColors(
        10, breathStops, stopColours, frameCount(s));

    QvPrismelFrame keys;
    for (const QvPrismelKeyPosition &position : keyPositions(*_effectSettings))
        keys.insert({position.row, position.column, 0, 0, 0});
    _breathKeys = std::move(keys);
    _breathColors = std::move(colours);
}

void QvPrismelBreathingEffect::start()
{
    if (_effectStart == startAuto) {
        if (_status == 0) {
            _currentFrame = 0;
            _colorIndex = 0;
            _repeatIndex = 0;
        }
        _status = 1;
        ensureBreathOfColorIndex();
        return;
    }
    if (_status == 1) {
        _currentFrame = 0;
        _colorIndex = 0;
        _repeatIndex = 0;
    }
    _status = 0;
}

void QvPrismelBreathingEffect::stop()
{
    if (_status != 0) {
        _currentFrame = 0;
        _repeatIndex = 0;
        _colorIndex = 0;
        _status = 0;
    }
}

bool QvPrismelBreathingEffect::startEffect()
{
    _frameQ.sync([this] {
        std::lock_guard guard(_lock);
        start();
    });
    return true;
}

bool QvPrismelBreathingEffect::stopEffect()
{
    _frameQ.sync([this] {
        std::lock_guard guard(_lock);
        stop();
    });
    return true;
}

void QvPrismelBreathingEffect::nextFrame()
{
    std::lock_guard guard(_lock);
    if (_status != 1)
        return;
    const qint64 frames = qint64(_breathColors.size());
    ++_currentFrame;
    if (frames == 0)
        _currentFrame = 0;
    if (qint64(_currentFrame) < frames)
        return;

    // The breath has ended.
    if (_effectStop == stopAfter && ++_repeatIndex >= _maxRepeats) {
        stop();
        return;
    }
    _currentFrame = 0;
    if (++_colorIndex >= _maxColors)
        _colorIndex = 0;
    if (!_stopAutoCallingNextFrame)
        populateFrames();
}

std::optional<QvPrismelFrame> QvPrismelBreathingEffect::getFrame()
{
    std::optional<QvPrismelFrame> frame;
    _frameQ.sync([&] {
        std::lock_guard guard(_lock);
        if (_status == 0 || _currentFrame >= _breathColors.size())
            return;
        const QvPrismelRgb &c = _breathColors[_currentFrame];
        frame = _breathKeys.filled(c.red, c.green, c.blue);
    });
    return frame;
}

std::optional<QvPrismelFrame> QvPrismelBreathingEffect::clearedFrame() const
{
    std::lock_guard guard(_lock);
    if (!hasFrames())
        return std::nullopt;
    return _breathKeys.cleared();
}

void QvPrismelBreathingEffect::keyPressEventAtRow(qint32 row, qint32 column, bool keydown)
{
    if (keydown) {
        std::lock_guard guard(_lock);
        if (startsOnKeyPress())
            _stopAutoCallingNextFrame = true;
    }
    const qint64 key = QvPrismelKeyPosition{row, column}.keyNumber();
    _frameQ.async([this, key, keydown] { handleKeyPress(key, keydown); });
}

void QvPrismelBreathingEffect::handleKeyPress(qint64 key, bool keydown)
{
    std::lock_guard guard(_lock);
    if ((startsOnKeyPress() || _effectStop == stopOnKeyPress) && hasFrames() && keydown
        && _breathKeys.contains(key)) {
        if (_status == 1 && _effectStop == stopOnKeyPress) {
            // The keys go dark; the breath of the first colour waits for the
            // next start.
            _breathColors.assign(1, QvPrismelRgb{});
            _breathColorIndex = -1;
            stop();
            populateFramesWithoutQueue();
        } else if (_status == 0 && startsOnKeyPress()) {
            _breathColors.clear();
            populateFramesWithoutQueue();
            _currentFrame = 0;
            _status = 1;
        }
    }
    _stopAutoCallingNextFrame = false;
    if (_status == 1)
        ensureBreathOfColorIndex();
}

void QvPrismelBreathingEffect::ensureBreathOfColorIndex()
{
    if (_breathColorIndex != _colorIndex)
        populateFramesWithoutQueue();
}

qint64 QvPrismelBreathingEffect::colorIndex() const
{
    std::lock_guard guard(_lock);
    return _colorIndex;
}

qint64 QvPrismelBreathingEffect::repeatIndex() const
{
    std::lock_guard guard(_lock);
    return _repeatIndex;
}

qint32 QvPrismelBreathingEffect::effectStart() const
{
    std::lock_guard guard(_lock);
    return _effectStart;
}

qint32 QvPrismelBreathingEffect::effectStop() const
{
    std::lock_guard guard(_lock);
    return _effectStop;
}

} // namespace qv
