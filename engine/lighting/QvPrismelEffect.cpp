#include "engine/lighting/QvPrismelEffect.h"

#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelMatrixSize.h"

#include <algorithm>

namespace qv {

QvPrismelEffect::QvPrismelEffect() = default;
QvPrismelEffect::~QvPrismelEffect() = default;

void QvPrismelEffect::keyPressEventAtRow(qint32, qint32, bool) {}

bool QvPrismelEffect::startEffect()
{
    return false;
}

bool QvPrismelEffect::stopEffect()
{
    return false;
}

void QvPrismelEffect::nextFrame()
{
    std::lock_guard guard(_lock);
    const quint32 next = _currentFrame + 1;
    _currentFrame = next < _numberOfFrames ? next : 0;
}

std::optional<QvPrismelFrame> QvPrismelEffect::getFrame()
{
    return std::nullopt;
}

std::optional<QVariantMap> QvPrismelEffect::effectSettings() const
{
    std::lock_guard guard(_lock);
    return _effectSettings;
}

void QvPrismelEffect::setEffectSettings(const std::optional<QVariantMap> &settings)
{
    std::lock_guard guard(_lock);
    _effectSettings = settings;
}

std::vector<QvPrismelFrame> QvPrismelEffect::effectFrames() const
{
    std::lock_guard guard(_lock);
    return _effectFrames;
}

void QvPrismelEffect::setEffectFrames(std::vector<QvPrismelFrame> frames)
{
    std::lock_guard guard(_lock);
    _effectFrames = std::move(frames);
}

QVariantMap QvPrismelEffect::presetPatterns() const
{
    std::lock_guard guard(_lock);
    return _presetPatterns;
}

void QvPrismelEffect::setPresetPatterns(const QVariantMap &patterns)
{
    std::lock_guard guard(_lock);
    _presetPatterns = patterns;
}

quint8 QvPrismelEffect::layout() const
{
    std::lock_guard guard(_lock);
    return _layout;
}

void QvPrismelEffect::setLayout(quint8 layout)
{
    std::lock_guard guard(_lock);
    _layout = layout;
}

bool QvPrismelEffect::enabled() const
{
    std::lock_guard guard(_lock);
    return _enabled;
}

void QvPrismelEffect::setEnabled(bool enabled)
{
    std::lock_guard guard(_lock);
    _enabled = enabled;
}

qint64 QvPrismelEffect::matrixMaxRows() const
{
    std::lock_guard guard(_lock);
    return _matrixMaxRows;
}

void QvPrismelEffect::setMatrixMaxRows(qint64 rows)
{
    std::lock_guard guard(_lock);
    _matrixMaxRows = std::clamp<qint64>(rows, 0, QvPrismelMatrixSize::maxRows);
}

qint64 QvPrismelEffect::matrixMaxColumns() const
{
    std::lock_guard guard(_lock);
    return _matrixMaxColumns;
}

void QvPrismelEffect::setMatrixMaxColumns(qint64 columns)
{
    std::lock_guard guard(_lock);
    _matrixMaxColumns = std::clamp<qint64>(columns, 0, QvPrismelMatrixSize::maxColumns);
}

QString QvPrismelEffect::deviceType() const
{
    std::lock_guard guard(_lock);
    return _deviceType;
}

void QvPrismelEffect::setDeviceType(const QString &deviceType)
{
    std::lock_guard guard(_lock);
    _deviceType = deviceType;
}

qint32 QvPrismelEffect::status() const
{
    std::lock_guard guard(_lock);
    return _status;
}

quint32 QvPrismelEffect::currentFrame() const
{
    std::lock_guard guard(_lock);
    return _currentFrame;
}

void QvPrismelEffect::setRandomSource(std::shared_ptr<QvPrismelRandomSource> source)
{
    std::lock_guard guard(_lock);
    _randomSource = std::move(source);
}

QvPrismelRandomSource &QvPrismelEffect::randomSource() const
{
    std::lock_guard guard(_lock);
    return _randomSource ? *_randomSource : QvPrismelRandomSource::current();
}

QString QvPrismelEffect::description() const
{
    return QStringLiteral("0x%1").arg(quintptr(this), 0, 16);
}

std::vector<QvPrismelKeyPosition> QvPrismelEffect::keyPositions(const QVariantMap &effectSettings)
{
    std::vector<QvPrismelKeyPosition> result;
    const QVariantList keys = QvPrismelLayer::layerKeyList(effectSettings);
    result.reserve(size_t(keys.size()));
    for (const QVariant &key : keys) {
        if (const std::optional<QvPrismelKeyPosition> position = QvPrismelLayer::position(key.toMap()))
            result.push_back(*position);
    }
    return result;
}

QVariantMap QvPrismelEffect::groupSettings(const QVariantMap &effectSettings)
{
    return effectSettings.value(prismelkey::settings).toMap();
}

void QvPrismelEffect::markRunning()
{
    std::lock_guard guard(_lock);
    if (_status == 0)
        _currentFrame = 0;
    _status = 1;
}

void QvPrismelEffect::markStopped()
{
    std::lock_guard guard(_lock);
    if (_status != 0) {
        _currentFrame = 0;
        _status = 0;
    }
}

void QvPrismelEffect::advanceEffectFrame()
{
    std::lock_guard guard(_lock);
    const quint32 next = _currentFrame + 1;
    _currentFrame = next < _effectFrames.size() ? next : 0;
}

std::optional<QvPrismelFrame> QvPrismelEffect::currentEffectFrame() const
{
    std::lock_guard guard(_lock);
    if (_currentFrame < _effectFrames.size())
        return _effectFrames[_currentFrame];
    return std::nullopt;
}

} // namespace qv
