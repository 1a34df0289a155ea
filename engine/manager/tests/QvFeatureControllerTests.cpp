// The power LED and key controllers: which writes pass the command
// directions, the bytes of each command, reads that are never gated, and
// the driver being told of game mode before the device.
#include "engine/devices/CommandReplyNotification.h"
#include "engine/manager/QvDeviceAPM.h"
#include "engine/manager/QvDeviceKey.h"
#include "engine/manager/QvSettingArguments.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/manager-sim/QvHexCommandLog.h"

#include <gtest/gtest.h>

namespace QvFeatureControllerTests {
namespace {

constexpr quint16 kPid = 0x0A21;

QVariantMap directions(const QVariant &platform, const QVariant &commandDirection)
{
    QVariantMap map;
    if (platform.isValid())
        map.insert(QStringLiteral("Platform Used"), platform);
    if (commandDirection.isValid())
        map.insert(QStringLiteral("Command Direction"), commandDirection);
    return map;
}

struct Fixture
{
    std::shared_ptr<QvHexCommandLog> log = std::make_shared<QvHexCommandLog>();
    QvRecordingDevice device;
    QStringList events;
    QvDeviceAPM apm {kPid, log};
    QvDeviceKey key {kPid, log};

    Fixture()
    {
        device._productID = kPid;
        device._attached = true;
        device._recorder = [this](const QString &name, const QVariantList &arguments) {
            events.append(name + QLatin1Char(' ') + arguments.value(0).toString());
        };
        log->observer = [this](const QString &, const QString &detail) { events.append(detail); };
    }

