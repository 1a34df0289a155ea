// The custom colour matrix: what each update sends against the cache, and
// the settings controller handing a profile's custom keys to it.
#include "engine/manager/QvDeviceCustomRGBLED.h"
#include "engine/manager/QvDeviceSettingsController.h"
#include "engine/manager/QvSettingArguments.h"
#include "testing/engine-fakes/QvRecordingDevice.h"
#include "testing/manager-sim/QvHexCommandLog.h"

#include <gtest/gtest.h>

namespace QvDeviceCustomRGBLEDTests {
namespace {

constexpr quint16 kPid = 0x0A21;

QVariantMap key(const QVariant &row, const QVariant &column, const QVariantMap &colour)
{
    QVariantMap entry = colour;
    if (row.isValid())
        entry.insert(QStringLiteral("row"), row);
    if (column.isValid())
        entry.insert(QStringLiteral("column"), column);
    return entry;
}

const QVariantMap kHalfRed {{QStringLiteral("Red"), 0.5}, {QStringLiteral("Green"), 0.0}, {QStringLiteral("Blue"), 1.0}};

// Commands in short form: "030b row" for rows, "030b row column r g b"
// for single keys, "030a" for the show command.
QStringList shortForm(const QStringList &commands)
{
    QStringList result;
    for (const QString &command : commands) {
        const QString code = command.section(QLatin1Char(' '), 2, 2);
        const QByteArray bytes = QByteArray::fromHex(command.section(QLatin1Char(' '), -1).toLatin1());
        if (code == QLatin1String("030b") && bytes.at(2) == 0 && quint8(bytes.at(3)) == 21)
            result.append(QStringLiteral("row %1").arg(int(bytes.at(1))));
        else if (code == QLatin1String("030b"))
            result.append(QStringLiteral("key %1 %2 %3 %4 %5")
                              .arg(int(bytes.at(1)))
                              .arg(int(bytes.at(2)))
                              .arg(quint8(bytes.at(4)))
                              .arg(quint8(bytes.at(26)))
                              .arg(quint8(bytes.at(48))));
        else
            result.append(code + QLatin1Char(' ') + command.section(QLatin1Char(' '), -1));
    }
    return result;
}

struct Fixture
{
    std::shared_ptr<QvHexCommandLog> log = std::make_shared<QvHexCommandLog>();
    QvRecordingDevice device;
    QvDeviceCustomRGBLED matrix {kPid, log};

