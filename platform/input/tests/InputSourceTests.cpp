#include "platform/input/EvdevInputSource.h"
#include "platform/input/EvdevKeyUsages.h"
#include "platform/input/EvdevReportBuilder.h"
#include "platform/input/ScriptedInputSource.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

using namespace qv::input;

namespace {

struct KernelEvent
{
    quint16 type;
    quint16 code;
    qint32 value;
};

struct BuilderCase
{
    const char *name;
    EvdevReportBuilder::Kind kind;
    std::vector<KernelEvent> events;
    std::vector<QByteArray> reports;
};

constexpr KernelEvent syn {EV_SYN, SYN_REPORT, 0};

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(char(v));
    return out;
}

} // namespace

TEST(EvdevReportBuilder, TurnsKernelEventsIntoBootReports)
{
    using K = EvdevReportBuilder::Kind;
    const std::vector<BuilderCase> cases = {
        {"key down and up", K::keyboard, {{EV_KEY, KEY_A, 1}, syn, {EV_KEY, KEY_A, 0}, syn},
         {bytes({0, 0, 4, 0, 0, 0, 0, 0}), bytes({0, 0, 0, 0, 0, 0, 0, 0})}},
        {"modifiers go to the first byte", K::keyboard,
         {{EV_KEY, KEY_LEFTSHIFT, 1}, syn, {EV_KEY, KEY_RIGHTMETA, 1}, {EV_KEY, KEY_1, 1}, syn},
         {bytes({0x02, 0, 0, 0, 0, 0, 0, 0}), bytes({0x82, 0, 30, 0, 0, 0, 0, 0})}},
        {"keys keep press order and close up", K::keyboard,
         {{EV_KEY, KEY_Z, 1}, {EV_KEY, KEY_B, 1}, syn, {EV_KEY, KEY_Z, 0}, syn},
         {bytes({0, 0, 29, 5, 0, 0, 0, 0}), bytes({0, 0, 5, 0, 0, 0, 0, 0})}},
        {"repeats and unchanged syncs make no report", K::keyboard,
         {{EV_KEY, KEY_F9, 1}, syn, {EV_KEY, KEY_F9, 2}, syn, syn},
         {bytes({0, 0, 66, 0, 0, 0, 0, 0})}},
        {"keys without a usage are skipped", K::keyboard, {{EV_KEY, KEY_VOLUMEUP, 1}, syn}, {}},
        {"seven keys roll over", K::keyboard,
         {{EV_KEY, KEY_A, 1}, {EV_KEY, KEY_B, 1}, {EV_KEY, KEY_C, 1}, {EV_KEY, KEY_D, 1}, {EV_KEY, KEY_E, 1},
          {EV_KEY, KEY_F, 1}, {EV_KEY, KEY_G, 1}, syn},
         {bytes({0, 0, 1, 1, 1, 1, 1, 1})}},
        {"mouse buttons as bits", K::mouse,
         {{EV_KEY, BTN_LEFT, 1}, {EV_REL, REL_X, 5}, syn, {EV_REL, REL_X, 5}, syn, {EV_KEY, BTN_MIDDLE, 1},
          {EV_KEY, BTN_LEFT, 0}, syn},
         {bytes({1, 0, 0, 0, 0, 0, 0, 0}), bytes({4, 0, 0, 0, 0, 0, 0, 0})}},
    };
    for (const auto &c : cases) {
        EvdevReportBuilder builder(c.kind);
        std::vector<QByteArray> reports;
        for (const auto &e : c.events)
            if (auto report = builder.event(e.type, e.code, e.value))
                reports.push_back(*report);
        EXPECT_EQ(reports, c.reports) << c.name;
    }
}

