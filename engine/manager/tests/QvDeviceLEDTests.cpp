// The lighting controller: effect encoders in their three forms, setting
// keys and their directions, the power values, the answers it decodes, and
// the application of a profile's effect list.
#include "engine/manager/QvDeviceLED.h"
#include "engine/manager/QvSettingArguments.h"
#include "engine/devices/CommandReplyNotification.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/manager-sim/QvHexCommandLog.h"
#include "testing/manager-sim/QvManagerSim.h"

#include "engine/devices/QvDevice.h"
#include "engine/manager/QvDeviceSettingsController.h"

#include <gtest/gtest.h>

namespace QvDeviceLEDTests {
namespace {

constexpr quint16 kPid = 0x0A21;

QVariantMap rgb(double red, double green, double blue)
{
    return {{QStringLiteral("Red"), red}, {QStringLiteral("Green"), green}, {QStringLiteral("Blue"), blue}};
}
const QVariantMap kRed = rgb(1, 0, 0);
const QVariantMap kGreen = rgb(0, 1, 0);
const QVariantMap kBlue = rgb(0, 0, 1);
const QVariantMap kBlack = rgb(0, 0, 0);

QVariantMap effect(qint64 number, const QVariantList &colours = {}, const QVariantMap &more = {})
{
    QVariantMap description = more;
    description.insert(QStringLiteral("Effect"), number);
    if (!colours.isEmpty())
        description.insert(QStringLiteral("Colors"), colours);
    return description;
}

// The parameter bytes of a logged command (its last field).
QString parameters(const QString &command) { return command.section(QLatin1Char(' '), -1); }

QStringList parametersOf(const QStringList &commands)
{
    QStringList result;
    for (const QString &command : commands)
        result.append(parameters(command));
    return result;
}

struct Fixture
{
    std::shared_ptr<QvHexCommandLog> log = std::make_shared<QvHexCommandLog>();
    QvRecordingDevice device;
    QvDeviceLED led {kPid, log};
    QStringList direct;

    Fixture()
    {
        device._productID = kPid;
        device._attached = true;
        device._deviceType = QStringLiteral("Keyboard");
        led.setDirectCommand([this](QvDeviceInterface *, quint16 platform, quint8 commandClass, quint16 command,
                                    const QByteArray &bytes) {
            direct.append(QStringLiteral("%1 %2 %3 %4")
                              .arg(platform, 4, 16, QLatin1Char('0'))
                              .arg(commandClass, 2, 16, QLatin1Char('0'))
                              .arg(command, 4, 16, QLatin1Char('0'))
                              .arg(QString::fromLatin1(bytes.toHex())));
        });
    }

