#include "engine/devices/QvCommandResult.h"
#include "engine/devices/platforms/QvPlatform2560.h"
#include "engine/devices/platforms/tests/PlatformTestSupport.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

namespace R = QvCommandResult;
using M = QvPlatformMethod;

quint16 packetNumber(const QByteArray &report)
{
    return u16(report, 2);
}

class Platform2560Test : public ::testing::Test, protected PlatformBench<QvSimulatedDevice2500>
{
protected:
    Platform2560Test() : PlatformBench(0x2560, &QvPlatform2560::instance()) {}

    // A block of count events of one kind, arrays owned by the command.
    static MacroTransferBlock block(quint16 id, quint32 encodedSize, const std::vector<std::pair<quint8, qint32>> &events)
    {
        MacroTransferBlock b;
        b.macroID = id;
        b.encodedSize = encodedSize;
        b.eventCount = quint32(events.size());
        if (!events.empty()) {
            b.kinds = new quint8[events.size()];
            b.values = new qint32[events.size()];
            for (std::size_t i = 0; i < events.size(); ++i) {
                b.kinds[i] = events[i].first;
                b.values[i] = events[i].second;
            }
        }
        return b;
    }

    int upload(const MacroTransferBlock &b)
    {
        std::memcpy(params.data(), &b, sizeof b);
        return runMethod(M::setMacroData, params.data(), nullptr);
    }
};

TEST_F(Platform2560Test, DeviceModeWriteIsExactlyTheDocumentedBytes)
{
    params[0] = 3;
    ASSERT_EQ(runMethod(M::setDeviceMode, params.data(), nullptr), R::success);

    QByteArray expected = bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x03});
    expected.append(QByteArray(79, '\0'));
    expected.append(bytes({0x06, 0x00}));
    ASSERT_EQ(sim->requests().size(), 1);
    EXPECT_EQ(sim->requests().first().toHex(' '), expected.toHex(' '));
}

TEST_F(Platform2560Test, DataSizeIsByteFiveAlone)
{
    const auto &p = static_cast<const QvPlatform2560 &>(*platform);
    std::array<quint8, 90> report {};
    report[4] = 0x01;
    report[5] = 0x02;
    EXPECT_EQ(p.getDataSize(report.data()), 2);
    EXPECT_EQ(p.getProtocolType(report.data()), 1);
}

struct MacroUploadCase
{
    const char *name;
    int events;  // kind 20 events, five bytes each on the device
    QList<quint16> numbers;
    QList<int> sizes;
};

class Platform2560MacroUploadTest : public Platform2560Test, public ::testing::WithParamInterface<MacroUploadCase>
{
};

TEST_P(Platform2560MacroUploadTest, SplitsTheStreamIntoNumberedPackets)
{
    const MacroUploadCase &c = GetParam();
    std::vector<std::pair<quint8, qint32>> events(std::size_t(c.events), {quint8(20), qint32(0x01020304)});
    ASSERT_EQ(upload(block(0x0107, quint32(5 * c.events), events)), R::success);

    const QList<QByteArray> sent = sim->requests();
    ASSERT_EQ(sent.size(), c.numbers.size());
    for (qsizetype i = 0; i < sent.size(); ++i) {
        EXPECT_EQ(packetNumber(sent[i]), c.numbers[i]) << i;
        EXPECT_EQ(quint8(sent[i][5]), c.sizes[i]) << i;
        EXPECT_EQ(quint8(sent[i][4]), 0) << i;
    }
    EXPECT_TRUE(sim->requestsIntact());
    EXPECT_EQ(sent.first().mid(8, 11).toHex(' '),
              bytes({0x01, 0x07, 0x00, 0x00, 0x00, 5 * c.events, 0x14, 0x01, 0x02, 0x03, 0x04}).toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Platform2560MacroUploadTest,
                         ::testing::Values(MacroUploadCase {"Bytes200", 40, {2, 1, 0}, {80, 80, 46}},
                                           MacroUploadCase {"Bytes10", 2, {0}, {16}}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Platform2560Test, MacroEventsBeyondTheDeclaredSizeSendNothing)
{
    EXPECT_EQ(upload(block(1, 4, {{20, 1}})), 246);
    EXPECT_TRUE(sim->requests().isEmpty());
}

TEST_F(Platform2560Test, MacroEventWithoutValueWidthIsDropped)
{
    ASSERT_EQ(upload(block(1, 5, {{7, 99}, {5, 0x1234}, {1, 0x1FF}})), R::success);
    ASSERT_EQ(sim->requests().size(), 1);
    EXPECT_EQ(sim->requests().first().mid(8, 11).toHex(' '),
              bytes({0x00, 0x01, 0x00, 0x00, 0x00, 0x05, 0x05, 0x12, 0x34, 0x01, 0xFF}).toHex(' '));
    EXPECT_EQ(quint8(sim->requests().first()[5]), 11);
}

TEST_F(Platform2560Test, ButtonFunctionTravelsWithItsLength)
{
    const QByteArray p = bytes({0x01, 0x0B, 0x02, 0x02, 0x00, 0x88});
    std::copy(p.begin(), p.end(), params.begin());
    ASSERT_EQ(runMethod(M::setSingleButtonFunc, params.data(), nullptr), R::success);
    ASSERT_EQ(sim->requests().size(), 1);
    EXPECT_EQ(quint8(sim->requests().first()[5]), 6);
    EXPECT_EQ(sim->requests().first().mid(8, 7), p + QByteArray(1, '\0'));
}

TEST_F(Platform2560Test, ButtonFunctionCountsBeyondTheDataAreaAreRefused)
{
    params[3] = 77;
    EXPECT_EQ(runMethod(M::setSingleButtonFunc, params.data(), nullptr), R::missingBuffer);
    EXPECT_TRUE(sim->requests().isEmpty());

    QByteArray answer(80, '\0');
    answer[3] = char(200);
    sim->setAnswer(0x0280, answer);
    reply.fill(0xEE);
    EXPECT_EQ(runMethod(M::getSingleButtonFunc, params.data(), reply.data()), R::deviceFailure);
    EXPECT_EQ(reply[80], 0xEE);
}

TEST_F(Platform2560Test, ButtonFunctionReadWithoutBytesClearsTheirPlaces)
{
    sim->setAnswer(0x0280, bytes({0x01, 0x0B, 0x02, 0x00, 0x55}));
    reply.fill(0xEE);
    ASSERT_EQ(runMethod(M::getSingleButtonFunc, params.data(), reply.data()), R::success);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(reply.data()), 8).toHex(' '),
              bytes({0x01, 0x0B, 0x02, 0x00, 0x00, 0x00, 0x00, 0xEE}).toHex(' '));
}

