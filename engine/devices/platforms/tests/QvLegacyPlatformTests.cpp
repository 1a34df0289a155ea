#include "engine/devices/QvCommandProcessor.h"
#include "engine/devices/QvCommandResult.h"
#include "engine/devices/platforms/QvPlatform1000.h"
#include "engine/devices/platforms/QvPlatform2000.h"
#include "engine/devices/platforms/tests/PlatformTestSupport.h"
#include "testing/simdevices/QvSimulatedDevice1000.h"
#include "testing/simdevices/QvSimulatedDevice2000.h"

#include <gtest/gtest.h>

#include <array>

namespace {

namespace R = QvCommandResult;

// Both platforms take every command in class 0.
template <typename Sim, quint16 Platform>
class LegacyPlatformTest : public ::testing::Test, protected PlatformBench<Sim>
{
protected:
    LegacyPlatformTest() : PlatformBench<Sim>(Platform) {}

    int execute(quint16 code) { return PlatformBench<Sim>::execute(0x00, code); }
};

using Platform1000Test = LegacyPlatformTest<QvSimulatedDevice1000, 0x1000>;

struct SettingsCase
{
    QByteArray parameters;
    quint32 reportID;
    QByteArray sent;
};

class Platform1000SettingsTest : public Platform1000Test, public ::testing::WithParamInterface<SettingsCase>
{
};

TEST_P(Platform1000SettingsTest, SendsTheSettingsReport)
{
    const SettingsCase &c = GetParam();
    std::copy(c.parameters.begin(), c.parameters.end(), params.begin());
    ASSERT_EQ(execute(0x0300), R::success);
    ASSERT_EQ(sim->sent().size(), 1);
    const auto report = sim->sent().first();
    EXPECT_EQ(report.kind, QStringLiteral("control-set"));
    EXPECT_EQ(report.reportType, 0);
    EXPECT_EQ(report.reportID, c.reportID);
    EXPECT_EQ(report.bytes.toHex(' '), c.sent.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Reports, Platform1000SettingsTest,
                         ::testing::Values(SettingsCase {bytes({1, 2, 3, 4}), 16, bytes({4, 3, 2, 1})},
                                           SettingsCase {bytes({5, 0xFF, 0xFF, 0xFF}), 9, bytes({5})},
                                           SettingsCase {bytes({5, 0xFF, 0xFF, 0x00}), 16, bytes({0, 0xFF, 0xFF, 5})}));

TEST_F(Platform1000Test, GameModeRoundTrip)
{
    params[0] = 1;
    ASSERT_EQ(execute(0x0008), R::success);
    EXPECT_EQ(sim->sent().first().reportID, 16u);
    EXPECT_EQ(sim->sent().first().bytes, bytes({1}));
    reply.fill(0xEE);
    ASSERT_EQ(execute(0x0088), R::success);
    EXPECT_EQ(reply[0], 1);
    EXPECT_EQ(reply[1], 0xEE);
}

TEST_F(Platform1000Test, GameModeAnswersTheRealResult)
{
    sim->setResult = R::sendFailed;
    params[0] = 1;
    EXPECT_EQ(execute(0x0008), R::sendFailed);
    sim->getResult = R::sendFailed;
    EXPECT_EQ(execute(0x0088), R::sendFailed);
}

TEST_F(Platform1000Test, UnknownCodeSendsNothingAndSucceeds)
{
    EXPECT_EQ(execute(0x0081), R::success);
    EXPECT_TRUE(sim->sent().isEmpty());
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(nullptr, 0x1000, 0x00, 0x0300, params.data(), nullptr),
              R::noPlatform);
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(product.device(), 0x1000, 0x00, 0x0300, nullptr, nullptr),
              R::missingBuffer);
}

using Platform2000Test = LegacyPlatformTest<QvSimulatedDevice2000, 0x2000>;

TEST(Platform2000Packet, ChecksumAndTrailer)
{
    std::array<quint8, 90> packet {};
    const std::array<quint8, 1> data {0};
    ASSERT_EQ(QvPlatform2000::formCommandPacket(1, 0, 0, 6, 1, 0, data.data(), packet.data()), R::success);
    EXPECT_EQ(packet[88], 0x07);
    EXPECT_EQ(packet[89], 0x01);
    EXPECT_EQ(packet[0], 1);
    EXPECT_EQ(QvPlatform2000::formCommandPacket(1, 0, 0, 6, 1, 0, nullptr, packet.data()), R::invalidPacket);
    EXPECT_EQ(QvPlatform2000::formCommandPacket(1, 0, 0, 6, 1, 0, data.data(), nullptr), R::invalidPacket);
}

