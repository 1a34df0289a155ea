#include "Drivers/QuorvikHid/host/QvUserClientServer.h"

#include "Drivers/QuorvikHid/QvUserClient.h"
#include "Drivers/QuorvikHid/QvUserClientRequest.h"
#include "Drivers/QuorvikHid/host/QvPeerTask.h"
#include "Drivers/QuorvikHid/host/QvWaitForInput.h"
#include "platform/foundation/Paths.h"

#include <QFileInfo>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace qv {

using namespace kernel;

namespace {

enum Kind : std::uint8_t { kOpenConnection = 1, kRegisterNotificationPort = 2, kMethodCall = 3, kNotification = 4 };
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

bool SendPacket(int fd, const std::vector<std::uint8_t> &packet, int flags = 0)
{
    return ::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL | flags) == ssize_t(packet.size());
}

bool Receive(int fd, std::vector<std::uint8_t> &packet)
{
    packet.resize(kMaxPacketBytes);
    const ssize_t got = ::recv(fd, packet.data(), packet.size(), 0);
    if (got <= 0)
        return false;
    packet.resize(std::size_t(got));
    return true;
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
        // Never waits: a message the engine has no room for is dropped.
        return SendPacket(m_fd, packet, MSG_DONTWAIT) ? kIOReturnSuccess : kIOReturnError;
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

bool QvUserClientServer::Listen(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (m_listener >= 0 || path.empty() || path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.data(), path.size());
    if (!Paths::ensureFolder(QFileInfo(QString::fromStdString(path)).absolutePath()))
        return false;
    ::unlink(path.c_str());
    m_listener = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(m_listener, 8) != 0 || ::pipe2(m_wake, O_CLOEXEC) != 0) {
        Stop();
        return false;
    }
    m_path = path;
    m_acceptor = std::thread([this] { AcceptLoop(); });
    return true;
}

void QvUserClientServer::Stop()
{
    if (m_wake[1] >= 0)
        (void)::write(m_wake[1], "x", 1);
    if (m_acceptor.joinable())
        m_acceptor.join();
    std::vector<Connection> threads;
    {
        std::lock_guard guard(m_lock);
        for (int fd : m_connections)
            ::shutdown(fd, SHUT_RDWR);
        threads.swap(m_threads);
    }
    for (Connection &connection : threads)
        connection.thread.join();
    for (int &fd : {std::ref(m_listener), std::ref(m_wake[0]), std::ref(m_wake[1])}) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    if (!m_path.empty())
        ::unlink(m_path.c_str());
    m_path.clear();
}

void QvUserClientServer::AcceptLoop()
{
    for (;;) {
        if (QvWaitForInput(m_listener, m_wake[0]) == 0)
            return;
        const int fd = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        const pid_t peer = SameUserPeer(fd);
        if (peer <= 0) {
            ::close(fd);
            continue;
        }
        std::lock_guard guard(m_lock);
        ReapFinished();
        m_connections.push_back(fd);
        auto done = std::make_shared<std::atomic<bool>>(false);
        m_threads.push_back({std::thread([this, fd, peer, done] {
                                 Serve(fd, peer);
                                 *done = true;
                             }),
                             done});
    }
}

void QvUserClientServer::ReapFinished()
{
    for (auto it = m_threads.begin(); it != m_threads.end();) {
        if (*it->done) {
            it->thread.join();
            it = m_threads.erase(it);
        } else {
            ++it;
        }
    }
}

void QvUserClientServer::Serve(int fd, pid_t peer)
{
    std::vector<std::uint8_t> packet;
    if (Receive(fd, packet) && packet.size() == 3
        && (packet[0] == kOpenConnection || packet[0] == kRegisterNotificationPort)) {
        const Kind kind = Kind(packet[0]);
        OSPtr<QvHidDevice> nub = m_lookup(std::uint16_t(packet[1] | packet[2] << 8));
        if (!nub || nub->isInactive())
            (void)SendPacket(fd, StatusPacket(kind, kIOReturnBadArgument));
        else if (kind == kOpenConnection)
            ServeRequests(fd, peer, std::move(nub));
        else
            ServeNotifications(fd, peer, std::move(nub));
    }
    std::lock_guard guard(m_lock);
    m_connections.erase(std::remove(m_connections.begin(), m_connections.end(), fd), m_connections.end());
    ::close(fd);
}

void QvUserClientServer::ServeRequests(int fd, pid_t peer, OSPtr<QvHidDevice> nub)
{
    QvUserClient client(nub.get(), nullptr);
    if (!client.initWithTask(std::make_shared<QvPeerTask>(peer))) {
        (void)SendPacket(fd, StatusPacket(kOpenConnection, kQvUserClientCreationFailed));
        return;
    }
    {
        std::lock_guard guard(m_lock);
        if (m_clients.count(nub.get())) {
            (void)SendPacket(fd, StatusPacket(kOpenConnection, kIOReturnNotPermitted));
            return;
        }
        m_clients[nub.get()] = peer;
    }
    std::vector<std::uint8_t> packet;
    if (SendPacket(fd, StatusPacket(kOpenConnection, kIOReturnSuccess))) {
        while (Receive(fd, packet)) {
            IOReturn status = kIOReturnBadArgument;
            if (packet.size() >= 5 && packet[0] == kMethodCall) {
                const std::uint32_t selector = std::uint32_t(packet[1]) | std::uint32_t(packet[2]) << 8
                                               | std::uint32_t(packet[3]) << 16 | std::uint32_t(packet[4]) << 24;
                std::size_t outputSize = 0;
                QvUserClient *target = nullptr;
                if (const IOExternalMethod *method = client.getTargetAndMethodForIndex(&target, selector))
                    status = (target->*method->function)(std::span(packet).subspan(5), &outputSize);
            }
            if (!SendPacket(fd, StatusPacket(kMethodCall, status)))
                break;
        }
    }
    // Under the lock, so that no registration slips in between.
    std::lock_guard guard(m_lock);
    // The engine closed its connection or its process ended.
    (void)client.clientDied();
    m_clients.erase(nub.get());
}

void QvUserClientServer::ServeNotifications(int fd, pid_t peer, OSPtr<QvHidDevice> nub)
{
    auto port = std::make_shared<SocketPort>(fd, nub.get());
    IOReturn status = kIOReturnNotPermitted;
    {
        std::lock_guard guard(m_lock);
        const auto owner = m_clients.find(nub.get());
        if (owner != m_clients.end() && owner->second == peer)
            status = nub->RegisterNotificationPort(port);
    }
    if (!SendPacket(fd, StatusPacket(kRegisterNotificationPort, status)) || status != kIOReturnSuccess)
        return;
    // The engine sends nothing here; the end of the connection ends the port.
    std::vector<std::uint8_t> packet;
    while (Receive(fd, packet)) {
    }
    // A later registration may have replaced this port already; a stale one
    // only drops messages.
    port->Close();
}

} // namespace qv
