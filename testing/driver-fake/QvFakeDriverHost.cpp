#include "testing/driver-fake/QvFakeDriverHost.h"

#include "engine/devices/QvDriverHostSocket.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace socket_ = QvDriverHostSocket;

struct QvFakeDriverHost::State
{
    int listener = -1;
    int wake[2] = {-1, -1};
    std::thread thread;

    mutable std::mutex lock;
    mutable std::condition_variable changed;
    Responder responder;
    bool silent = false;
    QList<QByteArray> requests;
    std::multimap<quint16, int> ports; // product id -> notification connection

    struct Client
    {
        int fd;
        bool opened = false;
        quint16 productID = 0;
    };

    void run()
    {
        std::vector<Client> clients;
        for (;;) {
            std::vector<pollfd> fds {{wake[0], POLLIN, 0}, {listener, POLLIN, 0}};
            for (const Client &client : clients)
                fds.push_back({client.fd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), -1) < 0)
                continue;
            if (fds[0].revents)
                break;
            if (fds[1].revents & POLLIN) {
                const int fd = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
                if (fd >= 0 && socket_::peerIsSameUser(fd))
                    clients.push_back({fd});
                else if (fd >= 0)
                    ::close(fd);
            }
            for (std::size_t i = 2; i < fds.size(); ++i) {
                if (!fds[i].revents)
                    continue;
                Client &client = clients[i - 2];
                if (!serve(client)) {
                    forget(client.fd);
                    ::close(client.fd);
                    client.fd = -1;
                }
            }
            std::erase_if(clients, [](const Client &client) { return client.fd < 0; });
        }
        for (const Client &client : clients)
            ::close(client.fd);
    }

    void forget(int fd)
    {
        std::lock_guard guard(lock);
        std::erase_if(ports, [fd](const auto &port) { return port.second == fd; });
    }

    bool serve(Client &client)
    {
        const std::optional<QByteArray> packet = socket_::receivePacket(client.fd);
        if (!packet || packet->isEmpty())
            return false;
        const quint8 kind = quint8(packet->at(0));
        if (!client.opened) {
            if (packet->size() != 3 || (kind != socket_::kOpenConnection && kind != socket_::kRegisterNotificationPort))
                return false;
            client.opened = true;
            client.productID = quint16(quint8(packet->at(1)) | (quint8(packet->at(2)) << 8));
            QByteArray answer;
            answer.append(char(kind));
            socket_::appendU32(answer, 0);
            if (kind == socket_::kRegisterNotificationPort) {
                std::lock_guard guard(lock);
                ports.emplace(client.productID, client.fd);
                changed.notify_all();
            }
            return socket_::sendPacket(client.fd, answer);
        }
        if (kind != socket_::kMethodCall || packet->size() < 5)
            return false;
        const quint32 selector = socket_::readU32(*packet, 1);
        QByteArray request = packet->mid(5);
        Responder respond;
        {
            std::lock_guard guard(lock);
            requests.append(request);
            respond = responder;
            if (silent)
                return true;
        }
        const qint32 status = respond ? respond(client.productID, selector, request) : 0;
        QByteArray answer;
        answer.append(char(socket_::kMethodCall));
        socket_::appendU32(answer, quint32(status));
        answer.append(request);
        return socket_::sendPacket(client.fd, answer);
    }
};

QvFakeDriverHost::QvFakeDriverHost(const QString &socketPath) : d(std::make_shared<State>())
{
    const QByteArray encoded = socketPath.toLocal8Bit();
    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || std::size_t(encoded.size()) >= sizeof address.sun_path || pipe(d->wake) != 0)
        return;
    std::memcpy(address.sun_path, encoded.constData(), std::size_t(encoded.size()));
    ::unlink(encoded.constData());
    d->listener = socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    if (d->listener < 0 || bind(d->listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || listen(d->listener, 8) != 0) {
        if (d->listener >= 0)
            ::close(d->listener);
        d->listener = -1;
        return;
    }
    d->thread = std::thread([state = d.get()] { state->run(); });
}

QvFakeDriverHost::~QvFakeDriverHost()
{
    if (d->thread.joinable()) {
        const char stop = 1;
        (void)!::write(d->wake[1], &stop, 1);
        d->thread.join();
    }
    for (int fd : {d->listener, d->wake[0], d->wake[1]})
        if (fd >= 0)
            ::close(fd);
}

bool QvFakeDriverHost::isListening() const
{
    return d->listener >= 0;
}

void QvFakeDriverHost::setResponder(Responder responder)
{
    std::lock_guard guard(d->lock);
    d->responder = std::move(responder);
}

void QvFakeDriverHost::setSilent(bool silent)
{
    std::lock_guard guard(d->lock);
    d->silent = silent;
}

bool QvFakeDriverHost::waitForNotificationPort(quint16 productID) const
{
    std::unique_lock guard(d->lock);
    return d->changed.wait_for(guard, std::chrono::seconds(5), [&] { return d->ports.count(productID) > 0; });
}

int QvFakeDriverHost::sendNotification(quint16 productID, const QByteArray &message)
{
    QByteArray packet;
    packet.append(char(socket_::kNotification));
    packet.append(message);
    std::lock_guard guard(d->lock);
    int reached = 0;
    const auto [first, last] = d->ports.equal_range(productID);
    for (auto it = first; it != last; ++it)
        reached += socket_::sendPacket(it->second, packet) ? 1 : 0;
    return reached;
}

QList<QByteArray> QvFakeDriverHost::requests() const
{
    std::lock_guard guard(d->lock);
    return d->requests;
}
