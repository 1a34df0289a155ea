#include "engine/devices/QvDriverHostSocket.h"

#include <cerrno>
#include <cstring>

#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

namespace QvDriverHostSocket {

void appendU16(QByteArray &bytes, quint16 value)
{
    bytes.append(char(value & 0xFF));
    bytes.append(char(value >> 8));
}

void appendU32(QByteArray &bytes, quint32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.append(char((value >> shift) & 0xFF));
}

quint32 readU32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | quint8(bytes.at(at + i));
    return value;
}

bool peerIsSameUser(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials)
        return false;
    return credentials.uid == getuid();
}

bool declarePeerAsTracer(int fd)
{
    ucred credentials {};
    socklen_t size = sizeof credentials;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 || size != sizeof credentials
        || credentials.pid <= 0)
        return false;
    return prctl(PR_SET_PTRACER, static_cast<unsigned long>(credentials.pid), 0, 0, 0) == 0;
}

int connectTo(const QString &socketPath, std::chrono::milliseconds timeLimit)
{
    const QByteArray encoded = socketPath.toLocal8Bit();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || std::size_t(encoded.size()) >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    const int fd = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    timeval limit {};
    limit.tv_sec = time_t(timeLimit.count() / 1000);
    limit.tv_usec = suseconds_t((timeLimit.count() % 1000) * 1000);
    if (setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0
        || setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit) != 0
        || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0 || !peerIsSameUser(fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool sendPacket(int fd, const QByteArray &packet)
{
    if (fd < 0 || packet.isEmpty() || packet.size() > kMaxPacketBytes)
        return false;
    ssize_t sent = -1;
    do {
        sent = ::send(fd, packet.constData(), std::size_t(packet.size()), MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent == packet.size();
}

std::optional<QByteArray> receivePacket(int fd)
{
    if (fd < 0)
        return std::nullopt;
    QByteArray packet(kMaxPacketBytes + 1, Qt::Uninitialized);
    ssize_t received = -1;
    do {
        received = ::recv(fd, packet.data(), std::size_t(packet.size()), 0);
    } while (received < 0 && errno == EINTR);
    // An empty read is the end of the connection; a longer packet than the
    // limit is refused.
    if (received <= 0 || received > kMaxPacketBytes)
        return std::nullopt;
    packet.truncate(qsizetype(received));
    return packet;
}

QByteArray openingPacket(Kind kind, quint16 productID)
{
    QByteArray packet;
    packet.append(char(kind));
    appendU16(packet, productID);
    return packet;
}

std::optional<qint32> openingStatus(Kind kind, const QByteArray &answer)
{
    if (answer.size() != 5 || quint8(answer.at(0)) != kind)
        return std::nullopt;
    return qint32(readU32(answer, 1));
}

} // namespace QvDriverHostSocket
