#pragma once
// Zip archives over libzip: lists, extracts and writes them. Extraction
// checks every entry before anything is written: a name that is absolute or
// has a ".." component, a link, a device or other special entry, an entry
// that would go through a link already in the target folder, or an entry that
// cannot be read (encrypted, unknown compression) refuses the whole archive.
// Stateless; any thread; every call blocks its caller.

#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

class ZipArchive
{
public:
    enum class Status {
        Ok,
        CannotOpen,     // missing or not a zip archive
        UnsafeEntry,    // refused whole, nothing written
        Unsupported,    // an entry this reader cannot decode; nothing written
        ReadFailed,     // an entry's data did not read back in full
        WriteFailed,    // a file or folder could not be written
        NothingToWrite, // none of the members to pack exists
    };

    enum class EntryKind { File, Folder, Link, Special };

    struct Entry
    {
        QString name;     // as stored in the archive
        EntryKind kind = EntryKind::File;
        qint64 size = 0;  // uncompressed
        quint32 mode = 0; // permission bits, 0 when the archive has none
    };

    struct Result
    {
        Status status = Status::Ok;
        QString detail; // the entry or path concerned, for messages
        bool ok() const { return status == Status::Ok; }
    };

    // The entries in archive order.
    [[nodiscard]] static Result list(const QString &archivePath, QList<Entry> *entries);

    // Extracts into the folder (made when missing), overwriting files of the
    // same name; refuses the archive whole when any entry fails the checks.
    [[nodiscard]] static Result extract(const QString &archivePath, const QString &destinationFolder);

    // Writes a new archive (replacing one at that path) holding the members,
    // files or folders named relative to baseFolder, folders recursively and
    // in name order. Names are stored relative to baseFolder. A path whose
    // relative name matches one of excludedPatterns (shell wildcards, "*"
    // also matching "/") is left out, as are links and special files. A
    // missing member is skipped; when nothing is left, NothingToWrite.
    [[nodiscard]] static Result create(const QString &archivePath, const QString &baseFolder,
                                       const QStringList &members, const QStringList &excludedPatterns = {});
};

} // namespace qv
