#pragma once
// A raw client of the driver host's user-client socket, one packet at a
// time, for the tests and the benchmark; used on the caller's thread.

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qv::test {

namespace QvRawUserClient {

using Packet = std::vector<std::uint8_t>;
inline constexpr std::uint32_t kNoAnswer = 0xDEAD;

// A connected socket whose answers wait at most 5 s, or -1.
inline int Connect(const std::string &path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return -1;
    std::memcpy(address.sun_path, path.data(), path.size());
    const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
    const timeval limit{5, 0};
    if (fd < 0 || setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0
        || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

// The status of the answer of the given kind, or kNoAnswer.
inline std::uint32_t Exchange(int fd, const Packet &packet, std::uint8_t kind)
{
    if (::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL) != ssize_t(packet.size()))
        return kNoAnswer;
    std::uint8_t answer[64];
    const ssize_t got = ::recv(fd, answer, sizeof answer, 0);
    if (got < 5 || answer[0] != kind)
        return kNoAnswer;
    std::uint32_t status;
    std::memcpy(&status, answer + 1, 4);
    return status;
}

inline std::uint32_t Open(int fd, std::uint16_t product)
{
    return Exchange(fd, {1, std::uint8_t(product), std::uint8_t(product >> 8)}, 1);
}
inline std::uint32_t Register(int fd, std::uint16_t product)
{
    return Exchange(fd, {2, std::uint8_t(product), std::uint8_t(product >> 8)}, 2);
}
// Method 0 with the request.
inline std::uint32_t Call(int fd, const Packet &request)
{
    Packet packet{3, 0, 0, 0, 0};
    packet.insert(packet.end(), request.begin(), request.end());
    return Exchange(fd, packet, 3);
}

} // namespace QvRawUserClient

} // namespace qv::test
