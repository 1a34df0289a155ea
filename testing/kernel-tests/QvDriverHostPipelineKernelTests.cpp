// The driver host's report path against the kernel: keyboards with a mouse
// collection are bridged through uhid on the Bluetooth bus, the real host
// drives them, and what reaches the system is read back with evdev from the
// host's virtual devices. Every report from a bridged device must have gone
// through the drivers: an uploaded mapping remaps a key, F24 never shows,
// the F23+F24 chord and the F24+F13 hold give their messages on the
// notification port, the pointer-speed setting scales the motion, and the
// bridged device's own input nodes are the host's alone.
//
// The host publishes a Bluetooth device for a product its personalities
// drive as one (classic HID served through uhid) and a Bluetooth LE HID
// interface otherwise. It runs once for all tests, on the shipped property
// list with one product of each kind added, and the devices come while it
// runs.
#include "testing/uhid-bridge/QvUhidBridge.h"

#include "engine/devices/QvDriverHostSocket.h"
#include "engine/devices/QvDriverInterfaceComm.h"
#include "engine/devices/QvDriverInterfaceCommProtocol.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <linux/input.h>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr quint16 kVendor = 0x7A12;
constexpr const char *kVirtualMarker = "quorvikhid"; // in the phys of the host's own devices

// A keyboard (modifiers, the reserved byte when asked, six keys of the whole
// page) under the report id, then report id 2: a mouse (three buttons,
// 16-bit X and Y, a wheel).
QByteArray descriptor(quint8 keyboardId, bool reservedByte)
{
    QByteArray d = QByteArray::fromHex("05010906a10185") + char(keyboardId);
    d += QByteArray::fromHex("050719e029e715002501750195088102");
    if (reservedByte)
        d += QByteArray::fromHex("950175088101");
    d += QByteArray::fromHex("95067508150026ff00050719002aff008100c0");
    d += QByteArray::fromHex("05010902a1018502"
                             "0901a100"
                             "0509190129031500250195037501810295017505810105010930093116018026ff7f751095028106"
                             "09381581257f750895018106"
                             "c0c0");
    return d;
}

// Usages.
constexpr quint8 kUsageA = 0x04, kUsageB = 0x05, kUsageC = 0x06, kUsageF13 = 0x68, kUsageF23 = 0x72,
                 kUsageF24 = 0x73;

// The transports the tests run on.
struct Transport
{
    const char *name;
    quint16 product;
    quint8 keyboardId;
    bool reservedByte; // the keyboard report has one after the modifiers
    bool chords;       // the keyboard endpoint has the F23+F24 stage chord
    bool scalesMotion; // the mouse endpoint reads this mouse report
};

// Added to the shipped list: the keyboard report id first, the mouse
// report packed, the F23+F24 stage chord; DevType 4: a mouse and a keyboard
// endpoint on the interface.
constexpr quint32 kCapabilities = 0x40000 | 0x1000000 | 0x8;

const Transport kTransports[] = {
    {"Bluetooth", 200, 1, true, true, true},
    {"BluetoothLE", 201, 1, true, true, true},
    // The shipped list's Bluetooth LE product: its keyboard endpoint reads
    // the report from the id on and has no chords, so its keyboard report
    // (id 6) has no reserved byte; its mouse takes longer reports.
    {"ShippedBluetoothLE", 97, 6, false, false, false},
};

QString personality(const char *driver, const char *provider, quint16 product)
{
    return QStringLiteral("<dict><key>IOClass</key><string>%1</string>"
                          "<key>IOProviderClass</key><string>%2</string>"
                          "<key>ProductID</key><integer>%3</integer>"
                          "<key>DevType</key><integer>4</integer>"
                          "<key>Capabilities</key><integer>%4</integer></dict>")
        .arg(QLatin1String(driver), QLatin1String(provider))
        .arg(product)
        .arg(kCapabilities);
}

// The shipped property list with the Bluetooth product 200 and the
// Bluetooth LE product 201 added; empty when it cannot be read.
QByteArray testBundle()
{
    QFile shipped(QStringLiteral(QV_HID_BUNDLE));
    if (!shipped.open(QIODevice::ReadOnly))
        return {};
    QByteArray text = shipped.readAll();
    const qsizetype key = text.indexOf("<key>IOKitPersonalities</key>");
    const qsizetype array = key < 0 ? -1 : text.indexOf("<array>", key);
    if (array < 0)
        return {};
    text.insert(array + 7, (personality("QvBluetoothInterface", "IOBluetoothDevice", 200) +
                            personality("QvBTLEInterface", "IOHIDInterface", 201))
                               .toUtf8());
    return text;
}

