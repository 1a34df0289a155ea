// The manager's own device commands and the replies its answers give the
// configurator, over a simulated 0x2500 keyboard.
#include "engine/devices/CommandRecord.h"
#include "engine/devices/CommandReplyNotification.h"
#include "engine/manager/QvDeviceAudio.h"
#include "testing/manager-sim/QvManagerSim.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"

#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>

namespace QvManagerQueriesTests {
namespace {

struct SimFixture
{
    QvManagerSim sim {QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard"))};

    bool start()
    {
        if (!sim.start())
            return false;
        sim.attach();
        sim.drain();
        // Lets the link-up's own replies arrive first.
        (void)repliesOf([] {});
        return true;
    }
    QvProductDeviceManager &manager() { return *sim.manager(); }
    QvSimulatedDevice2500 &device() { return static_cast<QvSimulatedDevice2500 &>(sim.link()); }

    // Runs the query, then a side-panel query as a marker, and gives the
    // replies that came before the marker's.
    QList<ConfiguratorPeer::Received> repliesOf(const std::function<void()> &query)
    {
        sim.peer().clear();
        query();
        sim.manager()->getMouseSidePadConnectionStatus();
        sim.drain();
        QList<ConfiguratorPeer::Received> before;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 10000) {
            const QList<ConfiguratorPeer::Received> received = sim.peer().received();
            for (qsizetype i = 0; i < received.size(); ++i) {
                if (received.at(i).messageId == 102)
                    return received.mid(0, i);
            }
            sim.peer().waitForMessages(int(received.size()) + 1, std::chrono::milliseconds(200));
        }
        ADD_FAILURE() << "no side-panel marker";
        return before;
    }
};

TEST(QvManagerQueriesTests, SimulatedAnswersBecomeReplies)
{
    SimFixture f;
    ASSERT_TRUE(f.start());
    struct Row
    {
        const char *name;
        quint16 command;
        QByteArray answer;
        std::function<void(QvProductDeviceManager &)> query;
        qint32 reply; // 0: none
        QVariantMap payload;
    };
    const auto fw = [](QvProductDeviceManager &m) { m.getFirmwareVersion(); };
    const auto battery = [](QvProductDeviceManager &m) { m.getBatteryLevelUsingDevice(m.device()); };
    const QList<Row> rows {
        {"firmware 0.00 gives no reply", 0x0081, QByteArray::fromHex("0000"), fw, 0, {}},
        {"firmware 1.05", 0x0081, QByteArray::fromHex("0105"), fw, 14, {{"FirmwareVersion", "1.05"}}},
        {"battery 255 is 100", 0x0780, QByteArray::fromHex("00ff"), battery, 15, {{"BatteryPercentLevel", 100}}},
        {"battery 1 rounds to 0: no reply", 0x0780, QByteArray::fromHex("0001"), battery, 0, {}},
        {"charging", 0x0784, QByteArray::fromHex("0001"),
         [](QvProductDeviceManager &m) { m.getDeviceChargingStatusUsingDevice(m.device()); }, 16,
         {{"DeviceChargingStatus", 1}}},
        // The layout query needs a link of its own, which the simulation lacks.
        {"failed layout read answers the product only", 0x0086, QByteArray::fromHex("0302"),
         [](QvProductDeviceManager &m) { m.getEditionInfoWithFWVersion(0); }, 68, {}},
        {"serial number up to the first zero", 0x0082, QByteArray("SN12") + QByteArray(1, '\0') + "XY",
         [](QvProductDeviceManager &m) {
             m.setSerialNumberRequest(true);
             m.getSerialNumber();
         },
         82, {{"SerialNumber", "SN12"}}},
        {"serial number not asked for", 0x0082, QByteArray("SN12"), [](QvProductDeviceManager &m) { m.getSerialNumber(); },
         0, {}},
        {"macro key cover", 0x0088, QByteArray::fromHex("00010000"),
         [](QvProductDeviceManager &m) { m.getDeviceMacroKeysCoverInfo(); }, 86, {{"MacroKeysCover", true}}},
    };
    for (const Row &row : rows) {
        f.device().setAnswer(row.command, row.answer);
        const QList<ConfiguratorPeer::Received> replies = f.repliesOf([&] { row.query(f.manager()); });
        if (row.reply == 0) {
            EXPECT_TRUE(replies.isEmpty()) << row.name;
            continue;
        }
        ASSERT_EQ(replies.size(), 1) << row.name;
        EXPECT_EQ(replies.at(0).messageId, row.reply) << row.name;
        QVariantMap expected = row.payload;
        expected.insert(QStringLiteral("ProductID"), int(f.manager().productID()));
        EXPECT_EQ(replies.at(0).payload, expected) << row.name;
    }
    EXPECT_EQ(f.manager().fwVersion(), 0x0105);
    EXPECT_TRUE(f.manager().fwVersionAvailable());
    EXPECT_EQ(f.manager().serialNumber(), QStringLiteral("SN12"));

    // The side panel marker itself: reply 102 with the panel byte.
    f.device().setAnswer(0x00B9, QByteArray::fromHex("02"));
    f.sim.peer().clear();
    f.manager().getMouseSidePadConnectionStatus();
    f.sim.drain();
    ASSERT_TRUE(f.sim.peer().waitForMessages(1));
    const ConfiguratorPeer::Received panel = f.sim.peer().received().constLast();
    EXPECT_EQ(panel.messageId, 102);
    EXPECT_EQ(panel.payload.value(QStringLiteral("SidePadConnectionStatus")).toInt(), 2);
    EXPECT_EQ(f.manager().connectedSidePanel(), 2);
}

TEST(QvManagerQueriesTests, PostedAnswersOfEachPlatformGroup)
{
    SimFixture f;
    ASSERT_TRUE(f.start());
    const quint16 pid = f.manager().productID();
    struct Row
    {
        const char *name;
        quint16 platform;
        quint8 commandClass;
        quint16 command;
        QByteArray bytes;
        int status;
        quint16 pid;
        qint32 reply; // 0: none
        QVariantMap payload;
    };
    const QList<Row> rows {
        {"layout and edition", 0x2500, 0, 0x0086, QByteArray::fromHex("8001"), 0, pid, 68,
         {{"ReturnStatus", true}, {"DeviceLayout", 0x80}, {"DeviceEdition", 1}}},
        {"headset battery is a percentage", 0xC300, 7, 0x0780, QByteArray::fromHex("0001"), 0, pid, 15,
         {{"BatteryPercentLevel", 1}}},
        {"headset edition", 0xC100, 0, 0x0086, QByteArray::fromHex("0204"), 0, pid, 68,
         {{"ReturnStatus", true}, {"DeviceEdition", 4}}},
        {"another product's answer", 0x2500, 7, 0x0784, QByteArray::fromHex("0001"), 0, quint16(pid + 1), 0, {}},
        {"failed charging read", 0x2500, 7, 0x0784, QByteArray::fromHex("0001"), 5, pid, 0, {}},
        {"unknown platform", 0x2000, 7, 0x0784, QByteArray::fromHex("0001"), 0, pid, 0, {}},
    };
    // Firmware known: "ReturnStatus" YES.
    f.device().setAnswer(0x0081, QByteArray::fromHex("0105"));
    (void)f.repliesOf([&f] { f.manager().getFirmwareVersion(); });
    for (const Row &row : rows) {
        const QList<ConfiguratorPeer::Received> replies = f.repliesOf([&] {
            CommandRecord record;
            record.setPlatform(row.platform);
            record.setCommandClass(row.commandClass);
            record.setCommand(row.command);
            record.setParameters(row.bytes);
            CommandReplyNotification reply;
            reply.name = QLatin1String(QvProductDeviceManager::kCommandReply);
            reply.status = row.status;
            reply.reply = record;
            reply.pid = row.pid;
            reply.post();
        });
        if (row.reply == 0) {
            EXPECT_TRUE(replies.isEmpty()) << row.name;
            continue;
        }
        ASSERT_EQ(replies.size(), 1) << row.name;
        EXPECT_EQ(replies.at(0).messageId, row.reply) << row.name;
        QVariantMap expected = row.payload;
        expected.insert(QStringLiteral("ProductID"), int(pid));
        EXPECT_EQ(replies.at(0).payload, expected) << row.name;
    }
    EXPECT_EQ(f.manager().layout(), 2);
    EXPECT_EQ(f.manager().edition(), 4);
}

TEST(QvManagerQueriesTests, CommandsCarryTheirBytes)
{
    SimFixture f;
    ASSERT_TRUE(f.start());
    QvDeviceInterface *device = f.manager().device();
    struct Row
    {
        const char *name;
        std::function<void(QvProductDeviceManager &)> action;
        QStringList expected;
    };
    const QList<Row> rows {
        {"device mode while logged out", [](QvProductDeviceManager &m) { m.setDeviceMode(3, 0x80); },
         {"2500 00 0004 0a CommandReply 0080"}},
        {"layout and edition", [](QvProductDeviceManager &m) { m.setLayout(1, 2); }, {"2500 00 0006 0a CommandReply 0102"}},
        {"orientation", [](QvProductDeviceManager &m) { m.setDeviceAmbidextrousInfoWithOrientation(1); },
         {"2500 00 0033 0a CommandReply 01"}},
        {"game mode state", [](QvProductDeviceManager &m) { m.getGameModeState(); }, {"1000 00 0088 0a CommandReply 00"}},
        {"game mode LED", [](QvProductDeviceManager &m) { m.setGameModeLED(true); },
         {"2500 03 0300 0a CommandReply 000801"}},
        {"macro LED off", [device](QvProductDeviceManager &m) { m.setMacroLED(device, false); },
         {"2500 03 0300 0a CommandReply 000700"}},
        {"blinking with retries", [device](QvProductDeviceManager &m) { m.setBlinkingEffect(device, 3, 4, 9, 0x2561, 2); },
         {"2561 03 0304 02 CommandReply 00090304"}},
        {"LED effect", [device](QvProductDeviceManager &m) { m.setLED(12, 0, device, 0x2561); },
         {"2561 03 0302 0a CommandReply 010c00"}},
        {"calibration results", [](QvProductDeviceManager &m) { m.getCalibrationResults(); },
         {"2560 0b 0b81 0a CommandReply 00040a0000000000"}},
        {"thresholds with version 1.0 use sensor 4",
         [](QvProductDeviceManager &m) { m.setProximitySensorMaxThreshold(0x0102, 0x0304); },
         {"2560 0b 0b02 0a CommandReply 000402010403"}},
        {"sensor config low bytes",
         [](QvProductDeviceManager &m) {
             m.setProximitySensorConfig({{"Parm0", 0x1FF}, {"Parm8", 7}});
         },
         {"2500 0b 0b05 0a CommandReply 0004ff00000000000000" "07"}},
        {"calibration 2.5 uses sensor 4 (preset type set)",
         [](QvProductDeviceManager &m) {
             m.setCalibrationType(1);
             m.initiateCalibration(2.5f);
         },
         {"2560 0b 0b01 0a CommandReply 00040a0000000000"}},
        {"calibration 3.0 uses sensor 5",
         [](QvProductDeviceManager &m) { m.initiateCalibration(3.0f); },
         {"2560 0b 0b01 0a CommandReply 00050a0000000000"}},
    };
    for (const Row &row : rows) {
        f.sim.commands().clear();
        row.action(f.manager());
        f.sim.drain();
        EXPECT_EQ(f.sim.commands().commands(), row.expected) << row.name;
    }
    // Brightness 50 is 127, on the backlight LED of the default profile.
    f.sim.commands().clear();
    f.manager().setLEDBrightnessKBOnNormalMode(50);
    f.sim.drain();
    const QStringList brightness = f.sim.commands().commands();
    ASSERT_EQ(brightness.size(), 1);
    EXPECT_TRUE(brightness.at(0).startsWith(QLatin1String("2500 03 0303 0a CommandReply 01")));
    EXPECT_TRUE(brightness.at(0).endsWith(QLatin1String("7f")));
    EXPECT_TRUE(f.manager().calibrationInitiated());
}

TEST(QvManagerQueriesTests, ReadsAreStoredUnderTheProfileUUID)
{
    SimFixture f;
    f.sim.productInfo = {{"Profiles", QVariantList {QVariantMap {{"ProfileID", "uuid-a"}},
                                                    QVariantMap {{"ProfileID", "uuid-b"}}}}};
    ASSERT_TRUE(f.start());
    const int pid = f.manager().productID();
    struct Row
    {
        const char *name;
        quint16 messageID;
        QVariant profileID;
        QVariantList expected; // empty: nothing stored
    };
    const QVariantMap read {{"LogoLED", 1}};
    const QList<Row> rows {
        {"per profile", 0x0380, "uuid-b", {"uuid-b", read}},
        {"device-wide goes to the first profile", 0x0085, {}, {"uuid-a", read}},
        {"colours are wrapped", 0x0381, "uuid-a", {"uuid-a", QVariantMap {{"LEDColors", QVariantList {read}}}}},
        {"unknown profile", 0x0383, "uuid-z", {}},
        {"another product", 0x0380, "uuid-b", {}},
    };
    for (const Row &row : rows) {
        const int before = int(f.sim.facade()->updates().size());
        QVariantMap info {{"pid", QLatin1String(row.name) == QLatin1String("another product") ? pid + 1 : pid},
                          {"MessageID", row.messageID},
                          {"ReturnDictionary", read}};
        if (row.profileID.isValid())
            info.insert(QStringLiteral("ProfileID"), row.profileID);
        qv::NotificationCenter::defaultCenter().post(QStringLiteral("ProfilesCommandReply"), QVariant(), info);
        const QVariantList updates = f.sim.facade()->updates();
        if (row.expected.isEmpty()) {
            EXPECT_EQ(updates.size(), before) << row.name;
            continue;
        }
        ASSERT_EQ(updates.size(), before + 1) << row.name;
        EXPECT_EQ(updates.constLast().toList(), row.expected) << row.name;
    }
}

TEST(QvManagerQueriesTests, NextMacroIDIsTheFirstGap)
{
    struct Row
    {
        QVariantList ids;
        int expected;
    };
    const Row rows[] = {{{1, 2, 4}, 3}, {{2, 3}, 1}, {{}, 1}, {{3, 1, 2}, 4}};
    for (const Row &row : rows)
        EXPECT_EQ(QvProductDeviceManager::generateMacroID(row.ids), row.expected);
}

TEST(QvManagerQueriesTests, PickUpAnswerIsPushedOnlyByItsOwnProduct)
{
    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    if (!center.isConnected())
        GTEST_SKIP() << "no session bus";
    constexpr quint16 kOwn = 0x0A40;
    constexpr quint16 kOther = 0x0A41;
    QvDeviceAudio own(kOwn, nullptr);
    QvDeviceAudio other(kOther, nullptr);
    int pushes = 0;
    const auto observer = center.addObserver(
        QStringLiteral("commandReplyNotification%1").arg(kOwn), [&pushes](const qv::Notification &) { ++pushes; });
    CommandRecord record;
    record.setPlatform(0xC300);
    record.setCommand(0x3203);
    record.setParameters(QByteArray(1, char(1)));
    CommandReplyNotification reply;
    reply.name = QLatin1String(QvDeviceAudio::kReplyName);
    reply.reply = record;
    reply.pid = kOwn;
    reply.post();
    QElapsedTimer timer;
    timer.start();
    while (pushes == 0 && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    center.removeObserver(observer);
    EXPECT_EQ(pushes, 1);
}

} // namespace
} // namespace QvManagerQueriesTests
