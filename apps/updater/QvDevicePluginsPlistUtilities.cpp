#include "apps/updater/QvDevicePluginsPlistUtilities.h"

#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFileInfo>

#include <array>
#include <string_view>

namespace qv::updater {

namespace {

const QString kDefaultSettings = QStringLiteral("Default Settings");
const QString kDeviceSettings = QStringLiteral("DeviceSettings");
const QString kPID = QStringLiteral("PID");
const QString kSupportsUnderglowLED = QStringLiteral("SupportsUnderglowLED");
const QString kProfiles = QStringLiteral("Profiles");
const QString kLighting = QStringLiteral("Lighting");
const QString kLEDID = QStringLiteral("LEDID");
const QString kEffect = QStringLiteral("Effect");
const QString kLayerSettings = QStringLiteral("Layer Settings");
const QString kEffects = QStringLiteral("Effects");
const QString kVersion = QStringLiteral("version");
const QString kId = QStringLiteral("id");
const QString kLEDEffectList = QStringLiteral("LEDEffectList");

// LED effect codes of the default lighting; the gaps have no name.
struct EffectCode
{
    int code;
    std::u16string_view name;
};
constexpr std::array kEffectCodes {
    EffectCode {0, u"STATIC"},    EffectCode {1, u"BLINK"},    EffectCode {2, u"BREATHING"},
    EffectCode {3, u"SWCONTROL"}, EffectCode {4, u"SPECTRUM"}, EffectCode {6, u"REACTIVE"},
    EffectCode {7, u"CUSTOM"},    EffectCode {8, u"WAVE"},     EffectCode {11, u"RIPPLE"},
    EffectCode {12, u"CUSTOM"},   EffectCode {13, u"STARLIGHT"}, EffectCode {14, u"FIRE"},
};

constexpr char16_t kBacklightLED[] = u"BKLLED";
constexpr int kBacklightLEDID = 5;

// Folders with these endings are packages, not plug-in folders.
constexpr std::array<std::u16string_view, 3> kPackageExtensions {u".bundle", u".app", u".plugin"};

bool isPackage(const QString &name)
{
    for (const std::u16string_view extension : kPackageExtensions)
        if (name.endsWith(QStringView(extension), Qt::CaseInsensitive))
            return true;
    return false;
}

std::optional<QVariantMap> mapAt(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    if (value.typeId() != QMetaType::QVariantMap)
        return std::nullopt;
    return value.toMap();
}

// The integer value of a number (or of text holding one).
std::optional<qint64> integerAt(const QVariantMap &dictionary, const QString &key)
{
    const QVariant value = dictionary.value(key);
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const qint64 number = value.typeId() == QMetaType::Double ? qint64(value.toDouble()) : value.toLongLong(&ok);
    if (value.typeId() != QMetaType::Double && !ok)
        return std::nullopt;
    return number;
}

} // namespace

QvDevicePluginsPlistUtilities &QvDevicePluginsPlistUtilities::sharedDevicePluginsPlistUtilities()
{
    static QvDevicePluginsPlistUtilities shared;
    return shared;
}

QString QvDevicePluginsPlistUtilities::pluginsFolder()
{
    return qv::Paths::userApplicationSupport() + QStringLiteral("/Quorvik/PlugIns/");
}

std::optional<QVariantMap> QvDevicePluginsPlistUtilities::pluginsPlistDataForDevice(qint32 productId) const
{
    const QDir folder(pluginsFolder());
    if (!folder.exists())
        return std::nullopt;
    // Hidden entries are left out of the listing; the order is by name.
    const QFileInfoList entries =
        folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        if (!entry.isDir() || isPackage(entry.fileName()))
            continue;
        const QString name = entry.fileName();
        const QString path = QStringLiteral("%1/%2Configurator.bundle/Contents/Resources/%3.plist")
                                 .arg(entry.absoluteFilePath(), name, name);
        if (!QFileInfo(path).isFile())
            continue;
        const QVariant list = PropertyList::readFile(path);
        if (list.typeId() != QMetaType::QVariantMap)
            continue;
        const QVariantMap dictionary = list.toMap();
        const QVariantMap settings =
            mapAt(mapAt(dictionary, kDefaultSettings).value_or(QVariantMap()), kDeviceSettings).value_or(QVariantMap());
        const std::optional<qint64> pid = integerAt(settings, kPID);
        if (pid && *pid == productId)
            return dictionary;
    }
    return std::nullopt;
}

std::optional<QVariantMap> QvDevicePluginsPlistUtilities::deviceDefaultSettingsFromPlistForDevice(qint32 productId) const
{
    const std::optional<QVariantMap> list = pluginsPlistDataForDevice(productId);
    return list ? mapAt(*list, kDefaultSettings) : std::nullopt;
}

