#include "Drivers/QuorvikHid/host/QvUserClientServer.h"

#include "Drivers/QuorvikHid/QvUserClient.h"
#include "Drivers/QuorvikHid/QvUserClientRequest.h"
#include "Drivers/QuorvikHid/host/QvMethodCall.h"
#include "Drivers/QuorvikHid/host/QvPeerTask.h"
#include "platform/foundation/Paths.h"

#include <QFileInfo>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace qv {

using namespace kernel;

namespace {

enum Kind : std::uint8_t { kOpenConnection = 1, kRegisterNotificationPort = 2, kMethodCall = kQvMethodCallKind, kNotification = 4 };
constexpr std::size_t kMaxPacketBytes = 64 * 1024;

// The peer's process when it runs as this host's user, else 0.
pid_t SameUserPeer(int fd)
{
    ucred peer{};
    socklen_t size = sizeof peer;
    if (getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof peer || peer.uid != getuid())
        return 0;
    return peer.pid;
}

// Never waits: a peer that leaves its answers unread loses them.
bool SendPacket(int fd, const std::vector<std::uint8_t> &packet)
{
    return ::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL | MSG_DONTWAIT) == ssize_t(packet.size());
}

enum class Received { Packet, Nothing, End };

// One packet; a longer one than kMaxPacketBytes comes back empty.
Received Receive(int fd, std::vector<std::uint8_t> &packet)
{
    packet.resize(kMaxPacketBytes);
    const ssize_t got = ::recv(fd, packet.data(), packet.size(), MSG_DONTWAIT | MSG_TRUNC);
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return Received::Nothing;
    if (got <= 0)
        return Received::End;
    packet.resize(std::size_t(got) > kMaxPacketBytes ? 0 : std::size_t(got));
    return Received::Packet;
}

// The socket's folder must be this user's own, reachable by nobody else,
// and not a link that could point elsewhere.
bool IsPrivateFolder(const std::string &folder, std::string *why)
{
    struct stat info{};
    if (::lstat(folder.c_str(), &info) != 0) {
        *why = folder + ": " + std::strerror(errno);
        return false;
    }
    if (S_ISLNK(info.st_mode))
        *why = folder + " is a symbolic link";
    else if (!S_ISDIR(info.st_mode))
        *why = folder + " is not a folder";
    else if (info.st_uid != ::geteuid())
        *why = folder + " belongs to another user";
    else if ((info.st_mode & 07777) != 0700)
        *why = folder + " is not of mode 0700";
    else
        return true;
    return false;
}

std::vector<std::uint8_t> StatusPacket(Kind kind, IOReturn status)
{
    return {kind, std::uint8_t(status), std::uint8_t(status >> 8), std::uint8_t(status >> 16),
            std::uint8_t(status >> 24)};
}

class SocketPort final : public QvNotificationPort
{
public:
    SocketPort(int fd, QvHidDevice *nub) : m_fd(fd), m_nub(nub) {}
    IOReturn SendMessage(std::span<const std::uint8_t> record) override
    {
        std::lock_guard guard(m_lock);
        if (m_fd < 0)
            return kIOReturnError;
        std::vector<std::uint8_t> packet{kNotification};
        const std::vector<std::uint8_t> message = QvBuildUserMessage(record, m_nub->OSVersion());
        packet.insert(packet.end(), message.begin(), message.end());
        // A message the engine has no room for is dropped.
        return SendPacket(m_fd, packet) ? kIOReturnSuccess : kIOReturnError;
    }

    // Before the connection closes: later messages are dropped.
    void Close()
    {
        std::lock_guard guard(m_lock);
        m_fd = -1;
    }

private:
    std::mutex m_lock;
    int m_fd; // under the lock
    // Used only while open, when the serving thread keeps the nub; the nub
    // owns this port, so a retain here would keep both alive.
    QvHidDevice *m_nub;
};

} // namespace


struct QvUserClientServer::Connection
{
    enum class State { Opening, Requests, Notifications };

    int fd = -1;
    pid_t peer = 0;
    State state = State::Opening;
    std::chrono::steady_clock::time_point deadline;
    OSPtr<QvHidDevice> nub;
    std::unique_ptr<QvUserClient> client;
    std::shared_ptr<SocketPort> port;
};

QvUserClientServer::QvUserClientServer(NubLookup lookup) : m_lookup(std::move(lookup)) {}

