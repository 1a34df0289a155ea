// The lighting-layer ("RGBLayer") and tier-list ("Tiers") documents, and the
// trigger words they use. Stateless; safe from any thread. Depends on Qt Core
// only, so the updater can build it too.
#pragma once

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace qv {

class QvCoreDataFormatter {
public:
    QvCoreDataFormatter() = delete;

    // Where a group's random flag goes in the store form: the document keeps
    // it as "Mode" (not read back), the store as "Random".
    enum class GroupRandomField { Mode, Random };

    // Lighting engine's layer settings <-> `LayerFile` details; none for none.
    [[nodiscard]] static std::optional<QVariantMap> convertRGBLayerDictionaryToCoreData(
        const std::optional<QVariantMap> &layer, GroupRandomField random = GroupRandomField::Mode);
    [[nodiscard]] static std::optional<QVariantMap> convertCoreDataToRGBLayerDictionary(
        const std::optional<QVariantMap> &details, GroupRandomField random = GroupRandomField::Mode);

    // Layer dictionary (store form) -> UTF-8 document.
    [[nodiscard]] static QByteArray createXMLDataForRGBLayerDict(const QVariantMap &layer);
    // The same document as text; none when no document was made.
    [[nodiscard]] static std::optional<QString> createXMLForRGBLayerDict(const QVariantMap &layer);
    // Empty when the text does not parse.
    [[nodiscard]] static QVariantMap convertRGBLayerXMLToDict(const QString &xml);
    // As above with "uuid" replaced; none when either argument is none.
    [[nodiscard]] static std::optional<QVariantMap> convertRGBLayerXMLToDict(const std::optional<QString> &xml,
                                                                            const std::optional<QString> &uuid);

    // Lighting engine's trigger word <-> document word; none outside the table.
    [[nodiscard]] static std::optional<QString> getTriggerStringForXML(const QString &native);
    [[nodiscard]] static std::optional<QString> getTriggerStringForNative(const QString &xml);

    // {"Version", "DeviceType", "PID", "uuid": {level text: layer uuid}} -> document.
    [[nodiscard]] static QByteArray createXMLDataForRGBTierLayersDict(const QVariantMap &tiers);
    // {"Version"?, "tiers": [{"level", "UUID"}], "uuid"}; empty on bad input.
    [[nodiscard]] static QVariantMap parseXMLDataToRGBTierDict(const QString &xml, const std::optional<QString> &uuid);

    // Leading decimal integer / number of a text; 0 when it has none.
    [[nodiscard]] static qint64 leadingInteger(const QString &text);
    [[nodiscard]] static double leadingDouble(const QString &text);
    // Number text as the documents write it (%g, 7 digits for floats, 16 for doubles).
    [[nodiscard]] static QString numberText(const QVariant &value);
};

} // namespace qv
