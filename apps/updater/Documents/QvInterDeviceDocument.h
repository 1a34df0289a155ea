#pragma once
// The "InterDevice" document of a function one device performs on another:
// writer and reader. Pure conversions; any thread.
#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

class QvInterDeviceDocument
{
public:
    QvInterDeviceDocument() = delete;

    // {"UUID", "InterDeviceName", "DevicePID", "InterFunction"} -> document.
    [[nodiscard]] static QByteArray createXMLDataForInterDevice(const QVariantMap &function);
    // Its Base64 text; none when no document was made.
    [[nodiscard]] static std::optional<QString> createXMLForInterDevice(const QVariantMap &function);
    // Empty for text that is not well formed or another root. "DevicePID"
    // is read as it is written, in decimal; a "0x" prefix reads hexadecimal.
    [[nodiscard]] static QVariantMap parseXMLDataToInterDeviceDict(const QString &xml);
};

} // namespace qv::updater
