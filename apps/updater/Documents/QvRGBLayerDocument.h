#pragma once
// The updater's own form of the "RGBLayer" document, used for exported
// layers: the engine's layer writer and reader in the updater dialect, so
// that a layer read back is the layer written. Pure conversions; any thread.
#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

class QvRGBLayerDocument
{
public:
    QvRGBLayerDocument() = delete;

    [[nodiscard]] static QByteArray createXMLDataForRGBLayer(const QVariantMap &layer);
    // Its Base64 text; none when no document was made.
    [[nodiscard]] static std::optional<QString> createXMLForRGBLayer(const QVariantMap &layer);
    // The layer with "uuid" the given one; empty when the text does not
    // parse (strictly) or there is no UUID.
    [[nodiscard]] static QVariantMap parseXMLDataToRGBLayerDict(const QString &xml, const std::optional<QString> &uuid);
};

} // namespace qv::updater
