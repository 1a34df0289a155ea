// The headset platforms, driven through the dispatcher against simulated
// headsets.

#include "engine/devices/QvCommandProcessor.h"
#include "engine/devices/platforms/QvPlatformAvnera.h"
#include "engine/devices/platforms/QvPlatformVardel.h"
#include "engine/devices/tests/DeviceTestSupport.h"
#include "testing/simdevices/QvSimulatedAvneraHeadset.h"
#include "testing/simdevices/QvSimulatedVardelHeadset.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using Bytes = std::vector<quint8>;

Bytes bytesOf(const QByteArray &a, int count = -1)
{
    const qsizetype n = count < 0 ? a.size() : std::min<qsizetype>(count, a.size());
    return Bytes(a.begin(), a.begin() + n);
}

class HeadsetTest : public DeviceTest
{
protected:
    std::shared_ptr<QvDevice> device;
    std::array<quint8, 256> parameters {};
    std::array<quint8, 256> reply {};

    void attachWith(QvFakeHIDLink::Responder responder)
    {
        links.configureHIDLink = [responder](QvFakeHIDLink &link) { link.setResponder(responder); };
        device = makeDevice(freshProductID(), QStringLiteral("Headset"));
        ASSERT_TRUE(device);
        attach(*device);
    }
    int run(quint16 platform, quint8 commandClass, quint16 command)
    {
        return QvCommandProcessor::executeCommandToDevice(device.get(), platform, commandClass, command,
                                                          parameters.data(), reply.data());
    }
    QList<QvFakeHIDLink::Report> sent() const { return links.lastHIDLink()->sent(); }
};

// ---- Vardel family ----

class VardelTest : public HeadsetTest
{
protected:
    QvSimulatedVardelHeadset sim;
    void SetUp() override { attachWith(sim.responder()); }
};

TEST_F(VardelTest, RegisterWriteAndBothReadForms)
{
    // Register write, 90 bytes, on 0xC000's LED switch.
    parameters[1] = 4;
    parameters[2] = 1;
    EXPECT_EQ(run(0xC000, 3, 0x0300), 0);
    auto reports = sent();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].reportType, 1);
    EXPECT_EQ(reports[0].reportID, 4u);
    ASSERT_EQ(reports[0].bytes.size(), 90);
    EXPECT_EQ(bytesOf(reports[0].bytes, 7), (Bytes {0x04, 0x40, 0x01, 0x10, 0x08, 0x01, 0x00}));
    EXPECT_EQ(sim.registerValue(0x1008), 1);

    // The first read form, as the effect command reads back.
    std::array<quint8, 90> answer {};
    sim.setRegisters(0x15E1, QByteArray("\x07\x08", 2));
    EXPECT_EQ(QvPlatformVardel::readAddress(0x15E1, 2, device.get(), answer.data()), 0);
    reports = sent();
    EXPECT_EQ(reports.last().bytes.size(), 90);
    EXPECT_EQ(bytesOf(reports.last().bytes, 6), (Bytes {0x04, 0x00, 0x02, 0x15, 0xE1, 0x00}));
    EXPECT_EQ((Bytes {answer[0], answer[1], answer[2]}), (Bytes {0x05, 0x07, 0x08}));

    // The second read form, 37 bytes with read code 0x20 (0xC300 edition).
    sim.setRegisters(0x7F20, QByteArray("\x03", 1));
    reply.fill(0xAA);
    EXPECT_EQ(run(0xC300, 0, 0x0086), 0);
    reports = sent();
    EXPECT_EQ(reports.last().bytes.size(), 37);
    EXPECT_EQ(bytesOf(reports.last().bytes, 6), (Bytes {0x04, 0x20, 0x01, 0x7F, 0x20, 0x00}));
    EXPECT_EQ((Bytes {reply[0], reply[1], reply[2]}), (Bytes {0x00, 0x03, 0xAA}));
}

