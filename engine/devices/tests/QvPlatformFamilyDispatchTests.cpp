// The registered classes of the 0x2560 family, the keyboard lighting and the
// matrix lighting platforms, reached through the dispatcher: each command
// lands on the class's own method and goes out as that class frames it.
#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvPlatformRegistry.h"
#include "engine/devices/platforms/QvPlatform2560.h"
#include "engine/devices/platforms/QvPlatform2561.h"
#include "engine/devices/platforms/QvPlatform2562.h"
#include "engine/devices/platforms/QvPlatform4000.h"
#include "engine/devices/platforms/QvPlatform4001.h"
#include "engine/devices/platforms/QvPlatform4050.h"
#include "engine/devices/platforms/QvPlatform4051.h"
#include "engine/devices/platforms/QvPlatform4052.h"
#include "engine/devices/platforms/tests/PlatformTestSupport.h"
#include "testing/simdevices/QvSimulatedDevice2560.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

namespace R = QvCommandResult;

TEST(QvPlatformFamilyRegistry, EveryNumberHasItsClass)
{
    const std::pair<quint16, const QvPlatform &(*)()> rows[] = {
        {0x2560, &QvPlatform2560::instance}, {0x2561, &QvPlatform2561::instance},
        {0x2562, &QvPlatform2562::instance}, {0x4000, &QvPlatform4000::instance},
        {0x4001, &QvPlatform4001::instance}, {0x4050, &QvPlatform4050::instance},
        {0x4051, &QvPlatform4051::instance}, {0x4052, &QvPlatform4052::instance},
    };
    for (const auto &[number, instance] : rows)
        EXPECT_EQ(QvPlatformRegistry::platformClass(number), &instance()) << std::hex << number;
}

struct FamilyCase
{
    friend void PrintTo(const FamilyCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    quint16 platform;
    quint8 commandClass;
    quint16 command;
    QByteArray parameters;
    int expected;
    quint16 sent; // the request's command code; 0 when nothing goes out
    int size;
    QByteArray data;
};

class QvPlatformFamilyDispatchTest : public ::testing::TestWithParam<FamilyCase>
{
};

TEST_P(QvPlatformFamilyDispatchTest, ReachesTheClassesOwnMethod)
{
    const FamilyCase &c = GetParam();
    PlatformBench<QvSimulatedDevice2560> b(c.platform);
    b.setParams(c.parameters);

    EXPECT_EQ(b.execute(c.commandClass, c.command), c.expected);
    const QList<QByteArray> requests = b.sim->requests();
    if (c.sent == 0) {
        EXPECT_TRUE(requests.isEmpty());
        return;
    }
    ASSERT_FALSE(requests.isEmpty());
    const QByteArray &request = requests.first();
    EXPECT_EQ(requestCode(request), c.sent);
    EXPECT_EQ(quint8(request[4]), 0);
    EXPECT_EQ(requestSize(request), c.size);
    EXPECT_EQ(requestData(request, int(c.data.size())).toHex(' '), c.data.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QvPlatformFamilyDispatchTest,
    ::testing::Values(
        FamilyCase {"DeviceModeIsOneByte", 0x2560, 0x00, 0x0004, bytes({3, 9}), R::success, 0x0004, 1, bytes({3, 0})},
        FamilyCase {"InheritedReadFramedByTheClass", 0x4052, 0x00, 0x0081, {}, R::success, 0x0081, 2, {}},
        FamilyCase {"KeyFunction", 0x2560, 0x02, 0x0283, bytes({1, 0x0B}), R::success, 0x0283, 255, bytes({1, 0x0B})},
        FamilyCase {"ProximityCalibration", 0x2561, 0x0B, 0x0B01, bytes({0, 4, 0x34, 0x12}), R::success, 0x0B01, 8,
                    bytes({0, 4, 0x12, 0x34})},
        FamilyCase {"SensitivityShortCodeIsTheStage", 0x2562, 0x04, 0x0B01, bytes({1, 2, 0x34, 0x12}), R::success,
                    0x0402, 8, bytes({1, 2, 0x12, 0x34})},
        FamilyCase {"MacroIdListAsksForTheFirstPacket", 0x4000, 0x06, 0x0681, {}, R::success, 0x0681, 255, {}},
        FamilyCase {"NoKeyboardLightingOn2560", 0x2560, 0x03, 0x030A, bytes({1}), R::success, 0, 0, {}},
        FamilyCase {"KeyboardRow", 0x2561, 0x03, 0x030B, bytes({0xFF, 2, 0, 21}), R::success, 0x030B, 70,
                    bytes({0xFF, 2, 0, 21})},
        FamilyCase {"KeyboardEffectWithoutSpeedOn2561", 0x2561, 0x03, 0x030A, bytes({1, 0, 0, 0, 7}), R::success,
                    0x030A, 2, bytes({1, 2, 0})},
        FamilyCase {"KeyboardEffectWithSpeedOn2562", 0x2562, 0x03, 0x030A, bytes({1, 0, 0, 0, 7}), R::success,
                    0x030A, 3, bytes({1, 2, 7})},
        FamilyCase {"NoMatrixLightingOn2562", 0x2562, 0x0F, 0x0F02, bytes({1, 5, 4}), R::success, 0, 0, {}},
        FamilyCase {"MatrixEffect4000", 0x4000, 0x0F, 0x0F02, bytes({1, 5, 4, 2, 9}), R::success, 0x0F02, 12,
                    bytes({1, 5, 4, 0, 0x28, 0, 0, 0, 0, 0, 0, 0})},
        FamilyCase {"ShortEffect4001", 0x4001, 0x0F, 0x0F02, bytes({0, 5, 0}), R::success, 0x0F02, 3, bytes({1, 5, 0})},
        FamilyCase {"ShortEffect4050", 0x4050, 0x0F, 0x0F02, bytes({0, 5, 0}), R::success, 0x0F02, 6,
                    bytes({0, 5, 0, 0, 0, 0})},
        FamilyCase {"ShortEffect4051", 0x4051, 0x0F, 0x0F02, bytes({0, 5, 0}), R::success, 0x0F02, 6,
                    bytes({1, 0, 0, 0, 0, 0})},
        FamilyCase {"ShortEffect4052", 0x4052, 0x0F, 0x0F02, bytes({0, 5, 0}), R::success, 0x0F02, 6,
                    bytes({1, 5, 0, 0, 0, 0})},
        FamilyCase {"Brightness4051", 0x4051, 0x0F, 0x0F04, bytes({1, 5, 0x80}), R::success, 0x0F04, 3,
                    bytes({1, 0, 0x80})},
        FamilyCase {"MatrixRowInvertedRangeRefused", 0x4000, 0x0F, 0x0F03, bytes({0, 5, 1, 5, 4}), R::missingBuffer, 0,
                    0, {}},
        FamilyCase {"AudioOn4000", 0x4000, 0x08, 0x0802, bytes({1, 3}), R::success, 0x0802, 2, bytes({1, 3})},
        FamilyCase {"AudioInheritedBy4052", 0x4052, 0x08, 0x0807, bytes({1, 6}), R::success, 0x0807, 2, bytes({1, 6})},
        FamilyCase {"NoAudioOn4001", 0x4001, 0x08, 0x0802, bytes({1, 3}), R::success, 0, 0, {}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
