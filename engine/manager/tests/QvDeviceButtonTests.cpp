// The button and sensitivity controller: the DPI command of each platform,
// polling rate codes, the stage table, button records both ways, the
// direction gates, answers and the system acceleration.
#include "engine/devices/CommandReplyNotification.h"
#include "engine/manager/QvDeviceButton.h"
#include "engine/manager/QvSettingArguments.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/manager-sim/QvHexCommandLog.h"

#include <gtest/gtest.h>

namespace QvDeviceButtonTests {
namespace {

constexpr quint16 kPid = 0x0A30;

QVariantMap directions(quint16 platform, const QVariantMap &commandDirection)
{
    return {{QStringLiteral("Platform Used"), platform}, {QStringLiteral("Command Direction"), commandDirection}};
}

const QVariantMap kAllWritable {{QStringLiteral("DPIX"), 0},       {QStringLiteral("DPIY"), 0},
                                {QStringLiteral("PollingRate"), 0}, {QStringLiteral("StageValue"), 0},
                                {QStringLiteral("Buttons"), 0},     {QStringLiteral("CalibrationHeight"), 0}};

struct Fixture
{
    std::shared_ptr<QvHexCommandLog> log = std::make_shared<QvHexCommandLog>();
    QvRecordingDevice device;
    QvDeviceButton button;
    QList<double> accelerations;