TEST_F(Platform2560Test, MacroStoredInOnePacketReadsBackTheSame)
{
    const std::vector<std::pair<quint8, qint32>> events {{1, 0x41}, {7, 5}, {5, 0x1234}, {19, 0x0ABCDE}, {20, -2}};
    ASSERT_EQ(upload(block(0x0203, 14, events)), R::success);
    sim->setPackets(0x0685, {sim->stored(0x0605)});

    params.fill(0);
    params[0] = 0x03;
    params[1] = 0x02;
    ASSERT_EQ(runMethod(M::getMacroData, params.data(), reply.data()), R::success);
    MacroTransferBlock back;
    std::memcpy(&back, reply.data(), sizeof back);
    const std::unique_ptr<quint8[]> kinds(back.kinds);
    const std::unique_ptr<qint32[]> values(back.values);
    EXPECT_EQ(back.macroID, 0x0203);
    EXPECT_EQ(back.encodedSize, 14u);
    ASSERT_EQ(back.eventCount, 4u);
    const std::vector<std::pair<quint8, qint32>> expected {{1, 0x41}, {5, 0x1234}, {19, 0x0ABCDE}, {20, -2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(kinds[i], expected[i].first) << i;
        EXPECT_EQ(values[i], expected[i].second) << i;
    }
    EXPECT_EQ(packetNumber(sim->requests().last()), 0xFFFF);
}

struct NameCase
{
    const char *name;
    QvPlatformMethod method;
    QByteArray parameters;
    int size;
    QByteArray data;
};

class Platform2560NameTest : public Platform2560Test, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(Platform2560NameTest, SendsUnitsBigEndian)
{
    const NameCase &c = GetParam();
    std::copy(c.parameters.begin(), c.parameters.end(), params.begin());
    ASSERT_EQ(runMethod(c.method, params.data(), nullptr), R::success);
    ASSERT_EQ(sim->requests().size(), 1);
    EXPECT_EQ(quint8(sim->requests().first()[5]), c.size);
    EXPECT_EQ(sim->requests().first().mid(8, c.data.size()).toHex(' '), c.data.toHex(' '));
}

INSTANTIATE_TEST_SUITE_P(
    Names, Platform2560NameTest,
    ::testing::Values(NameCase {"profile", M::setProfileName, bytes({4, 3, 'A', 0, 'B', 0, 0, 0}), 10,
                                bytes({4, 3, 0, 'A', 0, 'B', 0, 0, 0, 0})},
                      NameCase {"macro", M::setMacroName, bytes({0x02, 0x01, 3, 0, 'A', 0, 'B', 0, 0, 0}), 9,
                                bytes({0x01, 0x02, 3, 0, 'A', 0, 'B', 0, 0})}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Platform2560Test, LongProfileNameAnswerKeepsTwentyUnits)
{
    QByteArray answer = bytes({4, 25});
    for (int k = 0; k < 25; ++k)
        answer.append(bytes({0, 'a' + k}));
    sim->setAnswer(0x0585, answer);
    reply.fill(0xEE);
    ASSERT_EQ(runMethod(M::getProfileName, params.data(), reply.data()), R::success);
    EXPECT_EQ(reply[1], 25);
    EXPECT_EQ(reply[2 + 2 * 19], 'a' + 19);
    EXPECT_EQ(reply[2 + 2 * 19 + 1], 0);
    EXPECT_EQ(reply[2 + 2 * 20], 0xEE);
}

TEST_F(Platform2560Test, NamesBeyondTheDataAreaAreRefused)
{
    params[1] = 39;
    EXPECT_EQ(runMethod(M::setProfileName, params.data(), nullptr), R::missingBuffer);
    params[2] = 39;
    EXPECT_EQ(runMethod(M::setMacroName, params.data(), nullptr), R::missingBuffer);
    EXPECT_TRUE(sim->requests().isEmpty());
}

} // namespace