TEST_F(VardelTest, LEDCommandsUseEachGenerationsRegisters)
{
    struct Case
    {
        quint16 platform;
        quint16 command;
        quint8 led;
        quint8 value;
        Bytes addresses; // registers written, in order
    };
    const Case cases[] = {
        {0xC000, 0x0303, 4, 0x40, {0x15, 0xE1}},
        {0xC300, 0x0303, 4, 0x40, {0x17, 0x44}},
        {0xC300, 0x0300, 9, 0x01, {0x17, 0x2D}}, // no LED id check
        {0xC000, 0x0303, 3, 0x40, {}},
        {0xC000, 0x0301, 3, 0x40, {}},
        {0xC300, 0x0302, 5, 0x02, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.platform << " " << c.command);
        const auto before = sent().size();
        parameters.fill(0);
        parameters[1] = c.led;
        parameters[2] = c.value;
        EXPECT_EQ(run(c.platform, 3, c.command), 0);
        const auto reports = sent().mid(before);
        ASSERT_EQ(reports.size() * 2, qsizetype(c.addresses.size()));
        for (qsizetype i = 0; i < reports.size(); ++i) {
            EXPECT_EQ(quint8(reports[i].bytes[3]), c.addresses[std::size_t(2 * i)]);
            EXPECT_EQ(quint8(reports[i].bytes[4]), c.addresses[std::size_t(2 * i + 1)]);
        }
    }
}

TEST_F(VardelTest, ColourWritesRedGreenBlueAfterPauses)
{
    parameters[1] = 4;
    parameters[2] = 0x11;
    parameters[3] = 0x22;
    parameters[4] = 0x33;
    const auto start = clock.now();
    EXPECT_EQ(run(0xC300, 3, 0x0301), 0);
    EXPECT_EQ(clock.now() - start, std::chrono::milliseconds(150));
    EXPECT_EQ(sim.registerValue(0x1741), 0x11);
    EXPECT_EQ(sim.registerValue(0x1742), 0x22);
    EXPECT_EQ(sim.registerValue(0x1743), 0x33);
}

TEST_F(VardelTest, EffectValuesAndReadBack)
{
    const std::pair<quint8, quint8> cases[] = {{0, 0x01}, {2, 0x0B}, {4, 0x0D}, {3, 0x00}, {9, 0x00}};
    for (const auto &[effect, value] : cases) {
        parameters[1] = 4;
        parameters[2] = effect;
        EXPECT_EQ(run(0xC000, 3, 0x0302), 0);
        EXPECT_EQ(sim.registerValue(0x1008), value);
        const auto reports = sent();
        EXPECT_EQ(bytesOf(reports.last().bytes, 6), (Bytes {0x04, 0x00, 0x01, 0x10, 0x08, 0x00}));
    }
}

TEST_F(VardelTest, ReadBackWithoutAnswerIdFailsAfterTheReadLimit)
{
    sim.setWrongAnswerID(0x07);
    parameters[1] = 4;
    parameters[2] = 2;
    EXPECT_EQ(run(0xC000, 3, 0x0302), 253);
    EXPECT_EQ(links.lastHIDLink()->readCount(), 1000);
}

TEST_F(VardelTest, SerialNumbersOfEachGeneration)
{
    // 0xC200: info request, exactly 15 bytes copied.
    sim.setInfo(0x02, QByteArray("ABCDEFGHIJKLMNOPQRS"));
    reply.fill(0xEE);
    EXPECT_EQ(run(0xC200, 0, 0x0082), 0);
    EXPECT_EQ(bytesOf(sent().last().bytes, 3), (Bytes {0x32, 0x02, 0x00}));
    EXPECT_EQ(sent().last().reportID, 50u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(reply.data()), 16), QByteArray("ABCDEFGHIJKLMNO\xEE"));

    // 0xC300: 22 bytes at 0x7F00.
    sim.setRegisters(0x7F00, QByteArray("SERIAL-0123456789ABCDE"));
    EXPECT_EQ(run(0xC300, 0, 0x0082), 0);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(reply.data()), 22), QByteArray("SERIAL-0123456789ABCDE"));

    // 0xC400: the non-zero bytes packed.
    sim.setRegisters(0x0044, QByteArray("\x50\x00\x4D\x31\x00", 5));
    reply.fill(0);
    EXPECT_EQ(run(0xC400, 0, 0x0082), 0);
    EXPECT_EQ(bytesOf(sent().last().bytes, 6), (Bytes {0x04, 0x20, 0x20, 0x00, 0x44, 0x00}));
    EXPECT_EQ((Bytes {reply[0], reply[1], reply[2], reply[3]}), (Bytes {0x50, 0x4D, 0x31, 0x00}));
}

