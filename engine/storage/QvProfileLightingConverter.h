#pragma once
// Converts the lighting of a profile between the engine's keys ("Lighting",
// the single-colour keys of older devices, "LEDEffectList" of effect
// parameters by LED and effect name) and the store's "LEDList" of static
// lighting records and "LEDEffectList" of per-LED effect groups. Layered
// ("AdvanceRGB") effects are kept as a "CUSTOM" record naming a tier list of
// the profile, each LED its own. Pure apart from the tier-list lookup it is
// given; runs on its caller's thread.

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace qv {

// The stored tier lists of a device's profile, each {"uuid", "tiers": list
// of {"level", "UUID"}}; none when the store could not answer.
using QvTierListLookup =
    std::function<std::optional<QVariantList>(const QString &deviceName, const QString &profileUUID)>;

class QvProfileLightingConverter
{
public:
    // The store's "LEDList": one record per known LED of "Lighting", then
    // the logo and scroll LEDs of the single-colour keys when "Lighting"
    // did not name them.
    [[nodiscard]] static QVariantList ledListToCoreData(const QVariantMap &profile);
    // The store's "LEDEffectList", or none when the profile has none.
    // `tierListUUIDs` receives, under the engine's LED key, the tier-list
    // uuid of each LED with a layered effect.
    [[nodiscard]] static std::optional<QVariantList> ledEffectListToCoreData(const QVariantMap &profile,
                                                                             const QString &deviceName,
                                                                             const QvTierListLookup &tierLists,
                                                                             QVariantMap &tierListUUIDs);

    // Adds "Lighting" and the single-colour keys read from the details'
    // "LEDList".
    static void ledListFromCoreData(QVariantMap &profile, const QVariantMap &details);
    // Adds "LEDEffectList" read from the details; a layered LED's entry in
    // the "Lighting" already read is marked as layered.
    static void ledEffectListFromCoreData(QVariantMap &profile, const QVariantMap &details, const QString &deviceName,
                                          const QvTierListLookup &tierLists);

    // A colour component: the engine's fraction as the store's 0-255
    // integer (halves away from zero, not clamped), and back.
    [[nodiscard]] static qint64 storedColorComponent(const QVariant &fraction);
    [[nodiscard]] static float engineColorComponent(const QVariant &stored);

    // The docked charging effect in the other side's form: "Enabled" as it
    // is, and the colour components under colourKey moved to
    // convertedColourKey, each through convert.
    [[nodiscard]] static QVariantMap convertDockedChargingEffect(
        const QVariantMap &effect, const QString &colourKey, const QString &convertedColourKey,
        const std::function<QVariant(const QVariant &)> &convert);
};

} // namespace qv
