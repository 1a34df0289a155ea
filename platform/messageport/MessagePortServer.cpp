#include "platform/messageport/MessagePortServer.h"

#include "platform/messageport/MessagePortFrame.h"
#include "platform/messageport/MessagePortPath.h"

#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcMessagePortServer, "qv.messageport.server")

namespace qv {

namespace {

// Answers a peer that never reads may pile up to this much; then it is cut off.
constexpr qsizetype kMaxPendingAnswers = 1024 * 1024;
constexpr size_t kReadStep = 64 * 1024;

void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

QString errnoText()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

enum class Probe { Gone, Stale, Live, Error };

// Tells whether a server listens on an existing socket file.
Probe probe(const sockaddr_un &address)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return Probe::Error;
    const int rc = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address);
    const int error = errno;
    ::close(fd);
    if (rc == 0 || error == EAGAIN)
        return Probe::Live;
    if (error == ECONNREFUSED)
        return Probe::Stale;
    if (error == ENOENT)
        return Probe::Gone;
    return Probe::Error;
}

} // namespace

struct MessagePortServer::Connection
{
    int fd = -1;
    QSocketNotifier *reader = nullptr;
    QSocketNotifier *writer = nullptr;
    QByteArray input;
    QByteArray output;
};

std::unique_ptr<MessagePortServer> MessagePortServer::create(const QString &name, Callback callback,
                                                             QString *error)
{
    sockaddr_un address {};
    if (!MessagePortPath::address(name, &address, error) || !MessagePortPath::preparePrivateFolder(error))
        return nullptr;

    struct stat info {};
    if (::lstat(address.sun_path, &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            setError(error, QStringLiteral("%1 exists and is not a port").arg(name));
            return nullptr;
        }
        switch (probe(address)) {
        case Probe::Live:
            setError(error, QStringLiteral("port %1 is served by another process").arg(name));
            return nullptr;
        case Probe::Stale:
            ::unlink(address.sun_path);
            break;
        case Probe::Gone:
            break;
        case Probe::Error:
            setError(error, QStringLiteral("cannot probe port %1: %2").arg(name, errnoText()));
            return nullptr;
        }
    }

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        setError(error, QStringLiteral("socket: %1").arg(errnoText()));
        return nullptr;
    }
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        setError(error, errno == EADDRINUSE ? QStringLiteral("port %1 is served by another process").arg(name)
                                            : QStringLiteral("bind %1: %2").arg(name, errnoText()));
        ::close(fd);
        return nullptr;
    }
    if (::chmod(address.sun_path, 0600) != 0 || ::lstat(address.sun_path, &info) != 0
        || ::listen(fd, SOMAXCONN) != 0) {
        setError(error, QStringLiteral("listen %1: %2").arg(name, errnoText()));
        ::unlink(address.sun_path);
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<MessagePortServer>(
        new MessagePortServer(name, std::move(callback), fd, info.st_dev, info.st_ino));
}

MessagePortServer::MessagePortServer(const QString &name, Callback callback, int listenFd, dev_t device,
                                     ino_t inode)
    : m_name(name)
    , m_callback(std::move(callback))
    , m_listenFd(listenFd)
    , m_device(device)
    , m_inode(inode)
{
    m_listenNotifier = new QSocketNotifier(listenFd, QSocketNotifier::Read, this);
    connect(m_listenNotifier, &QSocketNotifier::activated, this, [this] { acceptPending(); });
}

MessagePortServer::~MessagePortServer()
{
    close();
}

void MessagePortServer::close()
{
    if (m_listenFd < 0)
        return;
    m_listenNotifier->setEnabled(false);
    m_listenNotifier->deleteLater();
    m_listenNotifier = nullptr;
    ::close(m_listenFd);
    m_listenFd = -1;

    // Remove the socket only while it is still ours: a newer server may
    // have taken the name since.
    sockaddr_un address {};
    struct stat info {};
    if (MessagePortPath::address(m_name, &address) && ::lstat(address.sun_path, &info) == 0
        && info.st_dev == m_device && info.st_ino == m_inode)
        ::unlink(address.sun_path);

    const auto connections = m_connections;
    for (const auto &connection : connections)
        drop(connection);
}

