#pragma once
// Lighting answers about a product from the product property list of its
// configurator plug-in: the lighting-layer effects it supports, the tier
// document version it expects, whether it has underglow LEDs and the effect
// its backlight uses by default. Nothing is kept: every call lists the
// plug-ins folder and reads the matching property list again, so a plug-in
// installed while the updater runs is seen by the next call. Property lists
// are only read, never written. No state, so any thread may call.
//
// The plug-ins folder is "Quorvik/PlugIns" under the user's application
// support root of the path module; one sub-folder N per plug-in (hidden
// entries, plain files and packages skipped) holds its product property
// list at "N/NConfigurator.bundle/Contents/Resources/N.plist".
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

class QvDevicePluginsPlistUtilities
{
public:
    // One instance for the process, made on first use.
    [[nodiscard]] static QvDevicePluginsPlistUtilities &sharedDevicePluginsPlistUtilities();

    // The plug-ins folder of the path module at this moment.
    [[nodiscard]] static QString pluginsFolder();

    // The whole product property list of the first listed plug-in whose
    // "Default Settings"/"DeviceSettings"/"PID" is the product id.
    [[nodiscard]] std::optional<QVariantMap> pluginsPlistDataForDevice(qint32 productId) const;
    [[nodiscard]] std::optional<QVariantMap> deviceDefaultSettingsFromPlistForDevice(qint32 productId) const;
    [[nodiscard]] std::optional<QVariantMap> deviceSettingsForDevice(qint32 productId) const;
    [[nodiscard]] bool isUnderglowLEDSupportedByDevice(qint32 productId) const;

    // "Layer Settings"/"Effects", keyed by effect name.
    [[nodiscard]] std::optional<QVariantMap> advancedPrismelEffectsForDevice(qint64 productId) const;
    // Empty when there are none.
    [[nodiscard]] QStringList advancedPrismelEffectNamesForDevice(qint64 productId) const;
    // The "version" of the first effect in key order; null when none.
    [[nodiscard]] QString tierXMLVersionForPid(qint64 productId) const;
    [[nodiscard]] QString advancedPrismelEffectLayerVersionForDevice(qint64 productId) const;
    // The effect is named among the product's effects, ignoring case;
    // "SPECTRUM" also matches "Spectrum Cycling".
    [[nodiscard]] bool isEffect(const QString &effect, qint64 productId) const;

    // The effect name of an LED effect code; null for a code without one.
    [[nodiscard]] QString getLEDEffectString(qint32 code) const;
    [[nodiscard]] QString lightingEffectTypeStringFromLightingEffectTypeInt(qint32 code) const;
    // 5 for the backlight "BKLLED", -1 for any other name.
    [[nodiscard]] int getLEDIDFromString(const QString &ledName) const;
    // The default effect code of the LED in "Profiles"[0]/"Lighting" of the
    // "Default Settings"; 0 when not found.
    [[nodiscard]] int defaultLightingEffectTypeIntFromDict(const QVariantMap &defaultSettings, int ledId) const;
    // From a profile's LED effect list: the LED's setting for that effect.
    [[nodiscard]] std::optional<QVariantMap> defaultLightingDictionaryFromList(const QVariantList &ledEffects,
                                                                               const QString &ledName,
                                                                               const QString &effect) const;
    // The same for the effect the product uses by default on that LED.
    [[nodiscard]] std::optional<QVariantMap> defaultLightingDictionaryFromList(const QVariantList &ledEffects,
                                                                               const QString &ledName,
                                                                               qint32 productId) const;
};

} // namespace qv::updater
