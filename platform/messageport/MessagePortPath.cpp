#include "platform/messageport/MessagePortPath.h"

#include "platform/foundation/Paths.h"

#include <QFile>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qv {

namespace {

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

} // namespace

bool MessagePortPath::isValidName(const QString &name)
{
    if (name.isEmpty() || name.size() > kMaxNameLength || name.startsWith(u'.'))
        return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
            || u == u'.' || u == u'_' || u == u'-';
        if (!ok)
            return false;
    }
    return true;
}

QString MessagePortPath::folder()
{
    return Paths::temporary() + QStringLiteral("/ports");
}

QString MessagePortPath::socketPath(const QString &name)
{
    if (!isValidName(name))
        return {};
    return folder() + u'/' + name;
}

bool MessagePortPath::preparePrivateFolder(QString *error)
{
    const QString root = Paths::temporary();
    const QString ports = folder();
    if (!Paths::ensureFolder(ports)) {
        setError(error, QStringLiteral("cannot create %1").arg(ports));
        return false;
    }
    struct stat info {};
    // The root must not be changeable by others, or they could swap "ports".
    if (::stat(QFile::encodeName(root).constData(), &info) != 0 || info.st_uid != geteuid()
        || (info.st_mode & 0022) != 0) {
        setError(error, QStringLiteral("%1 is not a private folder").arg(root));
        return false;
    }
    const QByteArray native = QFile::encodeName(ports);
    if (::lstat(native.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != geteuid()) {
        setError(error, QStringLiteral("%1 is not our folder").arg(ports));
        return false;
    }
    if ((info.st_mode & 0777) != 0700 && ::chmod(native.constData(), 0700) != 0) {
        setError(error, QStringLiteral("cannot make %1 private").arg(ports));
        return false;
    }
    return true;
}

bool MessagePortPath::address(const QString &name, sockaddr_un *address, QString *error)
{
    const QString path = socketPath(name);
    if (path.isEmpty()) {
        setError(error, QStringLiteral("invalid port name"));
        return false;
    }
    const QByteArray native = QFile::encodeName(path);
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    if (size_t(native.size()) >= sizeof address->sun_path) {
        setError(error, QStringLiteral("port path too long: %1").arg(path));
        return false;
    }
    std::memcpy(address->sun_path, native.constData(), size_t(native.size()));
    return true;
}

} // namespace qv
