#pragma once
// The "CalibrationList" document of a mouse's surface calibrations: writer
// and reader. Pure conversions; any thread.
#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

class QvCalibrationDocument
{
public:
    QvCalibrationDocument() = delete;

    // Calibration-list details -> document; the list's scalars are left out.
    [[nodiscard]] static QByteArray createXMLDataForCalibrationList(const QVariantMap &list);
    // Its Base64 text; none when no document was made.
    [[nodiscard]] static std::optional<QString> convertCalibrationDictToXML(const QVariantMap &list);
    // At most "Calibration" and "PresetCalibration"; empty for text that is
    // not well formed, another root or a root without children.
    [[nodiscard]] static QVariantMap convertCalibrationXMLToDict(const QString &xml);
};

} // namespace qv::updater
