// The driver host's user-client socket, driven by a raw client.

#include "Drivers/QuorvikHid/host/QvUserClientServer.h"
#include "Drivers/QuorvikHid/tests/QvHidTestSupport.h"
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace qv::test {
namespace {

using namespace kernel;

class UserClientServer : public ::testing::Test
{
protected:
    static constexpr std::uint16_t kProduct = 0x0601;

    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartNub(anchor, nub));
        // A folder of its own: test processes run side by side.
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("QuorvikHid.socket")).toStdString();
        server = std::make_unique<QvUserClientServer>([this](std::uint16_t product) {
            return product == kProduct ? nub : OSPtr<QvHidDevice>();
        });
        ASSERT_TRUE(server->Listen(path));
    }
    void TearDown() override
    {
        for (int fd : fds)
            ::close(fd);
        server.reset();
        nub->stop(anchor.get());
        nub->detach(anchor.get());
    }

    int Connect()
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        timeval limit{5, 0};
        EXPECT_EQ(setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit), 0);
        EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
        fds.push_back(fd);
        return fd;
    }
    // The status of the answer, or 0xDEAD when there is none.
    std::uint32_t Exchange(int fd, Bytes packet, std::uint8_t kind)
    {
        if (::send(fd, packet.data(), packet.size(), MSG_NOSIGNAL) != ssize_t(packet.size()))
            return 0xDEAD;
        Bytes answer(64);
        const ssize_t got = ::recv(fd, answer.data(), answer.size(), 0);
        if (got < 5 || answer[0] != kind)
            return 0xDEAD;
        std::uint32_t status;
        std::memcpy(&status, answer.data() + 1, 4);
        return status;
    }
    std::uint32_t Open(int fd, std::uint16_t product = kProduct)
    {
        return Exchange(fd, {1, std::uint8_t(product), std::uint8_t(product >> 8)}, 1);
    }
    std::uint32_t Call(int fd, Bytes request)
    {
        Bytes packet{3, 0, 0, 0, 0};
        packet.insert(packet.end(), request.begin(), request.end());
        return Exchange(fd, packet, 3);
    }

    // Closes the connection and waits until the server has let it go.
    void CloseAndWait(int fd)
    {
        ::shutdown(fd, SHUT_WR);
        std::uint8_t byte;
        while (::recv(fd, &byte, 1, 0) > 0) {
        }
        ::close(fd);
        fds.erase(std::find(fds.begin(), fds.end(), fd));
    }
    std::uint32_t Register(int fd, std::uint16_t product = kProduct)
    {
        return Exchange(fd, {2, std::uint8_t(product), std::uint8_t(product >> 8)}, 2);
    }

    QTemporaryDir folder;
    OSPtr<IOService> anchor;
    OSPtr<QvHidDevice> nub;
    std::string path;
    std::unique_ptr<QvUserClientServer> server;
    std::vector<int> fds;
};

TEST_F(UserClientServer, OneRequestConnectionPerNubAndMethodZero)
{
    const int first = Connect();
    ASSERT_EQ(Open(first), kIOReturnSuccess);
    EXPECT_EQ(Open(Connect()), kIOReturnNotPermitted);
    EXPECT_EQ(Open(Connect(), 0x0999), kIOReturnBadArgument);

    EXPECT_EQ(Call(first, {103, 0, 0, 0, 9, 0, 0, 0, 1}), kIOReturnSuccess);
    EXPECT_TRUE(nub->GameMode());
    EXPECT_EQ(Call(first, {118, 0, 0, 0, 9, 0, 0, 0, 1}), kIOReturnBadArgument);
    EXPECT_EQ(Call(first, {103, 0, 0, 0, 9, 0, 0, 0, 1, 0}), kIOReturnBadArgument);

    // Once the first connection ends, a new one may open.
    CloseAndWait(first);
    EXPECT_EQ(Open(Connect()), kIOReturnSuccess);
}

TEST_F(UserClientServer, RefusalsAnswerTheirCodes)
{
    const int fd = Connect();
    ASSERT_EQ(Open(fd), kIOReturnSuccess);
    struct Case
    {
        const char *name;
        Bytes request;
    };
    const Case cases[] = {
        {"len 9 in 10 bytes", {103, 0, 0, 0, 9, 0, 0, 0, 1, 0}},
        {"7 bytes", {103, 0, 0, 0, 7, 0, 0}},
        {"keyboard layout", {118, 0, 0, 0, 9, 0, 0, 0, 1}},
        {"a message code", {104, 0, 0, 0, 8, 0, 0, 0}},
        {"os version without its fields", {122, 0, 0, 0, 8, 0, 0, 0}},
        // 16 + 45 x count is 30 in 32 bits, within the 32 bytes.
        {"a count that wraps in 32 bits", {102, 0, 0, 0, 32, 0, 0, 0, 1, 0, 0, 0, 0x06, 0x5B, 0xB0, 0x05,
                                           0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"an address outside the engine", {110, 0, 0, 0, 24, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 64, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Call(fd, c.request), kIOReturnBadArgument) << c.name;
    // Another selector than 0.
    Bytes other{3, 1, 0, 0, 0, 103, 0, 0, 0, 9, 0, 0, 0, 1};
    EXPECT_EQ(Exchange(fd, other, 3), kIOReturnBadArgument);
}

TEST_F(UserClientServer, AnotherProcessCannotTakeTheNotificationPort)
{
    ASSERT_EQ(Open(Connect()), kIOReturnSuccess);
    int answer[2];
    ASSERT_EQ(::pipe(answer), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only plain system calls after fork.
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.data(), path.size());
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET, 0);
        std::uint8_t reply[5] = {};
        const std::uint8_t request[3] = {2, std::uint8_t(kProduct), std::uint8_t(kProduct >> 8)};
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
            || ::send(fd, request, 3, 0) != 3 || ::recv(fd, reply, 5, 0) != 5)
            reply[0] = 0;
        (void)!::write(answer[1], reply, 5);
        ::_exit(0);
    }
    ::close(answer[1]);
    std::uint8_t reply[5] = {};
    EXPECT_EQ(::read(answer[0], reply, 5), 5);
    ::close(answer[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    std::uint32_t code;
    std::memcpy(&code, reply + 1, 4);
    EXPECT_EQ(reply[0], 2);
    EXPECT_EQ(code, kIOReturnNotPermitted);
}

TEST_F(UserClientServer, MessagesArriveFramedOnTheNotificationConnection)
{
    // Only the process of the request connection may register.
    EXPECT_EQ(Register(Connect()), kIOReturnNotPermitted);
    const int requests = Connect();
    ASSERT_EQ(Open(requests), kIOReturnSuccess);
    const int port = Connect();
    ASSERT_EQ(Register(port), kIOReturnSuccess);
    nub->SetOSVersion(10, 12);
    const Bytes record = Notify(107);
    ASSERT_EQ(nub->SendUserMsg(record), kIOReturnSuccess);
    Bytes packet(256);
    const ssize_t got = ::recv(port, packet.data(), packet.size(), 0);
    ASSERT_EQ(got, ssize_t(1 + 48 - 8));
    EXPECT_EQ(packet[0], 4);
    EXPECT_EQ(packet[1], 0x13);
    EXPECT_EQ(packet[5], 48);
    EXPECT_TRUE(std::equal(record.begin(), record.end(), packet.begin() + 1 + 24));

    // Closing the request connection clears the port.
    CloseAndWait(requests);
    EXPECT_EQ(nub->SendUserMsg(record), kIOReturnError);
}

} // namespace
} // namespace qv::test
