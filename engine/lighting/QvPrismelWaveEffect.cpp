#include "engine/lighting/QvPrismelWaveEffect.h"

#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelValue.h"
#include "engine/lighting/QvPrismelWaveColors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace qv {

namespace {
constexpr qint64 tickMilliseconds = 40;
} // namespace

QvPrismelWaveEffect::QvPrismelWaveEffect()
    : _startTrigger(prismelkey::triggerOnKeyPress)
    , _endTrigger(prismelkey::endAfter)
    , _frameQ(QStringLiteral("com.quorvikhub.prismel.effect.wave.") + description())
{
}

QvPrismelWaveEffect::~QvPrismelWaveEffect() = default;

QvPrismelWaveEffect::Pace QvPrismelWaveEffect::paceForSpeed(qint64 speed)
{
    if (speed <= 0)
        return {};
    const float step = 1000.0f / float(speed); // milliseconds per step
    Pace pace;
    if (step < float(tickMilliseconds))
        pace.frameInterval = QvPrismelValue::saturated32(qint64(std::round(double(float(tickMilliseconds) / step))));
    pace.frameChangeRate = speed <= 25 ? qint32(step / float(tickMilliseconds)) : 1;
    return pace;
}

qint64 QvPrismelWaveEffect::bandWidth(double width, qint64 matrixColumns)
{
    const float percent = float(std::clamp(width, 0.0, maximumWidth));
    return qint64(std::round(double(matrixColumns + 1) * double(percent) / 100.0));
}

void QvPrismelWaveEffect::setEffectSettings(const std::optional<QVariantMap> &settings)
{
    {
        std::lock_guard guard(_lock);
        _effectSettings = settings;
    }
    parseStaticSettings(settings);
}

bool QvPrismelWaveEffect::startEffect()
{
    return true;
}

bool QvPrismelWaveEffect::stopEffect()
{
    return true;
}

void QvPrismelWaveEffect::parseStaticSettings(const std::optional<QVariantMap> &settings)
{
    _frameQ.async([this, settings] {
        std::lock_guard guard(_lock);
        if (settings) {
            _frames.clear();
            const QVariantMap group = groupSettings(*settings);
            if (group.contains(prismelkey::trigger))
                _startTrigger = group.value(prismelkey::trigger).toString();
            if (group.contains(prismelkey::endOption))
                _endTrigger = group.value(prismelkey::endOption).toString();
            if (group.contains(prismelkey::endAfterRepeats))
                _repeatCount = QvPrismelValue::integerValue32(group.value(prismelkey::endAfterRepeats), 0);
            if (group.contains(prismelkey::pause))
                _pauseSeconds = QvPrismelValue::integerValue32(group.value(prismelkey::pause), 0);
            if (group.contains(prismelkey::speed)) {
                const Pace pace = paceForSpeed(QvPrismelValue::integerValue(group.value(prismelkey::speed), 0));
                _frameChangeRate = pace.frameChangeRate;
                _frameInterval = pace.frameInterval;
            }
        }
        applyStartRule();
    });
}

void QvPrismelWaveEffect::applyStartRule()
{
    if (_startTrigger == prismelkey::triggerAuto) {
        if (_endTrigger == prismelkey::endAfter && _repeatCount == 0)
            return;
        _repeatCounter = 1;
        buildPass();
    } else if (_startTrigger == prismelkey::triggerOnKeyPress) {
        _repeatCounter = _repeatCount;
    }
}

void QvPrismelWaveEffect::refreshFrames()
{
    _frameQ.async([this] {
        std::lock_guard guard(_lock);
        buildPass();
    });
}