TEST_F(Platform2000Test, GlobalSettingRequestBytes)
{
    for (int i = 0; i < 6; ++i)
        params[std::size_t(i)] = quint8(0x10 + i);
    ASSERT_EQ(execute(0x0005), R::success);
    ASSERT_EQ(sim->requests().size(), 1);
    QByteArray expected(90, '\0');
    expected.replace(0, 13, bytes({1, 0, 0, 5, 5, 0, 0, 0, 0x10, 0x11, 0x12, 0x13, 0x14}));
    quint8 sum = 0;
    for (int i = 2; i < 88; ++i)
        sum ^= quint8(expected[i]);
    expected[88] = char(sum);
    expected[89] = 1;
    EXPECT_EQ(sim->requests().first().toHex(' '), expected.toHex(' '));
    EXPECT_EQ(sim->sent().first().kind, QStringLiteral("set2"));
    EXPECT_TRUE(sim->requestsIntact());
}

TEST_F(Platform2000Test, ProfileDataWriteThenRead)
{
    for (int i = 0; i < 80; ++i)
        params[std::size_t(i)] = quint8(i + 1);
    ASSERT_EQ(execute(0x0006), R::success);
    EXPECT_EQ(quint8(sim->requests().first()[4]), 72);
    EXPECT_EQ(quint8(sim->requests().first()[8 + 72]), 0); // only 72 bytes go out

    params.fill(0);
    params[0] = 3;
    reply.fill(0xEE);
    ASSERT_EQ(execute(0x0106), R::success);
    const QByteArray read = sim->requests().last();
    EXPECT_EQ(quint8(read[2]), 1);
    EXPECT_EQ(quint8(read[3]), 6);
    EXPECT_EQ(quint8(read[4]), 1);
    EXPECT_EQ(quint8(read[8]), 3);
    for (int i = 0; i < 72; ++i)
        ASSERT_EQ(reply[std::size_t(i)], quint8(i + 1)) << i;
    EXPECT_EQ(reply[72], 0xEE);
}

struct Poll2000Case
{
    int busyReads;
    quint8 busyStatus;
    std::optional<quint8> finalStatus;
    bool silent;
    int result;
    int reads;
};

class Platform2000PollTest : public Platform2000Test, public ::testing::WithParamInterface<Poll2000Case>
{
};

TEST_P(Platform2000PollTest, Exchange)
{
    const Poll2000Case &c = GetParam();
    sim->busyReads = c.busyReads;
    sim->busyStatus = c.busyStatus;
    sim->finalStatus = c.finalStatus;
    sim->silent = c.silent;
    EXPECT_EQ(execute(0x0005), c.result);
    EXPECT_EQ(sim->readCount(), c.reads);
}

INSTANTIATE_TEST_SUITE_P(Faults, Platform2000PollTest,
                         ::testing::Values(Poll2000Case {999, 1, std::nullopt, false, R::success, 1000},
                                           Poll2000Case {1000, 1, std::nullopt, false, R::deviceBusy, 1000},
                                           Poll2000Case {3, 0, std::nullopt, false, R::success, 4},
                                           Poll2000Case {0, 1, quint8(3), false, R::deviceFailure, 1},
                                           Poll2000Case {0, 1, std::nullopt, true, R::deviceFailure, 1}));

TEST_F(Platform2000Test, CodesAndChecks)
{
    EXPECT_EQ(execute(0x0007), R::unknownCommand);
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(product.device(), 0x2000, 0x00, 0x0005, nullptr, nullptr),
              R::missingBuffer);
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(product.device(), 0x2000, 0x00, 0x0106, params.data(),
                                                         nullptr),
              R::missingBuffer);
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(nullptr, 0x2000, 0x00, 0x0005, params.data(), nullptr),
              R::noPlatform);
    EXPECT_TRUE(sim->requests().isEmpty());

    // The two commands no code reaches.
    params[0] = 4;
    const QvPlatform &platform = QvPlatform2000::instance();
    ASSERT_EQ(QvPlatform2000::deleteProfileData(platform, product.device(), params.data(), nullptr), R::success);
    ASSERT_EQ(QvPlatform2000::setCallbackState(platform, product.device(), params.data(), nullptr), R::success);
    ASSERT_EQ(sim->requests().size(), 2);
    EXPECT_EQ(quint8(sim->requests()[0][3]), 7);
    EXPECT_EQ(quint8(sim->requests()[1][3]), 41);
    EXPECT_EQ(quint8(sim->requests()[1][8]), 4);
}

} // namespace
