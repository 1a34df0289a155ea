#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvDevice.h"
#include "engine/devices/platforms/QvPlatform2561.h"
#include "engine/devices/platforms/QvPlatform2562.h"
#include "engine/devices/platforms/QvPlatform4000.h"
#include "engine/devices/platforms/QvPlatform4001.h"
#include "engine/devices/platforms/QvPlatform4050.h"
#include "engine/devices/platforms/QvPlatform4051.h"
#include "engine/devices/platforms/QvPlatform4052.h"
#include "engine/devices/platforms/tests/PlatformTestSupport.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"

#include <gtest/gtest.h>

#include <QByteArray>

namespace {

namespace R = QvCommandResult;
using M = QvPlatformMethod;

// Sends one lighting command through the platform class to a simulated
// device of that platform; keeps the request for inspection.
struct Lighting : PlatformBench<QvSimulatedDevice2500>
{
    Lighting(const QvPlatform &cls, quint16 number) : PlatformBench(number, &cls) {}

    int send(QvPlatformMethod method, const QByteArray &p)
    {
        params.fill(0);
        setParams(p);
        return runMethod(method, params.data(), nullptr);
    }
    int size() const { return requestSize(sim->requests().last()); }
    QByteArray data(int count) const { return requestData(sim->requests().last(), count); }
    quint16 code() const { return requestCode(sim->requests().last()); }
};

TEST(KeyboardLightingTest, FullRowCarriesTwentyTwoColourTriples)
{
    Lighting l(QvPlatform2561::instance(), 0x2561);
    QByteArray p = bytes({0xFF, 0x02, 0x00, 0x15});
    for (int k = 0; k < 66; ++k)
        p.append(char(k + 1));
    ASSERT_EQ(l.send(M::setCustomRowRGBColor, p), R::success);
    EXPECT_EQ(l.code(), 0x030B);
    EXPECT_EQ(l.size(), 70);
    EXPECT_EQ(l.data(7), bytes({0xFF, 0x02, 0x00, 0x15, 1, 23, 45}));
    EXPECT_EQ(l.data(70).right(3), bytes({22, 44, 66}));
}

TEST(KeyboardLightingTest, SingleKeyTakesTheFirstSlots)
{
    Lighting l(QvPlatform2562::instance(), 0x2562);
    QByteArray p = bytes({0xFF, 0x01, 0x07, 0x07});
    p.append(QByteArray(66, '\0'));
    p[4] = char(0x11);
    p[26] = char(0x22);
    p[48] = char(0x33);
    ASSERT_EQ(l.send(M::setCustomRowRGBColor, p), R::success);
    EXPECT_EQ(l.size(), 7);
    EXPECT_EQ(l.data(7), bytes({0xFF, 0x01, 0x07, 0x07, 0x11, 0x22, 0x33}));
}

TEST(KeyboardLightingTest, RowRangesBeyondTheSlotsAreRefused)
{
    for (const QvPlatform *cls : {&QvPlatform2561::instance(), &QvPlatform4000::instance()}) {
        Lighting l(*cls, 0x2561);
        EXPECT_EQ(l.send(M::setCustomRowRGBColor, bytes({0xFF, 0x02, 0x05, 0x04})), R::missingBuffer);
        EXPECT_EQ(l.send(M::setCustomRowRGBColor, bytes({0xFF, 0x02, 0x00, 0x16})), R::missingBuffer);
        EXPECT_TRUE(l.sim->requests().isEmpty());
    }
    Lighting m(QvPlatform4000::instance(), 0x4000);
    EXPECT_EQ(m.send(M::setPrismelClassCustomRowRGBColor, bytes({0, 5, 1, 0x05, 0x04})), R::missingBuffer);
    EXPECT_EQ(m.send(M::setPrismelClassCustomRowRGBColor, bytes({0, 5, 1, 0x00, 0x17})), R::missingBuffer);
    EXPECT_TRUE(m.sim->requests().isEmpty());
}

struct EffectCase
{
    const char *name;
    const QvPlatform &(*platform)();
    quint16 number;
    QvPlatformMethod method;
    QByteArray parameters;
    QByteArray data;
};

class LightingEffectTest : public ::testing::TestWithParam<EffectCase>
{
};

TEST_P(LightingEffectTest, SendsTheDocumentedData)
{
    const EffectCase &c = GetParam();
    Lighting l(c.platform(), c.number);
    ASSERT_EQ(l.send(c.method, c.parameters), R::success);
    ASSERT_EQ(l.sim->requests().size(), 1);
    EXPECT_EQ(l.size(), c.data.size());
    EXPECT_EQ(l.data(80).toHex(' '), (c.data + QByteArray(80 - c.data.size(), '\0')).toHex(' '));
}

QByteArray colours(QByteArray head, int at, std::initializer_list<int> values)
{
    head.resize(at, '\0');
    return head + bytes(values);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, LightingEffectTest,
    ::testing::Values(
        EffectCase {"kb2561Direction0", &QvPlatform2561::instance, 0x2561, M::setKBLEDEffects,
                    bytes({1, 0, 0, 0, 9}), bytes({1, 2})},
        EffectCase {"kb2562Direction0", &QvPlatform2562::instance, 0x2562, M::setKBLEDEffects,
                    bytes({1, 0, 0, 0, 9}), bytes({1, 2, 9})},
        EffectCase {"kbThreeColours", &QvPlatform2561::instance, 0x2561, M::setKBLEDEffects,
                    colours(bytes({3, 255}), 6, {1, 2, 3, 4, 5, 6, 7, 8, 9, 3}),
                    bytes({3, 255, 3, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        EffectCase {"kb25Duration", &QvPlatform2561::instance, 0x2561, M::setKBLEDEffects, bytes({25, 0, 0, 4}),
                    bytes({0x19, 4})},
        EffectCase {"kbUnknown", &QvPlatform2561::instance, 0x2561, M::setKBLEDEffects, bytes({9, 1, 2, 3}),
                    QByteArray()},
        EffectCase {"zone25", &QvPlatform2561::instance, 0x2561, M::setKBLEDExtendedEffects,
                    colours(bytes({1, 3, 25}), 8, {1, 2, 3}), bytes({1, 3, 0x19})},
        EffectCase {"m4000Effect4", &QvPlatform4000::instance, 0x4000, M::setPrismelClassLEDEffects,
                    bytes({1, 5, 4, 2, 9}), bytes({1, 5, 4, 0, 0x28, 0, 0, 0, 0, 0, 0, 0})},
        EffectCase {"m4001TwoColours", &QvPlatform4001::instance, 0x4001, M::setPrismelClassLEDEffects,
                    colours(bytes({1, 5, 2, 0, 0, 2}), 11, {0x10, 0x20, 0x30, 0x40, 0x50, 0x60}),
                    bytes({0, 5, 2, 0, 0, 2, 0x10, 0x20, 0x30, 0x40, 0x50, 0x60})},
        EffectCase {"m4000Short", &QvPlatform4000::instance, 0x4000, M::setPrismelClassLEDEffects, bytes({7, 5, 0}),
                    bytes({7, 5, 0})},
        EffectCase {"m4050Short", &QvPlatform4050::instance, 0x4050, M::setPrismelClassLEDEffects, bytes({7, 5, 0}),
                    bytes({7, 5, 0, 0, 0, 0})},
        EffectCase {"m4051Short", &QvPlatform4051::instance, 0x4051, M::setPrismelClassLEDEffects, bytes({7, 5, 0}),
                    bytes({1, 0, 0, 0, 0, 0})},
        EffectCase {"m4052Short", &QvPlatform4052::instance, 0x4052, M::setPrismelClassLEDEffects, bytes({7, 5, 0}),
                    bytes({1, 5, 0, 0, 0, 0})},
        EffectCase {"m4001Short", &QvPlatform4001::instance, 0x4001, M::setPrismelClassLEDEffects, bytes({7, 5, 0}),
                    bytes({1, 5, 0})},
        EffectCase {"m4000Frame", &QvPlatform4000::instance, 0x4000, M::setPrismelClassLEDEffects, bytes({0, 5, 8}),
                    bytes({0, 5, 8, 0})},
        EffectCase {"m4000Unknown", &QvPlatform4000::instance, 0x4000, M::setPrismelClassLEDEffects,
                    bytes({1, 5, 12, 3}), QByteArray()},
        EffectCase {"m4051Brightness", &QvPlatform4051::instance, 0x4051, M::setPrismelClassBrightness,
                    bytes({1, 5, 0x80}), bytes({1, 0, 0x80})},
        EffectCase {"m4001Brightness", &QvPlatform4001::instance, 0x4001, M::setPrismelClassBrightness,
                    bytes({1, 5, 0x80}), bytes({0, 5, 0x80})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KeyboardLightingTest, HeadsetOfPlatform2562ExchangesTheDirections)
{
    Lighting l(QvPlatform2562::instance(), 0x2562);
    l.product.device()->setDeviceType(QStringLiteral("Headset"));
    ASSERT_EQ(l.product.device()->protocolVersion(), 0x2562);
    ASSERT_EQ(l.send(M::setKBLEDEffects, bytes({1, 0, 1, 0, 7})), R::success);
    EXPECT_EQ(l.data(3), bytes({1, 2, 7}));
    ASSERT_EQ(l.send(M::setKBLEDEffects, bytes({1, 0, 0, 0, 7})), R::success);
    EXPECT_EQ(l.data(3), bytes({1, 0, 7}));
}

TEST(MatrixLightingTest, RowOf4001StartsWithZero)
{
    Lighting l(QvPlatform4001::instance(), 0x4001);
    QByteArray p = bytes({0xFF, 5, 3, 0, 22});
    p.append(QByteArray(69, '\x01'));
    ASSERT_EQ(l.send(M::setPrismelClassCustomRowRGBColor, p), R::success);
    EXPECT_EQ(l.size(), 74);
    EXPECT_EQ(l.data(5), bytes({0, 5, 3, 0, 22}));
}

TEST(MatrixLightingTest, AudioCommandsOnlyOn4000Family)
{
    EXPECT_NE(QvPlatform4000::instance().command(M::setEQPreset), nullptr);
    EXPECT_NE(QvPlatform4052::instance().command(M::getBassLevel), nullptr);
    EXPECT_EQ(QvPlatform4001::instance().command(M::setEQPreset), nullptr);
    EXPECT_NE(QvPlatform4001::instance().command(M::setPrismelClassBrightness), nullptr);
    EXPECT_EQ(QvPlatform2562::instance().command(M::setPrismelClassBrightness), nullptr);
}

} // namespace
