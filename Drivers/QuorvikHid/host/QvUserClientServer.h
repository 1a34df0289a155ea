#pragma once
// The driver host's user-client socket: a Unix seqpacket listener that
// serves the engine's request and notification connections for each nub
// (layout in engine/devices/QvDriverHostSocket.h). Only peers running as
// this host's user are served, and a nub takes one request connection at a
// time: a second open answers not permitted until the first one closes.
// Only the process that holds a nub's request connection may register its
// notification port. One thread of its own serves every connection from a
// poll loop; the connections are capped, and one that has not opened in
// time is dropped.

#include "Drivers/QuorvikHid/QvHidDevice.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <sys/types.h>
#include <thread>

namespace qv {

class QvUserClient;

class QvUserClientServer
{
public:
    // The nub of a product id, or none.
    using NubLookup = std::function<kernel::OSPtr<QvHidDevice>(std::uint16_t productId)>;

    // Connections served at once. At the cap a new connection takes the
    // place of the oldest one that has not opened yet, or is closed.
    static constexpr std::size_t kMaxConnections = 64;
    // A connection must send its opening packet within this time.
    static constexpr std::chrono::milliseconds kOpeningTimeLimit{5000};

    explicit QvUserClientServer(NubLookup lookup);
    // Where the engine looks for the host: "QuorvikHid.socket" in the
    // temporary folder.
    static std::string DefaultPath();
    // The published nub of the vendor and product ids, or none.
    static kernel::OSPtr<QvHidDevice> FindPublishedNub(std::uint32_t vendorId, std::uint16_t productId);

    ~QvUserClientServer();
    QvUserClientServer(const QvUserClientServer &) = delete;
    QvUserClientServer &operator=(const QvUserClientServer &) = delete;

    // Listens at the path with a socket of mode 0600 (an old socket there
    // is replaced). Its folder is made (mode 0700) when missing, and must
    // be a folder of this user of mode 0700, not a symbolic link: else
    // nothing listens and the error says why.
    [[nodiscard]] bool Listen(const std::string &path, std::string *error = nullptr);
    void Stop();

private:
    struct Connection;

    void Loop();
    void Accept();
    // Closes the oldest connection still waiting for its opening packet;
    // false when there is none.
    bool DropOldestOpening();
    // Handles what arrived; false when the connection is to be closed.
    bool Serve(Connection &connection);
    bool Open(Connection &connection, const std::vector<std::uint8_t> &packet);
    bool Call(Connection &connection, const std::vector<std::uint8_t> &packet);
    void Close(int fd);

    NubLookup m_lookup;
    std::string m_path;
    int m_listener = -1;
    int m_wake[2] = {-1, -1};
    std::thread m_loop;
    // The fields below belong to the loop's thread while it runs.
    std::map<int, std::unique_ptr<Connection>> m_connections;
    std::map<QvHidDevice *, int> m_requestConnections; // nub -> its request connection
    std::map<QvHidDevice *, int> m_notificationConnections; // nub -> the connection of its port
};

} // namespace qv
