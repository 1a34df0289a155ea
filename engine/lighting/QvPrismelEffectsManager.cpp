#include "engine/lighting/QvPrismelEffectsManager.h"

#include "engine/lighting/QvPrismelDeviceManagerInterface.h"
#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelPresetPatterns.h"
#include "engine/lighting/QvPrismelRippleEffect.h"

#include <QLoggingCategory>

#include <algorithm>
#include <cmath>
#include <set>

namespace qv {

namespace {
Q_LOGGING_CATEGORY(lcEffectsManager, "qv.engine.lighting.effectsmanager")

QString objectDescription(const void *object)
{
    return QStringLiteral("0x%1").arg(quintptr(object), 0, 16);
}
} // namespace

std::unique_ptr<QvPrismelEffectsManager>
QvPrismelEffectsManager::initWithDevice(std::shared_ptr<QvPrismelLightingDevice> device, quint16 platform,
                                        const QvPrismelDeviceManagerInterface *deviceManager)
{
    if (!device)
        return nullptr;
    auto manager = std::make_unique<QvPrismelEffectsManager>(Passkey{}, device, platform, deviceManager);
    device->setHidDriverDelegate(manager.get());
    return manager;
}

QvPrismelEffectsManager::QvPrismelEffectsManager(Passkey, std::shared_ptr<QvPrismelLightingDevice> device,
                                                 quint16 platform,
                                                 const QvPrismelDeviceManagerInterface *deviceManager)
    : _deviceManager(deviceManager)
    , _productSupportsLightingTransition(deviceManager && deviceManager->isProductSupportsLightingTransition())
    , _frameManager(QvPrismelFrameManager::initWithDevice(device, platform, deviceManager))
    , _device(std::move(device))
    , _hidmatrixlayout(QvPrismelKeyPositionTable::forLayout(QvPrismelKeyboardLayout::ANSI))
    , _hideffectmap(std::make_shared<const KeyEffectMap>())
    , _effectRefreshQueue(QStringLiteral("com.quorvikhub.qvprismeleffectsmanager.effectrefreshq.%1")
                              .arg(objectDescription(this)))
    , _remapQueue(QStringLiteral("com.quorvikhub.qvprismeleffectsmanager.remapq.%1").arg(objectDescription(this)))
{
}

QvPrismelEffectsManager::~QvPrismelEffectsManager()
{
    _device->setHidDriverDelegate(nullptr);
}


// Layers ----------------------------------------------------------------

void QvPrismelEffectsManager::setPresetPatterns(const QVariantMap &patterns)
{
    if (patterns.isEmpty())
        return;
    const QVariantMap held = QvPrismelPresetPatterns::heldForm(patterns);
    _effectRefreshQueue.sync([&] { _presetPatterns = held; });
}

QVariantMap QvPrismelEffectsManager::heldLayer(const QVariantMap &layer)
{
    QVariantMap held = layer;
    const QVariant keys = layer.value(prismelkey::layerKeys);
    if (keys.typeId() == QMetaType::QVariantMap)
        held.insert(prismelkey::layerKeys, keys.toMap().values());
    return held;
}

void QvPrismelEffectsManager::storeLayer(const QVariantMap &layer, const QString &uuid)
{
    _layerSettings.insert(uuid, heldLayer(layer));
}

void QvPrismelEffectsManager::setLayerSettings(const QVariantMap &layer, const QString &uuid)
{
    isCustomEffect = false;
    if (_productSupportsLightingTransition)
        removeCachedItems();
    if (layer.isEmpty() || uuid.isEmpty())
        return;
    _effectRefreshQueue.sync([&] {
        _tmpLayerSettings.clear();
        for (auto it = layer.cbegin(); it != layer.cend(); ++it)
            _tmpSingleLayerSettings.insert(it.key(), it.value());
        storeLayer(layer, uuid);
    });
}

void QvPrismelEffectsManager::setMultipleLayerSettings(const QVariantList &layers)
{
    isCustomEffect = true;
    if (_productSupportsLightingTransition)
        removeCachedItems();
    _effectRefreshQueue.sync([&] {
        _tmpLayerSettings = layers;
        for (const QVariant &item : layers) {
            const QVariantMap layer = item.toMap();
            const QVariant uuid = layer.value(prismelkey::uuid);
            if (uuid.isValid() && !uuid.toString().isEmpty())
                storeLayer(layer, uuid.toString());
        }
    });
}

QVariantList QvPrismelEffectsManager::getLayerSettings() const
{
    QVariantList settings;
    _effectRefreshQueue.sync([&] { settings = _tmpLayerSettings; });
    return settings;
}

void QvPrismelEffectsManager::setLayers(const QStringList &uuids)
{
    _effectRefreshQueue.sync([&] { remapEffects(uuids); });
}

void QvPrismelEffectsManager::removeCachedItems()
{
    _effectRefreshQueue.sync([&] {
        _layers.clear();
        _effects.clear();
        _keysaffected.clear();
        _tmpSingleLayerSettings.clear();
    });
}

void QvPrismelEffectsManager::informToAllEffectsToCleanUp()
{
    std::vector<EffectPointer> effects;
    _effectRefreshQueue.sync([&] {
        for (const QString &uuid : std::as_const(_layers)) {
            for (const EffectPointer &effect : _effects.value(uuid))
                effects.push_back(effect);
        }
    });
    for (const EffectPointer &effect : effects) {
        if (effect->hasClearAllFrames())
            effect->clearAllFrames();
    }
}

bool QvPrismelEffectsManager::isRippleEffect() const
{
    bool ripple = false;
    _effectRefreshQueue.sync([&] {
        if (_effects.size() != 1)
            return;
        const LayerEffects &layer = _effects.first();
        if (!layer.isEmpty())
            ripple = dynamic_cast<const QvPrismelRippleEffect *>(layer.last().get()) != nullptr;
    });
    return ripple;
}

// Timer -----------------------------------------------------------------

void QvPrismelEffectsManager::startEffects()
{
    _effectRefreshQueue.sync([&] {
        _adjustedRefreshRate = refreshRate;
        if (_startRefresh)
            return;
        remapEffects(std::nullopt);
        _frameManager->clearMatrix();
        _startRefresh = true;
        if (_pendingRefreshes == 0)
            startRefresh();
    });
}

void QvPrismelEffectsManager::stopEffects()
{
    _effectRefreshQueue.sync([&] {
        if (_startRefresh && !_productSupportsLightingTransition)
            _frameManager->pushFrame(std::nullopt);
        std::set<QvPrismelEffect *> stopped;
        const std::shared_ptr<const KeyEffectMap> keyEffects = keyEffectMap();
        for (const auto &[key, effect] : *keyEffects) {
            if (!stopped.insert(effect.get()).second)
                continue;
            effect->stopEffect();
            if (effect->hasClearAllFrames())
                effect->clearAllFrames();
        }
        _startRefresh = false;
        _timestamp.reset();
        {
            std::lock_guard guard(_frameLock);
            _frameToPush.reset();
        }
        // Ticks still scheduled belong to the old generation and end at once.
        ++_tickGeneration;
        _pendingRefreshes = 0;
    });
    if (!_frameManager->waitForAllOperationsToFinish(stopWaitLimit))
        qCWarning(lcEffectsManager) << "lighting stopped while the device is still taking a frame";
}

void QvPrismelEffectsManager::flush()
{
    _effectRefreshQueue.sync([&] { _frameManager->pushFrame(std::nullopt); });
}

bool QvPrismelEffectsManager::effectRunning() const
{
    bool running = false;
    _effectRefreshQueue.sync([&] { running = _startRefresh; });
    return running;
}

quint64 QvPrismelEffectsManager::adjustedRefreshRate(quint64 current, double elapsedMs)
{
    const double d = elapsedMs - double(refreshRate);
    if (d > refreshTolerance || d < -refreshTolerance)
        return refreshRate;
    // std::round takes halves away from zero.
    const double next = elapsedMs >= double(refreshRate) ? double(refreshRate) - d : double(current) - d;
    return next <= 0 ? 0 : quint64(std::round(next));
}

void QvPrismelEffectsManager::startRefresh()
{
    ++_pendingRefreshes;
    const quint64 generation = _tickGeneration;
    _effectRefreshQueue.after(std::chrono::milliseconds(_adjustedRefreshRate),
                              [this, generation] { tick(generation); });
}

void QvPrismelEffectsManager::tick(quint64 generation)
{
    if (generation != _tickGeneration)
        return;
    --_pendingRefreshes;
    if (!_startRefresh)
        return;
    const Clock::TimePoint now = Clock::currentNow();
    if (_timestamp) {
        const double elapsed = std::chrono::duration<double, std::milli>(now - *_timestamp).count();
        _adjustedRefreshRate = adjustedRefreshRate(_adjustedRefreshRate, elapsed);
    }
    _timestamp = now;
    refreshEffects();
}

void QvPrismelEffectsManager::refreshEffects()
{
    if (!_device || !_device->isDeviceAttached())
        return;
    startRefresh();

    std::unique_lock frameGuard(_frameLock, std::try_to_lock);
    if (!frameGuard.owns_lock())
        return;
    std::optional<QvPrismelFrame> taken = std::move(_frameToPush);
    _frameToPush.reset();
    frameGuard.unlock();

    prepareNextFrame();

    if (!_productSupportsLightingTransition) {
        _frameManager->pushFrame(std::move(taken));
    } else if (taken) {
        _frameManager->pushFrame(std::move(taken));
    } else if (_keysaffected.empty() || isCustomEffect || isRippleEffect()) {
        _frameManager->pushFrame(std::nullopt);
    }
}

void QvPrismelEffectsManager::prepareNextFrame()
{
    if (_layers.isEmpty() || _effects.isEmpty() || _keysaffected.empty())
        return;
    // One slot per covered key, in key order; both the covered keys and
    // every effect frame are sorted, so each frame is merged in one pass.
    const std::vector<qint64> &covered = _keysaffected;
    _composedEntries.assign(covered.size(), std::nullopt);
    size_t toFill = covered.size();
    bool composed = false;

    for (const QString &uuid : std::as_const(_layers)) {
        if (toFill == 0)
            break;
        const auto layer = _effects.constFind(uuid);
        if (layer == _effects.cend())
            continue;
        for (const EffectPointer &effect : *layer) {
            // Effects hidden under the layers above are neither asked nor
            // advanced.
            if (toFill == 0)
                break;
            if (const std::optional<QvPrismelFrame> frame = effect->getFrame()) {
                composed = true;
                auto key = covered.cbegin();
                for (const QvPrismelFrame::Item &item : *frame) {
                    if (toFill == 0)
                        break;
                    while (key != covered.cend() && *key < item.key)
                        ++key;
                    if (key == covered.cend())
                        break;
                    if (*key != item.key)
                        continue;
                    std::optional<QvPrismelFrameEntry> &slot = _composedEntries[size_t(key - covered.cbegin())];
                    if (!slot) {
                        slot = item.entry;
                        --toFill;
                    }
                }
            }
            effect->nextFrame();
        }
    }

    if (composed) {
        QvPrismelFrame frame;
        frame.reserve(qsizetype(covered.size() - toFill));
        for (size_t i = 0; i < covered.size(); ++i) {
            if (_composedEntries[i])
                frame.insert(covered[i], *_composedEntries[i]);
        }
        std::lock_guard guard(_frameLock);
        _frameToPush = std::move(frame);
    }
}

// Key presses -------------------------------------------------------------

void QvPrismelEffectsManager::setKeyboardLayout(quint8 layout)
{
    const quint8 previous = _keyboardLayout.exchange(layout);
    if (previous != layout)
        _effectRefreshQueue.sync([&] { remapEffects(std::nullopt); });
    std::shared_ptr<const QvPrismelKeyPositionTable> table = QvPrismelKeyPositionTable::forLayoutCode(layout);
    std::lock_guard guard(_keyTablesLock);
    _hidmatrixlayout.swap(table);
}

std::shared_ptr<const QvPrismelEffectsManager::KeyEffectMap> QvPrismelEffectsManager::keyEffectMap() const
{
    std::lock_guard guard(_keyTablesLock);
    return _hideffectmap;
}

std::shared_ptr<const QvPrismelKeyPositionTable> QvPrismelEffectsManager::keyPositionTable() const
{
    std::lock_guard guard(_keyTablesLock);
    return _hidmatrixlayout;
}

QvPrismelEffectsManager::EffectPointer QvPrismelEffectsManager::effectForKey(qint64 keyNumber) const
{
    const std::shared_ptr<const KeyEffectMap> keyEffects = keyEffectMap();
    const auto it = keyEffects->find(keyNumber);
    return it == keyEffects->end() ? nullptr : it->second;
}

void QvPrismelEffectsManager::hidKeyReceivedFromeDriver(quint32 usage, quint32 page, bool down)
{
    const std::shared_ptr<const QvPrismelKeyPositionTable> positions = keyPositionTable();
    if (!positions)
        return;
    const std::optional<QvPrismelKeyPosition> position = positions->position(usage, page);
    if (!position)
        return;
    // The effect is held for the call, even if a remap drops it meanwhile.
    const EffectPointer effect = effectForKey(position->keyNumber());
    if (effect)
        effect->keyPressEventAtRow(position->row, position->column, down);
}

void QvPrismelEffectsManager::waitUntilIdle()
{
    _remapQueue.waitUntilIdle();
    _effectRefreshQueue.waitUntilIdle();
    (void)_frameManager->waitForAllOperationsToFinish(stopWaitLimit);
}

} // namespace qv
