#include "engine/lighting/QvPrismelRippleEffect.h"

#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelRippleSpread.h"
#include "engine/lighting/QvPrismelValue.h"
#include "engine/lighting/QvPrismelWaveColors.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace qv {

namespace {
constexpr qint64 tickMilliseconds = 40;
// Speeds above this skip rings.
constexpr qint64 speedOfOneRingPerTick = 25;
// Above this speed a layer of the logo alone is not thinned.
constexpr qint64 logoThinningSpeed = 37;
constexpr QvPrismelKeyPosition autoCenter{3, 10};
} // namespace

QvPrismelRippleEffect::QvPrismelRippleEffect()
    : _startTrigger(prismelkey::triggerOnKeyPress)
    , _endTrigger(prismelkey::endAfter)
    , _frameQ(QStringLiteral("com.quorvikhub.prismel.effect.ripple.") + description())
{
}

QvPrismelRippleEffect::~QvPrismelRippleEffect() = default;

QvPrismelRippleEffect::Pace QvPrismelRippleEffect::paceForSpeed(qint64 speed)
{
    if (speed <= 0)
        return {};
    const qint64 s = std::min(speed, maximumSpeed);
    Pace pace;
    const float step = float(1000.0 / double(s)); // milliseconds per ring
    if (step < float(tickMilliseconds))
        pace.frameInterval = qint32(std::roundf(float(tickMilliseconds) / step));
    pace.frameInterval = std::max(pace.frameInterval - 1, 0);
    pace.frameChangeRate = qint32(float(1000 / std::min(s, speedOfOneRingPerTick)) / float(tickMilliseconds));
    return pace;
}

void QvPrismelRippleEffect::setLogoLocation(const QvPrismelLogoLocation &location)
{
    std::lock_guard guard(_lock);
    _logolocation = location;
}

QvPrismelLogoLocation QvPrismelRippleEffect::logoLocation() const
{
    std::lock_guard guard(_lock);
    return _logolocation;
}

void QvPrismelRippleEffect::setLayout(quint8 layout)
{
    QvPrismelEffect::setLayout(layout);
    _frameQ.async([this, layout] {
        _rippleLayout = QvPrismelRippleLayout::forMatrix(layout, matrixMaxRows(), matrixMaxColumns());
    });
}

void QvPrismelRippleEffect::setEffectSettings(const std::optional<QVariantMap> &settings)
{
    {
        std::lock_guard guard(_lock);
        _effectSettings = settings;
    }
    parseStaticSettings(settings);
}

void QvPrismelRippleEffect::parseStaticSettings(const std::optional<QVariantMap> &settings)
{
    _frameQ.sync([this, &settings] {
        {
            std::lock_guard guard(_keyQueueLock);
            _keyQueue.clear();
        }
        _frames.clear();
        if (!settings)
            return;
        const QVariantMap group = groupSettings(*settings);
        if (group.contains(prismelkey::trigger))
            _startTrigger = group.value(prismelkey::trigger).toString();
        if (group.contains(prismelkey::endOption))
            _endTrigger = group.value(prismelkey::endOption).toString();
        if (group.contains(prismelkey::pause))
            _pauseSeconds = QvPrismelValue::integerValue32(group.value(prismelkey::pause), 0);
        if (group.contains(prismelkey::endAfterRepeats))
            _repeatCount = QvPrismelValue::integerValue32(group.value(prismelkey::endAfterRepeats), 0);
        if (group.contains(prismelkey::speed)) {
            const qint64 speed = QvPrismelValue::integerValue(group.value(prismelkey::speed), 0);
            const Pace pace = paceForSpeed(speed);
            _frameInterval = pace.frameInterval;
            _frameChangeRate = pace.frameChangeRate;
            // A layer of the logo alone shows every ring.
            const QVariantList keys = QvPrismelLayer::layerKeyList(*settings);
            if (keys.size() == 1 && speed > logoThinningSpeed) {
                const std::optional<QvPrismelKeyPosition> key = QvPrismelLayer::position(keys.first().toMap());
                if (key && *key == logoLocation().firmwarePosition())
                    _frameInterval = 0;
            }
        }
        if (_startTrigger == prismelkey::triggerAuto) {
            _centerRow = autoCenter.row;
            _centerColumn = autoCenter.column;
            _frameQ.async([this] { buildRipple(_centerRow, _centerColumn, std::nullopt, true); });
        }
    });
}

void QvPrismelRippleEffect::keyPressEventAtRow(qint32 row, qint32 column, bool keydown)
{
    if (!keydown)
        return;
    _frameQ.async([this, key = QvPrismelKeyPosition{row, column}.keyNumber()] { keyDown(key); });
}