    QVariantList call(const QVariant &value, const QVariantMap &directions, int classID = 1, bool read = false)
    {
        return QvSettingArguments::standard(value, &device, directions, classID, read);
    }
};

QVariantMap directions(quint16 platform, const QVariantMap &entries = {})
{
    QVariantMap result {{QStringLiteral("Platform Used"), platform}};
    if (!entries.isEmpty())
        result.insert(QStringLiteral("Command Direction"), entries);
    return result;
}

TEST(QvDeviceLEDTests, EffectEncodersFollowTheirColourRulesInEachForm)
{
    enum Form { Matrix, MatrixDirect, Extended, Prismel, PrismelDirect };
    struct Row
    {
        const char *name;
        Form form;
        QVariantMap description;
        const char *bytes;
        int recorded;
    };
    const QVariantMap random {{QStringLiteral("IsRandomColor"), true}};
    const QList<Row> rows {
        {"breathing red, black: red twice, mode 1", Matrix, effect(2, {kRed, kBlack}),
         "030100000000ff0000ff000000000000", 2},
        {"breathing red, black: red and black, mode 1", Extended, effect(2, {kRed, kBlack}),
         "0105030100000000ff0000000000", 2},
        {"prismel breathing red, black: mode 1", Prismel, effect(2, {kRed, kBlack}),
         "0105020000010000000000ff0000000000", 2},
        {"breathing red alone: red twice, mode 1", Matrix, effect(2, {kRed}), "030100000000ff0000ff000000000000", 2},
        {"breathing red alone: mode 2 with black", Extended, effect(2, {kRed}), "0105030200000000ff0000000000", 2},
        {"prismel breathing red alone: mode 2", Prismel, effect(2, {kRed}), "0105020000020000000000ff0000000000", 2},
        {"three lit colours", Matrix, effect(2, {kRed, kGreen, kBlue}), "03ff00000000ff000000ff000000ff03", 2},
        {"three random colours keep byte 15", Matrix, effect(2, {kRed, kGreen, kBlue}, random),
         "030300000000ff000000ff000000ff03", 2},
        {"black then green: green copied first", Extended, effect(2, {kBlack, kGreen}),
         "010503010000000000ff0000ff00", 2},
        {"prismel random breathing: mode 0", Prismel, effect(2, {kRed, kGreen}, random),
         "0105020000000000000000ff000000ff00", 2},
        {"afterglow duration 2 gives 3", Matrix, effect(6, {kRed}, {{QStringLiteral("Duration"), 2}}),
         "020000030000ff000000000000000000", 6},
        {"afterglow duration 5 gives 0", Matrix, effect(6, {}, {{QStringLiteral("Duration"), 5}}),
         "02000000000000000000000000000000", 6},
        {"extended afterglow duration 3 gives 4", Extended, effect(6, {}, {{QStringLiteral("Duration"), 3}}),
         "0105020000040000000000000000", 6},
        {"prismel afterglow, queued: mode 1", Prismel, effect(6, {kBlack}, {{QStringLiteral("Duration"), 1}}),
         "0105050001010000000000000000000000", 6},
        {"prismel afterglow, other form: black gives mode 0", PrismelDirect,
         effect(6, {kBlack}, {{QStringLiteral("Duration"), 1}}), "0105050001000000000000000000000000", 6},
        {"wave direction and speed", Matrix,
         effect(8, {}, {{QStringLiteral("Direction"), 2}, {QStringLiteral("Speed"), 3}}),
         "01000200030000000000000000000000", 8},
        {"prismel wave", Prismel, effect(8, {}, {{QStringLiteral("Direction"), 2}, {QStringLiteral("Speed"), 3}}),
         "0105040203000000000000000000000000", 8},
        {"static colour", Matrix, effect(0, {kGreen}), "06000000000000ff0000000000000000", 0},
        {"ripple, queued", Matrix, effect(11), "05000000000000000000000000000000", 11},
        {"ripple, direct", MatrixDirect, effect(11), "00000000000000000000000000000000", 0},
        {"hardware starlight with colours and duration", Matrix,
         effect(13, {kRed, kGreen}, {{QStringLiteral("Duration"), 9}}), "190200090000ff000000ff0000000000", 13},
        {"hardware starlight without colours", Extended, effect(13, {}, {{QStringLiteral("Duration"), 9}}),
         "0105190000090000000000000000", 13},
        {"prismel hardware starlight", Prismel, effect(13, {}, {{QStringLiteral("Duration"), 9}}),
         "0105070009000000000000000000000000", 13},
        {"an unknown effect is no effect", Matrix, effect(3, {kRed}), "00000000000000000000000000000000", 0},
        {"prismel custom", Prismel, effect(7), "0105080000000000000000000000000000", 7},
        {"no description at all is static", Extended, QVariantMap(), "0105060000000000000000000000", 0},
    };
    for (const Row &row : rows) {
        Fixture f;
        const quint16 platform = 0x2561;
        switch (row.form) {
        case Matrix:
            f.led.setKBRGBLEDEffect(row.description, &f.device, platform);
            break;
        case MatrixDirect:
            f.led.setKBRGBLEDEffectDirectToDevice(row.description, &f.device, platform);
            break;
        case Extended:
            f.led.setKBRGBLEDExtendedEffect(row.description, 5, &f.device, platform);
            break;
        case Prismel:
            f.led.setPrismelClassLEDEffect(row.description, 5, &f.device, platform);
            break;
        case PrismelDirect:
            f.led.setPrismelClassLEDEffectDirectToDevice(row.description, 5, &f.device, platform);
            break;
        }
        const QStringList sent = row.form == MatrixDirect ? f.direct : parametersOf(f.log->commands());
        ASSERT_EQ(sent.size(), 1) << row.name;
        EXPECT_TRUE(sent.first().endsWith(QLatin1String(row.bytes))) << row.name << ": " << sent.first().toStdString();
        EXPECT_EQ(f.led.currentrgbledeffect(), row.recorded) << row.name;
    }

    Fixture f;
    f.led.setPrismelClassLEDEffect(effect(0, {kRed}), 4, &f.device, 0x4000);
    f.led.setKBRGBLEDExtendedEffect(effect(0), 4, &f.device, 0x2562);
    EXPECT_EQ(f.log->commands(),
              (QStringList {"4000 0f 0f02 0a CommandReplyDeviceLED 0104010000010000000000ff0000000000",
                            "2562 03 030d 0a CommandReplyDeviceLED 0104060000000000000000000000"}));
}

TEST(QvDeviceLEDTests, SettingKeysWriteOnlyWithDirectionZeroAndAlwaysRead)
{
    struct Row
    {
        const char *name;
        const char *operation;
        QVariant value;
        QVariantMap entries;
        bool read;
        QStringList commands;
    };
    const QVariantMap logo0 {{QStringLiteral("LogoLED"), 0}};
    const QList<Row> rows {
        {"logo on", "LogoLED:", 7, logo0, false, {"2561 03 0300 0a CommandReplyDeviceLED 010401"}},
        {"logo with direction 1", "LogoLED:", 7, {{QStringLiteral("LogoLED"), 1}}, false, {}},
        {"logo without a direction", "LogoLED:", 7, {}, false, {}},
        {"a read ignores the direction", "LogoLED:", 7, {{QStringLiteral("LogoLED"), 1}}, true,
         {"2561 03 0380 0a CommandReplyDeviceLED 010400"}},
        {"keymap green sends 0 first", "KeymapGreenLED:", 1, {{QStringLiteral("KeymapGreenLED"), 0}}, false,
         {"2561 03 0300 0a CommandReplyDeviceLED 000d01"}},
        {"game mode LED uses class 0", "GameModeLED:", 1, {{QStringLiteral("GameModeLED"), 0}}, false,
         {"2561 03 0300 0a CommandReplyDeviceLED 000801"}},
        {"sleep 15 minutes is 900 seconds", "PowerSaver:", 15, {{QStringLiteral("PowerSaver"), 0}}, false,
         {"2561 07 0703 0a CommandReplyDeviceLED 0384"}},
        {"critical level 10 goes out as 25", "BatteryCriticalLevel:", 10,
         {{QStringLiteral("BatteryCriticalLevel"), 0}}, false, {"2561 07 0701 0a CommandReplyDeviceLED 19"}},
        {"sleep read has no parameters", "SleepOnIdleTime:", 0, {}, true, {"2561 07 0783 0a CommandReplyDeviceLED"}},
        {"auto sleep has no read", "EnableSleepOnIdleTime:", 1, {}, true, {}},
        {"battery brightness", "BrightnessBattery:", 75, {{QStringLiteral("BrightnessBattery"), 0}}, false,
         {"2561 07 0702 0a CommandReplyDeviceLED 4b"}},
        {"keyboard brightness goes twice", "BrightnessNormal:", 50,
         {{QStringLiteral("BrightnessNormal"), 0}, {QStringLiteral("BrightnessKBNormal"), 0}}, false,
         {"2500 03 0303 0a CommandReplyDeviceLED 01047f", "2561 03 0303 0a CommandReplyDeviceLED 01017f"}},
        {"keyboard effect goes twice", "LEDEffects:", 2,
         {{QStringLiteral("LEDEffects"), 0}, {QStringLiteral("LEDKBEffects"), 0}}, false,
         {"2500 03 0302 0a CommandReplyDeviceLED 010402", "2561 03 0302 0a CommandReplyDeviceLED 010102"}},
        {"keyboard colours", "LEDKBColors:", QVariantList {rgb(1, 0.5, 0)}, {{QStringLiteral("LEDColors"), 0}}, false,
         {"2500 03 0301 0a CommandReplyDeviceLED 0105ff7f00"}},
        {"chase follows Enabled", "LEDPrismelFollow:", QVariantMap {{QStringLiteral("Enabled"), 1}}, {}, false,
         {"2561 03 030f 0a CommandReplyDeviceLED 010f01"}},
        {"dock effect and colour", "DockedChargingEffect:",
         QVariantMap {{QStringLiteral("Enabled"), 1}, {QStringLiteral("Colors"), QVariantMap {{QStringLiteral("Red"), 0.5}}}},
         {}, false,
         {"2561 03 0310 0a CommandReplyDeviceLED 01", "2561 03 0301 0a CommandReplyDeviceLED 01037f0000"}},
    };
    for (const Row &row : rows) {
        Fixture f;
        ASSERT_TRUE(f.led.respondsToOperation(QLatin1String(row.operation))) << row.name;
        f.led.performOperation(QLatin1String(row.operation), f.call(row.value, directions(0x2561, row.entries), 1, row.read));
        EXPECT_EQ(f.log->commands(), row.commands) << row.name;
    }

    Fixture f;
    f.led.performOperation(QStringLiteral("LogoLED:"), f.call(1, directions(0x2561, logo0)));
    EXPECT_EQ(f.led.logoLed(), 1);
    f.led.performOperation(QStringLiteral("LogoLED:"), f.call(0, directions(0x2561, {{QStringLiteral("LogoLED"), 1}})));
    EXPECT_EQ(f.led.logoLed(), 1);
    // The indicator switched off keeps the game-mode LED dark.
    f.log->clear();
    f.led.performOperation(QStringLiteral("GameModeLEDIndicator:"), f.call(false, directions(0x2561)));
    f.led.performOperation(QStringLiteral("GameModeLED:"),
                           f.call(1, directions(0x2561, {{QStringLiteral("GameModeLED"), 0}})));
    EXPECT_EQ(f.log->commands(), (QStringList {"2561 03 0300 0a CommandReplyDeviceLED 000800"}));
    EXPECT_FALSE(f.led.respondsToOperation(QStringLiteral("DPIX:")));
}

TEST(QvDeviceLEDTests, KeymapNumbersLightTheThreeKeymapLEDs)
{
    QvManagerSim sim(QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard")));
    ASSERT_TRUE(sim.start());
    auto *led = dynamic_cast<QvDeviceLED *>(sim.manager()->deviceSettingsController()->controller(QvDeviceSettingsController::LED));
    ASSERT_NE(led, nullptr);
    QVariantMap defaults = sim.device()->defsettings();
    QVariantMap deviceSettings = defaults.value(QStringLiteral("DeviceSettings")).toMap();
    deviceSettings.insert(QStringLiteral("KeymapLEDCount"), 3);
    const QVariantMap allZero {{QStringLiteral("KeymapBlueLED"), 0}, {QStringLiteral("KeymapRedLED"), 0},
                               {QStringLiteral("KeymapGreenLED"), 0}};
    struct Row
    {
        const char *name;
        bool newer;
        int number;
        const char *states; // blue, red, green
    };
    const QList<Row> rows {
        {"older 3 is magenta", false, 3, "110"}, {"newer 3 is yellow", true, 3, "011"},
        {"older 0 is blue", false, 0, "100"},    {"newer 7 is off", true, 7, "000"},
        {"8 is ignored", false, 8, ""},
    };
    for (const Row &row : rows) {
        deviceSettings.insert(QStringLiteral("HasUpdatedKeymapLED"), row.newer);
        defaults.insert(QStringLiteral("DeviceSettings"), deviceSettings);
        sim.device()->set_defsettings(defaults);
        sim.commands().clear();
        led->performOperation(QStringLiteral("KeymapID:"),
                              QvSettingArguments::standard(row.number, sim.device(), directions(0x2561, allZero), 1));
        QString states;
        for (const QString &command : sim.commands().commands())
            states.append(parameters(command).right(1));
        EXPECT_EQ(states, QLatin1String(row.states)) << row.name;
    }
}

TEST(QvDeviceLEDTests, AnswersBecomeRepliesForTheConfigurator)
{
    struct Row
    {
        const char *name;
        quint16 command;
        QByteArray bytes;
        int status;
        quint16 pid;
        QVariantMap reply; // empty: nothing posted
    };
    const QList<Row> rows {
        {"LED state", 0x0380, QByteArray::fromHex("020401"), 0, kPid, {{QStringLiteral("LogoLED"), 1}}},
        {"keymap red state", 0x0380, QByteArray::fromHex("010c01"), 0, kPid, {{QStringLiteral("Red"), 1}}},
        {"brightness of LED 5 is not read", 0x0383, QByteArray::fromHex("01054b"), 0, kPid,
         {{QStringLiteral("BrightnessNormal"), 0}}},
        {"brightness 255 is level 4", 0x0383, QByteArray::fromHex("0101ff"), 0, kPid,
         {{QStringLiteral("BrightnessNormal"), 4}}},
        {"brightness 75 joins level 2", 0x0383, QByteArray::fromHex("01014b"), 0, kPid,
         {{QStringLiteral("BrightnessNormal"), 2}}},
        {"brightness 169 joins level 3", 0x0383, QByteArray::fromHex("0101a9"), 0, kPid,
         {{QStringLiteral("BrightnessNormal"), 3}}},
        {"brightness 170 is level 4", 0x0383, QByteArray::fromHex("0101aa"), 0, kPid,
         {{QStringLiteral("BrightnessNormal"), 4}}},
        {"critical level 25 reads as 2", 0x0781, QByteArray::fromHex("19"), 0, kPid,
         {{QStringLiteral("BatteryCriticalLevel"), 2}}},
        {"battery brightness 75", 0x0782, QByteArray::fromHex("4b"), 0, kPid, {{QStringLiteral("BrightnessBattery"), 2}}},
        {"battery brightness 76 is unknown", 0x0782, QByteArray::fromHex("4c"), 0, kPid,
         {{QStringLiteral("BrightnessBattery"), 0}}},
        {"sleep 900 seconds", 0x0783, QByteArray::fromHex("0384"), 0, kPid, {{QStringLiteral("PowerSaver"), 15}}},
        {"a failed command", 0x0783, QByteArray::fromHex("0384"), 1, kPid, {}},
        {"another product", 0x0783, QByteArray::fromHex("0384"), 0, 0x0001, {}},
        {"another command", 0x0300, QByteArray::fromHex("010401"), 0, kPid, {}},
    };
    for (const Row &row : rows) {
        Fixture f;
        QList<QVariantMap> posted;
        const qv::ObserverId observer = qv::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("ProfilesCommandReply"),
            [&posted](const qv::Notification &notification) { posted.append(notification.userInfo); });
        CommandReplyNotification reply;
        reply.name = QString::fromLatin1(QvDeviceLED::kReplyName);
        reply.status = row.status;
        reply.pid = row.pid;
        reply.reply.setPlatform(0x2561);
        reply.reply.setCommandClass(quint8(row.command >> 8));
        reply.reply.setCommand(row.command);
        reply.reply.setParameters(row.bytes);
        reply.post();
        qv::NotificationCenter::defaultCenter().removeObserver(observer);
        if (row.reply.isEmpty()) {
            EXPECT_TRUE(posted.isEmpty()) << row.name;
            continue;
        }
        ASSERT_EQ(posted.size(), 1) << row.name;
        EXPECT_EQ(posted.first().value(QStringLiteral("ReturnDictionary")).toMap(), row.reply) << row.name;
        EXPECT_EQ(posted.first().value(QStringLiteral("MessageID")).toInt(), row.command) << row.name;
        EXPECT_EQ(posted.first().contains(QStringLiteral("ProfileID")), (row.command >> 8) == 3) << row.name;
    }
}

// The lighting controller of a simulated product of the given device type.
struct LightingSim
{
    QvManagerSim sim;
    QvDeviceLED *led = nullptr;

