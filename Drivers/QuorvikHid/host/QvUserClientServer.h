#pragma once
// The driver host's user-client socket: a Unix seqpacket listener that
// serves the engine's request and notification connections for each nub
// (layout in engine/devices/QvDriverHostSocket.h). Only peers running as
// this host's user are served, and a nub takes one request connection at a
// time: a second open answers not permitted until the first one closes.
// Only the process that holds a nub's request connection may register its
// notification port. Each connection is served on a thread of its own.

#include "Drivers/QuorvikHid/QvHidDevice.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace qv {

class QvUserClient;

class QvUserClientServer
{
public:
    // The nub of a product id, or none.
    using NubLookup = std::function<kernel::OSPtr<QvHidDevice>(std::uint16_t productId)>;

    explicit QvUserClientServer(NubLookup lookup);
    // Where the engine looks for the host: "QuorvikHid.socket" in the
    // temporary folder.
    static std::string DefaultPath();
    // The published nub of the vendor and product ids, or none.
    static kernel::OSPtr<QvHidDevice> FindPublishedNub(std::uint32_t vendorId, std::uint16_t productId);

    ~QvUserClientServer();
    QvUserClientServer(const QvUserClientServer &) = delete;
    QvUserClientServer &operator=(const QvUserClientServer &) = delete;

    // Listens at the path (an old socket file there is replaced); its
    // folder is made (mode 0700) when missing.
    [[nodiscard]] bool Listen(const std::string &path);
    void Stop();

private:
    struct Connection
    {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };

    void AcceptLoop();
    // Joins the threads whose connection has ended; under the lock.
    void ReapFinished();
    void Serve(int fd, pid_t peer);
    void ServeRequests(int fd, pid_t peer, kernel::OSPtr<QvHidDevice> nub);
    void ServeNotifications(int fd, pid_t peer, kernel::OSPtr<QvHidDevice> nub);

    NubLookup m_lookup;
    std::string m_path;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_acceptor;
    std::mutex m_lock; // guards the fields below
    std::map<QvHidDevice *, pid_t> m_clients; // nub -> process of its request connection
    std::vector<int> m_connections;
    std::vector<Connection> m_threads;
};

} // namespace qv
