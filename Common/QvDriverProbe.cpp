#include "Common/QvDriverProbe.h"

#include "Common/QvVendorID.h"
#include "engine/devices/QvDriverHostSocket.h"
#include "platform/foundation/Paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int kConnectTimeoutMs = 300;

// Whether something accepts a connection on the Unix socket within the time-out.
bool socketAnswers(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    sockaddr_un address {};
    if (native.isEmpty() || native.size() >= qsizetype(sizeof(address.sun_path)))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, native.constData(), native.size());
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) == 0;
    if (!connected && (errno == EINPROGRESS || errno == EAGAIN)) {
        pollfd waiting {fd, POLLOUT, 0};
        int error = 0;
        socklen_t length = sizeof(error);
        connected = ::poll(&waiting, 1, kConnectTimeoutMs) == 1
            && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
    }
    ::close(fd);
    return connected;
}

bool canOpen(const QString &node)
{
    return ::access(QFile::encodeName(node).constData(), R_OK | W_OK) == 0;
}

} // namespace

std::shared_ptr<QvDriverProbe> QvDriverProbe::system()
{
    return std::make_shared<QvSystemDriverProbe>(QvSystemDriverProbe::defaultPlaces());
}

QvSystemDriverProbe::Places QvSystemDriverProbe::defaultPlaces()
{
    Places places;
    places.socketPath = QvDriverHostSocket::path();
    places.driverHostProgram = qv::Paths::installedProgram(QStringLiteral("QuorvikHid"));
    places.uhidNode = QStringLiteral("/dev/uhid");
    // The maker's hidraw nodes: those whose device reports the maker's vendor id.
    const QString vendor = QStringLiteral("%1").arg(QvVendorID::value(), 4, 16, QLatin1Char('0')).toUpper();
    const QDir classes(QStringLiteral("/sys/class/hidraw"));
    for (const QString &name : classes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile uevent(classes.filePath(name + QStringLiteral("/device/uevent")));
        if (!uevent.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(uevent.readAll()).toUpper();
        if (text.contains(QStringLiteral(":0000") + vendor + u':'))
            places.hidrawNodes.append(QStringLiteral("/dev/") + name);
    }
    return places;
}

int QvSystemDriverProbe::kextutil()
{
    const QFileInfo program(mPlaces.driverHostProgram);
    if (program.isFile() && program.isExecutable()) {
        if (!canOpen(mPlaces.uhidNode))
            return kNeedsApproval;
        for (const QString &node : mPlaces.hidrawNodes)
            if (!canOpen(node))
                return kNeedsApproval;
    }
    return isDriverLoaded() ? 0 : kNotLoaded;
}

bool QvSystemDriverProbe::isDriverLoaded()
{
    return socketAnswers(mPlaces.socketPath);
}