    void run(const QString &operation, const QVariant &value, bool read, const QVariantMap &config)
    {
        const QVariantList arguments = QvSettingArguments::standard(value, &device, config, 1, read);
        QvFeatureController *target = apm.respondsToOperation(operation) ? static_cast<QvFeatureController *>(&apm)
                                                                          : &key;
        ASSERT_TRUE(target->performOperation(operation, arguments)) << operation.toStdString();
    }
};

TEST(QvFeatureControllerTests, SettingKeysWriteOnlyWhereTheDirectionIsZeroAndReadAlways)
{
    const QVariantMap gameModeOnly {{QStringLiteral("GameMode"), 0}};
    const QVariantMap all {{QStringLiteral("GameMode"), 0}, {QStringLiteral("KeyboardLayout"), 0},
                           {QStringLiteral("APMSettings"), 0}};
    struct Row
    {
        const char *name;
        const char *operation;
        QVariant value;
        bool read;
        QVariantMap config;
        QStringList expected;
    };
    const QList<Row> rows {
        {"game mode on, direction 0", "GameMode:", 1, false, directions(0x2500, gameModeOnly),
         {"setGameModeToDriver true", "2500 00 0008 0a CommandReplyDeviceKey 01000000"}},
        {"game mode 2 is sent as on", "GameMode:", 2, false, directions(0x2500, gameModeOnly),
         {"setGameModeToDriver true", "2500 00 0008 0a CommandReplyDeviceKey 01000000"}},
        {"game mode off", "GameMode:", false, false, directions(0x2500, all),
         {"setGameModeToDriver false", "2500 00 0008 0a CommandReplyDeviceKey 00000000"}},
        {"no command direction: no write", "GameMode:", 1, false, directions(0x2500, {}), {}},
        {"direction 1: no write", "GameMode:", 1, false, directions(0x2500, QVariantMap {{QStringLiteral("GameMode"), 1}}), {}},
        {"layout blocked by a game-mode-only table", "KeyboardLayout:", 2, false, directions(0x2500, gameModeOnly),
         {}},
        {"layout write, low byte", "KeyboardLayout:", 0x102, false, directions(0x2561, all),
         {"2561 00 0006 0a CommandReplyDeviceKey 0200"}},
        {"layout read ignores directions", "KeyboardLayout:", 0, true, directions(0x2500, {}),
         {"2500 00 0086 0a CommandReplyDeviceKey"}},
        {"game mode read", "GameMode:", 0, true, directions(0x2560, {}), {"2560 00 0088 0a CommandReplyDeviceKey"}},
        {"power LED value 5 is state 1", "APMSettings:", 5, false, directions(0x2500, all),
         {"2500 03 0300 0a CommandReplyDeviceAPM 010601"}},
        {"power LED off", "APMSettings:", 0, false, directions(0x2500, all),
         {"2500 03 0300 0a CommandReplyDeviceAPM 010600"}},
        {"power LED read", "APMSettings:", 0, true, directions(0x2500, {}), {"2500 03 0380 0a CommandReplyDeviceAPM"}},
        {"no platform: platform 0", "APMSettings:", 1, false, directions({}, all),
         {"0000 03 0300 0a CommandReplyDeviceAPM 010601"}},
    };
    for (const Row &row : rows) {
        Fixture fixture;
        fixture.run(QLatin1String(row.operation), row.value, row.read, row.config);
        EXPECT_EQ(fixture.events, row.expected) << row.name;
    }
}

TEST(QvFeatureControllerTests, LookupsFallBackWhenEntriesAreMissing)
{
    const QVariantMap table {{QStringLiteral("GameMode"), 0}, {QStringLiteral("Broken"), QStringLiteral("x")}};
    struct Row
    {
        const char *name;
        QString key;
        QVariant config;
        int direction;
    };
    const QList<Row> rows {
        {"listed", QStringLiteral("GameMode"), directions(0x2500, table), 0},
        {"not listed", QStringLiteral("KeyboardLayout"), directions(0x2500, table), 2},
        {"no table", QStringLiteral("GameMode"), directions(0x2500, {}), 2},
        {"no configuration", QStringLiteral("GameMode"), QVariant(), 2},
        {"empty key", QString(), directions(0x2500, table), 2},
        {"not a number", QStringLiteral("Broken"), directions(0x2500, table), 2},
    };
    for (const Row &row : rows)
        EXPECT_EQ(QvFeatureController::getDirectionOf(row.key, row.config), row.direction) << row.name;

    Fixture fixture;
    EXPECT_EQ(fixture.key.getPlatform(QVariant()), 0);
    EXPECT_EQ(fixture.apm.getPlatform(directions(0x2562, {})), 0x2562);
    EXPECT_FALSE(fixture.key.respondsToOperation(QStringLiteral("APMSettings:")));
    EXPECT_FALSE(fixture.apm.performOperation(QStringLiteral("GameMode:"), QVariant()));
    // An argument that is not an array sends nothing.
    EXPECT_TRUE(fixture.key.performOperation(QStringLiteral("GameMode:"), 1));
    EXPECT_TRUE(fixture.log->commands().isEmpty());
}

// A controller that decodes every answer it is given into its command code.
class DecodingController final : public QvFeatureController
{
public:
    DecodingController() : QvFeatureController(kPid, QStringLiteral("CommandReplyDecodingTest"), 0, nullptr) {}
    bool respondsToOperation(const QString &) const override { return false; }
    bool performOperation(const QString &, const QVariant &) override { return false; }
    void commandReplyReceived(const qv::Notification &notification) override
    {
        if (const std::optional<CommandRecord> reply = decodableReply(notification))
            postDecodedReply(reply->parameters()[0], pid(), reply->command());
    }
};

TEST(QvFeatureControllerTests, OnlySuccessfulAnswersOfTheOwnProductAndKnownPlatformsAreDecoded)
{
    DecodingController controller;
    QList<QVariantMap> decoded;
    auto &center = qv::NotificationCenter::defaultCenter();
    const qv::ObserverId observer = center.addObserver(
        QLatin1String(QvFeatureController::kProfilesCommandReply),
        [&decoded](const qv::Notification &notification) { decoded.append(notification.userInfo); });
    struct Row
    {
        const char *name;
        quint16 pid;
        int status;
        quint16 platform;
        bool decoded;
    };
    const QList<Row> rows {
        {"own product", kPid, 0, 0x2561, true},
        {"another product", 0x0B00, 0, 0x2561, false},
        {"failed command", kPid, 4, 0x2561, false},
        {"unread platform", kPid, 0, 0x4000, false},
    };
    for (const Row &row : rows) {
        decoded.clear();
        CommandRecord record;
        record.setPlatform(row.platform);
        record.setCommand(0x0086);
        record.setParameters(QByteArray("\x07", 1));
        CommandReplyNotification reply;
        reply.name = controller.replyName();
        reply.status = row.status;
        reply.reply = record;
        reply.pid = row.pid;
        reply.post();
        ASSERT_EQ(decoded.size(), row.decoded ? 1 : 0) << row.name;
        if (row.decoded) {
            EXPECT_EQ(decoded.at(0), (QVariantMap {{QStringLiteral("ReturnDictionary"), 7},
                                                   {QStringLiteral("pid"), int(kPid)},
                                                   {QStringLiteral("MessageID"), 0x0086}}))
                << row.name;
        }
    }
    // A notification without user info is dropped too.
    center.post(controller.replyName());
    EXPECT_TRUE(decoded.isEmpty());
    center.removeObserver(observer);
}

} // namespace
} // namespace QvFeatureControllerTests