std::optional<QVariantMap> QvDevicePluginsPlistUtilities::deviceSettingsForDevice(qint32 productId) const
{
    const std::optional<QVariantMap> defaults = deviceDefaultSettingsFromPlistForDevice(productId);
    return defaults ? mapAt(*defaults, kDeviceSettings) : std::nullopt;
}

bool QvDevicePluginsPlistUtilities::isUnderglowLEDSupportedByDevice(qint32 productId) const
{
    const std::optional<QVariantMap> settings = deviceSettingsForDevice(productId);
    return settings && settings->value(kSupportsUnderglowLED).toBool();
}

std::optional<QVariantMap> QvDevicePluginsPlistUtilities::advancedPrismelEffectsForDevice(qint64 productId) const
{
    // Product ids are 16-bit; a wider value names no product.
    if (productId != qint32(productId))
        return std::nullopt;
    const std::optional<QVariantMap> list = pluginsPlistDataForDevice(qint32(productId));
    if (!list)
        return std::nullopt;
    const std::optional<QVariantMap> layers = mapAt(*list, kLayerSettings);
    return layers ? mapAt(*layers, kEffects) : std::nullopt;
}

QStringList QvDevicePluginsPlistUtilities::advancedPrismelEffectNamesForDevice(qint64 productId) const
{
    const std::optional<QVariantMap> effects = advancedPrismelEffectsForDevice(productId);
    return effects ? effects->keys() : QStringList();
}

QString QvDevicePluginsPlistUtilities::tierXMLVersionForPid(qint64 productId) const
{
    const std::optional<QVariantMap> effects = advancedPrismelEffectsForDevice(productId);
    if (!effects || effects->isEmpty())
        return {};
    const QVariant version = effects->cbegin().value().toMap().value(kVersion);
    return version.isValid() ? version.toString() : QString();
}

QString QvDevicePluginsPlistUtilities::advancedPrismelEffectLayerVersionForDevice(qint64 productId) const
{
    return tierXMLVersionForPid(productId);
}

bool QvDevicePluginsPlistUtilities::isEffect(const QString &effect, qint64 productId) const
{
    const bool spectrum = effect.compare(QLatin1String("SPECTRUM"), Qt::CaseInsensitive) == 0;
    for (const QString &name : advancedPrismelEffectNamesForDevice(productId)) {
        if (name.compare(effect, Qt::CaseInsensitive) == 0)
            return true;
        if (spectrum && name.compare(QLatin1String("SPECTRUM CYCLING"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString QvDevicePluginsPlistUtilities::getLEDEffectString(qint32 code) const
{
    for (const EffectCode &entry : kEffectCodes)
        if (entry.code == code)
            return QStringView(entry.name).toString();
    return {};
}

QString QvDevicePluginsPlistUtilities::lightingEffectTypeStringFromLightingEffectTypeInt(qint32 code) const
{
    return getLEDEffectString(code);
}

int QvDevicePluginsPlistUtilities::getLEDIDFromString(const QString &ledName) const
{
    return ledName == QStringView(kBacklightLED) ? kBacklightLEDID : -1;
}

int QvDevicePluginsPlistUtilities::defaultLightingEffectTypeIntFromDict(const QVariantMap &defaultSettings,
                                                                        int ledId) const
{
    const QVariantList profiles = defaultSettings.value(kProfiles).toList();
    if (profiles.isEmpty())
        return 0;
    for (const QVariant &value : profiles.first().toMap().value(kLighting).toList()) {
        const QVariantMap entry = value.toMap();
        const std::optional<qint64> id = integerAt(entry, kLEDID);
        if (id && *id == ledId)
            return int(integerAt(entry, kEffect).value_or(0));
    }
    return 0;
}

std::optional<QVariantMap> QvDevicePluginsPlistUtilities::defaultLightingDictionaryFromList(
    const QVariantList &ledEffects, const QString &ledName, const QString &effect) const
{
    for (const QVariant &value : ledEffects) {
        const QVariantMap led = value.toMap();
        if (led.value(kId).toString() != ledName)
            continue;
        for (const QVariant &setting : led.value(kLEDEffectList).toList())
            if (setting.toMap().value(kEffect).toString() == effect)
                return setting.toMap();
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<QVariantMap> QvDevicePluginsPlistUtilities::defaultLightingDictionaryFromList(
    const QVariantList &ledEffects, const QString &ledName, qint32 productId) const
{
    const std::optional<QVariantMap> defaults = deviceDefaultSettingsFromPlistForDevice(productId);
    if (!defaults)
        return std::nullopt;
    const int ledId = getLEDIDFromString(ledName);
    if (ledId == -1)
        return std::nullopt;
    const QString effect = getLEDEffectString(defaultLightingEffectTypeIntFromDict(*defaults, ledId));
    if (effect.isNull())
        return std::nullopt;
    return defaultLightingDictionaryFromList(ledEffects, ledName, effect);
}

} // namespace qv::updater