    explicit Fixture(quint16 pid = kPid) : button(pid, log)
    {
        device._productID = pid;
        device._attached = true;
        button.setAccelerationSink([this](QvDeviceInterface *, double value) { accelerations.append(value); });
    }
    QVariant deviceItem() { return QvSettingArguments::deviceValue(&device); }
    void run(const QString &operation, const QVariant &argument)
    {
        ASSERT_TRUE(button.performOperation(operation, argument)) << operation.toStdString();
    }
    QVariantList standard(const QVariant &value, const QVariantMap &config, bool read = false)
    {
        return QvSettingArguments::standard(value, &device, config, 1, read);
    }
};

// Posts an answer of the controller's reply name and returns what was decoded.
QList<QVariantMap> answer(const QvDeviceButton &button, quint16 command, const QByteArray &bytes, quint16 pid = kPid)
{
    QList<QVariantMap> decoded;
    auto &center = qv::NotificationCenter::defaultCenter();
    const qv::ObserverId observer =
        center.addObserver(QLatin1String(QvFeatureController::kProfilesCommandReply),
                           [&decoded](const qv::Notification &notification) { decoded.append(notification.userInfo); });
    CommandRecord record;
    record.setPlatform(0x2561);
    record.setCommand(command);
    record.setParameters(bytes);
    CommandReplyNotification reply;
    reply.name = button.replyName();
    reply.reply = record;
    reply.pid = pid;
    reply.post();
    center.removeObserver(observer);
    return decoded;
}

TEST(QvDeviceButtonTests, DPIPairGoesOutAsThePlatformsCommand)
{
    struct Row
    {
        const char *name;
        quint16 pid;
        quint16 platform;
        qint64 x;
        qint64 y;
        QStringList commands;
    };
    const QList<Row> rows {
        {"0x2500 active stage", kPid, 0x2500, 800, 800, {"2500 04 0401 0a CommandReplyDeviceButton 1c1c00"}},
        {"0x2561 profile DPI with the class id", kPid, 0x2561, 800, 800,
         {"2561 04 0405 0a CommandReplyDeviceButton 0100200320030000"}},
        {"0x4051 profile DPI", kPid, 0x4051, 1600, 400, {"4051 04 0405 0a CommandReplyDeviceButton 0100400690010000"}},
        {"product 0x0037 keeps the active stage", 0x0037, 0x2560, 800, 800,
         {"2500 04 0401 0a CommandReplyDeviceButton 1c1c00"}},
        {"0x3000 setting write", kPid, 0x3000, 800, 1000,
         {"3000 04 0b01 0a CommandReplyDeviceButton 01002003e8030000"}},
        {"values below 100 wrap to the low byte", kPid, 0x2500, 50, 100,
         {"2500 04 0401 0a CommandReplyDeviceButton fe0000"}},
        {"another platform sends nothing", kPid, 0x4000, 800, 800, {}},
    };
    for (const Row &row : rows) {
        Fixture fixture(row.pid);
        fixture.run(QStringLiteral("DPIX:"), QVariantList {row.x, row.y, 0, fixture.deviceItem(),
                                                            directions(row.platform, kAllWritable), 1});
        EXPECT_EQ(fixture.log->commands(), row.commands) << row.name;
    }
}

TEST(QvDeviceButtonTests, EachDPIKeyIsGatedByItsOwnDirection)
{
    const QVariantMap onlyX {{QStringLiteral("DPIX"), 0}, {QStringLiteral("DPIY"), 1}};
    for (const auto &[operation, sent] : {std::pair {"DPIX:", true}, std::pair {"DPIY:", false}}) {
        Fixture fixture;
        fixture.run(QLatin1String(operation),
                    QVariantList {800, 800, 0, fixture.deviceItem(), directions(0x2500, onlyX), 1});
        EXPECT_EQ(fixture.log->commands().size(), sent ? 1 : 0) << operation;
    }
    // A read is never gated and asks for the class's DPI.
    Fixture fixture;
    fixture.run(QStringLiteral("DPIY:"), fixture.standard(0, directions(0x2561, {}), true));
    EXPECT_EQ(fixture.log->commands(), QStringList {"2561 04 0485 0a CommandReplyDeviceButton"});
    EXPECT_EQ(CommandRecord::fromData(fixture.log->records().at(0)).parameters()[0], 1);
}

TEST(QvDeviceButtonTests, PollingRatesAndTheirAnswers)
{
    for (const auto &[rate, code] : {std::pair {125, "08"}, std::pair {250, "08"}, std::pair {500, "02"},
                                     std::pair {1000, "01"}}) {
        Fixture fixture;
        fixture.run(QStringLiteral("PollingRate:"), fixture.standard(rate, directions(0x2500, kAllWritable)));
        EXPECT_EQ(fixture.log->commands(),
                  QStringList {QStringLiteral("2500 00 0005 0a CommandReplyDeviceButton ") + QLatin1String(code)})
            << rate;
    }
    Fixture fixture;
    for (const auto &[code, rate] : {std::pair {8, 125}, std::pair {1, 1000}, std::pair {2, 500}, std::pair {0, 125}}) {
        const QList<QVariantMap> decoded = answer(fixture.button, 0x0085, QByteArray(1, char(code)));
        ASSERT_EQ(decoded.size(), 1) << code;
        EXPECT_EQ(decoded.at(0).value("ReturnDictionary"), QVariant(QVariantMap {{"PollingRate", rate}})) << code;
        EXPECT_EQ(decoded.at(0).value("MessageID"), 0x0085);
    }
    // Blocked write, and another product's answer.
    fixture.run(QStringLiteral("PollingRate:"), fixture.standard(500, directions(0x2500, {{"PollingRate", 1}})));
    EXPECT_TRUE(fixture.log->commands().isEmpty());
    EXPECT_TRUE(answer(fixture.button, 0x0085, QByteArray(1, 1), 0x0B00).isEmpty());
}

TEST(QvDeviceButtonTests, StageTableIsGatedByTheButtonsDirectionAndHoldsFiveStages)
{
    const auto stage = [](int x, int y) { return QVariantMap {{"dpix", x}, {"dpiy", y}}; };
    const QVariantList three {stage(400, 400), stage(800, 800), stage(1600, 1200)};
    const QString header = QStringLiteral("2561 04 0403 0a CommandReplyDeviceButton ");
    const QString threeStages = QStringLiteral("01020300") + "900190010000" + "200320030000" + "4006b0040000";
    struct Row
    {
        const char *name;
        QVariantList stages;
        QVariantMap commandDirection;
        QStringList commands;
    };
    QVariantList seven;
    for (int i = 1; i <= 7; ++i)
        seven.append(stage(100 * i, 100 * i));
    const QList<Row> rows {
        {"three stages", three, {{"Buttons", 0}}, {header + threeStages + QString(24, u'0')}},
        {"the stages' own direction does not open it", three, {{"Stages", 0}, {"Buttons", 1}}, {}},
        {"a longer list is cut to five", seven, {{"Buttons", 0}},
         {header + "01020500640064000000c800c8000000" + "2c012c010000" + "900190010000" + "f401f4010000"}},
    };
    for (const Row &row : rows) {
        Fixture fixture;
        fixture.run(QStringLiteral("Stages:"), QVariantList {row.stages, fixture.deviceItem(), 0,
                                                             directions(0x2561, row.commandDirection), 1, 1});
        EXPECT_EQ(fixture.log->commands().join(u'|').toStdString(), row.commands.join(u'|').toStdString()) << row.name;
    }

    // An answer whose count byte exceeds the five slots reads only those.
    QByteArray table(34, '\0');
    table[0] = 2;
    table[2] = char(200);
    for (int i = 0; i < 5; ++i) {
        table[4 + 6 * i] = char(i + 1);
        table[6 + 6 * i] = char(i + 2);
    }
    Fixture fixture;
    const QList<QVariantMap> decoded = answer(fixture.button, 0x0483, table);
    ASSERT_EQ(decoded.size(), 1);
    const QVariantList stages = decoded.at(0).value("ReturnDictionary").toList();
    ASSERT_EQ(stages.size(), 5);
    EXPECT_EQ(stages.at(4), QVariant(QVariantMap {{"dpix", 5}, {"dpiy", 6}, {"independentxy", true}}));
    EXPECT_EQ(decoded.at(0).value("ProfileID"), 2);
}

TEST(QvDeviceButtonTests, ButtonRecordsEncodeAndDecode)
{
    const auto assignment = [](qint64 command, qint64 param1 = 0, qint64 param2 = 0) {
        return QVariantMap {{"command", command}, {"param1", param1}, {"param2", param2}};
    };
    struct Row
    {
        const char *name;
        QVariantMap assignment;
        QByteArray action; // bytes 2 to 8
        QVariantMap decoded;
    };
    const QList<Row> rows {
        {"mouse button 1", assignment(1), QByteArray::fromHex("01010100000000"), assignment(1)},
        {"command 14 is mouse button 4", assignment(14), QByteArray::fromHex("01010400000000"), assignment(4)},
        {"command 61", assignment(61), QByteArray::fromHex("01010b00000000"), assignment(61)},
        {"key with modifier", assignment(16, 0x04, 0x02), QByteArray::fromHex("02020204000000"),
         assignment(16, 0x04, 0x02)},
        {"macro with repeat 3", assignment(10, 0x0102, 3), QByteArray::fromHex("03030102030000"),
         assignment(10, 0x0102, 3)},
        {"macro while held", assignment(10, 7, 255), QByteArray::fromHex("04020007000000"), assignment(10, 7, 255)},
        {"macro toggle", assignment(10, 7, 254), QByteArray::fromHex("05020007000000"), assignment(10, 7, 254)},
        {"DPI function", assignment(49, 0x0320, 0x0640), QByteArray::fromHex("06050503200640"),
         assignment(49, 0x0320, 0x0640)},
        {"profile switch", assignment(17, 2), QByteArray::fromHex("07020302000000"), assignment(17, 2)},
        {"command 12", assignment(12), QByteArray::fromHex("06010200000000"), assignment(12)},
        {"command 9", assignment(9), QByteArray::fromHex("0b010100000000"), assignment(9)},
        {"disabled", assignment(47), QByteArray::fromHex("00000000000000"), assignment(20)},
        {"no encoding", assignment(30), QByteArray::fromHex("00000000000000"), assignment(20)},
    };
    for (const Row &row : rows) {
        const std::array<quint8, 7> action = QvDeviceButton::encodeAssignment(row.assignment, {});
        EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(action.data()), 7).toHex(), row.action.toHex()) << row.name;
        const QByteArray record = QByteArray::fromHex("0103") + row.action;
        const std::span<const quint8> bytes(reinterpret_cast<const quint8 *>(record.constData()), 9);
        EXPECT_EQ(QvDeviceButton::decodeAssignment(bytes, {}), row.decoded) << row.name;
    }
    // The legacy lists map indexes to ids and back.
    const QVariantMap legacy {{"Macros", QVariantList {QVariantMap {{"macroID", 40}}, QVariantMap {{"macroID", 41}}}},
                              {"Profiles", QVariantList {QVariantMap {{"ProfileID", 9}}}}};
    const std::array<quint8, 7> macro = QvDeviceButton::encodeAssignment(assignment(10, 1, 255), legacy);
    EXPECT_EQ(macro[2], 0);
    EXPECT_EQ(macro[3], 41);
    const quint8 macroRecord[] = {1, 1, 4, 2, 0, 41, 0, 0, 0};
    EXPECT_EQ(QvDeviceButton::decodeAssignment(macroRecord, legacy), assignment(10, 1, 255));
    const quint8 profileRecord[] = {1, 1, 7, 2, 3, 9, 0, 0, 0};
    EXPECT_EQ(QvDeviceButton::decodeAssignment(profileRecord, legacy), assignment(17, 0));
}