void QvPrismelRippleEffect::keyDown(qint64 key)
{
    if (_startTrigger != prismelkey::triggerOnKeyPress)
        return;
    if (_endTrigger == prismelkey::endOnKeyPress) {
        std::lock_guard guard(_keyQueueLock);
        for (KeyPressRecord &record : _keyQueue) {
            if (record.keypresscoords == key && record.remainingrepeatcount != 0) {
                record.remainingrepeatcount = 0; // ends after this play
                return;
            }
        }
    }
    const QvPrismelKeyPosition position = QvPrismelKeyPosition::fromKeyNumber(key);
    buildRipple(position.row, position.column, std::nullopt);
}

void QvPrismelRippleEffect::refreshFramesAtRow(qint32 row, qint32 column, std::optional<quint64> record)
{
    _frameQ.async([this, row, column, record] { buildRipple(row, column, record); });
}

std::vector<QvPrismelRgb> QvPrismelRippleEffect::initializeFrameColorsWithDistance(qint64 distance,
                                                                                  const QVariantMap &groupSettings) const
{
    return QvPrismelWaveColors::initializeFrameColorsUsingSettings(groupSettings, presetPatterns(), distance + 1);
}

void QvPrismelRippleEffect::buildRipple(qint32 row, qint32 column, std::optional<quint64> record, bool automatic)
{
    if (record) {
        std::lock_guard guard(_keyQueueLock);
        if (std::none_of(_keyQueue.begin(), _keyQueue.end(), [&](const KeyPressRecord &r) { return r.id == *record; }))
            return; // its repeats were ended
    }
    const std::optional<QVariantMap> settings = effectSettings();
    if (!settings || !settings->contains(prismelkey::layerKeys) || !settings->contains(prismelkey::settings))
        return;
    const qint64 rows = matrixMaxRows();
    const qint64 columns = matrixMaxColumns();
    if (rows < 1 || columns < 1)
        return;
    const QvPrismelLogoLocation logo = logoLocation();
    const qint64 logoKey = logo.firmwarePosition().keyNumber();
    constexpr qint32 logoRow = qint32(QvPrismelRippleLayout::logoRow);

    // The keys of the layer under their own codes, and their bounding box
    // with the logo where the spread places it.
    QvPrismelRippleSpread::Box box{qint32(rows), 0, qint32(columns), 0};
    std::set<qint64> baseSet;
    for (const QvPrismelKeyPosition &key : keyPositions(*settings)) {
        QvPrismelKeyPosition placed = key;
        if (key == logo.firmwarePosition()) {
            placed = logo.displayPosition();
            box.maxRow = logoRow;
        }
        placed.row = std::clamp<qint32>(placed.row, 0, qint32(rows - 1));
        placed.column = std::clamp<qint32>(placed.column, 0, qint32(columns - 1));
        box.minRow = std::min(box.minRow, placed.row);
        box.maxRow = std::max(box.maxRow, placed.row);
        box.minColumn = std::min(box.minColumn, placed.column);
        box.maxColumn = std::max(box.maxColumn, placed.column);
        baseSet.insert(key.keyNumber());
    }
    // The logo is reached through the row under the keys.
    if (baseSet.contains(logoKey)) {
        for (qint32 c = 0; c < qint32(columns); ++c)
            baseSet.insert(QvPrismelKeyPosition{logoRow, c}.keyNumber());
        box.maxRow = logoRow;
        baseSet.erase(logoKey);
    }

    qint64 start = QvPrismelKeyPosition{row, column}.keyNumber();
    if (_startTrigger == prismelkey::triggerAuto) {
        // The key nearest the middle of the box.
        qint64 rowDeviation = rows;
        qint64 columnDeviation = columns;
        for (qint64 key : baseSet) {
            const qint64 y = key / 100;
            const qint64 x = key % 100;
            const qint64 dy = std::abs((box.maxRow - y) - (y - box.minRow));
            const qint64 dx = std::abs((box.maxColumn - x) - (x - box.minColumn));
            if (dy <= rowDeviation && dx <= columnDeviation) {
                start = key;
                rowDeviation = dy;
                columnDeviation = dx;
            }
        }
    }
    const QVariantMap group = groupSettings(*settings);
    if (!baseSet.contains(start) || !group.contains(prismelkey::width))
        return;

    const qint64 y = start / 100;
    const qint64 x = start % 100;
    const qint64 distance = std::clamp<qint64>(
        std::max({y - box.minRow, box.maxRow - y, x - box.minColumn, box.maxColumn - x}), 0, maximumDistance);
    const std::vector<QvPrismelRgb> colours = initializeFrameColorsWithDistance(distance, group);
    const qint64 width = std::clamp<qint64>(QvPrismelValue::integerValue(group.value(prismelkey::width), 0), 0,
                                            maximumWidth);

    const std::optional<qint64> lastStep = QvPrismelRippleSpread::spread(
        {_rippleLayout, baseSet, box, rows, logo, colours, width, start}, _frames);
    if (!lastStep)
        return;

    std::lock_guard guard(_keyQueueLock);
    if (!record) {
        _keyQueue.push_back({_nextRecordId++, start, *lastStep + 1, 0, _repeatCount, automatic});
        return;
    }
    for (KeyPressRecord &r : _keyQueue) {
        if (r.id == *record)
            r.framecountperkey = *lastStep + 1;
    }
}