std::string QvUserClientServer::DefaultPath()
{
    return (Paths::temporary() + QStringLiteral("/QuorvikHid.socket")).toStdString();
}

OSPtr<QvHidDevice> QvUserClientServer::FindPublishedNub(std::uint32_t vendorId, std::uint16_t productId)
{
    for (const OSPtr<IOService> &service : IOService::getMatchingServices(QvHidDevice::kClassName)) {
        const auto vendor = service->getNumberProperty("VendorID");
        const auto product = service->getNumberProperty("ProductID");
        if (vendor && product && vendor->value == vendorId && product->value == productId)
            return OSPtr<QvHidDevice>::retain(OSDynamicCast<QvHidDevice>(service.get()));
    }
    return {};
}

QvUserClientServer::~QvUserClientServer()
{
    Stop();
}

bool QvUserClientServer::Listen(const std::string &path, std::string *error)
{
    std::string why;
    if (!error)
        error = &why;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (m_listener >= 0) {
        *error = "already listening";
        return false;
    }
    if (path.empty() || path.size() >= sizeof address.sun_path) {
        *error = "the socket path is empty or too long";
        return false;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    const QString folder = QFileInfo(QString::fromStdString(path)).absolutePath();
    if (!Paths::ensureFolder(folder)) {
        *error = "cannot create " + folder.toStdString();
        return false;
    }
    if (!IsPrivateFolder(folder.toStdString(), error))
        return false;
    struct stat info{};
    if (::lstat(path.c_str(), &info) == 0) {
        if (!S_ISSOCK(info.st_mode)) {
            *error = path + " exists and is not a socket";
            return false;
        }
        ::unlink(path.c_str());
    }
    m_listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    // Nobody else may reach the folder, so the socket's mode is set before
    // anyone could connect.
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::chmod(path.c_str(), 0600) != 0 || ::listen(m_listener, SOMAXCONN) != 0
        || ::pipe2(m_wake, O_CLOEXEC) != 0) {
        *error = path + ": " + std::strerror(errno);
        const bool bound = m_listener >= 0;
        Stop();
        if (bound)
            ::unlink(path.c_str());
        return false;
    }
    m_path = path;
    m_loop = std::thread([this] { Loop(); });
    return true;
}

void QvUserClientServer::Stop()
{
    if (m_wake[1] >= 0)
        (void)::write(m_wake[1], "x", 1);
    if (m_loop.joinable())
        m_loop.join();
    while (!m_connections.empty())
        Close(m_connections.begin()->first);
    for (int &fd : {std::ref(m_listener), std::ref(m_wake[0]), std::ref(m_wake[1])}) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    m_path.clear();
}

void QvUserClientServer::Loop()
{
    std::vector<pollfd> fds;
    for (;;) {
        fds.clear();
        fds.push_back({m_wake[0], POLLIN, 0});
        fds.push_back({m_listener, POLLIN, 0});
        auto now = std::chrono::steady_clock::now();
        auto wait = kOpeningTimeLimit;
        for (const auto &[fd, connection] : m_connections) {
            fds.push_back({fd, POLLIN, 0});
            if (connection->state == Connection::State::Opening) {
                const auto left = std::chrono::ceil<std::chrono::milliseconds>(connection->deadline - now);
                wait = std::max(std::chrono::milliseconds(0), std::min(wait, left));
            }
        }
        if (::poll(fds.data(), fds.size(), int(wait.count())) < 0 && errno != EINTR)
            return;
        if (fds[0].revents)
            return;
        if (fds[1].revents & POLLIN)
            Accept();
        now = std::chrono::steady_clock::now();
        for (std::size_t i = 2; i < fds.size(); ++i) {
            const auto found = m_connections.find(fds[i].fd);
            if (found == m_connections.end())
                continue; // closed meanwhile (a replaced notification port)
            Connection &connection = *found->second;
            const bool late = connection.state == Connection::State::Opening && now >= connection.deadline;
            if ((fds[i].revents && !Serve(connection)) || (late && connection.state == Connection::State::Opening))
                Close(fds[i].fd);
        }
    }
}

void QvUserClientServer::Accept()
{
    for (;;) {
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            return;
        const pid_t peer = SameUserPeer(fd);
        if (peer <= 0 || (m_connections.size() >= kMaxConnections && !DropOldestOpening())) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<Connection>();
        connection->fd = fd;
        connection->peer = peer;
        connection->deadline = std::chrono::steady_clock::now() + kOpeningTimeLimit;
        m_connections[fd] = std::move(connection);
    }
}

