// The driver host's user-client socket, driven by a raw client.

#include "Drivers/QuorvikHid/host/QvUserClientServer.h"
#include "Drivers/QuorvikHid/tests/QvHidTestSupport.h"
#include "Drivers/QuorvikHid/tests/QvRawUserClient.h"
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <QDir>
#include <QFile>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace qv::test {
namespace {

using namespace kernel;

void PutI32(Bytes &bytes, std::size_t at, std::int64_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = std::uint8_t(std::uint64_t(value) >> (8 * i));
}

// A request of the size with its header and the given 32-bit fields.
Bytes Record(std::int32_t cmd, std::size_t size, std::initializer_list<std::pair<std::size_t, std::int64_t>> fields)
{
    Bytes bytes(size, 0);
    PutI32(bytes, 0, cmd);
    PutI32(bytes, 4, std::int64_t(size));
    for (const auto &[at, value] : fields)
        PutI32(bytes, at, value);
    return bytes;
}

std::size_t ThreadCount()
{
    std::size_t count = 0;
    if (DIR *tasks = ::opendir("/proc/self/task")) {
        while (const dirent *entry = ::readdir(tasks))
            count += entry->d_name[0] != '.' ? 1 : 0;
        ::closedir(tasks);
    }
    return count;
}

std::uint32_t ModeOf(const std::string &path)
{
    struct stat info{};
    return ::lstat(path.c_str(), &info) == 0 ? std::uint32_t(info.st_mode & 07777) : 0xFFFFu;
}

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
        server = MakeServer();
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

    std::unique_ptr<QvUserClientServer> MakeServer()
    {
        return std::make_unique<QvUserClientServer>(
            [this](std::uint16_t product) { return product == kProduct ? nub : OSPtr<QvHidDevice>(); });
    }

    int Connect()
    {
        const int fd = QvRawUserClient::Connect(path);
        EXPECT_GE(fd, 0);
        fds.push_back(fd);
        return fd;
    }
    std::uint32_t Exchange(int fd, Bytes packet, std::uint8_t kind)
    {
        return QvRawUserClient::Exchange(fd, packet, kind);
    }
    std::uint32_t Open(int fd, std::uint16_t product = kProduct) { return QvRawUserClient::Open(fd, product); }
    std::uint32_t Call(int fd, Bytes request) { return QvRawUserClient::Call(fd, request); }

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
        return QvRawUserClient::Register(fd, product);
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

TEST_F(UserClientServer, OutOfRangeFieldsAreRefusedAndTheHostGoesOn)
{
    const int fd = Connect();
    ASSERT_EQ(Open(fd), kIOReturnSuccess);
    const Bytes next = Record(103, 9, {});
    struct Case
    {
        const char *name;
        Bytes request;
    };
    const Case cases[] = {
        {"os major that overflows major x 256", Record(122, 16, {{8, 0x7FFFFFFF}, {12, 0}})},
        {"os major negative", Record(122, 16, {{8, -0x7FFFFFFF - 1}, {12, 0}})},
        {"os minor beyond a byte", Record(122, 16, {{8, 10}, {12, 0x10000}})},
        {"os minor negative", Record(122, 16, {{8, 10}, {12, -1}})},
        {"dpi maximum beyond the bound", Record(106, 21, {{8, 0x7FFFFFFF}, {12, 1}, {16, 1}})},
        {"dpi maximum negative", Record(106, 21, {{8, -1}, {12, 1}, {16, 1}})},
        {"macro of size 2^64 - 1", Record(101, 24, {{8, 0x1000}, {16, -1}, {20, -1}})},
        {"macro at address 0", Record(101, 24, {{16, 40}})},
        {"macro that wraps the address space", Record(101, 24, {{8, -8}, {12, -1}, {16, 40}})},
        {"table by address below its header", Record(110, 24, {{8, 0x1000}, {16, 15}})},
        {"table by address of 4 GiB", Record(110, 24, {{8, 0x1000}, {20, 1}})},
        {"inline table whose count wraps", Record(102, 16, {{8, 1}, {12, -1}})},
        {"a negative len", Record(103, 9, {{4, -9}})},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Call(fd, c.request), kIOReturnBadArgument) << c.name;
        // The same connection answers the next request.
        EXPECT_EQ(Call(fd, next), kIOReturnSuccess) << "after " << c.name;
    }
    EXPECT_EQ(nub->OSVersion(), 0);
    // A packet longer than the host reads is refused as a whole.
    Bytes huge = Record(102, 70000, {{8, 1}});
    EXPECT_EQ(Call(fd, huge), kIOReturnBadArgument);
    EXPECT_EQ(Call(fd, Record(122, 16, {{8, 10}, {12, 11}})), kIOReturnSuccess);
    EXPECT_EQ(nub->OSVersion(), 0x0A0B);
}

