#include "engine/lighting/QvPrismelStarlightEffect.h"

#include <algorithm>
#include <memory>

namespace qv {

namespace {
constexpr int drawsCompared = 5;
} // namespace

QvPrismelStarlightEffect::QvPrismelStarlightEffect()
    : mStarQueue(QStringLiteral("com.quorvikhub.prismel.effect.starlight.stars.") + description())
    , _settingsQ(QStringLiteral("com.quorvikhub.prismel.effect.starlight.settings.") + description())
{
}

QvPrismelStarlightEffect::~QvPrismelStarlightEffect()
{
    _tearingDown = true;
    _settingsQ.cancelPending();
    wakeProducer();
    _settingsQ.waitUntilIdle();
    mStarQueue.cancelPending();
    wakeProducer();
    mStarQueue.waitUntilIdle();
}

void QvPrismelStarlightEffect::setEffectSettings(const std::optional<QVariantMap> &settings)
{
    if (!settings || !enabled())
        return;
    _settingsQ.async([this, settings = *settings] {
        if (_tearingDown)
            return;
        endProducer();
        {
            std::lock_guard guard(_lock);
            _effectSettings = settings;
        }
        processSettings();
        startEffect();
        populateFrames();
    });
}

void QvPrismelStarlightEffect::processSettings()
{
    const QVariantMap settings = effectSettings().value_or(QVariantMap());
    const QVariantMap group = groupSettings(settings);
    const QVariantMap presets = presetPatterns();
    mIndex = 0;
    std::vector<QvPrismelKeyPosition> keys = keyPositions(settings);

    std::lock_guard guard(_lock);
    mDuration = QvPrismelStarlightSettings::calculatedDuration(settings);
    mMaximumStars = QvPrismelStarlightSettings::calculatedMaximumStars(qint64(keys.size()));
    mIsRandomColor = QvPrismelStarlightSettings::randomColorStatusFromSettings(group);
    mFramesList.clear();
    mFramesListRandomColour.clear();
    if (mIsRandomColor)
        mFramesListRandomColour = QvPrismelStarlightSettings::framesGeneratedFromRandomColours(group, mDuration);
    else
        mFramesList = QvPrismelStarlightSettings::framesGeneratedFromPatterns(group, presets, mDuration);
    mLayerKeys = std::move(keys);
    mStarRegenerationTimeInterval =
        QvPrismelStarlightSettings::calculatedStarGenerationInterval(mDuration, mMaximumStars);
    mCurrentStarList.clear();
}

bool QvPrismelStarlightEffect::startEffect()
{
    setStatus(1);
    return true;
}

bool QvPrismelStarlightEffect::stopEffect()
{
    setStatus(0);
    return true;
}

void QvPrismelStarlightEffect::setStatus(qint32 status)
{
    {
        std::lock_guard guard(_lock);
        if ((_status == 0) != (status == 0))
            _currentFrame = 0;
        _status = status;
    }
    wakeProducer();
}

void QvPrismelStarlightEffect::wakeProducer()
{
    std::lock_guard guard(_waitingLock);
    _waitingChanged.notify_all();
}

void QvPrismelStarlightEffect::clearAllFrames()
{
    stopEffect();
    _settingsQ.cancelPending();
    _settingsQ.async([this] {
        endProducer();
        std::lock_guard guard(_lock);
        _effectSettings.reset();
        mFramesList.clear();
        mFramesListRandomColour.clear();
        mLayerKeys.clear();
        mCurrentStarList.clear();
    });
}

void QvPrismelStarlightEffect::endProducer()
{
    _endRequested = true;
    wakeProducer();
    mStarQueue.cancelPending();
    mStarQueue.waitUntilIdle();
    _endRequested = false;
}

void QvPrismelStarlightEffect::populateFrames()
{
    // Counts the producer from queuing until its work item is gone, whether
    // it ran or was dropped.
    struct Operation
    {
        explicit Operation(QvPrismelStarlightEffect *effect) : effect(effect) {}
        Operation(const Operation &) = delete;
        Operation &operator=(const Operation &) = delete;
        QvPrismelStarlightEffect *effect;
        ~Operation()
        {
            std::lock_guard guard(effect->_waitingLock);
            --effect->_producerOperations;
            effect->_waitingChanged.notify_all();
        }
    };
    {
        std::lock_guard guard(_waitingLock);
        _waitingFrames.clear();
        ++_producerOperations;
    }
    mStarQueue.async([this, operation = std::make_shared<Operation>(this)] { populateStarlightFrame(); });
}

bool QvPrismelStarlightEffect::producing() const
{
    return !_endRequested && !_tearingDown && status() != 0;
}

bool QvPrismelStarlightEffect::canLightStars() const
{
    if (mLayerKeys.empty())
        return false;
    return mIsRandomColor ? !mFramesListRandomColour.empty() : !mFramesList.empty();
}

void QvPrismelStarlightEffect::populateStarlightFrame()
{
    while (producing()) {
        if (!canLightStars()) {
            idleUntilEnd();
            return;
        }
        QvPrismelFrame frame;
        if (shouldCreateNewStar()) {
            std::optional<QvStar> star = createNewStar();
            if (star && mIsRandomColor) {
                const qint64 pick = generateRandomNumberWithinLimit(qint64(mFramesListRandomColour.size()), {});
                if (pick < 0 || !producing())
                    star.reset();
                else
                    star->frames = mFramesListRandomColour[size_t(pick)];
            }
            if (star)
                mCurrentStarList.push_back(std::move(*star));
        }
        if (!producing())
            return;

        std::vector<QvStar> shining;
        shining.reserve(mCurrentStarList.size());
        for (QvStar &star : mCurrentStarList) {
            const QvPrismelStarlightSettings::Sequence &sequence = mIsRandomColor ? star.frames : mFramesList;
            if (star.frameIndex >= qint64(sequence.size()))
                continue; // this star has ended
            const QvPrismelRgb colour = sequence[size_t(star.frameIndex)];
            frame.insert(star.locationKey(),
                         {star.row, star.column, double(colour.red), double(colour.green), double(colour.blue)});
            ++star.frameIndex;
            shining.push_back(std::move(star));
        }
        mCurrentStarList = std::move(shining);
        ++mIndex;
        if (!producing())
            return;
        if (!frame.isEmpty() && !deliver(std::move(frame)))
            return;
    }
}

bool QvPrismelStarlightEffect::deliver(QvPrismelFrame frame)
{
    std::unique_lock guard(_waitingLock);
    _producerWait = ProducerWait::ForRoom;
    _waitingChanged.notify_all();
    _waitingChanged.wait(guard, [this] { return !producing() || _waitingFrames.size() < size_t(maximumWaitingFrames); });
    _producerWait = ProducerWait::None;
    if (!producing())
        return false;
    _waitingFrames.push_back(std::move(frame));
    _waitingChanged.notify_all();
    return true;
}

void QvPrismelStarlightEffect::idleUntilEnd()
{
    // Nothing can light up before new settings, which end this producer.
    std::unique_lock guard(_waitingLock);
    _producerWait = ProducerWait::NothingToLight;
    _waitingChanged.notify_all();
    _waitingChanged.wait(guard, [this] { return !producing(); });
    _producerWait = ProducerWait::None;
}

bool QvPrismelStarlightEffect::shouldCreateNewStar() const
{
    if (mCurrentStarList.empty())
        return true;
    if (mStarRegenerationTimeInterval <= 0 || mIndex.load() % mStarRegenerationTimeInterval != 0)
        return false;
    return qint64(mCurrentStarList.size()) < mMaximumStars;
}

std::optional<QvStar> QvPrismelStarlightEffect::createNewStar()
{
    std::vector<qint64> excluded;
    excluded.reserve(mCurrentStarList.size());
    for (const QvStar &star : mCurrentStarList)
        excluded.push_back(star.randomNumberIndex);
    const qint64 index = generateRandomNumberWithinLimit(qint64(mLayerKeys.size()), excluded);
    if (!producing() || index < 0)
        return std::nullopt;
    const QvPrismelKeyPosition &key = mLayerKeys[size_t(index)];
    return QvStar(key.row, key.column, 0, index);
}

qint64 QvPrismelStarlightEffect::generateRandomNumberWithinLimit(qint64 limit, const std::vector<qint64> &excluded)
{
    if (limit <= 0)
        return -1;
    QvPrismelRandomSource &source = randomSource();
    auto draw = [&] { return qint64(quint64(source.nextRandom()) % quint64(limit)); };
    for (int i = 0; i < drawsCompared; ++i) {
        const qint64 number = draw();
        if (std::find(excluded.begin(), excluded.end(), number) == excluded.end())
            return number;
    }
    return draw();
}

std::optional<QvPrismelFrame> QvPrismelStarlightEffect::getFrame()
{
    std::lock_guard guard(_waitingLock);
    if (_waitingFrames.empty() || status() == 0)
        return std::nullopt;
    QvPrismelFrame frame = std::move(_waitingFrames.front());
    _waitingFrames.pop_front();
    _waitingChanged.notify_all();
    return frame;
}

double QvPrismelStarlightEffect::duration() const
{
    std::lock_guard guard(_lock);
    return mDuration;
}

qint64 QvPrismelStarlightEffect::maximumStars() const
{
    std::lock_guard guard(_lock);
    return mMaximumStars;
}

qint64 QvPrismelStarlightEffect::starRegenerationTimeInterval() const
{
    std::lock_guard guard(_lock);
    return mStarRegenerationTimeInterval;
}

bool QvPrismelStarlightEffect::isRandomColor() const
{
    std::lock_guard guard(_lock);
    return mIsRandomColor;
}

QvPrismelStarlightSettings::Sequence QvPrismelStarlightEffect::framesList() const
{
    std::lock_guard guard(_lock);
    return mFramesList;
}

std::vector<QvPrismelStarlightSettings::Sequence> QvPrismelStarlightEffect::framesListRandomColour() const
{
    std::lock_guard guard(_lock);
    return mFramesListRandomColour;
}

qsizetype QvPrismelStarlightEffect::waitingFrameCount() const
{
    std::lock_guard guard(_waitingLock);
    return qsizetype(_waitingFrames.size());
}

void QvPrismelStarlightEffect::waitUntilFramesReady()
{
    _settingsQ.waitUntilIdle();
    std::unique_lock guard(_waitingLock);
    _waitingChanged.wait(guard, [this] {
        if (_producerOperations == 0)
            return true;
        if (_producerOperations > 1 || !producing())
            return false;
        if (_producerWait == ProducerWait::NothingToLight)
            return true;
        return _producerWait == ProducerWait::ForRoom && _waitingFrames.size() >= size_t(maximumWaitingFrames);
    });
}

} // namespace qv
