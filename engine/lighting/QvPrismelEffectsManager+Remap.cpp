// Rebuilding the effect table from the layer order: one effect object per
// enabled key group of every shown layer, the covered keys and the effect of
// the topmost layer covering each key. Runs on the remap queue.
#include "engine/lighting/QvPrismelEffectsManager.h"

#include <algorithm>

#include "engine/lighting/QvPrismelBlinkingEffect.h"
#include "engine/lighting/QvPrismelBreathingEffect.h"
#include "engine/lighting/QvPrismelDeviceManagerInterface.h"
#include "engine/lighting/QvPrismelFireEffect.h"
#include "engine/lighting/QvPrismelKeys.h"
#include "engine/lighting/QvPrismelLayer.h"
#include "engine/lighting/QvPrismelLogoLocation.h"
#include "engine/lighting/QvPrismelMatrixSize.h"
#include "engine/lighting/QvPrismelReactiveEffect.h"
#include "engine/lighting/QvPrismelRippleEffect.h"
#include "engine/lighting/QvPrismelSpectrumCyclingEffect.h"
#include "engine/lighting/QvPrismelStarlightEffect.h"
#include "engine/lighting/QvPrismelStaticEffect.h"
#include "engine/lighting/QvPrismelWaveEffect.h"

namespace qv {

namespace {

// Enters the group's keys into the covered-key set and, where no layer above
// took the key, into the key-to-effect table.
void enterKeys(const QVariantList &groupKeys, const QvPrismelEffectsManager::EffectPointer &effect,
               QSet<qint64> &covered, QvPrismelEffectsManager::KeyEffectMap &keyEffects)
{
    for (const QVariant &key : groupKeys) {
        const std::optional<QvPrismelKeyPosition> position = QvPrismelLayer::position(key.toMap());
        if (!position)
            continue;
        covered.insert(position->keyNumber());
        keyEffects.try_emplace(position->keyNumber(), effect);
    }
}

} // namespace

QvPrismelEffectsManager::EffectPointer QvPrismelEffectsManager::createEffectObject(const QString &effectName)
{
    const std::optional<QvPrismelEffectKind> kind = QvPrismelEffectName::kindOf(effectName);
    if (!kind)
        return nullptr;
    switch (*kind) {
    case QvPrismelEffectKind::Static:
        return std::make_shared<QvPrismelStaticEffect>();
    case QvPrismelEffectKind::Blink:
        return std::make_shared<QvPrismelBlinkingEffect>();
    case QvPrismelEffectKind::SpectrumCycling:
        return std::make_shared<QvPrismelSpectrumCyclingEffect>();
    case QvPrismelEffectKind::Breathing:
        return std::make_shared<QvPrismelBreathingEffect>();
    case QvPrismelEffectKind::Reactive:
        return std::make_shared<QvPrismelReactiveEffect>();
    case QvPrismelEffectKind::Wave:
        return std::make_shared<QvPrismelWaveEffect>();
    case QvPrismelEffectKind::Starlight:
        return std::make_shared<QvPrismelStarlightEffect>();
    case QvPrismelEffectKind::Ripple:
        return std::make_shared<QvPrismelRippleEffect>();
    case QvPrismelEffectKind::Fire:
        return std::make_shared<QvPrismelFireEffect>();
    }
    return nullptr;
}

QMap<qint64, QVariantList> QvPrismelEffectsManager::getKeyGroupings(const QVariantList &layerKeys)
{
    return QvPrismelLayer::keyGroupings(layerKeys);
}

void QvPrismelEffectsManager::remapEffects(const std::optional<QStringList> &uuids)
{
    _remapQueue.async([this] { informToAllEffectsToCleanUp(); });
    _remapQueue.async([this, uuids] { remap(uuids); });
}

void QvPrismelEffectsManager::configureEffect(QvPrismelEffect &effect, const QVariantMap &settings, bool enabled,
                                              bool restart) const
{
    effect.setLayout(_keyboardLayout.load());
    effect.setEnabled(enabled);
    if (dynamic_cast<QvPrismelStarlightEffect *>(&effect)) {
        // The starlight effect starts itself on new settings.
        effect.clearAllFrames();
        effect.setEffectSettings(settings);
        return;
    }
    effect.setEffectSettings(settings);
    if (restart)
        effect.stopEffect();
    if (enabled)
        effect.startEffect();
}

void QvPrismelEffectsManager::prepareNewEffect(QvPrismelEffect &effect, const QVariantMap &presetPatterns) const
{
    if (auto *ripple = dynamic_cast<QvPrismelRippleEffect *>(&effect)) {
        if (const std::optional<QvPrismelLogoLocation> logo = QvPrismelLogoLocation::forProduct(_device->productID()))
            ripple->setLogoLocation(*logo);
    }
    const QString deviceType = _device->deviceType();
    if (!deviceType.isEmpty())
        effect.setDeviceType(deviceType);
    effect.setMatrixMaxRows(_deviceManager ? _deviceManager->prismelMatrixMaxRow() : QvPrismelMatrixSize::defaultRows);
    effect.setMatrixMaxColumns(_deviceManager ? _deviceManager->prismelMatrixMaxColumn()
                                              : QvPrismelMatrixSize::defaultColumns);
    effect.setPresetPatterns(presetPatterns);
}

void QvPrismelEffectsManager::remap(const std::optional<QStringList> &uuids)
{
    QStringList order;
    QMap<QString, QVariantMap> settings;
    EffectTable table;
    QVariantMap presetPatterns;
    _effectRefreshQueue.sync([&] {
        order = uuids ? *uuids : _layers;
        settings = _layerSettings;
        table = _effects;
        presetPatterns = _presetPatterns;
    });

    auto keyEffects = std::make_shared<KeyEffectMap>();
    QSet<qint64> covered;

    if (!order.isEmpty() && !settings.isEmpty()) {
        for (const QString &uuid : std::as_const(order)) {
            const auto stored = settings.constFind(uuid);
            if (stored == settings.cend())
                continue;
            const QVariantMap &layer = *stored;
            const QMap<qint64, QVariantList> groupings = getKeyGroupings(QvPrismelLayer::layerKeyList(layer));
            const std::optional<QVariantMap> groups = QvPrismelLayer::groups(layer);
            if (!groups) {
                // Shows nothing; effects of an earlier remap go with it.
                table.remove(uuid);
                continue;
            }
            const bool enabled = QvPrismelLayer::isEnabled(layer);
            // Kept under the uuid the order names, which is where the
            // composition looks for them.
            LayerEffects effects = table.value(uuid);

            // Effects of an earlier remap: reconfigured, or dropped when
            // their group no longer shows.
            for (auto it = effects.begin(); it != effects.end();) {
                const std::optional<qint64> number = QvPrismelLayer::groupIdNumber(it.key());
                if (!groups->contains(it.key()) || !number || !groupings.contains(*number) || !enabled) {
                    it = effects.erase(it);
                    continue;
                }
                const QVariantList groupKeys = groupings.value(*number);
                const QVariantMap effectSettings =
                    QvPrismelLayer::effectSettings(groupKeys, groups->value(it.key()).toMap());
                const EffectPointer effect = it.value();
                _effectRefreshQueue.sync([&] { configureEffect(*effect, effectSettings, enabled, true); });
                enterKeys(groupKeys, effect, covered, *keyEffects);
                ++it;
            }

            // Groups without an effect yet.
            for (auto it = groups->cbegin(); it != groups->cend(); ++it) {
                if (effects.contains(it.key()))
                    continue;
                const std::optional<qint64> number = QvPrismelLayer::groupIdNumber(it.key());
                if (!number || !groupings.contains(*number) || !enabled)
                    continue;
                const EffectPointer effect = createEffectObject(layer.value(prismelkey::effect).toString());
                if (!effect)
                    continue;
                prepareNewEffect(*effect, presetPatterns);
                const QVariantList groupKeys = groupings.value(*number);
                configureEffect(*effect, QvPrismelLayer::effectSettings(groupKeys, it.value().toMap()), enabled,
                                false);
                effects.insert(it.key(), effect);
                enterKeys(groupKeys, effect, covered, *keyEffects);
            }

            table.insert(uuid, effects);
        }
    }

    if (!table.isEmpty() && !order.isEmpty()) {
        for (auto it = table.begin(); it != table.end();) {
            if (order.contains(it.key()))
                ++it;
            else
                it = table.erase(it);
        }
    }

    std::shared_ptr<const KeyEffectMap> committed = std::move(keyEffects);
    _effectRefreshQueue.sync([&] {
        _layers = order;
        {
            std::lock_guard guard(_keyTablesLock);
            _hideffectmap.swap(committed);
        }
        _keysaffected.assign(covered.cbegin(), covered.cend());
        std::sort(_keysaffected.begin(), _keysaffected.end());
        _effects = table;
    });
    // The replaced table (and effects only it held) go here, off the refresh
    // queue.
}

} // namespace qv
