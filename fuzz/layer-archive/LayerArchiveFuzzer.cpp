// Fuzzes the layer archive check with whole archive files. Whatever the
// bytes, the check answers one of its three results without reading past the
// file, and a Safe archive names only entries that stay in the folder.
#include "engine/core/QvLayerArchive.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QString archivePath()
{
    static const std::unique_ptr<QTemporaryDir> dir = std::make_unique<QTemporaryDir>();
    if (!dir->isValid())
        std::abort();
    return dir->filePath(QStringLiteral("layers.zip"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString path = archivePath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        if (file.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size))
            std::abort();
    }
    QStringList names;
    const QvLayerArchive::Check check = QvLayerArchive::checkEntries(path, &names);
    switch (check) {
    case QvLayerArchive::Check::Safe:
        for (const QString &name : names) {
            if (!QvLayerArchive::isSafeEntryName(name))
                std::abort();
        }
        break;
    case QvLayerArchive::Check::Unsafe:
    case QvLayerArchive::Check::Unreadable:
        if (!names.isEmpty())
            std::abort();
        break;
    default:
        std::abort();
    }
    return 0;
}
