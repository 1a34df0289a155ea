#include "tools/uninstaller/QvSafeRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

constexpr int kMaxDepth = 256;

class Fd
{
public:
    explicit Fd(int fd = -1) : _fd(fd) {}
    ~Fd() { if (_fd >= 0) ::close(_fd); }
    Fd(Fd &&other) noexcept : _fd(other._fd) { other._fd = -1; }
    Fd &operator=(Fd &&other) noexcept
    {
        std::swap(_fd, other._fd);
        return *this;
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    int get() const { return _fd; }
    bool valid() const { return _fd >= 0; }

private:
    int _fd;
};

QString errnoText(const QString &what)
{
    return what + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

// Opens a folder below `parent` by name, refusing a link.
Fd openFolderAt(int parent, const QByteArray &name)
{
    return Fd(::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Empties the folder open as `folder` (on device `device`) and its folders.
bool emptyFolder(int folder, dev_t device, int depth, QString &error)
{
    if (depth > kMaxDepth) {
        error = QStringLiteral("folders nested too deep");
        return false;
    }
    const int listing = ::dup(folder);
    if (listing < 0) {
        error = errnoText(QStringLiteral("dup"));
        return false;
    }
    DIR *dir = ::fdopendir(listing);
    if (!dir) {
        ::close(listing);
        error = errnoText(QStringLiteral("fdopendir"));
        return false;
    }
    QList<QByteArray> names;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    ::closedir(dir);

    for (const QByteArray &name : names) {
        struct stat info {};
        if (::fstatat(folder, name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT)
                continue;
            error = errnoText(QFile::decodeName(name));
            return false;
        }
        if (S_ISDIR(info.st_mode)) {
            if (info.st_dev != device) {
                error = QFile::decodeName(name) + QStringLiteral(": another file system is mounted there");
                return false;
            }
            Fd child = openFolderAt(folder, name);
            struct stat opened {};
            if (!child.valid() || ::fstat(child.get(), &opened) != 0 || opened.st_ino != info.st_ino
                || opened.st_dev != info.st_dev) {
                error = QFile::decodeName(name) + QStringLiteral(": changed while being removed");
                return false;
            }
            if (!emptyFolder(child.get(), device, depth + 1, error))
                return false;
            if (::unlinkat(folder, name.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
                error = errnoText(QFile::decodeName(name));
                return false;
            }
        } else if (::unlinkat(folder, name.constData(), 0) != 0 && errno != ENOENT) {
            error = errnoText(QFile::decodeName(name));
            return false;
        }
    }
    return true;
}

} // namespace

RemovalResult QvSafeRemoval::remove(const QString &absolutePath, Parents parents)
{
    RemovalResult result;
    const QString clean = QDir::cleanPath(absolutePath);
    if (!QDir::isAbsolutePath(clean) || clean == u"/" || absolutePath.split(u'/').contains(QStringLiteral(".."))) {
        result.error = clean + QStringLiteral(": not a path that can be removed");
        return result;
    }
    const QFileInfo info(clean);
    QString parentPath = info.path();
    const QByteArray leaf = QFile::encodeName(info.fileName());
    if (parents == Parents::Resolve) {
        const QString resolved = QFileInfo(parentPath).canonicalFilePath();
        if (resolved.isEmpty()) {
            result.outcome = RemovalOutcome::Absent; // no folder above: nothing there
            return result;
        }
        parentPath = resolved;
    }

    // Walk down from "/" one folder at a time, never through a link.
    Fd folder(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const QStringList parts = parentPath.split(u'/', Qt::SkipEmptyParts);
    for (const QString &part : parts) {
        Fd next = openFolderAt(folder.get(), QFile::encodeName(part));
        if (!next.valid()) {
            if (errno == ENOENT) {
                result.outcome = RemovalOutcome::Absent;
                return result;
            }
            result.error = errnoText(parentPath + QStringLiteral(" (") + part + u')');
            return result;
        }
        folder = std::move(next);
    }

    struct stat target {};
    if (::fstatat(folder.get(), leaf.constData(), &target, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            result.outcome = RemovalOutcome::Absent;
            return result;
        }
        result.error = errnoText(clean);
        return result;
    }
    if (S_ISDIR(target.st_mode)) {
        Fd child = openFolderAt(folder.get(), leaf);
        struct stat opened {};
        if (!child.valid() || ::fstat(child.get(), &opened) != 0 || opened.st_ino != target.st_ino
            || opened.st_dev != target.st_dev) {
            result.error = clean + QStringLiteral(": changed while being removed");
            return result;
        }
        QString error;
        if (!emptyFolder(child.get(), target.st_dev, 0, error)) {
            result.error = clean + QStringLiteral(": ") + error;
            return result;
        }
        if (::unlinkat(folder.get(), leaf.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT) {
            result.error = errnoText(clean);
            return result;
        }
    } else if (::unlinkat(folder.get(), leaf.constData(), 0) != 0 && errno != ENOENT) {
        result.error = errnoText(clean);
        return result;
    }
    result.outcome = RemovalOutcome::Removed;
    return result;
}

} // namespace qv
