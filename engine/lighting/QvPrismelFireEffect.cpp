#include "engine/lighting/QvPrismelFireEffect.h"

#include "engine/lighting/QvPrismelFireSimulation.h"
#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelLayer.h"

namespace qv {

namespace {
const QString keypadType = QStringLiteral("Keypad");
// A keypad shows the rows of the fire below its own top two.
constexpr qint64 keypadRowOffset = 2;
} // namespace

QvPrismelFireEffect::QvPrismelFireEffect()
    : _frameQ(QStringLiteral("com.quorvikhub.prismel.effect.fireeffect.") + description())
    , _settingsQ(QStringLiteral("com.quorvikhub.prismel.effect.settings.") + description())
{
}

QvPrismelFireEffect::~QvPrismelFireEffect() = default;

quint32 QvPrismelFireEffect::framesCount() const
{
    return quint32(QvPrismelFireSimulation::framesCount);
}

void QvPrismelFireEffect::setEffectSettings(const std::optional<QVariantMap> &settings)
{
    if (!enabled() || !settings)
        return;
    _settingsQ.async([this, settings = *settings] { populateFrames(settings); });
}

void QvPrismelFireEffect::populateFrames(const QVariantMap &settings)
{
    {
        std::lock_guard guard(_lock);
        _effectSettings = settings;
    }
    mKeyContents.reset();
    frameColors.clear();
    mKeyPositions.clear();

    const qint64 rows = matrixMaxRows();
    const qint64 columns = matrixMaxColumns();
    const QvPrismelFireSimulation::Geometry geometry = QvPrismelFireSimulation::geometryForMatrix(rows, columns);
    updateColorFrame(QvPrismelFireSimulation::generateFire(groupSettings(settings).value(prismelkey::colors),
                                                           geometry, randomSource()));
    if (frameColors.empty())
        return;

    for (const QvPrismelKeyPosition &key : keyPositions(settings))
        mKeyPositions.emplace(key.keyNumber(), key);

    // Each lit key and the cell of the fire it shows, found by the table's
    // own rows and columns.
    struct Lit
    {
        QvPrismelKeyPosition key;
        qint64 cell;
    };
    std::vector<Lit> lit;
    const qint64 rowOffset = deviceType() == keypadType ? keypadRowOffset : 0;
    for (qint64 i = 0; i < rows; ++i) {
        const qint64 fireRow = i + rowOffset;
        if (fireRow >= geometry.rows)
            break;
        for (qint64 j = 0; j < columns && j < geometry.columns; ++j) {
            if (!shouldApplyEffectForKeyAtRow(qint32(i), qint32(j)))
                continue;
            const auto key = mKeyPositions.find(QvPrismelKeyPosition{qint32(i), qint32(j)}.keyNumber());
            if (key != mKeyPositions.end())
                lit.push_back({key->second, fireRow * geometry.columns + j});
        }
    }

    std::vector<QvPrismelFrame> frames;
    if (!lit.empty()) {
        frames.resize(size_t(QvPrismelFireSimulation::framesCount));
        for (qint64 f = 0; f < QvPrismelFireSimulation::framesCount; ++f) {
            QvPrismelFrame &frame = frames[size_t(f)];
            frame.reserve(qsizetype(lit.size()));
            for (const Lit &l : lit) {
                const QvPrismelRgb c = frameColors[size_t(f * geometry.cells() + l.cell)];
                frame.insert({l.key.row, l.key.column, double(c.red), double(c.green), double(c.blue)});
            }
        }
    }
    _frameQ.async([this, frames = std::move(frames)]() mutable {
        std::lock_guard guard(_lock);
        _effectFrames = std::move(frames);
    });
}

void QvPrismelFireEffect::updateColorFrame(std::vector<QvPrismelRgb> colours)
{
    if (!colours.empty())
        frameColors = std::move(colours);
}

std::set<qint64> QvPrismelFireEffect::keyContents() const
{
    std::set<qint64> result;
    if (const std::optional<QVariantMap> settings = effectSettings()) {
        for (const QvPrismelKeyPosition &key : keyPositions(*settings))
            result.insert(key.keyNumber());
    }
    return result;
}

bool QvPrismelFireEffect::shouldApplyEffectForKeyAtRow(qint32 row, qint32 column)
{
    if (!mKeyContents)
        mKeyContents = keyContents();
    return mKeyContents->empty() || mKeyContents->contains(QvPrismelKeyPosition{row, column}.keyNumber());
}

bool QvPrismelFireEffect::startEffect()
{
    markRunning();
    return true;
}

bool QvPrismelFireEffect::stopEffect()
{
    markStopped();
    return true;
}

void QvPrismelFireEffect::nextFrame()
{
    std::lock_guard guard(_lock);
    if (_status == 0) {
        _currentFrame = 0;
        return;
    }
    advanceEffectFrame();
}

std::optional<QvPrismelFrame> QvPrismelFireEffect::getFrame()
{
    if (status() == 0)
        return std::nullopt;
    std::optional<QvPrismelFrame> frame;
    _frameQ.sync([&] { frame = currentEffectFrame(); });
    return frame;
}

void QvPrismelFireEffect::waitUntilFramesReady()
{
    _settingsQ.waitUntilIdle();
    _frameQ.waitUntilIdle();
}

qsizetype QvPrismelFireEffect::frameCount() const
{
    std::lock_guard guard(_lock);
    return qsizetype(_effectFrames.size());
}

} // namespace qv