TEST_F(VardelTest, WrongAnswerIdFailsAndLeavesTheReply)
{
    sim.setWrongAnswerID(0x09);
    sim.setInfo(0x00, QByteArray("\x02", 1));
    sim.setRegisters(0x7F00, QByteArray("XYZ"));
    const std::pair<quint16, quint16> cases[] = {{0xC200, 0x0082}, {0xC200, 0x0086}, {0xC300, 0x0082},
                                                 {0xC300, 0x0086}, {0xC400, 0x0082}};
    for (const auto &[platform, command] : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << platform << " " << command);
        reply.fill(0xAB);
        EXPECT_EQ(run(platform, 0, command), 253);
        EXPECT_EQ(reply[0], 0xAB);
        EXPECT_EQ(reply[1], 0xAB);
    }
}

TEST_F(VardelTest, SideToneAndSmartVoicePickUp)
{
    parameters[0] = 0x21;
    EXPECT_EQ(run(0xC200, 0, 0xF105), 0);
    EXPECT_EQ(sent().last().bytes.size(), 37);
    EXPECT_EQ(sim.registerValue(0x1277), 0x21);

    const std::pair<quint8, quint8> switches[] = {{1, 0x01}, {0, 0x02}, {2, 0x02}};
    for (const auto &[value, sentByte] : switches) {
        parameters[0] = value;
        EXPECT_EQ(run(0xC300, 0, 0x3103), 0);
        const auto last = sent().last();
        EXPECT_EQ(last.reportID, 49u);
        EXPECT_EQ(bytesOf(last.bytes), (Bytes {0x31, 0x03, sentByte, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                               0,    0,    0,        0, 0, 0, 0, 0, 0, 0, 0, 0}));
        reply.fill(0x55);
        EXPECT_EQ(run(0xC300, 0, 0x3203), 0);
        EXPECT_EQ(reply[0], value == 1 ? 1 : 0);
    }
    const auto reports = sent();
    ASSERT_GE(reports.size(), 3);
    EXPECT_EQ(bytesOf(reports[reports.size() - 3].bytes, 3), (Bytes {0x32, 0x03, 0x00}));
    EXPECT_EQ(bytesOf(reports[reports.size() - 2].bytes, 6), (Bytes {0x04, 0x00, 0x02, 0x17, 0x16, 0x00}));
    EXPECT_EQ(bytesOf(reports.last().bytes, 9), (Bytes {0xA1, 0x01, 0x05, 0x01, 0x03, 0x00, 0x25, 0x00, 0x00}));
}

TEST_F(VardelTest, LEDSwitchOf3000AndRouting)
{
    parameters[2] = 0x01;
    EXPECT_EQ(run(0xC400, 3, 0x0300), 0);
    EXPECT_EQ(sent().last().reportID, 33u);
    EXPECT_EQ(bytesOf(sent().last().bytes, 4), (Bytes {0x21, 0x01, 0x01, 0x00}));
    EXPECT_EQ(run(0xC000, 0, 0x0082), 247);
    EXPECT_EQ(run(0xC400, 0, 0x0086), 246);
    EXPECT_EQ(run(0xC200, 3, 0x0300), 247);
}

TEST_F(VardelTest, MissingDeviceAndBuffers)
{
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(nullptr, 0xC300, 0, 0x0082, parameters.data(),
                                                         reply.data()),
              249);
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(device.get(), 0xC300, 0, 0x0082, parameters.data(), nullptr),
              245);
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(device.get(), 0xC300, 3, 0x0303, nullptr, reply.data()),
              245);
    EXPECT_TRUE(sent().isEmpty());
}