    explicit LightingSim(const QString &deviceType) : sim(settingsOf(deviceType))
    {
        if (!sim.start())
            return;
        led = dynamic_cast<QvDeviceLED *>(
            sim.manager()->deviceSettingsController()->controller(QvDeviceSettingsController::LED));
    }

    static QVariantMap settingsOf(const QString &deviceType)
    {
        QVariantMap settings = QvManagerSim::fixtureSettings(QStringLiteral("ManagerSimKeyboard"));
        QVariantMap defaults = settings.value(QStringLiteral("Default Settings")).toMap();
        QVariantMap device = defaults.value(QStringLiteral("DeviceSettings")).toMap();
        device.insert(QStringLiteral("DeviceType"), deviceType);
        defaults.insert(QStringLiteral("DeviceSettings"), device);
        settings.insert(QStringLiteral("Default Settings"), defaults);
        return settings;
    }

    QStringList apply(const QVariantList &items, const QVariantMap &list, quint16 platform)
    {
        sim.commands().clear();
        const QVariantMap lighting {{QStringLiteral("Lighting"), items}, {QStringLiteral("LEDEffectList"), list}};
        led->performOperation(QStringLiteral("processLEDEffectList:"),
                              QvSettingArguments::standard(lighting, sim.device(), directions(platform), 0));
        QStringList result;
        for (const QString &command : sim.commands().commands())
            result.append(command.section(QLatin1Char(' '), 2, 2) + QLatin1Char(' ') + parameters(command));
        return result;
    }
};

QVariantMap item(qint64 ledID, qint64 effectNumber, const QVariant &enabled)
{
    QVariantMap result {{QStringLiteral("LEDID"), ledID}, {QStringLiteral("Effect"), effectNumber},
                        {QStringLiteral("Brightness"), 100}, {QStringLiteral("Red"), 1.0}};
    if (enabled.isValid())
        result.insert(QStringLiteral("Enabled"), enabled);
    return result;
}

TEST(QvDeviceLEDTests, KeyboardEffectListsSendEachItemOnce)
{
    LightingSim sim(QStringLiteral("Keyboard"));
    ASSERT_NE(sim.led, nullptr);
    const QVariantMap list {
        {QStringLiteral("1"), QVariantMap {{QStringLiteral("a"), effect(0, {kGreen})}}},
        {QStringLiteral("4"), QVariantMap {{QStringLiteral("a"), effect(8, {}, {{QStringLiteral("Speed"), 2}})}}},
        {QStringLiteral("5"), QVariantMap {{QStringLiteral("a"), effect(2, {kRed, kBlack})}}},
    };
    const QStringList sent = sim.apply({item(1, 0, false), item(4, 8, false), item(5, 2, true), item(9, 0, QVariant())},
                                       list, 0x2561);
    EXPECT_EQ(sent, (QStringList {
                        // LED 1 off, then the off description instead of static.
                        "0300 010100", "0303 010100", "030a 00000000000000000000000000000000",
                        // LED 4 off by its status; the wave goes out unchanged.
                        "0300 010400", "0303 010400", "030a 01000000020000000000000000000000",
                        "0300 010501", "0303 0105ff", "030a 030100000000ff0000ff000000000000",
                        // An LED without effects goes out whole at the end.
                        "0302 010900", "0301 0109ff0000", "0303 0109ff"}));
    EXPECT_EQ(sim.led->currentrgbledeffect(), 2);
    EXPECT_TRUE(sim.apply({}, list, 0x2561).isEmpty());
    // Other platforms of keyboards take nothing from the list.
    EXPECT_EQ(sim.apply({item(5, 2, true)}, list, 0x2500),
              (QStringList {"0300 010501", "0302 010502", "0301 0105ff0000", "0303 0105ff"}));
}

TEST(QvDeviceLEDTests, MouseEffectListsByPlatform)
{
    LightingSim sim(QStringLiteral("Mouse"));
    ASSERT_NE(sim.led, nullptr);
    const QVariantMap twoColours {
        {QStringLiteral("1"), QVariantMap {{QStringLiteral("a"), effect(2, {kRed, kGreen})}}},
        {QStringLiteral("15"), QVariantMap {{QStringLiteral("a"), effect(2, {kRed, kGreen})}}}};
    EXPECT_EQ(sim.apply({item(1, 2, true)}, twoColours, 0x2560),
              (QStringList {"030e 010102ff000000ff00000000000000000000", "0300 010101", "0302 010105", "0303 0101ff"}));
    EXPECT_EQ(sim.apply({item(1, 2, true)}, twoColours, 0x2561),
              (QStringList {"030a 030200000000ff000000ff0000000000", "030d 0101030200000000ff000000ff00",
                            "0300 010101", "0303 0101ff"}));
    EXPECT_EQ(sim.apply({item(1, 2, true)}, twoColours, 0x4050),
              (QStringList {"0f02 0101020000020000000000ff000000ff00"}));
    // LED 15 lists its colours and breathes as effect 5.
    EXPECT_EQ(sim.apply({item(15, 2, true)}, twoColours, 0x2561),
              (QStringList {"030e 010f02ff000000ff00000000000000000000", "0300 010f01", "0302 010f05", "0303 010fff"}));
    EXPECT_EQ(sim.led->dongleLed(), 1);
}

TEST(QvDeviceLEDTests, LightingItemsAndKeyboardBrightness)
{
    LightingSim sim(QStringLiteral("Keyboard"));
    ASSERT_NE(sim.led, nullptr);
    const auto lighting = [&](const QVariantList &items, quint16 platform) {
        sim.sim.commands().clear();
        sim.led->performOperation(QStringLiteral("Lighting:"),
                                  QvSettingArguments::standard(items, sim.sim.device(), directions(platform), 0));
        QStringList result;
        for (const QString &command : sim.sim.commands().commands())
            result.append(command.section(QLatin1Char(' '), 0, 0) + QLatin1Char(' ')
                          + command.section(QLatin1Char(' '), 2, 2) + QLatin1Char(' ') + parameters(command));
        return result;
    };
    QVariantMap advanced = item(5, 12, 0);
    advanced.insert(QStringLiteral("Unknown"), 1);
    EXPECT_EQ(lighting({advanced}, 0x2561), (QStringList {"2561 0300 010500", "2561 0303 010500"}));
    EXPECT_EQ(sim.led->backlightLed(), 0);
    EXPECT_EQ(lighting({item(4, 0, true)}, 0x4000),
              (QStringList {"4000 0300 010401", "4000 0302 010400", "4000 0301 0104ff0000", "4000 0f04 0104ff"}));
    EXPECT_TRUE(lighting({item(4, 0, true)}, 0x4051).isEmpty());
    EXPECT_TRUE(lighting({}, 0x2561).isEmpty());

    struct Row
    {
        int percentage;
        const char *bytes;
    };
    for (const Row &row : {Row {50, "01057f"}, Row {100, "0105ff"}, Row {0, "010500"}}) {
        sim.sim.commands().clear();
        sim.led->setLEDBrightnessKBOnNormalMode(row.percentage, sim.sim.device());
        EXPECT_EQ(sim.sim.commands().commands(),
                  QStringList {QStringLiteral("2500 03 0303 0a CommandReplyDeviceLED ") + QLatin1String(row.bytes)})
            << row.percentage;
        EXPECT_EQ(sim.sim.device()->logoBrightness(), row.percentage);
    }
}

TEST(QvDeviceLEDTests, DirectEffectListsAndTheAfterglowTrigger)
{
    Fixture f;
    f.device._deviceType = QStringLiteral("Mousemat");
    const QVariantMap list {{QStringLiteral("1"), QVariantMap {{QStringLiteral("a"), effect(6, {kRed})}}}};
    const QVariantMap lighting {{QStringLiteral("Lighting"), QVariantList {item(1, 6, true)}},
                                {QStringLiteral("LEDEffectList"), list}};
    f.led.performOperation(QStringLiteral("processLEDEffectDirectToDevice:"),
                           QvSettingArguments::standard(lighting, &f.device, directions(0x2562), 0));
    EXPECT_EQ(f.direct, (QStringList {"2562 03 030a 020000000000ff000000000000000000"}));
    EXPECT_TRUE(f.log->commands().isEmpty());

    // A button press on a mouse mat in afterglow replays the effect.
    f.direct.clear();
    f.led.setKBRGBLEDEffect(effect(6), &f.device, 0x2562);
    const QVariantMap press {{QStringLiteral("HidCode"), 1}, {QStringLiteral("PageId"), 9}, {QStringLiteral("Down"), 1}};
    qv::NotificationCenter::defaultCenter().post(QLatin1String(QvDeviceLED::kRawHidKeyNotification), {}, press);
    EXPECT_TRUE(f.direct.isEmpty()); // no device remembered yet
    f.led.performOperation(QStringLiteral("TurnOffLEDWithDisplay:"), f.call(0, directions(0x2562)));
    qv::NotificationCenter::defaultCenter().post(QLatin1String(QvDeviceLED::kRawHidKeyNotification), {}, press);
    QVariantMap release = press;
    release.insert(QStringLiteral("Down"), 0);
    qv::NotificationCenter::defaultCenter().post(QLatin1String(QvDeviceLED::kRawHidKeyNotification), {}, release);
    EXPECT_EQ(f.direct, (QStringList {"2562 03 030a 02000000000000000000000000000000"}));

    // Keyboards of 0x2561 send the direct form also without a description.
    Fixture keyboard;
    const QVariantMap none {{QStringLiteral("Lighting"), QVariantList {item(5, 11, true)}},
                            {QStringLiteral("LEDEffectList"), QVariantMap()}};
    keyboard.led.performOperation(QStringLiteral("processLEDEffectDirectToDevice:"),
                                  QvSettingArguments::standard(none, &keyboard.device, directions(0x2561), 0));
    EXPECT_EQ(keyboard.direct, (QStringList {"2561 03 030a 06000000000000000000000000000000"}));
}

TEST(QvDeviceLEDTests, HeadsetEffectListsByPlatform)
{
    LightingSim sim(QStringLiteral("Headset"));
    ASSERT_NE(sim.led, nullptr);
    const QVariantMap list {{QStringLiteral("1"), QVariantMap {{QStringLiteral("a"), effect(0, {kGreen})}}}};
    // Off and static: the off description, then the status through the
    // headset form (which keeps the brightness).
    EXPECT_EQ(sim.apply({item(1, 0, false)}, list, 0xC100),
              (QStringList {"030a 00000000000000000000000000000000", "0300 010100", "0303 0101ff"}));
    // The colour of the description replaces the item's; 0xC400 sends only the status.
    EXPECT_EQ(sim.apply({item(1, 0, true)}, list, 0xC400), (QStringList {"0300 010101"}));
    EXPECT_EQ(sim.apply({item(1, 0, QVariant())}, list, 0xC000),
              (QStringList {"0301 010100ff00", "0302 010100", "0303 0101ff"}));
    EXPECT_EQ(sim.apply({item(1, 0, true)}, list, 0x4000),
              (QStringList {"0f02 010101000001000000000000ff00000000"}));
}

} // namespace
} // namespace QvDeviceLEDTests
