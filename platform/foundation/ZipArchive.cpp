#include "platform/foundation/ZipArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

#include <array>
#include <cerrno>
#include <memory>
#include <optional>

#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

constexpr quint32 kDefaultFileMode = 0644;
constexpr quint32 kDefaultFolderMode = 0755;
constexpr qsizetype kCopyChunk = 64 * 1024;

struct ArchiveDiscard
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ArchiveHandle = std::unique_ptr<zip_t, ArchiveDiscard>;

struct EntryClose
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using EntryHandle = std::unique_ptr<zip_file_t, EntryClose>;

// A file descriptor closed on scope exit.
class Descriptor
{
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    ~Descriptor()
    {
        if (_fd >= 0)
            ::close(_fd);
    }
    int get() const { return _fd; }
    // Closes now, so a failed close (e.g. a full disk) is seen.
    bool close()
    {
        const int fd = _fd;
        _fd = -1;
        return fd >= 0 && ::close(fd) == 0;
    }

private:
    int _fd;
};

ZipArchive::Result failure(ZipArchive::Status status, const QString &detail)
{
    return {status, detail};
}

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

ArchiveHandle openForReading(const QString &archivePath)
{
    int error = 0;
    return ArchiveHandle(zip_open(native(archivePath).constData(), ZIP_RDONLY, &error));
}

ZipArchive::EntryKind kindOf(const QString &name, zip_uint8_t system, zip_uint32_t attributes, quint32 *mode)
{
    const bool slash = name.endsWith(u'/');
    const quint32 unixMode = attributes >> 16;
    if (system != ZIP_OPSYS_UNIX || unixMode == 0) {
        *mode = 0;
        return slash ? ZipArchive::EntryKind::Folder : ZipArchive::EntryKind::File;
    }
    *mode = unixMode & 0777;
    switch (unixMode & S_IFMT) {
    case S_IFLNK: return ZipArchive::EntryKind::Link;
    case S_IFDIR: return ZipArchive::EntryKind::Folder;
    case 0:
    case S_IFREG: return slash ? ZipArchive::EntryKind::Folder : ZipArchive::EntryKind::File;
    default: return ZipArchive::EntryKind::Special;
    }
}

bool readEntries(zip_t *archive, QList<ZipArchive::Entry> *entries)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = zip_uint64_t(i);
        const char *rawName = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (!rawName || zip_stat_index(archive, index, 0, &stat) != 0)
            return false;
        ZipArchive::Entry entry;
        entry.name = QString::fromUtf8(rawName);
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? qint64(stat.size) : 0;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
            return false;
        entry.kind = kindOf(entry.name, system, attributes, &entry.mode);
        entries->append(entry);
    }
    return true;
}

// The entry's name as a clean relative path; nullopt for an absolute name or
// one with a ".." component. "." and empty components drop out.
std::optional<QStringList> relativeComponents(const QString &name)
{
    if (name.isEmpty() || name.startsWith(u'/'))
        return std::nullopt;
    QStringList components;
    for (const QString &part : name.split(u'/')) {
        if (part == u"..")
            return std::nullopt;
        if (!part.isEmpty() && part != u".")
            components.append(part);
    }
    return components;
}

