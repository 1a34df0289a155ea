// The on-board profile and macro controllers: name blocks, command bytes,
// the answers they re-post, and the event buffers of a macro data write
// living in the handle table until the write is answered.
#include "engine/devices/CommandReplyNotification.h"
#include "engine/devices/QvMacroDataHandles.h"
#include "engine/manager/QvDeviceMacro.h"
#include "engine/manager/QvDeviceProfiles.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/manager-sim/QvHexCommandLog.h"

#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace QvOnBoardControllerTests {
namespace {

constexpr quint16 kPid = 0x0A31;

struct Posted
{
    QString name;
    QVariantMap info;
};

// Posts an answer under a reply name and returns every notification the
// controllers posted meanwhile.
QList<Posted> answer(const QString &replyName, quint16 platform, quint16 command, const QByteArray &bytes,
                     int status = 0, quint16 pid = kPid)
{
    QList<Posted> posted;
    auto &center = qv::NotificationCenter::defaultCenter();
    QList<qv::ObserverId> observers;
    for (const char *name : {"ProfilesCommandReply", "MacrosCommandReply", "CreateVelmoraMacro"}) {
        observers.append(center.addObserver(QLatin1String(name), [&posted, name](const qv::Notification &n) {
            posted.append({QLatin1String(name), n.userInfo});
        }));
    }
    CommandRecord record;
    record.setPlatform(platform);
    record.setCommand(command);
    record.setParameters(bytes);
    CommandReplyNotification reply;
    reply.name = replyName;
    reply.status = status;
    reply.reply = record;
    reply.pid = pid;
    reply.post();
    for (const qv::ObserverId observer : observers)
        center.removeObserver(observer);
    return posted;
}

QByteArray utf16(const QString &text)
{
    QByteArray bytes;
    for (const QChar unit : text)
        bytes.append(char(unit.unicode() & 0xFF)).append(char(unit.unicode() >> 8));
    return bytes;
}

struct Fixture
{
    std::shared_ptr<QvHexCommandLog> log = std::make_shared<QvHexCommandLog>();
    QvRecordingDevice device;
    QvDeviceProfiles profiles {kPid, log};
    QvDeviceMacro macro {kPid, log};
};

TEST(QvOnBoardControllerTests, ProfileCommandsUseTheGivenPlatform)
{
    Fixture f;
    f.profiles.getNumberOfProfilesFromDevice(&f.device, 0x2561);
    f.profiles.getActiveProfileIDFromDevice(&f.device, 0x3000);
    f.profiles.deleteProfileWithProfileID(4, &f.device, 0x2560);
    f.profiles.setProfileNameOnProfileID(3, QStringLiteral("Game"), &f.device, 0x2561);
    const QStringList commands = f.log->commands();
    ASSERT_EQ(commands.size(), 4);
    EXPECT_EQ(commands.at(0), "2561 05 0580 0a CommandReplyDeviceProfiles");
    EXPECT_EQ(commands.at(1), "3000 05 0584 0a CommandReplyDeviceProfiles");
    EXPECT_EQ(commands.at(2), "2560 05 0503 0a CommandReplyDeviceProfiles 04");
    QByteArray block = QByteArray::fromHex("0305") + utf16(QStringLiteral("Game"));
    block.resize(42, '\0');
    EXPECT_EQ(commands.at(3), "2561 05 0505 0a CommandReplyDeviceProfiles " + QString::fromLatin1(block.toHex()));
    // A long name is cut to 20 units.
    const QByteArray longBlock = QvDeviceProfiles::profileNameBlock(1, QString(30, u'x'));
    EXPECT_EQ(longBlock.size(), 42);
    EXPECT_EQ(longBlock[1], char(21));
}

TEST(QvOnBoardControllerTests, ProfileAnswersAreRePosted)
{
    Fixture f;
    const QString name = QLatin1String(QvDeviceProfiles::kReplyName);
    QByteArray nameAnswer = QByteArray::fromHex("0719") + utf16(QString(25, u'n'));
    struct Row
    {
        const char *label;
        quint16 platform;
        quint16 command;
        QByteArray bytes;
        int status;
        QVariantMap expected; // without "pid" and "MessageID"; empty: nothing posted
    };
    const QList<Row> rows {
        {"written", 0x2561, 0x0504, {}, 0, {{"ReturnStatus", true}}},
        {"count", 0x2500, 0x0580, QByteArray(1, 3), 0, {{"NumberOfProfiles", 3}}},
        {"ids", 0x2562, 0x0581, QByteArray::fromHex("03010205"), 0,
         {{"NumberOfProfiles", 3}, {"IDLists", QVariantList {1, 2, 5}}}},
        {"no ids", 0x2562, 0x0581, QByteArray(1, 0), 0, {{"NumberOfProfiles", 0}, {"IDLists", QVariantList {}}}},
        {"active", 0x3000, 0x0584, QByteArray(1, 2), 0, {{"TheActiveProfileID", 2}}},
        {"name count 25 gives 20 units", 0x2561, 0x0585, nameAnswer, 0,
         {{"DeviceProfileName", QString(20, u'n')}, {"TheProfileID", 7}}},
        {"failed", 0x2561, 0x0580, QByteArray(1, 3), 5, {}},
        {"other platform", 0x4000, 0x0580, QByteArray(1, 3), 0, {}},
        {"other code", 0x2561, 0x0590, QByteArray(1, 3), 0, {}},
    };
    for (const Row &row : rows) {
        const QList<Posted> posted = answer(name, row.platform, row.command, row.bytes, row.status);
        if (row.expected.isEmpty()) {
            EXPECT_TRUE(posted.isEmpty()) << row.label;
            continue;
        }
        ASSERT_EQ(posted.size(), 1) << row.label;
        QVariantMap expected = row.expected;
        expected.insert("pid", kPid);
        expected.insert("MessageID", uint(row.command));
        EXPECT_EQ(posted.at(0).name, "ProfilesCommandReply") << row.label;
        EXPECT_EQ(posted.at(0).info, expected) << row.label;
    }
}

TEST(QvOnBoardControllerTests, MacroCommandsAlwaysUsePlatform2560)
{
    Fixture f;
    f.macro.addNewMacro(&f.device, 0x0102);
    f.macro.setMacroName(&f.device, 0x0102, QStringLiteral("Go"));
    f.macro.getMacroData(&f.device, 0x0102);
    f.macro.getMacroStorage(&f.device);
    const QStringList commands = f.log->commands();
    ASSERT_EQ(commands.size(), 4);
    EXPECT_EQ(commands.at(0), "2560 06 0602 0a CommandReplyDeviceMacro 0201");
    QByteArray block = QByteArray::fromHex("02010300") + utf16(QStringLiteral("Go"));
    block.resize(44, '\0');
    EXPECT_EQ(commands.at(1), "2560 06 0604 0a CommandReplyDeviceMacro " + QString::fromLatin1(block.toHex()));
    EXPECT_EQ(commands.at(2), "2560 06 0685 0a CommandReplyDeviceMacro 0201" + QString(60, u'0'));
    EXPECT_EQ(commands.at(3), "2560 06 0686 0a CommandReplyDeviceMacro");
}

TEST(QvOnBoardControllerTests, MacroAnswersAreRePosted)
{
    Fixture f;
    qv::ManualClock clock;
    qv::ScopedClock scoped {clock};
    const QString name = QLatin1String(QvDeviceMacro::kReplyName);
    const QByteArray nameAnswer = QByteArray::fromHex("0900") + char(25) + '\0' + utf16(QString(25, u'm'));
    struct Row
    {
        const char *label;
        quint16 platform;
        quint16 command;
        QByteArray bytes;
        int status;
        const char *notification; // nullptr: nothing posted
        QVariantMap expected;     // without "ProductID"
    };
    const QList<Row> rows {
        {"added", 0x2560, 0x0602, {}, 0, "MacrosCommandReply", {{"MessageID", 44}}},
        {"deleted", 0x2560, 0x0603, {}, 0, "MacrosCommandReply", {{"MessageID", 0}}},
        {"failed delete", 0x2560, 0x0603, {}, 3, nullptr, {}},
        {"count", 0x2560, 0x0680, QByteArray::fromHex("0701"), 0, "MacrosCommandReply",
         {{"NumberofMacros", 0x0107}, {"MessageID", 42}}},
        {"ids", 0x2560, 0x0681, QByteArray::fromHex("020009000a01"), 0, "MacrosCommandReply",
         {{"ListOfMacros", QVariantList {9, 0x010A}}, {"MessageID", 43}}},
        {"no ids", 0x2560, 0x0681, QByteArray(2, 0), 0, nullptr, {}},
        {"name cut to 20", 0x2560, 0x0684, nameAnswer, 0, "CreateVelmoraMacro",
         {{"MacroName", QString(20, u'm')}, {"macroID", 9}, {"MessageID", 32}}},
        {"storage", 0x2560, 0x0686, QByteArray::fromHex("03001000" "00100000" "00200000"), 0, "MacrosCommandReply",
         {{"Storage Information", QVariantMap {{"Storage IDs", 3}, {"Storage Max IDs", 16},
                                               {"Storage Available Memory", 0x1000u},
                                               {"Storage Maximum Memory", 0x2000u}}},
          {"MessageID", 52}}},
        {"other platform", 0x2561, 0x0602, {}, 0, nullptr, {}},
    };
    for (const Row &row : rows) {
        const auto before = clock.now();
        const QList<Posted> posted = answer(name, row.platform, row.command, row.bytes, row.status);
        // Only a deleted macro waits, and only when it succeeded.
        const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(clock.now() - before).count();
        EXPECT_EQ(waited, row.command == 0x0603 && row.status == 0 ? 100 : 0) << row.label;
        if (!row.notification) {
            EXPECT_TRUE(posted.isEmpty()) << row.label;
            continue;
        }
        ASSERT_EQ(posted.size(), 1) << row.label;
        QVariantMap expected = row.expected;
        expected.insert("ProductID", kPid);
        EXPECT_EQ(posted.at(0).name, QLatin1String(row.notification)) << row.label;
        EXPECT_EQ(posted.at(0).info, expected) << row.label;
    }
}

TEST(QvOnBoardControllerTests, MacroDataBuffersLiveInTheHandleTableUntilAnswered)
{
    const QVariantList events {QVariantMap {{"page", 7}, {"argument", 4}, {"command", 1}, {"delay", 10}},
                               QVariantMap {{"page", 7}, {"argument", 4}, {"command", 0}}};
    QvMacroDataHandles &table = QvMacroDataHandles::shared();
    quint64 handle = 0;
    {
        Fixture f;
        f.macro.setMacroData(&f.device, 0x0005, {});
        EXPECT_TRUE(f.log->commands().isEmpty()); // nothing to write
        f.macro.setMacroData(&f.device, 0x0005, events);
        f.macro.setMacroData(&f.device, 0x0006, events);
        ASSERT_EQ(f.log->records().size(), 2);
        EXPECT_EQ(f.macro.pendingDataWrites(), 2u);
        const CommandRecord record = CommandRecord::fromData(f.log->records().at(0));
        EXPECT_EQ(record.command(), 0x0605);
        EXPECT_EQ(record.parameterLength(), 32);
        handle = QvMacroDataHandles::handleOf(record.parameters().data());
        ASSERT_NE(handle, 0u);
        const std::shared_ptr<const QvMacroDataHandles::Buffers> buffers = table.find(handle);
        ASSERT_TRUE(buffers);
        quint32 count = 0;
        std::memcpy(&count, record.parameters().data() + 8, sizeof count);
        EXPECT_EQ(buffers->eventIds.size(), count);
        EXPECT_EQ(buffers->values.size(), count);

        // A failed write's answer still ends its buffers; a holder keeps its copy.
        answer(QLatin1String(QvDeviceMacro::kReplyName), 0x2560, 0x0605, {}, 7);
        EXPECT_FALSE(table.find(handle));
        EXPECT_FALSE(buffers->eventIds.empty());
        EXPECT_EQ(f.macro.pendingDataWrites(), 1u);
        handle = QvMacroDataHandles::handleOf(CommandRecord::fromData(f.log->records().at(1)).parameters().data());
        EXPECT_TRUE(table.find(handle));
    }
    // A write never answered (dropped) goes with its controller.
    EXPECT_FALSE(table.find(handle));
}

} // namespace
} // namespace QvOnBoardControllerTests