TEST(EvdevKeyUsages, MapsKernelCodesToKeyboardUsages)
{
    const std::pair<quint16, int> cases[] = {
        {KEY_A, 4},    {KEY_Z, 29},      {KEY_1, 30},       {KEY_0, 39},        {KEY_ENTER, 40},
        {KEY_BACKSPACE, 42}, {KEY_DELETE, 76}, {KEY_F12, 69}, {KEY_F13, 104}, {KEY_F24, 115},
        {KEY_KP0, 98}, {KEY_102ND, 100}, {KEY_LEFTCTRL, 224}, {KEY_RIGHTMETA, 231}, {KEY_MUTE, 0},
        {KEY_MAX + 1, 0},
    };
    for (const auto &[code, usage] : cases)
        EXPECT_EQ(keyboardUsageOfKeyCode(code), usage) << code;
    EXPECT_EQ(mouseButtonBitOfKeyCode(BTN_LEFT), 0);
    EXPECT_EQ(mouseButtonBitOfKeyCode(BTN_RIGHT), 1);
    EXPECT_EQ(mouseButtonBitOfKeyCode(BTN_TASK), 7);
    EXPECT_EQ(mouseButtonBitOfKeyCode(BTN_TASK + 1), -1);
    EXPECT_EQ(mouseButtonBitOfKeyCode(KEY_A), -1);
}

TEST(ScriptedInputSource, MatchesDeliversAndClosesHandles)
{
    ScriptedInputSource source;
    const quint64 keyboard = source.addDevice({0, "Board", 0x1234, 0x10, 1, 6, {}});
    const quint64 mouse = source.addDevice({0, "Mouse", 0x1234, 0x20, 1, 2, {}});
    auto manager = source.openManager({1, 6, {}, {}});
    ASSERT_TRUE(manager);
    ASSERT_EQ(manager->devices().size(), 1u);
    EXPECT_EQ(manager->devices()[0].id, keyboard);
    EXPECT_FALSE(manager->openDevice(mouse, {}, {})) << "outside the match";

    std::vector<QByteArray> got;
    int removals = 0;
    std::unique_ptr<InputDevice> device = manager->openDevice(
        keyboard, [&](int, QByteArrayView report) { got.push_back(report.toByteArray()); },
        [&] {
            ++removals;
            device.reset(); // the owner may close the device it is told about
        });
    ASSERT_TRUE(device);
    EXPECT_EQ(source.openDevices(), 1);
    EXPECT_EQ(source.report(keyboard, "ab"), 1);
    source.remove(keyboard);
    EXPECT_EQ(removals, 1);
    EXPECT_EQ(source.openDevices(), 0);
    EXPECT_EQ(source.report(keyboard, "cd"), 0);
    EXPECT_EQ(got, std::vector<QByteArray> {"ab"});

    EXPECT_EQ(source.openManagers(), 1);
    manager.reset();
    EXPECT_EQ(source.openManagers(), 0);
    source.setManagersFail(true);
    EXPECT_FALSE(source.openManager({}));
}

TEST(EvdevInputSource, ListsNodesFromSysfsAndReportsRemoval)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString dev = root.filePath("dev"), sys = root.filePath("sys");
    QDir().mkpath(dev);
    auto write = [](const QString &path, const QByteArray &text) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    };
    // A node that reads end-of-file stands for a device that went away.
    ASSERT_TRUE(QFile::link("/dev/null", dev + "/event3"));
    write(sys + "/event3/device/name", "Test Keyboard\n");
    write(sys + "/event3/device/id/vendor", "1234\n");
    write(sys + "/event3/device/id/product", "abcd\n");
    // KEY_A (30), KEY_Z (44) and KEY_SPACE (57) in the lowest word.
    write(sys + "/event3/device/capabilities/key", "0 " + QByteArray::number((1ull << 30) | (1ull << 44) | (1ull << 57), 16) + "\n");

    EvdevInputSource source(dev, sys);
    auto manager = source.openManager({1, 6, {}, {}});
    ASSERT_TRUE(manager);
    const auto devices = manager->devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].product, "Test Keyboard");
    EXPECT_EQ(devices[0].vendorID, 0x1234);
    EXPECT_EQ(devices[0].productID, 0xabcd);
    EXPECT_EQ(devices[0].primaryUsage, 6u);
    EXPECT_TRUE(source.openManager({1, 2, {}, {}})->devices().empty());

    bool removed = false;
    std::unique_ptr<InputDevice> device;
    device = manager->openDevice(devices[0].id, {}, [&] {
        removed = true;
        device.reset(); // the owner may close the device it is told about
    });
    ASSERT_TRUE(device);
    QDeadlineTimer deadline(5000);
    while (!removed && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(removed);
    EXPECT_FALSE(device);
    QCoreApplication::processEvents();
    EXPECT_FALSE(EvdevInputSource(root.filePath("none"), sys).openManager({}));
}
