#pragma once
// The updater's side of the "Tiers" document of a profile's lighting tier
// list: its own writer (the store's tier array, sorted and renumbered) and
// the engine's reader with an exclusion list. Pure conversions; any thread.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

class QvTierListDocument
{
public:
    QvTierListDocument() = delete;

    // {"Version", "DeviceType", "PID", "tiers": [{"level", "UUID"}]} ->
    // document; the tiers sorted by level, the first of n written as n-1.
    [[nodiscard]] static QByteArray createXMLDataForTierList(const QVariantMap &tierList);
    // Its Base64 text; none when no document was made.
    [[nodiscard]] static std::optional<QString> createXMLForTierList(const QVariantMap &tierList);
    // {"Version", "tiers", "uuid"}; tiers whose "UUID" is excluded are
    // dropped before the renumbering. Empty on bad input or no UUID.
    [[nodiscard]] static QVariantMap parseXMLDataToRGBTierDict(const QString &xml, const std::optional<QString> &uuid,
                                                               const QStringList &exclude = {});
};

} // namespace qv::updater
