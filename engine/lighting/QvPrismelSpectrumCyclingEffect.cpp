#include "engine/lighting/QvPrismelSpectrumCyclingEffect.h"

#include "engine/lighting/QvPrismelEffectUtility.h"

#include <array>

namespace qv {

namespace {
struct RainbowStop
{
    qint64 stop;
    double red;
    double green;
    double blue;
};

constexpr std::array<RainbowStop, 10> rainbowStops{{
    {0, 1, 0.09412, 1},
    {18, 1, 0.06275, 0.06275},
    {28, 1, 0.50196, 0},
    {35, 0.9725, 1, 0},
    {42, 0.8745, 1, 0},
    {49, 0, 1, 0},
    {52, 0, 1, 1},
    {64, 0.09412, 0.3451, 1},
    {77, 0.09412, 0.3451, 1},
    {100, 1, 0.09412, 1},
}};
} // namespace

std::vector<QvPrismelRgb> QvPrismelSpectrumCyclingEffect::rainbow()
{
    std::vector<qint64> stops;
    std::vector<QvPrismelRgb> colours;
    for (const RainbowStop &s : rainbowStops) {
        stops.push_back(s.stop);
        colours.push_back({QvPrismelColor::channelFromFraction(s.red), QvPrismelColor::channelFromFraction(s.green),
                           QvPrismelColor::channelFromFraction(s.blue)});
    }
    return QvPrismelEffectUtility::generateColors(qint64(rainbowStops.size()), stops, colours, frameCount);
}

QvPrismelSpectrumCyclingEffect::QvPrismelSpectrumCyclingEffect()
    : _frameQ(QStringLiteral("com.quorvikhub.prismel.effect.spectrum.") + description())
{
    _frameQ.async([this] { generateFrameColors(); });
}

QvPrismelSpectrumCyclingEffect::~QvPrismelSpectrumCyclingEffect() = default;

void QvPrismelSpectrumCyclingEffect::generateFrameColors()
{
    std::vector<QvPrismelRgb> colours = rainbow();
    std::lock_guard guard(_lock);
    frameColors = std::move(colours);
}

void QvPrismelSpectrumCyclingEffect::setEffectSettings(const std::optional<QVariantMap> &settings)
{
    if (!settings)
        return;
    {
        std::lock_guard guard(_lock);
        if (_effectSettings == settings)
            return;
        _effectSettings = settings;
    }
    _frameQ.async([this] {
        markStopped();
        {
            std::lock_guard guard(_lock);
            _effectFrames.clear();
        }
        buildFrames();
        markRunning();
    });
}

bool QvPrismelSpectrumCyclingEffect::startEffect()
{
    _frameQ.sync([this] { markRunning(); });
    return true;
}

bool QvPrismelSpectrumCyclingEffect::stopEffect()
{
    _frameQ.sync([this] { markStopped(); });
    return true;
}

void QvPrismelSpectrumCyclingEffect::nextFrame()
{
    _frameQ.runOrQueue([this] { advanceEffectFrame(); });
}

std::optional<QvPrismelFrame> QvPrismelSpectrumCyclingEffect::getFrame()
{
    std::optional<QvPrismelFrame> frame;
    _frameQ.sync([&] { frame = currentEffectFrame(); });
    return frame;
}

void QvPrismelSpectrumCyclingEffect::populateFrames()
{
    _frameQ.async([this] { buildFrames(); });
}

std::optional<QvPrismelFrame> QvPrismelSpectrumCyclingEffect::clearedFrame() const
{
    std::lock_guard guard(_lock);
    if (_effectFrames.empty())
        return std::nullopt;
    return _effectFrames.front().cleared();
}

void QvPrismelSpectrumCyclingEffect::buildFrames()
{
    std::lock_guard guard(_lock);
    _effectFrames.clear();
    if (frameColors.empty())
        generateFrameColors();
    if (frameColors.empty() || !_effectSettings)
        return;
    QvPrismelFrame keys;
    for (const QvPrismelKeyPosition &position : keyPositions(*_effectSettings))
        keys.insert({position.row, position.column, 0, 0, 0});
    if (keys.isEmpty())
        return;
    _effectFrames.reserve(frameColors.size());
    for (const QvPrismelRgb &colour : frameColors)
        _effectFrames.push_back(keys.filled(colour.red, colour.green, colour.blue));
}

} // namespace qv