// ---- Avnera ----

class AvneraTest : public HeadsetTest
{
protected:
    QvSimulatedAvneraHeadset sim;
    void SetUp() override { attachWith(sim.responder()); }
};

TEST(AvneraPacket, EffectSixInnerPacketAndChecksum)
{
    std::array<quint8, 256> p {};
    p[0] = 6;
    p[6] = 0x10;
    p[7] = 0x20;
    p[8] = 0x30;
    QvPlatformAvnera::Report report {};
    ASSERT_EQ(QvPlatformAvnera::lightingEffectReport(p.data(), report), 0);
    EXPECT_EQ(Bytes(report.begin(), report.begin() + 8), (Bytes {0xFF, 0x0A, 0x00, 0xFD, 0x04, 0x02, 0xF1, 0x14}));
    EXPECT_EQ(Bytes(report.begin() + 8, report.begin() + 26),
              (Bytes {0x00, 0x00, 0x00, 0x00, 0x00, 0x04, 0x03, 0x0A, 0x06, 0x10, 0x20, 0x30, 0x00, 0x00, 0x00,
                      0x00, 0x00, 0x0B}));
    EXPECT_EQ(Bytes(report.begin() + 26, report.end()), Bytes(38, 0));
}

TEST(AvneraPacket, EffectDataTable)
{
    std::array<quint8, 256> p {};
    for (int i = 1; i <= 11; ++i)
        p[std::size_t(i)] = quint8(0xA0 + i);
    const std::pair<quint8, Bytes> cases[] = {
        {0, {0x00}},
        {25, {0x19}},
        {1, {0x01, 0xA2, 0xA4}},
        {2, {0x02, 0xA3, 0xA6, 0xA7, 0xA8}},
        {3, {0x03, 0xA1, 0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB}},
        {5, {0x05, 0xA5}},
        {9, {}},
    };
    for (const auto &[effect, data] : cases) {
        SCOPED_TRACE(int(effect));
        p[0] = effect;
        QvPlatformAvnera::Report report {};
        ASSERT_EQ(QvPlatformAvnera::lightingEffectReport(p.data(), report), 0);
        const quint8 *packet = report.data() + 8;
        EXPECT_EQ(packet[5], data.size());
        EXPECT_EQ(Bytes(packet + 8, packet + 8 + data.size()), data);
        EXPECT_EQ(packet[17], QvPlatformAvnera::computeCheckSum(packet));
    }
}

TEST(AvneraPacket, BuilderRefusesBadArguments)
{
    quint8 packet[18] = {};
    const quint8 data[10] = {};
    EXPECT_EQ(QvPlatformAvnera::formCommandPacket(0, 0, 1, 0x030A, nullptr, packet), 255);
    EXPECT_EQ(QvPlatformAvnera::formCommandPacket(0, 0, 1, 0x030A, data, nullptr), 255);
    EXPECT_EQ(QvPlatformAvnera::formCommandPacket(0, 0, 10, 0x030A, data, packet), 255);
    EXPECT_EQ(QvPlatformAvnera::formCommandPacket(0, 0x1234, 0, 0x030A, data, packet), 0);
    EXPECT_EQ((Bytes {packet[2], packet[3], packet[17]}), (Bytes {0x12, 0x34, quint8(0x12 ^ 0x34 ^ 0x03 ^ 0x0A)}));
}

