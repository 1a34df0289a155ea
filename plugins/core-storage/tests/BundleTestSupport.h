#pragma once
// Puts the QvCoreStorage bundle that the build made into a test's own root.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace qv::test {

// Copies the folder tree `from` to `to` (which must not exist yet).
inline bool copyFolder(const QString &from, const QString &to)
{
    if (!QFileInfo(from).isDir() || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString target = to + u'/' + QDir(from).relativeFilePath(entry.filePath());
        const bool ok = entry.isDir() ? QDir().mkpath(target) : QFile::copy(entry.filePath(), target);
        if (!ok)
            return false;
    }
    return true;
}

inline QString builtBundle()
{
    return QStringLiteral(QV_CORE_STORAGE_BUNDLE);
}

// The build's bundle at "<root>/Shared/QvCoreStorage.bundle", where the
// mapped bundle path lies when the shared support root is `root`.
inline bool installBundle(const QString &root)
{
    return copyFolder(builtBundle(), root + QStringLiteral("/Shared/QvCoreStorage.bundle"));
}

} // namespace qv::test