void putI32(std::vector<quint8> &bytes, std::size_t at, qint64 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = quint8(quint64(value) >> (8 * i));
}
qint32 i32(const QByteArray &bytes, qsizetype at)
{
    qint32 value = 0;
    std::memcpy(&value, bytes.constData() + at, 4);
    return value;
}

// A mapping table request (102): table 1 the keyboard's, 2 the mouse's.
struct Record
{
    qint32 kind, usage, argument;
};
std::vector<quint8> mappingTable(qint32 table, const std::vector<Record> &records)
{
    constexpr std::size_t kRecord = 45;
    std::vector<quint8> request(16 + records.size() * kRecord, 0);
    putI32(request, 0, 102);
    putI32(request, 4, qint64(request.size()));
    putI32(request, 8, table);
    putI32(request, 12, qint64(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::size_t at = 16 + i * kRecord;
        putI32(request, at, records[i].kind);
        putI32(request, at + 4, table == 2 ? 9 : 7);
        putI32(request, at + 8, records[i].usage);
        putI32(request, at + 16, 256);
        putI32(request, at + 28, records[i].argument);
    }
    return request;
}

// The messages of the host on the notification port, past their header.
class MessageRecorder final : public QvDriverInterfaceCommProtocol
{
public:
    void messageReceivedFromDriver(QByteArrayView message) override
    {
        std::lock_guard guard(lock);
        if (message.size() > 24)
            messages.append(message.toByteArray().mid(24));
        changed.notify_all();
    }
    // How many messages pass the test, once at least count have come or the
    // time is up.
    int waitFor(int count, const std::function<bool(const QByteArray &)> &test, std::chrono::milliseconds limit)
    {
        std::unique_lock guard(lock);
        int found = 0;
        changed.wait_for(guard, limit, [&] {
            found = 0;
            for (const QByteArray &m : messages)
                found += test(m) ? 1 : 0;
            return found >= count;
        });
        return found;
    }
    void clear()
    {
        std::lock_guard guard(lock);
        messages.clear();
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    QList<QByteArray> messages;
};

bool isNotification(const QByteArray &m, qint32 code)
{
    return m.size() >= 8 && i32(m, 0) == code;
}
// A mapping event (104) of the kind, value and argument.
bool isMappingEvent(const QByteArray &m, qint32 kind, qint32 value, qint32 argument)
{
    return m.size() >= 73 && i32(m, 0) == 104 && i32(m, 8) == kind && i32(m, 8 + 24) == value &&
           i32(m, 8 + 28) == argument;
}

struct EventNode
{
    std::string path;
    std::string phys;
};

// The evdev nodes of the product (the bridged device's and the host's).
std::vector<EventNode> eventNodesOf(quint16 product)
{
    std::vector<EventNode> found;
    DIR *dir = opendir("/dev/input");
    if (!dir)
        return found;
    while (dirent *entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, "event", 5) != 0)
            continue;
        const std::string path = std::string("/dev/input/") + entry->d_name;
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            continue;
        input_id id {};
        char phys[256] = {};
        if (::ioctl(fd, EVIOCGID, &id) == 0 && id.vendor == kVendor && id.product == product) {
            ::ioctl(fd, EVIOCGPHYS(sizeof phys - 1), phys);
            found.push_back({path, phys});
        }
        ::close(fd);
    }
    closedir(dir);
    return found;
}

bool hasKeys(int fd)
{
    unsigned long bits[(KEY_MAX + 1) / (8 * sizeof(unsigned long)) + 1] = {};
    if (::ioctl(fd, EVIOCGBIT(EV_KEY, sizeof bits), bits) < 0)
        return false;
    const auto test = [&](int code) {
        return (bits[code / (8 * sizeof(unsigned long))] >> (code % (8 * sizeof(unsigned long)))) & 1;
    };
    return test(KEY_A);
}
bool hasMotion(int fd)
{
    unsigned long bits = 0;
    return ::ioctl(fd, EVIOCGBIT(EV_REL, sizeof bits), &bits) >= 0 && (bits & (1ul << REL_X));
}

// What reached the system: key transitions and relative motion.
struct Seen
{
    std::vector<std::pair<int, int>> keys; // (code, value) without repeats
    std::vector<std::pair<int, int>> motion;

