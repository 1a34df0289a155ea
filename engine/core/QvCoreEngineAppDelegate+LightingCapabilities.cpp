// What a product's lighting can do, from its product property list in the
// registry and the engine's layer compatibility list: its advanced effects
// and their layer version, underglow lighting, and from which products it
// takes layers. Main thread; nothing is kept.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "engine/core/QvProductPropertyList.h"
#include "platform/foundation/Paths.h"

#include <QDir>

#include <array>
#include <string_view>

namespace {

constexpr char kLayerSettings[] = "Layer Settings";
constexpr char kEffects[] = "Effects";
constexpr char kVersion[] = "version";
constexpr char kSupportsUnderglowLED[] = "SupportsUnderglowLED";
constexpr char kSpectrum[] = "SPECTRUM";
constexpr char kSpectrumCycling[] = "SPECTRUM CYCLING";
constexpr char kCompatibilityListName[] = "prismel-layer-compatibility.plist";
constexpr char kLayerCompatibleList[] = "LayerCompatibleList";
constexpr char kVersionCheckExceptionList[] = "LayerCompatibleVersionCheckExceptionList";

struct EffectCode
{
    std::u16string_view name;
    int code;
};

constexpr std::array kEffectCodes {
    EffectCode {u"Static", 0},   EffectCode {u"Breathing", 2},  EffectCode {u"Spectrum Cycling", 4},
    EffectCode {u"Off", 5},      EffectCode {u"Afterglow", 6},  EffectCode {u"Custom", 7},
    EffectCode {u"Wave", 8},     EffectCode {u"Ripple", 11},    EffectCode {u"Starlight", 13},
    EffectCode {u"Fire", 14},
};

// The compatibility list ships beside the engine's other resources; it is
// read afresh on every question.
QVariantMap compatibilityList()
{
    return QvProductPropertyList::read(QDir(qv::Paths::resources()).filePath(QLatin1String(kCompatibilityListName)));
}

// The first entry whose key names the receiving product decides whether its
// array names the source product. Product ids match as substrings.
bool isListed(const char *listName, int receivingProductId, int sourceProductId)
{
    const QVariant list = compatibilityList().value(QLatin1String(listName));
    if (list.typeId() != QMetaType::QVariantMap)
        return false;
    const QString receiving = QString::number(receivingProductId);
    const QString source = QString::number(sourceProductId);
    const QVariantMap entries = list.toMap();
    for (auto entry = entries.cbegin(); entry != entries.cend(); ++entry) {
        if (!entry.key().contains(receiving))
            continue;
        const QVariantList sources = entry.value().toList();
        for (const QVariant &text : sources) {
            if (text.toString().contains(source))
                return true;
        }
        return false;
    }
    return false;
}

} // namespace

QVariantMap QvCoreEngineAppDelegate::productPropertyList(int productId) const
{
    return hDevices ? hDevices->objectForKey(QvDeviceRegistry::altPlistKey(productId)).toMap() : QVariantMap();
}

std::optional<QVariantMap> QvCoreEngineAppDelegate::advancedPrismelEffectsForDevice(int productId) const
{
    const QVariant effects =
        productPropertyList(productId).value(QLatin1String(kLayerSettings)).toMap().value(QLatin1String(kEffects));
    if (effects.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return effects.toMap();
}

std::optional<QStringList> QvCoreEngineAppDelegate::advancedPrismelEffectNamesForDevice(int productId) const
{
    const std::optional<QVariantMap> effects = advancedPrismelEffectsForDevice(productId);
    if (!effects)
        return std::nullopt;
    return effects->keys();
}

std::optional<QString> QvCoreEngineAppDelegate::advancedPrismelEffectLayerVersionForDevice(int productId) const
{
    const std::optional<QVariantMap> effects = advancedPrismelEffectsForDevice(productId);
    if (!effects || effects->isEmpty())
        return std::nullopt;
    const QVariant version = effects->first().toMap().value(QLatin1String(kVersion));
    if (!version.isValid())
        return std::nullopt;
    return version.toString();
}

bool QvCoreEngineAppDelegate::isEffect(const QString &effect, int productId) const
{
    const bool spectrum = effect.compare(QLatin1String(kSpectrum), Qt::CaseInsensitive) == 0;
    for (const QString &name : advancedPrismelEffectNamesForDevice(productId).value_or(QStringList())) {
        if (name.compare(effect, Qt::CaseInsensitive) == 0)
            return true;
        if (spectrum && name.compare(QLatin1String(kSpectrumCycling), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

std::optional<QVariantMap> QvCoreEngineAppDelegate::deviceSettingsForDevice(int productId) const
{
    const QVariant settings = productPropertyList(productId)
                                  .value(QLatin1String(QvProductKey::defaultSettings))
                                  .toMap()
                                  .value(QLatin1String(QvProductKey::deviceSettings));
    if (settings.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return settings.toMap();
}

bool QvCoreEngineAppDelegate::isUnderglowLEDSupportedByDevice(int productId) const
{
    return deviceSettingsForDevice(productId).value_or(QVariantMap()).value(QLatin1String(kSupportsUnderglowLED)).toBool();
}

bool QvCoreEngineAppDelegate::deviceShouldAcceptLayersFromDevice(int productId, int sourceProductId) const
{
    return isListed(kLayerCompatibleList, productId, sourceProductId);
}

bool QvCoreEngineAppDelegate::deviceShouldExcemptLayerVersionCheckFromDevice(int productId, int sourceProductId) const
{
    return isListed(kVersionCheckExceptionList, productId, sourceProductId);
}

int QvCoreEngineAppDelegate::getLEDEffectInt(const QString &effectName)
{
    for (const EffectCode &entry : kEffectCodes) {
        if (QStringView(effectName) == QStringView(entry.name.data(), qsizetype(entry.name.size())))
            return entry.code;
    }
    return 0;
}
