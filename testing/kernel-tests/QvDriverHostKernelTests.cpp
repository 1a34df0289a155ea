// The driver host against the kernel, where tracing is restricted to parents
// (Yama ptrace_scope 1): the host runs as a child of this process (the
// engine), drives a Bluetooth LE keyboard bridged through uhid, and the
// engine's real link uploads a macro and a key table by address. Pressing
// the mapped key on the bridged device plays the macro, whose keys come back
// to the engine as the host's messages.
#include "testing/uhid-bridge/QvUhidBridge.h"

#include "engine/devices/QvDriverHostSocket.h"
#include "engine/devices/QvDriverInterfaceComm.h"
#include "engine/devices/QvDriverInterfaceCommProtocol.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>

#include <linux/capability.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using namespace std::chrono_literals;

constexpr quint16 kVendor = 0x7A12;
// The Bluetooth LE product of the driver's table: keyboard, mouse and
// special keys on one interface.
constexpr quint16 kProduct = 97;
constexpr const char *kPtraceScope = "/proc/sys/kernel/yama/ptrace_scope";
constexpr qint32 kMacroId = 3;
constexpr qint32 kMacroKey = 11; // the platform key code the macro posts
constexpr qint32 kKindMacro = 2;
constexpr qint32 kKindKeyEvent = 16; // a key the engine is asked to post

// A keyboard with report id 1: modifiers, a reserved byte, six keys.
const QByteArray kKeyboardDescriptor = QByteArray::fromHex("05010906a1018501"
                                                          "050719e029e715002501750195088102"
                                                          "9501750881019506750815002565"
                                                          "05071900296581"
                                                          "00c0");

void putI32(std::vector<quint8> &bytes, std::size_t at, qint64 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = quint8(quint64(value) >> (8 * i));
}
void putU64(std::vector<quint8> &bytes, std::size_t at, quint64 value)
{
    for (int i = 0; i < 8; ++i)
        bytes[at + std::size_t(i)] = quint8(value >> (8 * i));
}
qint32 i32(const QByteArray &bytes, qsizetype at)
{
    qint32 value = 0;
    std::memcpy(&value, bytes.constData() + at, 4);
    return value;
}

// A request that passes a blob of this process by address (101, 110).
std::vector<quint8> byAddress(qint32 cmd, const std::vector<quint8> &blob)
{
    std::vector<quint8> request(24, 0);
    putI32(request, 0, cmd);
    putI32(request, 4, 24);
    putU64(request, 8, reinterpret_cast<std::uintptr_t>(blob.data()));
    putU64(request, 16, blob.size());
    return request;
}

// Removes the tracing capability from this process and what it starts, so
// that the Yama rules hold for them although they run as root.
bool dropTracingCapability()
{
    __user_cap_header_struct header {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] {};
    if (syscall(SYS_capget, &header, data) != 0)
        return false;
    const quint32 bit = 1u << (CAP_SYS_PTRACE % 32);
    auto &word = data[CAP_SYS_PTRACE / 32];
    word.effective &= ~bit;
    word.permitted &= ~bit;
    word.inheritable &= ~bit;
    return prctl(PR_CAPBSET_DROP, CAP_SYS_PTRACE, 0, 0, 0) == 0 && syscall(SYS_capset, &header, data) == 0;
}

