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

#include <malloc.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcMessagePortServer, "qv.messageport.server")

namespace qv {

namespace {

using SteadyClock = std::chrono::steady_clock;

// Answers a peer that never reads may pile up to this much; then it is cut off.
constexpr qsizetype kMaxPendingAnswers = 1024 * 1024;
constexpr size_t kReadStep = 64 * 1024;
// Read from one connection per turn of the event loop, so that a peer that
// floods the port cannot keep the others waiting.
constexpr int kReadStepsPerTurn = 4;
// Connections taken from the backlog per turn of the event loop.
constexpr int kAcceptsPerTurn = 64;
// A connection that held more than this hands the memory back to the
// system when it closes, rather than leaving it to the allocator's pools;
// above the size of ordinary messages, whose memory is soon used again.
constexpr qsizetype kTrimAfterBytes = 4 * 1024 * 1024;
// How long to stop accepting when the process is out of file descriptors
// (the pending peer would otherwise wake the loop without end).
constexpr std::chrono::milliseconds kAcceptPause {100};

// The one-callback form: every connection's port messages go to it as they are.
class CallbackReceiver final : public MessagePortReceiver
{
public:
    explicit CallbackReceiver(std::shared_ptr<const MessagePortServer::Callback> callback)
        : m_callback(std::move(callback))
    {
    }
    Verdict receive(qint32 messageId, const QByteArray &data) override
    {
        if (*m_callback)
            (*m_callback)(messageId, data);
        return Verdict::Keep;
    }

private:
    std::shared_ptr<const MessagePortServer::Callback> m_callback;
};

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
    // Lives as long as this object: a receiver may still be running when
    // its connection is closed under it.
    std::unique_ptr<MessagePortReceiver> receiver;
    SteadyClock::time_point lastInput;
    qsizetype mostHeld = 0;
    bool delivering = false;

    bool isPartial() const { return !input.isEmpty() || receiver->isMidMessage(); }
};

std::unique_ptr<MessagePortServer> MessagePortServer::create(const QString &name, Callback callback,
                                                             QString *error)
{
    auto shared = std::make_shared<const Callback>(std::move(callback));
    return create(
        name, [shared] { return std::make_unique<CallbackReceiver>(shared); }, Limits {}, error);
}

std::unique_ptr<MessagePortServer> MessagePortServer::create(const QString &name, ReceiverFactory factory,
                                                             const Limits &limits, QString *error)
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
        new MessagePortServer(name, std::move(factory), limits, fd, info.st_dev, info.st_ino));
}

MessagePortServer::MessagePortServer(const QString &name, ReceiverFactory factory, const Limits &limits,
                                     int listenFd, dev_t device, ino_t inode)
    : m_name(name)
    , m_factory(std::move(factory))
    , m_limits(limits)
    , m_listenFd(listenFd)
    , m_device(device)
    , m_inode(inode)
{
    m_listenNotifier = new QSocketNotifier(listenFd, QSocketNotifier::Read, this);
    connect(m_listenNotifier, &QSocketNotifier::activated, this, [this] { acceptPending(); });
    m_acceptPause.setSingleShot(true);
    connect(&m_acceptPause, &QTimer::timeout, this, [this] {
        if (m_listenNotifier)
            m_listenNotifier->setEnabled(true);
    });
    m_idleCheck.setSingleShot(true);
    connect(&m_idleCheck, &QTimer::timeout, this, [this] { closeIdleConnections(); });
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
    m_acceptPause.stop();
    m_idleCheck.stop();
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
    for (int turn = 0; turn < kAcceptsPerTurn && m_listenFd >= 0; ++turn) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR) {
                --turn;
                continue;
            }
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                qCWarning(lcMessagePortServer) << "port" << m_name << "cannot take connections:" << errnoText();
                m_listenNotifier->setEnabled(false);
                m_acceptPause.start(kAcceptPause);
            }
            return; // EAGAIN, or a peer that left before we took it
        }
        if (!admit(fd))
            ::close(fd);
    }
}

bool MessagePortServer::admit(int fd)
{
    ucred peer {};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != geteuid()) {
        ++m_refusedPeers;
        qCWarning(lcMessagePortServer) << "port" << m_name << "refused a peer of user" << peer.uid << "(process"
                                       << peer.pid << ")";
        return false;
    }
    if (int(m_connections.size()) >= m_limits.maxConnections) {
        ++m_refusedConnections;
        if (!m_fullLogged) {
            qCWarning(lcMessagePortServer) << "port" << m_name << "is serving" << m_limits.maxConnections
                                           << "connections; closing new ones until some end";
            m_fullLogged = true;
        }
        return false;
    }
    auto connection = std::make_shared<Connection>();
    connection->fd = fd;
    connection->receiver = m_factory();
    connection->lastInput = SteadyClock::now();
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
    return true;
}