    QVariantList request(const QVariantMap &entries, const QVariantMap &configuration = {
                                                         {QStringLiteral("Platform Used"), 0x2561}})
    {
        return {entries, QvSettingArguments::deviceValue(&device), configuration};
    }
    QStringList sent()
    {
        const QStringList result = shortForm(log->commands());
        log->clear();
        return result;
    }
};

const QStringList kSixRows {"row 0", "row 1", "row 2", "row 3", "row 4", "row 5", "030a 05000000000100000000000000000000"};

TEST(QvDeviceCustomRGBLEDTests, UpdatesSendOnlyWhatDiffersFromTheCache)
{
    Fixture f;
    EXPECT_TRUE(f.matrix.replyName().startsWith(QStringLiteral("qvdeviceledrgbcommandreplya21")));
    // Just created: six rows of black even with nothing to paint.
    f.matrix.setRGBMatrix(f.request({}));
    EXPECT_EQ(f.sent(), kSixRows);
    f.matrix.setRGBMatrix(f.request({}));
    EXPECT_TRUE(f.sent().isEmpty());

    const QVariantMap two {{QStringLiteral("a"), key(1, 2, kHalfRed)}, {QStringLiteral("b"), key(5, 21, kHalfRed)}};
    f.matrix.setRGBMatrix(f.request(two));
    EXPECT_EQ(f.sent(), kSixRows);
    EXPECT_EQ(f.matrix.cell(1, 2).red, 128);
    EXPECT_EQ(f.matrix.cell(1, 2).blue, 255);
    f.matrix.setRGBMatrix(f.request(two));
    EXPECT_TRUE(f.sent().isEmpty()) << "the same request twice";

    // Per key: two entries go out as rows, one as a single key.
    f.matrix.setRGBForKeys(f.request(two));
    EXPECT_TRUE(f.sent().isEmpty());
    f.matrix.setRGBForKeys(f.request({{QStringLiteral("a"), key(1, 2, kHalfRed)}}));
    EXPECT_TRUE(f.sent().isEmpty()) << "a key equal to the cache";
    f.matrix.setRGBForKeys(f.request({{QStringLiteral("a"), key(0, 0, {{QStringLiteral("Red"), 1.0}})}}));
    EXPECT_EQ(f.sent(), (QStringList {"key 0 0 255 0 0", "030a 05000000000100000000000000000000"}));

    // Only red in a whole-matrix update keeps green and blue; per key they become 0.
    f.matrix.setRGBMatrix(f.request({{QStringLiteral("a"), key(1, 2, {{QStringLiteral("Red"), 0.0}})}}));
    EXPECT_EQ(f.sent(), kSixRows);
    EXPECT_EQ(f.matrix.cell(1, 2).blue, 255);
    f.matrix.setRGBForKeys(f.request({{QStringLiteral("a"), key(1, 2, {{QStringLiteral("Red"), 0.0}})}}));
    EXPECT_EQ(f.sent(), (QStringList {"key 1 2 0 0 0", "030a 05000000000100000000000000000000"}));

    // After a reset an equal key is sent again.
    f.matrix.resetRGBMatrixCache();
    f.matrix.setRGBForKeys(f.request({{QStringLiteral("a"), key(3, 3, {})}}));
    EXPECT_EQ(f.sent(), (QStringList {"key 3 3 0 0 0", "030a 05000000000100000000000000000000"}));
}

TEST(QvDeviceCustomRGBLEDTests, MalformedRequestsAndEntriesAreIgnored)
{
    struct Row
    {
        const char *name;
        QVariantMap entry;
    };
    const QList<Row> rows {
        {"row 6", key(6, 0, kHalfRed)},
        {"column 22", key(0, 22, kHalfRed)},
        {"no row", key(QVariant(), 0, kHalfRed)},
        {"no column", key(0, QVariant(), kHalfRed)},
    };
    for (const Row &row : rows) {
        Fixture f;
        f.matrix.setRGBMatrix(f.request({}));
        f.log->clear();
        f.matrix.setRGBMatrix(f.request({{QStringLiteral("a"), row.entry}}));
        f.matrix.setRGBForKeys(f.request({{QStringLiteral("a"), row.entry}}));
        EXPECT_TRUE(f.log->commands().isEmpty()) << row.name;
    }
    Fixture f;
    f.matrix.setRGBMatrix(QVariantList {QVariantMap(), QvSettingArguments::deviceValue(&f.device)});
    f.matrix.setRGBForKeys(QVariant());
    EXPECT_TRUE(f.log->commands().isEmpty());
    f.matrix.setRGBMatrix(f.request({}, {}));
    ASSERT_EQ(f.log->commands().size(), 7);
    EXPECT_TRUE(f.log->commands().first().startsWith(QLatin1String("0000 03 030b 0a qvdeviceledrgbcommandreply")));
    EXPECT_EQ(QvDeviceCustomRGBLED::componentByte(0.5), 128);
    EXPECT_EQ(QvDeviceCustomRGBLED::componentByte(1.0), 255);
}

TEST(QvDeviceCustomRGBLEDTests, AProfilesCustomKeysGoOutAsSixRowsAfterItsLighting)
{
    const QVariantMap profile {{QStringLiteral("Lighting"), QVariantList()},
                               {QStringLiteral("LEDEffectList"), QVariantMap()}};
    const QVariantMap defaults {{QStringLiteral("Profiles"), QVariantList {profile}}};
    const QVariantMap custom {{QStringLiteral("Effect"), 7},
                              {QStringLiteral("KeyList"), QVariantMap {{QStringLiteral("k"), key(2, 4, kHalfRed)}}}};
    const QVariantMap settings {
        {QStringLiteral("Lighting"),
         QVariantList {QVariantMap {{QStringLiteral("LEDID"), 5}, {QStringLiteral("Effect"), 7}}}},
        {QStringLiteral("LEDEffectList"), QVariantMap {{QStringLiteral("5"), QVariantMap {{QStringLiteral("Custom"), custom}}}}},
    };
    struct Row
    {
        quint16 platform;
        QStringList commands;
    };
    QStringList withRows {"030a 05000000000000000000000000000000"};
    withRows += kSixRows;
    for (const Row &row : {Row {0x2561, withRows}, Row {0x2560, {}}}) {
        auto log = std::make_shared<QvHexCommandLog>();
        QvDeviceSettingsController controller(kPid, nullptr, defaults, log);
        QvRecordingDevice device;
        device._productID = kPid;
        device._attached = true;
        device._deviceType = QStringLiteral("Keyboard");
        device._commandDirections = {{QStringLiteral("Platform Used"), row.platform}};
        EXPECT_EQ(controller.setDeviceSettings(settings, 0, &device), 0);
        EXPECT_EQ(shortForm(log->commands()), row.commands) << row.platform;
        ASSERT_NE(controller.customRGBLEDController(), nullptr);
        EXPECT_EQ(controller.customRGBLEDController()->cell(2, 4).red, row.platform == 0x2561 ? 128 : 0);
    }
}

} // namespace
} // namespace QvDeviceCustomRGBLEDTests