TEST(QvDeviceButtonTests, ButtonWritesAndReads)
{
    Fixture fixture;
    const QVariantMap buttons {{"01", QVariantMap {{"command", 2}}}, {"3", QVariantMap {{"command", 20}}}};
    fixture.run(QStringLiteral("Buttons:"), fixture.standard(buttons, directions(0x2561, {{"Buttons", 0}})));
    EXPECT_EQ(fixture.log->commands(), (QStringList {"2561 02 0200 0a CommandReplyDeviceButton 010101010200000000",
                                                     "2561 02 0200 0a CommandReplyDeviceButton 010300000000000000"}));
    fixture.log->clear();
    fixture.run(QStringLiteral("Buttons:"), fixture.standard(QVariantMap(), directions(0x2561, {{"Buttons", 0}})));
    fixture.run(QStringLiteral("Buttons:"), fixture.standard(buttons, directions(0x2561, {{"Buttons", 1}})));
    EXPECT_TRUE(fixture.log->commands().isEmpty());
    fixture.run(QStringLiteral("Buttons:"), fixture.standard(0, directions(0x2561, {}), true));
    ASSERT_EQ(fixture.log->commands().size(), 12);
    EXPECT_EQ(fixture.log->commands().at(11), "2561 02 0280 0a CommandReplyDeviceButton 010c");

    const QList<QVariantMap> decoded = answer(fixture.button, 0x0280, QByteArray::fromHex("020c0101040000000000"));
    ASSERT_EQ(decoded.size(), 1);
    EXPECT_EQ(decoded.at(0).value("ReturnDictionary"),
              QVariant(QVariantMap {{"12", QVariantMap {{"command", 4}, {"param1", 0}, {"param2", 0}}}}));
    EXPECT_EQ(decoded.at(0).value("ProfileID"), 2);
    EXPECT_TRUE(answer(fixture.button, 0x0280, QByteArray::fromHex("020d01010400000000")).isEmpty());
}