TEST_F(AvneraTest, LightingCommandsThroughTheDispatcher)
{
    parameters[2] = 1;
    EXPECT_EQ(run(0xC100, 3, 0x0300), 0);
    EXPECT_TRUE(sim.lightingPackets().isEmpty());
    parameters[2] = 0;
    EXPECT_EQ(run(0xC100, 3, 0x0300), 0);
    ASSERT_EQ(sim.lightingPackets().size(), 1);
    const QByteArray packet = sim.lightingPackets().first();
    EXPECT_EQ(quint8(packet[5]), 1);
    EXPECT_EQ(quint8(packet[8]), 0);

    parameters.fill(0);
    parameters[0] = 6;
    parameters[6] = 0x10;
    parameters[7] = 0x20;
    parameters[8] = 0x30;
    EXPECT_EQ(run(0xC100, 3, 0x030A), 0);
    const auto last = sent().last();
    EXPECT_EQ(last.reportType, 2);
    EXPECT_EQ(last.reportID, 255u);
    EXPECT_EQ(last.bytes.size(), 64);
    EXPECT_EQ(quint8(sim.lightingPackets().last()[17]), 0x0B);
}

TEST_F(AvneraTest, GettersReadTheirAnswerBytes)
{
    sim.setFirmware(2, 7);
    sim.setSerialNumber("HS0123456789ABC");
    sim.setEdition(3);
    sim.setBattery(80, 5);

    EXPECT_EQ(run(0xC100, 0, 0x0081), 0);
    EXPECT_EQ((Bytes {reply[0], reply[1]}), (Bytes {2, 7}));
    EXPECT_EQ(bytesOf(sent().last().bytes, 13),
              (Bytes {0xFF, 0x0A, 0x00, 0xFD, 0x04, 0x07, 0x00, 0x05, 0x02, 0x05, 0x00, 0x00, 0x00}));

    const auto start = clock.now();
    EXPECT_EQ(run(0xC100, 0, 0x0082), 0);
    EXPECT_GE(clock.now() - start, std::chrono::milliseconds(100));
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(reply.data()), 15), QByteArray("HS0123456789ABC"));

    EXPECT_EQ(run(0xC100, 0, 0x0086), 0);
    EXPECT_EQ((Bytes {reply[0], reply[1]}), (Bytes {0, 3}));

    EXPECT_EQ(run(0xC100, 7, 0x0780), 0);
    EXPECT_EQ((Bytes {reply[0], reply[1]}), (Bytes {0, 80}));

    const std::pair<quint8, quint8> charging[] = {{5, 1}, {4, 2}, {7, 0}};
    for (const auto &[state, answer] : charging) {
        sim.setBattery(80, state);
        EXPECT_EQ(run(0xC100, 7, 0x0784), 0);
        EXPECT_EQ((Bytes {reply[0], reply[1]}), (Bytes {0, answer}));
    }

    parameters[0] = 9;
    EXPECT_EQ(run(0xC100, 0, 0xF105), 0);
    EXPECT_EQ(sim.sideTone(), 9);
    EXPECT_EQ(bytesOf(sent().last().bytes, 13),
              (Bytes {0xFF, 0x0A, 0x00, 0xFF, 0x04, 0x0E, 0xF1, 0x05, 0x01, 0x04, 0x00, 0x09, 0x00}));
}

TEST_F(AvneraTest, UnlinkedHeadsetAnswersOnlyTheEdition)
{
    sim.setLinked(false);
    sim.setEdition(2);
    EXPECT_EQ(run(0xC100, 0, 0x0081), 249);
    EXPECT_EQ(sim.linkQueries(), 5);
    EXPECT_EQ(run(0xC100, 3, 0x030A), 249);
    EXPECT_TRUE(sim.lightingPackets().isEmpty());
    EXPECT_EQ(run(0xC100, 0, 0x0086), 0);
    EXPECT_EQ(reply[1], 2);
    EXPECT_EQ(run(0xC100, 0, 0x0090), 246);
    EXPECT_EQ(run(0xC100, 5, 0x0500), 247);
}

TEST_F(AvneraTest, AnswersWithoutMarkerFailAfterTheReadLimit)
{
    sim.setWithoutMarker(true);
    reply.fill(0xCD);
    EXPECT_EQ(run(0xC100, 0, 0x0086), 253);
    EXPECT_EQ(reply[1], 0xCD);
    EXPECT_EQ(links.lastHIDLink()->readCount(), 1000);
}

} // namespace
