// The lighting-layer ("RGBLayer") and tier-list ("Tiers") documents, and the
// trigger words they use. Stateless; safe from any thread. Depends on Qt Core
// only, so the updater can build it too.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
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

    // The two forms of the layer document. The engine's (also the cloud's)
    // writes "template" as a root attribute, "Color" ids one above the
    // stored ones and a short "RIPPLE" width times 100. The updater's export
    // form writes "template" as a child element and ids and widths as
    // stored, and its reader is read strictly (no document type) and gives
    // exactly what its writer wrote.
    enum class LayerDialect { Engine, Updater };

    // Layer dictionary (store form) -> UTF-8 document.
    [[nodiscard]] static QByteArray createXMLDataForRGBLayerDict(const QVariantMap &layer,
                                                                 LayerDialect dialect = LayerDialect::Engine);
    // The same document as text; none when no document was made.
    [[nodiscard]] static std::optional<QString> createXMLForRGBLayerDict(const QVariantMap &layer);
    // Empty when the text does not parse.
    [[nodiscard]] static QVariantMap convertRGBLayerXMLToDict(const QString &xml,
                                                              LayerDialect dialect = LayerDialect::Engine);
    // As above with "uuid" replaced; none when either argument is none. The
    // updater's form gives an empty dictionary instead, and also when the
    // text does not parse; otherwise it always carries the given "uuid".
    [[nodiscard]] static std::optional<QVariantMap> convertRGBLayerXMLToDict(
        const std::optional<QString> &xml, const std::optional<QString> &uuid,
        LayerDialect dialect = LayerDialect::Engine);

    // Lighting engine's trigger word <-> document word; none outside the table.
    [[nodiscard]] static std::optional<QString> getTriggerStringForXML(const QString &native);
    [[nodiscard]] static std::optional<QString> getTriggerStringForNative(const QString &xml);

    // {"Version", "DeviceType", "PID", "uuid": {level text: layer uuid}} -> document.
    [[nodiscard]] static QByteArray createXMLDataForRGBTierLayersDict(const QVariantMap &tiers);
    // {"Version"?, "tiers": [{"level", "UUID"}], "uuid"}; empty on bad input.
    // Tiers whose "UUID" is in `exclude` are dropped before the renumbering.
    [[nodiscard]] static QVariantMap parseXMLDataToRGBTierDict(const QString &xml, const std::optional<QString> &uuid,
                                                               const QStringList &exclude = {});

    // Leading decimal integer / number of a text; 0 when it has none.
    [[nodiscard]] static qint64 leadingInteger(const QString &text);
    [[nodiscard]] static double leadingDouble(const QString &text);
    // Whether a value is a number (booleans included) for the documents.
    [[nodiscard]] static bool isNumber(const QVariant &value);
    // Number text as the documents write it (%g, 7 digits for floats, 16 for doubles).
    [[nodiscard]] static QString numberText(const QVariant &value);
};

} // namespace qv