TEST(QvDeviceButtonTests, SensorCommandsAndAnswers)
{
    Fixture fixture;
    const QVariantMap config = directions(0x2561, kAllWritable);
    fixture.run(QStringLiteral("StageValue:"), fixture.standard(2, config));
    fixture.run(QStringLiteral("CalibrationHeight:"), fixture.standard(QVariantList {3, 5, true}, config));
    fixture.run(QStringLiteral("EnableDisableCalibration:"), fixture.standard(true, config));
    fixture.run(QStringLiteral("SQUALValue:"), fixture.standard(0x0102, config));
    EXPECT_EQ(fixture.log->commands(), (QStringList {"2561 04 0400 0a CommandReplyDeviceButton 03",
                                                     "2561 04 040b 0a CommandReplyDeviceButton 01010305",
                                                     "2561 0b 0b03 0a CommandReply 000401",
                                                     "2561 0b 0b02 0a CommandReply 000402010201"}));

    const QList<QVariantMap> stage = answer(fixture.button, 0x0480, QByteArray(1, 3));
    ASSERT_EQ(stage.size(), 1);
    EXPECT_EQ(stage.at(0).value("ReturnDictionary"), QVariant(QVariantMap {{"StageValue", 2}}));
    const QList<QVariantMap> dpi = answer(fixture.button, 0x0485, QByteArray::fromHex("0400200320030000"));
    ASSERT_EQ(dpi.size(), 1);
    EXPECT_EQ(dpi.at(0).value("ReturnDictionary"),
              QVariant(QVariantMap {{"DPIX", 800}, {"DPIY", 800}, {"IndependentXYOn", false}}));
    const QList<QVariantMap> calibration = answer(fixture.button, 0x048B, QByteArray::fromHex("01011407"));
    ASSERT_EQ(calibration.size(), 1);
    EXPECT_EQ(calibration.at(0).value("ReturnDictionary"),
              QVariant(QVariantMap {{"CalibrationHeight", 20},
                                    {"CalibrationMargin", 7},
                                    {"LiftDetection", true},
                                    {"LiftOffCalibrationRange", false},
                                    {"AutoCalibration", true}}));
    EXPECT_TRUE(answer(fixture.button, 0x0999, QByteArray(4, 1)).isEmpty());
}

TEST(QvDeviceButtonTests, SystemAcceleration)
{
    Fixture fixture;
    const QVariantMap config = directions(0x2500, {});
    fixture.run(QStringLiteral("AccelerationOn:"), fixture.standard(true, config));
    EXPECT_TRUE(fixture.accelerations.isEmpty());
    fixture.run(QStringLiteral("AccelerationOn:"), fixture.standard(false, config));
    for (const double value : {10.5, 11.0, 1.0, 4.9, 0.0, -3.0})
        fixture.run(QStringLiteral("Acceleration:"), fixture.standard(value, config));
    fixture.run(QStringLiteral("setMasterAccel:toDevice:"), QVariantList {2, fixture.deviceItem()});
    EXPECT_EQ(fixture.accelerations, (QList<double> {0.6875, 3.0, 0.0, 0.0, 0.5, 0.0, 0.0, 0.125}));
    // Reads change nothing.
    fixture.run(QStringLiteral("Acceleration:"), fixture.standard(5, config, true));
    EXPECT_EQ(fixture.accelerations.size(), 8);
}

} // namespace
} // namespace QvDeviceButtonTests