bool isLink(const QByteArray &path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

// True when writing the entry would go through (or onto) a link that is
// already in the destination folder.
bool passesThroughLink(const QString &root, const QStringList &components)
{
    QString path = root;
    for (const QString &component : components) {
        path += u'/' + component;
        if (isLink(native(path)))
            return true;
    }
    return false;
}

bool makeFolder(const QString &path, quint32 mode)
{
    const QByteArray target = native(path);
    if (::mkdir(target.constData(), mode) == 0)
        return true;
    struct stat info {};
    return errno == EEXIST && ::lstat(target.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool makeFolders(const QString &root, const QStringList &components, quint32 mode)
{
    QString path = root;
    for (const QString &component : components) {
        path += u'/' + component;
        if (!makeFolder(path, mode))
            return false;
    }
    return true;
}

ZipArchive::Result writeEntry(zip_t *archive, zip_uint64_t index, qint64 size, const QString &target,
                              quint32 mode, const QString &name)
{
    EntryHandle entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        return failure(ZipArchive::Status::ReadFailed, name);
    // O_NOFOLLOW: a link put in place since the checks is not followed.
    Descriptor out(::open(native(target).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC,
                          mode ? mode : kDefaultFileMode));
    if (out.get() < 0)
        return failure(ZipArchive::Status::WriteFailed, target);
    std::array<char, kCopyChunk> buffer {};
    qint64 copied = 0;
    for (;;) {
        const zip_int64_t got = zip_fread(entry.get(), buffer.data(), buffer.size());
        if (got < 0)
            return failure(ZipArchive::Status::ReadFailed, name);
        if (got == 0)
            break;
        for (zip_int64_t written = 0; written < got;) {
            const ssize_t n = ::write(out.get(), buffer.data() + written, size_t(got - written));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return failure(ZipArchive::Status::WriteFailed, target);
            written += n;
        }
        copied += got;
    }
    if (copied != size)
        return failure(ZipArchive::Status::ReadFailed, name);
    if (!out.close())
        return failure(ZipArchive::Status::WriteFailed, target);
    return {};
}

struct PlannedEntry
{
    zip_uint64_t index = 0;
    ZipArchive::Entry entry;
    QStringList components;
};

// Packs into an archive open for writing; one instance per create() call.
class Packer
{
public:
    Packer(zip_t *archive, QString base, QStringList excluded)
        : _archive(archive), _base(std::move(base)), _excluded(std::move(excluded))
    {
    }

    qint64 added() const { return _added; }

    ZipArchive::Result add(const QString &relative)
    {
        if (isExcluded(relative))
            return {};
        const QString path = _base + u'/' + relative;
        struct stat info {};
        if (::lstat(native(path).constData(), &info) != 0)
            return {}; // a missing member is skipped
        if (S_ISDIR(info.st_mode))
            return addFolder(relative, path, quint32(info.st_mode));
        if (S_ISREG(info.st_mode))
            return addFile(relative, path, quint32(info.st_mode));
        return {}; // links and special files stay out
    }

private:
    bool isExcluded(const QString &relative) const
    {
        const QByteArray name = relative.toUtf8();
        for (const QString &pattern : _excluded) {
            if (::fnmatch(pattern.toUtf8().constData(), name.constData(), 0) == 0)
                return true;
        }
        return false;
    }

    bool setMode(zip_int64_t index, quint32 mode)
    {
        return zip_file_set_external_attributes(_archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                zip_uint32_t(mode) << 16) == 0;
    }

    ZipArchive::Result addFolder(const QString &relative, const QString &path, quint32 mode)
    {
        const zip_int64_t index = zip_dir_add(_archive, relative.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (index < 0 || !setMode(index, (mode & 0777) | S_IFDIR))
            return failure(ZipArchive::Status::WriteFailed, relative);
        ++_added;
        const QStringList children =
            QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &child : children) {
            const ZipArchive::Result result = add(relative + u'/' + child);
            if (!result.ok())
                return result;
        }
        return {};
    }

    ZipArchive::Result addFile(const QString &relative, const QString &path, quint32 mode)
    {
        zip_source_t *source = zip_source_file_create(native(path).constData(), 0, -1, nullptr);
        if (!source)
            return failure(ZipArchive::Status::WriteFailed, relative);
        const zip_int64_t index =
            zip_file_add(_archive, relative.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            zip_source_free(source);
            return failure(ZipArchive::Status::WriteFailed, relative);
        }
        if (!setMode(index, (mode & 0777) | S_IFREG))
            return failure(ZipArchive::Status::WriteFailed, relative);
        ++_added;
        return {};
    }

    zip_t *_archive;
    QString _base;
    QStringList _excluded;
    qint64 _added = 0;
};

} // namespace

ZipArchive::Result ZipArchive::list(const QString &archivePath, QList<Entry> *entries)
{
    entries->clear();
    const ArchiveHandle archive = openForReading(archivePath);
    if (!archive)
        return failure(Status::CannotOpen, archivePath);
    if (!readEntries(archive.get(), entries))
        return failure(Status::CannotOpen, archivePath);
    return {};
}

ZipArchive::Result ZipArchive::extract(const QString &archivePath, const QString &destinationFolder)
{
    if (destinationFolder.isEmpty())
        return failure(Status::WriteFailed, destinationFolder);
    const ArchiveHandle archive = openForReading(archivePath);
    if (!archive)
        return failure(Status::CannotOpen, archivePath);
    QList<Entry> entries;
    if (!readEntries(archive.get(), &entries))
        return failure(Status::CannotOpen, archivePath);

    const QString root = QDir::cleanPath(QFileInfo(destinationFolder).absoluteFilePath());
    // Every check first: one bad entry refuses the whole archive.
    QList<PlannedEntry> plan;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries.at(i);
        const std::optional<QStringList> components = relativeComponents(entry.name);
        if (!components || entry.kind == EntryKind::Link || entry.kind == EntryKind::Special)
            return failure(Status::UnsafeEntry, entry.name);
        if (components->isEmpty()) {
            if (entry.kind == EntryKind::Folder)
                continue; // "./" names the destination itself
            return failure(Status::UnsafeEntry, entry.name);
        }
        if (passesThroughLink(root, *components))
            return failure(Status::UnsafeEntry, entry.name);
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &stat) != 0)
            return failure(Status::CannotOpen, entry.name);
        if (entry.kind == EntryKind::File) {
            const bool encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
            const bool decodable =
                !(stat.valid & ZIP_STAT_COMP_METHOD) || zip_compression_method_supported(stat.comp_method, 0);
            if (encrypted || !decodable)
                return failure(Status::Unsupported, entry.name);
        }
        plan.append({zip_uint64_t(i), entry, *components});
    }

    if (!QDir().mkpath(root))
        return failure(Status::WriteFailed, root);
    for (const PlannedEntry &planned : plan) {
        const QStringList &components = planned.components;
        const bool folder = planned.entry.kind == EntryKind::Folder;
        const quint32 mode = planned.entry.mode;
        const QStringList parents = folder ? components : components.mid(0, components.size() - 1);
        if (!makeFolders(root, parents, folder && mode ? (mode | 0700) : kDefaultFolderMode))
            return failure(Status::WriteFailed, planned.entry.name);
        if (folder)
            continue;
        const QString target = root + u'/' + components.join(u'/');
        const Result written = writeEntry(archive.get(), planned.index, planned.entry.size, target,
                                          mode ? (mode | 0600) : 0, planned.entry.name);
        if (!written.ok())
            return written;
    }
    return {};
}

ZipArchive::Result ZipArchive::create(const QString &archivePath, const QString &baseFolder,
                                      const QStringList &members, const QStringList &excludedPatterns)
{
    if (archivePath.isEmpty() || baseFolder.isEmpty())
        return failure(Status::WriteFailed, archivePath);
    for (const QString &member : members) {
        const std::optional<QStringList> components = relativeComponents(member);
        if (!components || components->isEmpty())
            return failure(Status::UnsafeEntry, member);
    }
    int error = 0;
    ArchiveHandle archive(zip_open(native(archivePath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!archive)
        return failure(Status::WriteFailed, archivePath);

    Packer packer(archive.get(), QDir::cleanPath(QFileInfo(baseFolder).absoluteFilePath()), excludedPatterns);
    for (const QString &member : members) {
        const Result result = packer.add(relativeComponents(member)->join(u'/'));
        if (!result.ok())
            return result;
    }
    if (packer.added() == 0)
        return failure(Status::NothingToWrite, baseFolder);
    // zip_close writes a temporary file and renames it over the target; on
    // failure the handle stays open and the discard frees it.
    if (zip_close(archive.get()) != 0)
        return failure(Status::WriteFailed, archivePath);
    (void)archive.release();
    return {};
}

} // namespace qv