    bool key(int code) const
    {
        return std::any_of(keys.begin(), keys.end(), [&](const auto &k) { return k.first == code; });
    }
};

// One bridged device with its link and the host's nodes for it.
struct Bridged
{
    std::unique_ptr<QvUhidBridge> device;
    MessageRecorder recorder;
    std::shared_ptr<QvDriverInterfaceComm> link;
    int keyboard = -1, mouse = -1;
};

// The host and the devices, shared by all tests.
struct Session
{
    QTemporaryDir folder;
    pid_t host = -1;
    std::map<quint16, Bridged> devices;
    std::string failure; // why the session could not start

    ~Session()
    {
        for (auto &[product, bridged] : devices) {
            bridged.link.reset();
            for (int fd : {bridged.keyboard, bridged.mouse}) {
                if (fd >= 0)
                    ::close(fd);
            }
        }
        if (host > 0) {
            kill(host, SIGTERM);
            int status = 0;
            waitpid(host, &status, 0);
        }
        for (auto &[product, bridged] : devices) {
            if (bridged.device)
                bridged.device->destroy();
        }
    }

    bool start()
    {
        const QString bundle = folder.filePath(QStringLiteral("QuorvikHid.plist"));
        QFile file(bundle);
        const QByteArray text = testBundle();
        if (text.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return fail("cannot write the property list");
        file.close();
        const std::string config = bundle.toStdString();
        std::vector<std::string> arguments = {QV_DRIVER_HOST, "--config", config, "--vendor-id", "7A12"};
        std::vector<char *> argv;
        for (std::string &a : arguments)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&host, QV_DRIVER_HOST, nullptr, nullptr, argv.data(), environ) != 0)
            return fail("cannot start the host");
        // The devices come while the host runs, as a keyboard that connects.
        for (const Transport &t : kTransports) {
            QvUhidDeviceIdentity identity;
            identity.reportDescriptor = descriptor(t.keyboardId, t.reservedByte);
            identity.bus = QvUhidDeviceIdentity::kBusBluetooth;
            identity.vendorID = kVendor;
            identity.productID = t.product;
            identity.name = QStringLiteral("pipeline test keyboard %1").arg(t.product);
            identity.phys = QStringLiteral("qv-kernel-test/%1").arg(t.product);
            QString error;
            Bridged &bridged = devices[t.product];
            bridged.device = QvUhidBridge::create(identity, std::make_shared<QvSimulatedDevice2500>(), &error);
            if (!bridged.device || !bridged.device->waitUntilStarted(20s))
                return fail("no bridged device: " + error.toStdString());
        }
        const auto until = Clock::now() + 40s;
        for (const Transport &t : kTransports) {
            Bridged &bridged = devices[t.product];
            while (!bridged.link && Clock::now() < until) {
                bridged.link = QvDriverInterfaceComm::initWithPID(t.product, 1, &bridged.recorder, nullptr,
                                                                  QvDriverHostSocket::path());
                if (bridged.link && bridged.link->listenToAsyncMessages())
                    break;
                bridged.link.reset();
                std::this_thread::sleep_for(200ms);
            }
            if (!bridged.link)
                return fail(std::string("the host served no link for ") + t.name);
            while ((bridged.keyboard < 0 || bridged.mouse < 0) && Clock::now() < until) {
                for (const EventNode &node : eventNodesOf(t.product)) {
                    if (node.phys.find(kVirtualMarker) == std::string::npos)
                        continue;
                    const int fd = ::open(node.path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
                    if (fd >= 0 && bridged.keyboard < 0 && hasKeys(fd))
                        bridged.keyboard = fd;
                    else if (fd >= 0 && bridged.mouse < 0 && hasMotion(fd))
                        bridged.mouse = fd;
                    else if (fd >= 0)
                        ::close(fd);
                }
                if (bridged.keyboard < 0 || bridged.mouse < 0)
                    std::this_thread::sleep_for(100ms);
            }
            if (bridged.keyboard < 0 || bridged.mouse < 0)
                return fail(std::string("no keyboard and mouse node of the host's virtual device for ") + t.name);
        }
        return true;
    }
    bool fail(std::string why)
    {
        failure = std::move(why);
        return false;
    }
};

