#pragma once
// The software component records of fetched documents: a module document
// searched as plain text (the first opening tag of each field's name to the
// next closing tag), and a component list read strictly as XML events (no
// DTD, no entities of its own, a depth cap; namespaces processed, elements
// known by their local names). Stateless; any thread (the parse queue).

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace qv::sdk {

class QvComponentDocuments
{
public:
    // The fields of a component record, in the order they are read.
    static constexpr const char *kRecordFields[] = {"Name", "PackageVersion", "FileSize", "RebootRequired",
                                                    "DownloadURL", "ReleaseNotes"};
    // Checks of the component's file, present when the documents carry them.
    static constexpr const char *kCheckFields[] = {"SHA256", "Signature"};

    // The text between the first opening tag of the name and the next
    // closing tag after it; nothing when either tag is missing.
    [[nodiscard]] static std::optional<QString> textOfTag(const QString &document, const QString &name);
    [[nodiscard]] static QString getFileNameFromXML(const QString &document);
    [[nodiscard]] static QString getVersionFromXML(const QString &document);
    [[nodiscard]] static QString getFileSizeFromXML(const QString &document);
    [[nodiscard]] static QString getIsRebootRequiredFromXML(const QString &document);
    // With every "&amp;" made "&".
    [[nodiscard]] static QString getDownloadURLFromXML(const QString &document);
    [[nodiscard]] static std::optional<QString> getReleaseNotesFromXML(const QString &document);

    // The component record of a module document.
    [[nodiscard]] static QVariantMap moduleRecord(const QString &document);
    // The records of a component list document in document order (a Module
    // with an empty Name left out), or the reason it is not well formed.
    [[nodiscard]] static std::optional<QVariantList> componentListRecords(const QByteArray &document,
                                                                          QString *error);

};

} // namespace qv::sdk
