#pragma once
// Checks a lighting-layer archive before it is unpacked: every entry must be
// a plain file at the archive's root with a name that stays in the folder it
// is unpacked to (no "/", "\", "..", leading "-"; no links or folders). The
// zip central directory is read directly, so the check does not depend on
// a tool's listing format. Stateless; any thread.

#include <QString>
#include <QStringList>

class QvLayerArchive
{
public:
    enum class Check {
        Safe,       // every entry is a plain file with a safe name
        Unsafe,     // an entry is a link, a folder, or its name leaves the folder
        Unreadable, // not a zip archive this check can read
    };

    // The archive's entry names in archive order, when Safe.
    [[nodiscard]] static Check checkEntries(const QString &zipPath, QStringList *names = nullptr);
    [[nodiscard]] static bool isSafeEntryName(const QString &name);
};