void MessagePortServer::readFrom(const std::shared_ptr<Connection> &connection)
{
    const QPointer<MessagePortServer> self(this);
    bool ended = false;
    for (int step = 0; step < kReadStepsPerTurn && !ended; ++step) {
        const qsizetype had = connection->input.size();
        connection->input.resize(had + qsizetype(kReadStep));
        const ssize_t n = ::read(connection->fd, connection->input.data() + had, kReadStep);
        connection->input.resize(had + std::max<qsizetype>(n, 0));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        if (n <= 0)
            ended = true; // end of stream or a broken connection
        else
            connection->lastInput = SteadyClock::now();
        deliverFrames(connection);
        if (!self || connection->fd < 0)
            return;
        if (n < qsizetype(kReadStep))
            break; // drained for now; the notifier says when there is more
    }
    if (ended) {
        drop(connection); // a partial message left at the end is discarded
        return;
    }
    connection->mostHeld = std::max(connection->mostHeld,
                                    connection->input.capacity() + connection->receiver->pendingSize());
    if (connection->input.isEmpty() && connection->input.capacity() > qsizetype(kReadStep) * 2)
        connection->input = QByteArray(); // give back what a large frame took
    scheduleIdleCheck(connection);
}

bool MessagePortServer::overLimit(const Connection &connection, qsizetype frameInProgress) const
{
    return frameInProgress + connection.receiver->pendingSize() > m_limits.maxPendingBytes;
}

void MessagePortServer::deliverFrames(const std::shared_ptr<Connection> &connection)
{
    qsizetype consumed = 0;
    const QPointer<MessagePortServer> self(this);
    while (connection->fd >= 0 && m_listenFd >= 0) {
        const QByteArrayView pending = QByteArrayView(connection->input).sliced(consumed);
        // What the frame in progress will take: what has come of it until
        // its header tells.
        qsizetype frameSize = pending.size();
        std::optional<MessagePortFrame::MessageHeader> header;
        if (pending.size() >= MessagePortFrame::kMessageHeaderSize) {
            header = MessagePortFrame::parseMessageHeader(pending);
            if (!header) {
                qCWarning(lcMessagePortServer) << "port" << m_name << "dropped a peer that sent a bad frame";
                drop(connection);
                return;
            }
            frameSize = MessagePortFrame::kMessageHeaderSize + qsizetype(header->length);
        }
        // Refused as soon as its header says it will not fit.
        if (overLimit(*connection, frameSize)) {
            qCWarning(lcMessagePortServer) << "port" << m_name << "dropped a peer over its limit of"
                                           << m_limits.maxPendingBytes << "bytes";
            drop(connection);
            return;
        }
        if (!header || pending.size() < frameSize)
            break;
        const QByteArray data = pending.sliced(MessagePortFrame::kMessageHeaderSize, header->length).toByteArray();
        consumed += frameSize;
        connection->delivering = true;
        const MessagePortReceiver::Verdict verdict = connection->receiver->receive(header->messageId, data);
        connection->delivering = false;
        if (!self || connection->fd < 0 || m_listenFd < 0)
            return;
        if (verdict == MessagePortReceiver::Verdict::Close) {
            drop(connection);
            return;
        }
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
    connection->input = QByteArray();
    connection->output = QByteArray();
    if (!connection->delivering)
        connection->receiver.reset(); // else it goes with the connection, once its delivery returns
    m_connections.erase(std::remove(m_connections.begin(), m_connections.end(), connection), m_connections.end());
    if (connection->mostHeld > kTrimAfterBytes)
        ::malloc_trim(0);
    if (int(m_connections.size()) < m_limits.maxConnections)
        m_fullLogged = false;
}

void MessagePortServer::scheduleIdleCheck(const std::shared_ptr<Connection> &connection)
{
    if (connection->fd >= 0 && connection->isPartial() && !m_idleCheck.isActive())
        m_idleCheck.start(m_limits.idleTimeout);
}

void MessagePortServer::closeIdleConnections()
{
    const auto now = SteadyClock::now();
    auto next = SteadyClock::duration::max();
    const auto connections = m_connections;
    for (const auto &connection : connections) {
        if (connection->fd < 0 || !connection->isPartial())
            continue;
        // Bytes that wait unread mean this thread was busy, not the peer.
        int waiting = 0;
        if (::ioctl(connection->fd, FIONREAD, &waiting) == 0 && waiting > 0)
            connection->lastInput = now;
        const auto quiet = now - connection->lastInput;
        if (quiet >= m_limits.idleTimeout) {
            qCWarning(lcMessagePortServer) << "port" << m_name << "closed a connection that stalled mid-message";
            drop(connection);
            continue;
        }
        next = std::min<SteadyClock::duration>(next, m_limits.idleTimeout - quiet);
    }
    if (next != SteadyClock::duration::max())
        m_idleCheck.start(std::chrono::ceil<std::chrono::milliseconds>(next));
}

} // namespace qv
