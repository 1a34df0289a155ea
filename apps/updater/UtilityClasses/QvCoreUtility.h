#pragma once
// Stateless helpers of the updater and the settings sync: string tests, the
// system version, the user's Application Support folder, the combined
// product id (edition x 65536 + product id, as decimal text) and the zip
// methods of the settings archives. Any thread; the zip methods block.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace qv::updater {

class QvCoreUtility
{
public:
    // Not null and not "" (a blank counts as valid).
    [[nodiscard]] static bool isStringValid(const QString &string);

    // The system version the suite reports everywhere ("10.15.0"), split at
    // "." and shortened to its first two components ("10.15").
    [[nodiscard]] static QString systemVersionString();
    [[nodiscard]] static QStringList systemVersionArray();
    [[nodiscard]] static QString shortSystemVersionString();
    // True when each "."-separated component of the argument equals the
    // system version's at that position ("10.15" on a 10.15.x system); an
    // empty argument gives true, one with more components than the system
    // version false.
    [[nodiscard]] static bool isSystemVersionEqualToString(const QString &version);

    [[nodiscard]] static QString userApplicationSupportPath();

    // The combined product id of the arguments' integer values (numbers, or
    // text read as its leading integer).
    [[nodiscard]] static QString formattedEditionIDForPID(const QVariant &pid, const QVariant &editionID);
    // {"PID": bits 0-15, "EditionID": bits 16-23} of the text's integer
    // value, both as decimal text; empty for a null string.
    [[nodiscard]] static QVariantMap dictionaryForFormattedPID(const QString &formattedPID);

    // Extracts the archive into the folder, overwriting files; an archive
    // with an unsafe entry is refused whole.
    [[nodiscard]] static bool unzipSourcePath(const QString &zipPath, const QString &folder);
    // Packs the folder's "Macros" and "Profiles" (without "*.DS_Store" files)
    // into a new archive; "file:" is removed from the zip path, so a file URL
    // text may be given.
    [[nodiscard]] static bool zipSettingsFromSourcePath(const QString &folder, const QString &zipPath);

    // The settings documents (QvCoreUtility+Documents.cpp). A profile's new
    // name of "<UUID>.xml" gives it that UUID; the layer operations are the
    // cloud's layer document, the engine's own.
    [[nodiscard]] static QVariantMap convertProfileXMLToDict(const QString &xml, const QString &newName = {});
    [[nodiscard]] static std::optional<QString> createXMLForRGBLayerDict(const QVariantMap &layer);
    [[nodiscard]] static QByteArray createXMLDataForRGBLayerDict(const QVariantMap &layer);
    [[nodiscard]] static QVariantMap convertRGBLayerXMLToDict(const QString &xml);
    [[nodiscard]] static std::optional<QVariantMap> convertRGBLayerXMLToDict(const std::optional<QString> &xml,
                                                                            const std::optional<QString> &uuid);
};

} // namespace qv::updater