// Whether a child of this process may read its memory (it may not where
// tracing is restricted to parents).
bool childCanReadParent()
{
    static const quint64 secret = 0x5EC2E7;
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child == 0) {
        quint64 copy = 0;
        const iovec local {&copy, sizeof copy};
        const iovec remote {const_cast<quint64 *>(&secret), sizeof secret};
        const bool read = process_vm_readv(parent, &local, 1, &remote, 1, 0) == ssize_t(sizeof copy);
        _exit(read && copy == secret ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class KeyRecorder final : public QvDriverInterfaceCommProtocol
{
public:
    void messageReceivedFromDriver(QByteArrayView message) override
    {
        std::lock_guard guard(lock);
        messages.append(message.toByteArray());
        changed.notify_all();
    }
    // Waits for the posted keys: (key code, pressed) of each 104 message
    // that asks the engine to post a key.
    std::vector<std::pair<qint32, bool>> waitForKeys(std::size_t count)
    {
        std::unique_lock guard(lock);
        std::vector<std::pair<qint32, bool>> keys;
        changed.wait_for(guard, 20s, [&] {
            keys.clear();
            for (const QByteArray &m : messages) {
                if (m.size() >= 24 + 73 && i32(m, 24) == 104 && i32(m, 32) == kKindKeyEvent)
                    keys.emplace_back(i32(m, 32 + 24), i32(m, 32 + 32) != 0);
            }
            return keys.size() >= count;
        });
        return keys;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    QList<QByteArray> messages;
};

class DriverHostKernelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!QFile::exists(QLatin1String(QvUhidBridge::kDefaultPath)))
            GTEST_SKIP() << "no /dev/uhid: run through scripts/vm-test";
        if (!QFile::exists(QLatin1String(kPtraceScope)))
            GTEST_SKIP() << "no Yama in this kernel";
        QFile scope {QString::fromLatin1(kPtraceScope)};
        ASSERT_TRUE(scope.open(QIODevice::WriteOnly));
        ASSERT_EQ(scope.write("1\n"), 2);
        scope.close();
        ASSERT_TRUE(dropTracingCapability());
        ASSERT_FALSE(childCanReadParent()) << "tracing is not restricted to parents";
    }
    void TearDown() override
    {
        link.reset();
        if (host > 0) {
            kill(host, SIGTERM);
            int status = 0;
            waitpid(host, &status, 0);
        }
        if (device)
            device->destroy();
    }

    void startHost()
    {
        std::vector<std::string> arguments = {QV_DRIVER_HOST, "--config", QV_HID_BUNDLE, "--vendor-id", "7A12"};
        std::vector<char *> argv;
        for (std::string &a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ASSERT_EQ(posix_spawn(&host, QV_DRIVER_HOST, nullptr, nullptr, argv.data(), environ), 0);
    }

    std::unique_ptr<QvUhidBridge> device;
    pid_t host = -1;
    KeyRecorder recorder;
    std::shared_ptr<QvDriverInterfaceComm> link;
};

TEST_F(DriverHostKernelTest, AMacroUploadedByAddressPlaysFromTheBridgedKey)
{
    QvUhidDeviceIdentity identity;
    identity.reportDescriptor = kKeyboardDescriptor;
    identity.bus = QvUhidDeviceIdentity::kBusBluetooth;
    identity.vendorID = kVendor;
    identity.productID = kProduct;
    identity.name = QStringLiteral("driver host test keyboard");
    QString error;
    device = QvUhidBridge::create(identity, std::make_shared<QvSimulatedDevice2500>(), &error);
    ASSERT_TRUE(device) << error.toStdString();
    ASSERT_TRUE(device->waitUntilStarted(20s));
    ASSERT_NO_FATAL_FAILURE(startHost());

    // The host publishes the device's nub once it has started on it.
    const auto until = std::chrono::steady_clock::now() + 30s;
    while (std::chrono::steady_clock::now() < until) {
        link = QvDriverInterfaceComm::initWithPID(kProduct, 1, &recorder, nullptr, QvDriverHostSocket::path());
        if (link && link->listenToAsyncMessages())
            break;
        link.reset();
        std::this_thread::sleep_for(200ms);
    }
    ASSERT_TRUE(link) << "the host served no link for the product";

    std::vector<quint8> reset(8, 0);
    putI32(reset, 0, 100);
    putI32(reset, 4, 8);
    ASSERT_EQ(link->sendRequest(reset), 0);

    // The macro: the key pressed and released, 20 ms apart.
    std::vector<quint8> macro(12 + 2 * 28, 0);
    putI32(macro, 4, kMacroId);
    putI32(macro, 8, 2);
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = 12 + std::size_t(i) * 28;
        putI32(macro, at, 2);              // a key
        putI32(macro, at + 4, 7);          // usage page
        putI32(macro, at + 8, 0x05);       // usage
        putI32(macro, at + 12, i == 0);    // pressed, then released
        putI32(macro, at + 16, kMacroKey); // key code
        putI32(macro, at + 24, 20);        // delay
    }
    std::vector<quint8> request = byAddress(101, macro);
    ASSERT_EQ(link->sendRequest(request), 0) << "the host could not read the macro";

    // Key A (usage 4) plays it once.
    std::vector<quint8> table(16 + 45, 0);
    putI32(table, 0, 102);
    putI32(table, 4, qint64(table.size()));
    putI32(table, 8, 1);
    putI32(table, 12, 1);
    putI32(table, 16, kKindMacro);
    putI32(table, 16 + 4, 7);
    putI32(table, 16 + 8, 0x04);
    putI32(table, 16 + 16, 256);
    putI32(table, 16 + 24, kMacroId);
    putI32(table, 16 + 32, 1);
    request = byAddress(110, table);
    ASSERT_EQ(link->sendRequest(request), 0) << "the host could not read the table";

    // The keyboard endpoint of this product reads the report from its
    // first byte, so the key goes one place further on.
    const std::vector<quint8> pressed = {1, 0, 0, 0x04, 0, 0, 0, 0, 0};
    const std::vector<quint8> released = {1, 0, 0, 0, 0, 0, 0, 0, 0};
    ASSERT_TRUE(device->sendInputReport(pressed));
    std::this_thread::sleep_for(50ms);
    ASSERT_TRUE(device->sendInputReport(released));

    const auto keys = recorder.waitForKeys(2);
    ASSERT_GE(keys.size(), 2u);
    EXPECT_EQ(keys[0], std::make_pair(kMacroKey, true));
    EXPECT_EQ(keys[1], std::make_pair(kMacroKey, false));
}

} // namespace