void QvPrismelWaveEffect::buildPass()
{
    const std::optional<QVariantMap> settings = effectSettings();
    if (!settings)
        return;
    const qint64 rows = matrixMaxRows();
    const qint64 columns = matrixMaxColumns();
    if (rows < 1 || columns < 1)
        return;

    // Bounding box and key set, with positions kept within the matrix.
    QvPrismelWaveLineGrid::Box box{qint32(rows), 0, qint32(columns), 0};
    std::map<qint64, QvPrismelKeyPosition> keys;
    for (QvPrismelKeyPosition position : keyPositions(*settings)) {
        position.row = std::clamp<qint32>(position.row, 0, qint32(rows - 1));
        position.column = std::clamp<qint32>(position.column, 0, qint32(columns - 1));
        box.minRow = std::min(box.minRow, position.row);
        box.maxRow = std::max(box.maxRow, position.row);
        box.minColumn = std::min(box.minColumn, position.column);
        box.maxColumn = std::max(box.maxColumn, position.column);
        keys.emplace(position.keyNumber(), position);
    }
    if (!settings->contains(prismelkey::layerKeys) || !settings->contains(prismelkey::settings) || keys.empty())
        return;

    const QVariantMap group = groupSettings(*settings);
    const QVariantMap presets = presetPatterns();
    const bool split = QvPrismelValue::integerValue(group.value(prismelkey::split), 0) > 0;
    const std::optional<double> width = QvPrismelValue::realValue(group.value(prismelkey::width));
    const qint64 w = width ? bandWidth(*width, columns) : columns;
    const qint64 angle = QvPrismelValue::integerValue(group.value(prismelkey::angle), 90);
    const qint64 e = QvPrismelWaveColors::hasPattern(group)
                         ? std::max(w, qint64(QvPrismelWaveColors::patternStops(group, presets).size()))
                         : w;
    const bool rearrange = e < columns;

    _lineGrid.getRowColumnLines(box, angle, rearrange, split);
    const std::vector<QvPrismelRgb> colours = QvPrismelWaveColors::initializeFrameColorsUsingSettings(group, presets, w);
    if (colours.empty())
        return;

    struct Key
    {
        qint64 number;
        QvPrismelKeyPosition position;
        qint64 line;
    };
    std::vector<Key> lit;
    lit.reserve(keys.size());
    const quint8 keyboardLayout = layout();
    for (const auto &[number, position] : keys)
        lit.push_back({number, position, _lineGrid.lineOfKey(position.row, position.column, keyboardLayout, columns)});

    const qint64 k = qint64(colours.size());
    auto entry = [&](const Key &key, qint64 index) {
        const QvPrismelRgb c = colours[size_t(index)];
        return QvPrismelFrameEntry{key.position.row, key.position.column, double(c.red), double(c.green),
                                   double(c.blue)};
    };

    std::vector<QvPrismelFrame> frames;
    if (e >= columns && _pauseSeconds == 0) {
        // Cycle: played in a loop, line L in frame f shows what line L + 1
        // shows in frame f + 1.
        frames.resize(size_t(k));
        for (qint64 f = 0; f < k; ++f) {
            for (const Key &key : lit) {
                qint64 index = key.line + k - 1 - f;
                if (index >= k)
                    index -= k;
                if (index < 0 || index >= k)
                    index = k - 1;
                frames[size_t(f)].insert(key.number, entry(key, index));
            }
        }
    } else {
        // Sweep: the band of e lines enters at line 0 and leaves after the
        // highest line; the last frame is empty.
        const qint64 count = e + _lineGrid.numlines() + 1;
        frames.resize(size_t(count));
        for (qint64 i = 0; i < count; ++i) {
            for (const Key &key : lit) {
                if (key.line <= i - e || key.line > i)
                    continue;
                const qint64 index = std::clamp<qint64>(k - 1 - (i - key.line), 0, k - 1);
                frames[size_t(i)].insert(key.number, entry(key, index));
            }
        }
    }

    _frames.clear();
    const size_t interval = _frameInterval >= 2 ? size_t(_frameInterval) : 1;
    for (size_t i = 0; i < frames.size(); i += interval)
        _frames.push_back(std::move(frames[i]));
    _pauseRemainingNumframes = qint64(_frames.size());
}

std::optional<QvPrismelFrame> QvPrismelWaveEffect::getFrame()
{
    std::optional<QvPrismelFrame> frame;
    _frameQ.sync([&] {
        std::lock_guard guard(_lock);
        if (_frames.empty()) {
            _framerequestcount = 0;
            return;
        }
        if (_pauseRemainingNumframes == 0 && _pauseSeconds > 0) {
            const qint64 pauseTicks = qint64(_pauseSeconds) * 1000 / tickMilliseconds;
            if (_pausesecondscount < pauseTicks) {
                ++_pausesecondscount;
                return;
            }
            _pauseRemainingNumframes = qint64(_frames.size());
        }
        _pausesecondscount = 0;
        frame = _frames.front();
        std::optional<QvPrismelFrame> removed;
        if (++_framerequestcount >= _frameChangeRate) {
            removed = std::move(_frames.front());
            _frames.pop_front();
            _pauseRemainingNumframes = std::max<qint64>(_pauseRemainingNumframes - 1, 0);
        }
        const bool advanced = removed.has_value();
        endOfPass(std::move(removed));
        if (advanced)
            _framerequestcount = 0;
    });
    return frame;
}

void QvPrismelWaveEffect::endOfPass(std::optional<QvPrismelFrame> removed)
{
    const bool knownStart = _startTrigger == prismelkey::triggerAuto || _startTrigger == prismelkey::triggerOnKeyPress;
    if (!knownStart)
        return;
    if (_endTrigger == prismelkey::endAfter) {
        if (_frames.empty() && _repeatCounter < _repeatCount) {
            ++_repeatCounter;
            buildPass();
            _pauseRemainingNumframes = 0; // the pause comes first
        }
    } else if (_endTrigger == prismelkey::endOnKeyPress) {
        if (_startTrigger == prismelkey::triggerOnKeyPress && _frames.empty() && _repeatCount < _repeatCounter) {
            buildPass();
            _pauseRemainingNumframes = 0;
        }
    } else if (_endTrigger == prismelkey::endNever) {
        if (removed)
            _frames.push_back(std::move(*removed)); // the pass repeats without end
    }
}

void QvPrismelWaveEffect::keyPressEventAtRow(qint32, qint32, bool keydown)
{
    if (!keydown)
        return;
    _frameQ.async([this] {
        std::lock_guard guard(_lock);
        keyDown();
    });
}

void QvPrismelWaveEffect::keyDown()
{
    const bool wasRunning = !_frames.empty();
    if (_endTrigger == prismelkey::endOnKeyPress && _repeatCounter == 1) {
        _repeatCounter = _repeatCount;
        _frames.clear();
    }
    const bool startsNothing = _endTrigger == prismelkey::endAfter && _repeatCount == 0;
    if (_startTrigger == prismelkey::triggerOnKeyPress && !startsNothing && !wasRunning
        && _repeatCounter >= _repeatCount) {
        _repeatCounter = 1;
        buildPass();
    }
}

} // namespace qv