class DriverHostPipelineKernelTest : public ::testing::TestWithParam<Transport>
{
protected:
    static void SetUpTestSuite()
    {
        if (!QFile::exists(QLatin1String(QvUhidBridge::kDefaultPath)))
            return;
        session = new Session;
        session->start();
    }
    static void TearDownTestSuite()
    {
        delete session;
        session = nullptr;
    }

    void SetUp() override
    {
        if (!session)
            GTEST_SKIP() << "no /dev/uhid: run through scripts/vm-test";
        ASSERT_TRUE(session->failure.empty()) << session->failure;
        bridged = &session->devices[GetParam().product];
        // Each test starts without a key table and with motion unscaled.
        ASSERT_NO_FATAL_FAILURE(request(mappingTable(1, {})));
        ASSERT_NO_FATAL_FAILURE(request(dpi(1600, 800, 800, false)));
        drain();
        bridged->recorder.clear();
    }

    static std::vector<quint8> dpi(qint32 maximum, qint32 x, qint32 y, bool on)
    {
        std::vector<quint8> bytes(21, 0);
        putI32(bytes, 0, 106);
        putI32(bytes, 4, 21);
        putI32(bytes, 8, maximum);
        putI32(bytes, 12, x);
        putI32(bytes, 16, y);
        bytes[20] = on ? 1 : 0;
        return bytes;
    }

    void keys(std::vector<quint8> pressed)
    {
        // Id, modifiers, the reserved byte, six keys.
        const std::size_t first = GetParam().reservedByte ? 3 : 2;
        std::vector<quint8> report(first + 6, 0);
        report[0] = GetParam().keyboardId;
        pressed.resize(std::min<std::size_t>(pressed.size(), 6));
        std::copy(pressed.begin(), pressed.end(), report.begin() + std::ptrdiff_t(first));
        ASSERT_TRUE(bridged->device->sendInputReport(report));
        std::this_thread::sleep_for(30ms);
    }
    void motion(qint16 dx, qint16 dy)
    {
        const std::vector<quint8> report = {2, 0, quint8(quint16(dx)), quint8(quint16(dx) >> 8),
                                            quint8(quint16(dy)), quint8(quint16(dy) >> 8), 0};
        ASSERT_TRUE(bridged->device->sendInputReport(report));
        std::this_thread::sleep_for(30ms);
    }
    void request(std::vector<quint8> bytes)
    {
        ASSERT_EQ(bridged->link->sendRequest(bytes), 0) << "request " << int(bytes[0]);
    }
    void drain()
    {
        input_event event {};
        while (::read(bridged->keyboard, &event, sizeof event) == ssize_t(sizeof event)) {
        }
        while (::read(bridged->mouse, &event, sizeof event) == ssize_t(sizeof event)) {
        }
    }

    // Ends with the key C pressed and released, then reads both nodes up to
    // C's release.
    Seen seen()
    {
        keys({kUsageC});
        keys({});
        Seen seen;
        const auto until = Clock::now() + 10s;
        bool done = false;
        while (!done && Clock::now() < until) {
            pollfd fds[2] = {{bridged->keyboard, POLLIN, 0}, {bridged->mouse, POLLIN, 0}};
            if (::poll(fds, 2, 200) <= 0)
                continue;
            for (const pollfd &p : fds) {
                input_event event {};
                while (::read(p.fd, &event, sizeof event) == ssize_t(sizeof event)) {
                    if (event.type == EV_KEY && event.value != 2) {
                        if (event.code == KEY_C && event.value == 0)
                            done = true;
                        else if (event.code != KEY_C)
                            seen.keys.emplace_back(event.code, event.value);
                    } else if (event.type == EV_REL && (event.code == REL_X || event.code == REL_Y)) {
                        seen.motion.emplace_back(event.code, event.value);
                    }
                }
            }
        }
        EXPECT_TRUE(done) << "the end key did not reach the system";
        return seen;
    }

    static Session *session;
    Bridged *bridged = nullptr;
};

Session *DriverHostPipelineKernelTest::session = nullptr;

TEST_P(DriverHostPipelineKernelTest, TheBridgedDevicesInputIsTheHostsAlone)
{
    int nodes = 0;
    for (const EventNode &node : eventNodesOf(GetParam().product)) {
        if (node.phys.find(kVirtualMarker) != std::string::npos)
            continue;
        ++nodes;
        const int fd = ::open(node.path.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0) << node.path;
        const int grabbed = ::ioctl(fd, EVIOCGRAB, 1);
        const int why = errno;
        ::close(fd);
        EXPECT_TRUE(grabbed < 0 && why == EBUSY) << node.path << " of the bridged device still reaches the system";
    }
    EXPECT_EQ(nodes, 2) << "the bridged keyboard and mouse";
}