void MessagePortServer::acceptPending()
{
    while (m_listenFd >= 0) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return; // EAGAIN, or a peer that left before we took it
        }
        ucred peer {};
        socklen_t length = sizeof peer;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != geteuid()) {
            ++m_refusedPeers;
            qCWarning(lcMessagePortServer) << "port" << m_name << "refused a peer of user" << peer.uid
                                           << "(process" << peer.pid << ")";
            ::close(fd);
            continue;
        }
        auto connection = std::make_shared<Connection>();
        connection->fd = fd;
        connection->reader = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        connection->writer = new QSocketNotifier(fd, QSocketNotifier::Write, this);
        connection->writer->setEnabled(false);
        const std::weak_ptr<Connection> weak = connection;
        connect(connection->reader, &QSocketNotifier::activated, this, [this, weak] {
            if (const auto c = weak.lock())
                readFrom(c);
        });
        connect(connection->writer, &QSocketNotifier::activated, this, [this, weak] {
            if (const auto c = weak.lock())
                flushAnswers(c);
        });
        m_connections.push_back(std::move(connection));
    }
}

void MessagePortServer::readFrom(const std::shared_ptr<Connection> &connection)
{
    bool ended = false;
    char buffer[kReadStep];
    for (;;) {
        const ssize_t n = ::read(connection->fd, buffer, sizeof buffer);
        if (n > 0) {
            connection->input.append(buffer, n);
            if (connection->input.size() > qsizetype(MessagePortFrame::kMaxDataSize) * 2)
                break; // deliver what is complete before reading more
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        ended = true; // end of stream or a broken connection
        break;
    }

    const QPointer<MessagePortServer> self(this);
    deliverFrames(connection);
    if (!self || connection->fd < 0)
        return;
    if (ended)
        drop(connection); // a partial message left at the end is discarded
}

void MessagePortServer::deliverFrames(const std::shared_ptr<Connection> &connection)
{
    qsizetype consumed = 0;
    const QPointer<MessagePortServer> self(this);
    while (connection->fd >= 0 && m_listenFd >= 0) {
        const QByteArrayView pending = QByteArrayView(connection->input).sliced(consumed);
        if (pending.size() < MessagePortFrame::kMessageHeaderSize)
            break;
        const auto header = MessagePortFrame::parseMessageHeader(pending);
        if (!header) {
            qCWarning(lcMessagePortServer) << "port" << m_name << "dropped a peer that sent a bad frame";
            drop(connection);
            return;
        }
        const qsizetype frameSize = MessagePortFrame::kMessageHeaderSize + qsizetype(header->length);
        if (pending.size() < frameSize)
            break;
        const QByteArray data = pending.sliced(MessagePortFrame::kMessageHeaderSize, header->length).toByteArray();
        consumed += frameSize;
        if (m_callback)
            m_callback(header->messageId, data);
        if (!self || connection->fd < 0 || m_listenFd < 0)
            return;
        if (header->wantsAnswer)
            queueAnswer(connection);
    }
    if (connection->fd >= 0)
        connection->input.remove(0, consumed);
}

void MessagePortServer::queueAnswer(const std::shared_ptr<Connection> &connection)
{
    connection->output += MessagePortFrame::answerHeader(0);
    if (connection->output.size() > kMaxPendingAnswers) {
        qCWarning(lcMessagePortServer) << "port" << m_name << "dropped a peer that reads no answers";
        drop(connection);
        return;
    }
    flushAnswers(connection);
}

void MessagePortServer::flushAnswers(const std::shared_ptr<Connection> &connection)
{
    while (connection->fd >= 0 && !connection->output.isEmpty()) {
        const ssize_t n = ::send(connection->fd, connection->output.constData(), size_t(connection->output.size()),
                                 MSG_NOSIGNAL);
        if (n > 0) {
            connection->output.remove(0, n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // The peer went away; what it still sent is read before the end.
        connection->output.clear();
    }
    if (connection->fd >= 0)
        connection->writer->setEnabled(!connection->output.isEmpty());
}

void MessagePortServer::drop(const std::shared_ptr<Connection> &connection)
{
    if (connection->fd < 0)
        return;
    for (QSocketNotifier *notifier : {connection->reader, connection->writer}) {
        notifier->setEnabled(false);
        notifier->deleteLater();
    }
    connection->reader = connection->writer = nullptr;
    ::close(connection->fd);
    connection->fd = -1;
    m_connections.erase(std::remove(m_connections.begin(), m_connections.end(), connection), m_connections.end());
}

} // namespace qv