TEST_F(UserClientServer, IdleConnectionsNeitherTakeThreadsNorStopTheServing)
{
    constexpr std::size_t kIdle = 5000;
    rlimit files{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &files), 0);
    if (files.rlim_max != RLIM_INFINITY && files.rlim_max < kIdle + 256)
        GTEST_SKIP() << "cannot open " << kIdle << " descriptors";
    const rlimit before = files;
    files.rlim_cur = std::max<rlim_t>(files.rlim_cur, kIdle + 256);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &files), 0);

    const int engine = Connect();
    ASSERT_EQ(Open(engine), kIOReturnSuccess);
    const std::size_t threads = ThreadCount();
    for (std::size_t i = 0; i < kIdle; ++i)
        Connect();
    EXPECT_LE(ThreadCount(), threads + 1);
    // The opened connection goes on, and a new one still opens.
    EXPECT_EQ(Call(engine, Record(103, 9, {})), kIOReturnSuccess);
    const int port = Connect();
    EXPECT_EQ(Register(port), kIOReturnSuccess);
    EXPECT_LE(ThreadCount(), threads + 1);

    for (int fd : fds)
        ::close(fd);
    fds.clear();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &before), 0);
}

TEST_F(UserClientServer, AConnectionThatNeverOpensIsDropped)
{
    const int idle = Connect();
    std::uint8_t byte;
    const auto start = std::chrono::steady_clock::now();
    timeval limit{10, 0};
    ASSERT_EQ(setsockopt(idle, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit), 0);
    // The end of the connection, not a time-out.
    EXPECT_EQ(::recv(idle, &byte, 1, 0), 0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, QvUserClientServer::kOpeningTimeLimit / 2);
}

TEST_F(UserClientServer, TheSocketIsPrivateAndSoMustItsFolderBe)
{
    EXPECT_EQ(ModeOf(path), 0600u);
    struct Case
    {
        const char *name;
        QString folder;
        std::uint32_t mode; // 0: left as it is
    };
    const QString base = folder.path();
    ASSERT_TRUE(QDir().mkdir(base + QStringLiteral("/open")));
    ASSERT_TRUE(QDir().mkdir(base + QStringLiteral("/group")));
    ASSERT_TRUE(QDir().mkdir(base + QStringLiteral("/private")));
    ASSERT_TRUE(QFile::link(base + QStringLiteral("/private"), base + QStringLiteral("/link")));
    std::vector<Case> cases = {
        {"mode 0777", base + QStringLiteral("/open"), 0777},
        {"mode 0750", base + QStringLiteral("/group"), 0750},
        {"a symbolic link to a private folder", base + QStringLiteral("/link"), 0},
        {"a world-writable folder", QStringLiteral("/tmp"), 0},
    };
    // Another user's folder: only visible as such when not running as root.
    if (::geteuid() != 0 && ::access("/root", F_OK) == 0)
        cases.push_back({"a folder of another user", QStringLiteral("/root"), 0});
    for (const Case &c : cases) {
        if (c.mode != 0)
            ASSERT_EQ(::chmod(QFile::encodeName(c.folder).constData(), c.mode), 0);
        auto other = MakeServer();
        std::string error;
        const std::string socket = (c.folder + QStringLiteral("/QuorvikHid.socket")).toStdString();
        EXPECT_FALSE(other->Listen(socket, &error)) << c.name;
        EXPECT_NE(error.find(QFile::encodeName(c.folder).toStdString()), std::string::npos) << c.name << ": " << error;
        EXPECT_EQ(ModeOf(socket), 0xFFFFu) << c.name << ": a socket was made";
    }
    // A private folder of this user takes a socket, of mode 0600 whatever
    // the umask.
    ASSERT_EQ(::chmod(QFile::encodeName(base + QStringLiteral("/private")).constData(), 0700), 0);
    const mode_t umask = ::umask(0);
    auto other = MakeServer();
    const std::string socket = (base + QStringLiteral("/private/QuorvikHid.socket")).toStdString();
    EXPECT_TRUE(other->Listen(socket));
    ::umask(umask);
    EXPECT_EQ(ModeOf(socket), 0600u);
}

} // namespace
} // namespace qv::test