TEST_P(DriverHostPipelineKernelTest, AnUploadedMappingRemapsAKey)
{
    keys({kUsageA});
    keys({});
    EXPECT_EQ(seen().keys, (std::vector<std::pair<int, int>> {{KEY_A, 1}, {KEY_A, 0}}))
        << "an unmapped key reaches the system as itself";
    // Kind 5: A becomes B.
    ASSERT_NO_FATAL_FAILURE(request(mappingTable(1, {{5, kUsageA, kUsageB}})));
    keys({kUsageA});
    keys({});
    const Seen mapped = seen();
    EXPECT_FALSE(mapped.key(KEY_A));
    EXPECT_EQ(mapped.keys, (std::vector<std::pair<int, int>> {{KEY_B, 1}, {KEY_B, 0}}));
}

TEST_P(DriverHostPipelineKernelTest, FnNeverReachesTheSystem)
{
    keys({kUsageF24});
    keys({kUsageF24, kUsageA});
    keys({kUsageF24});
    keys({});
    const Seen fn = seen();
    EXPECT_FALSE(fn.key(KEY_F24));
    EXPECT_EQ(fn.keys, (std::vector<std::pair<int, int>> {{KEY_A, 1}, {KEY_A, 0}}));
}

TEST_P(DriverHostPipelineKernelTest, TheFnChordsGiveTheirMessages)
{
    // F24 with F13 held over three reports: the game-mode key once.
    keys({kUsageF24, kUsageF13});
    keys({kUsageF24, kUsageF13});
    keys({kUsageF24, kUsageF13});
    keys({});
    Seen chord = seen();
    EXPECT_FALSE(chord.key(KEY_F24));
    EXPECT_FALSE(chord.key(KEY_F13));
    const auto gameMode = [](const QByteArray &m) { return isNotification(m, 107); };
    EXPECT_EQ(bridged->recorder.waitFor(1, gameMode, 10s), 1);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(bridged->recorder.waitFor(2, gameMode, 0ms), 1) << "the held key sends its message once";

    if (!GetParam().chords)
        return;
    // F23 with F24: the stage event with each report while held.
    keys({kUsageF23, kUsageF24});
    keys({kUsageF24, kUsageF23});
    keys({});
    chord = seen();
    EXPECT_FALSE(chord.key(KEY_F23));
    EXPECT_FALSE(chord.key(KEY_F24));
    EXPECT_EQ(bridged->recorder.waitFor(2, [](const QByteArray &m) { return isMappingEvent(m, 4, 3, 1); }, 10s), 2);
}

// The motion test runs over the transports whose mouse endpoint reads this
// fixture's mouse report.
class DriverHostMotionKernelTest : public DriverHostPipelineKernelTest
{
};

TEST_P(DriverHostMotionKernelTest, ThePointerSpeedScalesTheMotion)
{
    motion(10, -6);
    Seen moved = seen();
    EXPECT_EQ(moved.motion, (std::vector<std::pair<int, int>> {{REL_X, 10}, {REL_Y, -6}}));

    // An empty button table, and half the device's sensitivity.
    ASSERT_NO_FATAL_FAILURE(request(mappingTable(2, {})));
    ASSERT_NO_FATAL_FAILURE(request(dpi(1600, 800, 800, true)));
    motion(10, -6);
    moved = seen();
    EXPECT_EQ(moved.motion, (std::vector<std::pair<int, int>> {{REL_X, 5}, {REL_Y, -3}}));
}

std::string transportName(const ::testing::TestParamInfo<Transport> &info)
{
    return std::string(info.param.name);
}

std::vector<Transport> motionTransports()
{
    std::vector<Transport> scaling;
    std::copy_if(std::begin(kTransports), std::end(kTransports), std::back_inserter(scaling),
                 [](const Transport &t) { return t.scalesMotion; });
    return scaling;
}

INSTANTIATE_TEST_SUITE_P(Transports, DriverHostPipelineKernelTest, ::testing::ValuesIn(kTransports), transportName);
INSTANTIATE_TEST_SUITE_P(Transports, DriverHostMotionKernelTest, ::testing::ValuesIn(motionTransports()),
                         transportName);

} // namespace