QvPrismelRippleEffect::Repeat QvPrismelRippleEffect::repeatRule() const
{
    if (_startTrigger == prismelkey::triggerOnKeyPress) {
        if (_endTrigger == prismelkey::endAfter)
            return Repeat::CountDown;
        if (_endTrigger == prismelkey::endOnKeyPress)
            return Repeat::UntilKeyPress;
    } else if (_startTrigger == prismelkey::triggerAuto) {
        if (_endTrigger == prismelkey::endAfter)
            return Repeat::CountDown;
        if (_endTrigger == prismelkey::endNever)
            return Repeat::Forever;
    }
    return Repeat::None;
}

std::vector<QvPrismelRippleEffect::KeyPressRecord> QvPrismelRippleEffect::countDownRecords(bool framesPending)
{
    const Repeat rule = repeatRule();
    // Automatic ripples count their play only once its frames are shown.
    if (_startTrigger == prismelkey::triggerAuto && rule != Repeat::None && framesPending)
        return {};
    const qint64 pauseRequests = qint64(_pauseSeconds) * 1000 / tickMilliseconds;

    std::vector<KeyPressRecord> replays;
    std::lock_guard guard(_keyQueueLock);
    for (size_t i = _keyQueue.size(); i-- > 0;) {
        KeyPressRecord &record = _keyQueue[i];
        record.framecountperkey = std::max<qint64>(record.framecountperkey - 1, 0);
        if (record.framecountperkey != 0)
            continue;
        qint64 remaining = record.remainingrepeatcount;
        bool played = false;
        switch (rule) {
        case Repeat::CountDown:
            remaining = std::max<qint64>(remaining - 1, 0);
            played = remaining == 0;
            break;
        case Repeat::UntilKeyPress:
            played = remaining <= 0;
            break;
        case Repeat::Forever:
            break;
        case Repeat::None:
            played = true; // never repeats: its record has no more use
            break;
        }
        if (played) {
            _keyQueue.erase(_keyQueue.begin() + qsizetype(i));
            continue;
        }
        if (record.pausecount < pauseRequests) {
            ++record.pausecount;
            continue;
        }
        record.pausecount = 0;
        record.remainingrepeatcount = remaining;
        replays.push_back(record);
    }
    return replays;
}

std::optional<QvPrismelFrame> QvPrismelRippleEffect::getFrame()
{
    std::optional<QvPrismelFrame> frame;
    _frameQ.sync([&] {
        if (qint64(_frames.size()) > _frameInterval) {
            frame = _frames[size_t(_frameInterval)];
            if (++_framerequestcount >= _frameChangeRate) {
                _framerequestcount = 0;
                _frames.erase(_frames.begin(), _frames.begin() + qsizetype(_frameInterval) + 1);
            }
        } else {
            _frames.clear();
            _framerequestcount = 0;
        }
        for (const KeyPressRecord &record : countDownRecords(!_frames.empty())) {
            const QvPrismelKeyPosition key = QvPrismelKeyPosition::fromKeyNumber(record.keypresscoords);
            buildRipple(key.row, key.column, record.id);
        }
    });
    return frame;
}

bool QvPrismelRippleEffect::startEffect()
{
    return true;
}

bool QvPrismelRippleEffect::stopEffect()
{
    std::lock_guard guard(_keyQueueLock);
    std::erase_if(_keyQueue, [](const KeyPressRecord &record) { return !record.automatic; });
    return true;
}

QvPrismelRippleEffect::Pace QvPrismelRippleEffect::pace()
{
    Pace result;
    _frameQ.sync([&] { result = {_frameInterval, _frameChangeRate}; });
    return result;
}

QvPrismelRippleLayout QvPrismelRippleEffect::rippleLayout()
{
    QvPrismelRippleLayout result;
    _frameQ.sync([&] { result = _rippleLayout; });
    return result;
}

qsizetype QvPrismelRippleEffect::pendingFrameCount()
{
    qsizetype result = 0;
    _frameQ.sync([&] { result = qsizetype(_frames.size()); });
    return result;
}

std::vector<QvPrismelRippleEffect::KeyPressRecord> QvPrismelRippleEffect::keyQueue()
{
    _frameQ.sync([] {});
    std::lock_guard guard(_keyQueueLock);
    return _keyQueue;
}

} // namespace qv