bool QvUserClientServer::DropOldestOpening()
{
    Connection *oldest = nullptr;
    for (const auto &[fd, connection] : m_connections) {
        if (connection->state == Connection::State::Opening && (!oldest || connection->deadline < oldest->deadline))
            oldest = connection.get();
    }
    if (!oldest)
        return false;
    Close(oldest->fd);
    return true;
}

bool QvUserClientServer::Serve(Connection &connection)
{
    std::vector<std::uint8_t> packet;
    switch (Receive(connection.fd, packet)) {
    case Received::Nothing:
        return true;
    case Received::End:
        return false;
    case Received::Packet:
        break;
    }
    switch (connection.state) {
    case Connection::State::Opening:
        return Open(connection, packet);
    case Connection::State::Requests:
        return Call(connection, packet);
    case Connection::State::Notifications:
        // The engine sends nothing here.
        return true;
    }
    return false;
}

bool QvUserClientServer::Open(Connection &connection, const std::vector<std::uint8_t> &packet)
{
    if (packet.size() != 3 || (packet[0] != kOpenConnection && packet[0] != kRegisterNotificationPort))
        return false;
    const Kind kind = Kind(packet[0]);
    OSPtr<QvHidDevice> nub = m_lookup(std::uint16_t(packet[1] | packet[2] << 8));
    if (!nub || nub->isInactive()) {
        (void)SendPacket(connection.fd, StatusPacket(kind, kIOReturnBadArgument));
        return false;
    }
    QvHidDevice *key = nub.get();
    if (kind == kOpenConnection) {
        auto client = std::make_unique<QvUserClient>(key, nullptr);
        if (!client->initWithTask(std::make_shared<QvPeerTask>(connection.peer))) {
            (void)SendPacket(connection.fd, StatusPacket(kind, kQvUserClientCreationFailed));
            return false;
        }
        if (m_requestConnections.count(key)) {
            (void)SendPacket(connection.fd, StatusPacket(kind, kIOReturnNotPermitted));
            return false;
        }
        m_requestConnections[key] = connection.fd;
        connection.state = Connection::State::Requests;
        connection.nub = std::move(nub);
        connection.client = std::move(client);
        return SendPacket(connection.fd, StatusPacket(kind, kIOReturnSuccess));
    }
    IOReturn status = kIOReturnNotPermitted;
    const auto owner = m_requestConnections.find(key);
    if (owner != m_requestConnections.end() && m_connections.at(owner->second)->peer == connection.peer) {
        connection.port = std::make_shared<SocketPort>(connection.fd, key);
        status = nub->RegisterNotificationPort(connection.port);
    }
    if (status != kIOReturnSuccess) {
        (void)SendPacket(connection.fd, StatusPacket(kind, status));
        return false;
    }
    // The new port replaced the earlier one, whose connection is done.
    const auto earlier = m_notificationConnections.find(key);
    if (earlier != m_notificationConnections.end())
        Close(earlier->second);
    m_notificationConnections[key] = connection.fd;
    connection.state = Connection::State::Notifications;
    connection.nub = std::move(nub);
    return SendPacket(connection.fd, StatusPacket(kind, kIOReturnSuccess));
}

bool QvUserClientServer::Call(Connection &connection, const std::vector<std::uint8_t> &packet)
{
    return SendPacket(connection.fd, StatusPacket(kMethodCall, QvRunMethodCall(*connection.client, packet)));
}

void QvUserClientServer::Close(int fd)
{
    const auto found = m_connections.find(fd);
    if (found == m_connections.end())
        return;
    Connection &connection = *found->second;
    QvHidDevice *key = connection.nub.get();
    if (connection.state == Connection::State::Requests) {
        // The engine closed its connection or its process ended.
        (void)connection.client->clientDied();
        m_requestConnections.erase(key);
    } else if (connection.state == Connection::State::Notifications) {
        // A later registration may have replaced this port already; a
        // stale one only drops messages.
        connection.port->Close();
        const auto registered = m_notificationConnections.find(key);
        if (registered != m_notificationConnections.end() && registered->second == fd)
            m_notificationConnections.erase(registered);
    }
    ::close(fd);
    m_connections.erase(found);
}

} // namespace qv
