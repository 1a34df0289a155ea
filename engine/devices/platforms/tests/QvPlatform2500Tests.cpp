#include "engine/devices/QvCommandResult.h"
#include "engine/devices/QvPlatformRegistry.h"
#include "engine/devices/platforms/QvLayoutQueryLink.h"
#include "engine/devices/platforms/QvPlatform2500.h"
#include "engine/devices/platforms/tests/PlatformTestSupport.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"
#include "testing/simdevices/QvSimulatedLayoutQueryLink.h"
#include "testing/simdevices/QvSimulatedProduct.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <array>
#include <memory>

namespace {

namespace R = QvCommandResult;
using Faults = QvSimulatedDevice2500::Faults;

// The request report as the device should see it.
QByteArray request(quint16 packetNumber, quint16 size, quint16 command, const QByteArray &data, quint8 txid = 0)
{
    QByteArray report(90, '\0');
    report[1] = char(txid);
    report[2] = char(packetNumber >> 8);
    report[3] = char(packetNumber);
    report[4] = char(size >> 8);
    report[5] = char(size);
    report[6] = char(command >> 8);
    report[7] = char(command);
    report.replace(8, data.size(), data);
    quint8 sum = 0;
    for (int i = 0; i < 88; ++i)
        sum ^= quint8(report[i]);
    report[88] = char(sum);
    return report;
}

class Platform2500Test : public ::testing::Test, protected PlatformBench<QvSimulatedDevice2500>
{
protected:
    Platform2500Test() : PlatformBench(0x2500) {}
};

TEST_F(Platform2500Test, FirmwareReadRequestIsExactlyTheDocumentedBytes)
{
    sim->setAnswer(0x0081, bytes({0x01, 0x23}));
    ASSERT_EQ(execute(0x00, 0x0081), R::success);

    QByteArray expected = bytes({0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x00, 0x81});
    expected.append(QByteArray(80, '\0'));
    expected.append(bytes({0x83, 0x00}));
    ASSERT_EQ(sim->requests().size(), 1);
    EXPECT_EQ(sim->requests().first().toHex(' '), expected.toHex(' '));
    EXPECT_EQ(sim->sent().first().reportType, 2);
    EXPECT_EQ(sim->sent().first().reportID, 0u);
    EXPECT_EQ(replyBytes(0, 2), bytes({0x01, 0x23}));
}

struct RequestCase
{
    const char *name;
    quint8 commandClass;
    quint16 code;
    QByteArray parameters;
    quint16 size;
    QByteArray data; // data area sent
    quint16 packetNumber = 0;
    quint16 wireCode = 0; // the command on the wire when not the routed code
};

class Platform2500RequestTest : public Platform2500Test, public ::testing::WithParamInterface<RequestCase>
{
};

TEST_P(Platform2500RequestTest, SendsTheReportBytes)
{
    const RequestCase &c = GetParam();
    setParams(c.parameters);
    sim->setPackets(c.code, {bytes({0x00})});
    ASSERT_EQ(execute(c.commandClass, c.code), R::success);
    ASSERT_FALSE(sim->requests().isEmpty());
    EXPECT_EQ(sim->requests().first().toHex(' '), request(c.packetNumber, c.size, c.wireCode ? c.wireCode : c.code, c.data).toHex(' '));
    EXPECT_TRUE(sim->requestsIntact());
}

QByteArray serial()
{
    QByteArray s;
    for (int i = 0; i < 22; ++i)
        s.append(char('A' + i));
    return s;
}

QByteArray dpiClassParameters()
{
    QByteArray p;
    for (int i = 0; i < 18; ++i)
        p.append(char(i + 1));
    return p;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Platform2500RequestTest,
    ::testing::Values(
        RequestCase {"setFirmwareVersion", 0x00, 0x0001, bytes({0x01, 0x02, 0x03}), 2, bytes({0x01, 0x02})},
        RequestCase {"setSerialNumber", 0x00, 0x0002, serial(), 22, serial()},
        RequestCase {"getSerialNumber", 0x00, 0x0082, {}, 22, {}},
        RequestCase {"getCapabilities", 0x00, 0x0080, {}, 255, {}},
        RequestCase {"setLongFirmwareVersion", 0x00, 0x0007, bytes({1, 2, 3, 4}), 4, bytes({1, 2, 3})},
        RequestCase {"getSidePad", 0x00, 0x00B9, {}, 0, {}},
        RequestCase {"setButtonSkipsP5", 0x02, 0x0200, bytes({1, 2, 3, 4, 5, 6, 7}), 6, bytes({1, 2, 3, 4, 5, 7})},
        RequestCase {"setBrightnessMapsLed12", 0x03, 0x0303, bytes({0x01, 0x12, 0x40}), 3, bytes({0x01, 0x05, 0x40})},
        RequestCase {"getBrightnessKeepsLed12", 0x03, 0x0383, bytes({0x01, 0x12, 0x40}), 3, bytes({0x01, 0x12})},
        RequestCase {"getRGBSelector", 0x03, 0x0381, bytes({0x02, 0x03, 0x09}), 5, bytes({0x02, 0x03})},
        RequestCase {"extendedPulseTwoColours", 0x03, 0x030E, bytes({1, 2, 2, 4, 5, 6, 7, 8, 9, 10}), 9,
                     bytes({1, 2, 2, 4, 5, 6, 7, 8, 9})},
        RequestCase {"extendedPulseSixColours", 0x03, 0x030E, bytes({1, 2, 6, 4, 5, 6, 7, 8, 9, 10}), 0,
                     bytes({1, 2, 6})},
        RequestCase {"dpiClassDataGroupsOfFour", 0x04, 0x0403, dpiClassParameters(), 23,
                     bytes({1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 10, 11, 12, 0, 13, 14, 15, 0, 16, 17, 18})},
        RequestCase {"dpiStageAliasSends0402", 0x04, 0x0B01, bytes({1, 2, 3, 4, 5}), 5, bytes({1, 2, 3, 4, 5}), 0, 0x0402},
        RequestCase {"setProfileNameUtf16", 0x05, 0x0505, bytes({0x01, 0x02, 0x41, 0x00, 0x42, 0x00}), 6,
                     bytes({0x01, 0x02, 0x00, 0x41, 0x00, 0x42})},
        RequestCase {"getProfileIdListOpensMultiPacket", 0x05, 0x0581, bytes({9, 9}), 2, {}, 0xFFFF},
        RequestCase {"getProfileNameOpensMultiPacket", 0x05, 0x0585, bytes({9, 9}), 4, {}, 0xFFFF},
        RequestCase {"setBatteryLevelSendsP1", 0x07, 0x0700, bytes({0x01, 0x50}), 1, bytes({0x50})},
        RequestCase {"getBatteryLevelSelector", 0x07, 0x0780, bytes({0x03, 0x04}), 2, bytes({0x03})},
        RequestCase {"setAudioBlock", 0x08, 0x0800, bytes({0x03, 0x00, 0x0A, 0x0B, 0x0C, 0x0D}), 80,
                     bytes({0x0A, 0x0B, 0x0C})},
        RequestCase {"setCombinedCallSendsNoData", 0xFF, 0x200C, bytes({1, 2, 3, 4}), 4, {}}),
    [](const ::testing::TestParamInfo<RequestCase> &info) { return std::string(info.param.name); });

TEST_F(Platform2500Test, CapabilitiesWriteTakesItsLengthFromTheParameters)
{
    params[0] = 0x11;
    params[1] = 0x22;
    params[2] = 0x33;
    params[80] = 2; // little-endian length 2
    ASSERT_EQ(execute(0x00, 0x0000), R::success);
    EXPECT_EQ(sim->requests().first().toHex(' '), request(0, 2, 0x0000, bytes({0x11, 0x22})).toHex(' '));

    params[80] = 81;
    EXPECT_EQ(execute(0x00, 0x0000), R::invalidPacket);
    EXPECT_EQ(sim->requests().size(), 1);
}

TEST_F(Platform2500Test, LongProfileNameGoesOutInPiecesOfEighty)
{
    params[0] = 7;
    params[1] = 50;
    for (int i = 0; i < 50; ++i)
        params[std::size_t(2 + 2 * i)] = quint8('a' + i % 26);
    ASSERT_EQ(execute(0x05, 0x0505), R::success);
    const QList<QByteArray> sent = sim->requests();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_EQ(quint8(sent[0][5]), 80);
    EXPECT_EQ(quint8(sent[1][5]), 22);
    EXPECT_EQ(quint8(sent[0][8]), 7);
    EXPECT_EQ(quint8(sent[0][9]), 50);
    EXPECT_EQ(quint8(sent[0][11]), quint8('a'));
    EXPECT_EQ(quint8(sent[1][8 + 1]), quint8('a' + 39 % 26)); // character 39 starts the second piece
    EXPECT_EQ(quint16(quint8(sent[1][2]) << 8 | quint8(sent[1][3])), 0);
}

struct ReplyCase
{
    const char *name;
    quint8 commandClass;
    quint16 code;
    QByteArray answer;   // data the device answers
    QByteArray expected; // reply bytes from 0
    std::optional<quint16> dataSize = std::nullopt;
};

class Platform2500ReplyTest : public Platform2500Test, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(Platform2500ReplyTest, CopiesTheAnswer)
{
    const ReplyCase &c = GetParam();
    sim->setAnswer(c.code, c.answer);
    if (c.dataSize) {
        Faults f;
        f.dataSize = c.dataSize;
        sim->setFaults(f);
    }
    reply.fill(0xEE);
    ASSERT_EQ(execute(c.commandClass, c.code), R::success);
    EXPECT_EQ(replyBytes(0, int(c.expected.size())).toHex(' '), c.expected.toHex(' '));
}

QByteArray withTail(QByteArray head, int total, char fill)
{
    head.append(QByteArray(total - head.size(), fill));
    return head;
}

INSTANTIATE_TEST_SUITE_P(
    Commands, Platform2500ReplyTest,
    ::testing::Values(
        ReplyCase {"firmware", 0x00, 0x0081, bytes({0x02, 0x10, 0x77}), bytes({0x02, 0x10, 0xEE})},
        ReplyCase {"serial", 0x00, 0x0082, serial(), serial() + bytes({0xEE})},
        ReplyCase {"longFirmwareCopiesThree", 0x00, 0x0087, bytes({1, 2, 3, 4}), bytes({1, 2, 3, 0xEE})},
        ReplyCase {"gameModeCopiesFour", 0x00, 0x0088, bytes({1, 2, 3, 4, 5}), bytes({1, 2, 3, 4, 0xEE})},
        ReplyCase {"capabilitiesWithLength", 0x00, 0x0080, bytes({9, 8}),
                   withTail(bytes({9, 8}), 80, '\0') + bytes({80, 0, 0xEE})},
        ReplyCase {"buttonLeavesR5", 0x02, 0x0280, bytes({1, 2, 3, 4, 5, 6, 7}), bytes({1, 2, 3, 4, 5, 0xEE, 6, 0xEE})},
        ReplyCase {"dpiClassUnpacks", 0x04, 0x0483,
                   bytes({1, 2, 3, 0x99, 4, 5, 6, 0x99, 7, 8, 9, 0x99, 10, 11, 12, 0x99, 13, 14, 15, 0x99, 16, 17, 18}),
                   dpiClassParameters() + bytes({0xEE})},
        ReplyCase {"audioBlockLengthPrefixed", 0x08, 0x0880, bytes({0x0A, 0x0B, 0x0C}), bytes({3, 0, 0x0A, 0x0B, 0x0C, 0xEE})},
        ReplyCase {"sidePad", 0x00, 0x00B9, bytes({0x01}), bytes({0x01, 0xEE})}),
    [](const ::testing::TestParamInfo<ReplyCase> &info) { return std::string(info.param.name); });

TEST_F(Platform2500Test, ReadsBackWhatAWriteStored)
{
    setParams(bytes({0x10, 0x20, 0x30, 0x40, 0x50}));
    ASSERT_EQ(execute(0x03, 0x0301), R::success);
    params.fill(0);
    setParams(bytes({0x10, 0x20}));
    ASSERT_EQ(execute(0x03, 0x0381), R::success);
    EXPECT_EQ(replyBytes(0, 5), bytes({0x10, 0x20, 0x30, 0x40, 0x50}));
}

// --- multi-packet reads ---------------------------------------------------------

TEST_F(Platform2500Test, ProfileIdListSinglePacket)
{
    sim->setPackets(0x0581, {bytes({0x03, 0x01, 0x02, 0x05})});
    reply.fill(0xEE);
    ASSERT_EQ(execute(0x05, 0x0581), R::success);
    EXPECT_EQ(replyBytes(0, 5), bytes({0x03, 0x01, 0x02, 0x05, 0x00}));
    EXPECT_EQ(sim->requests().size(), 1);
}

TEST_F(Platform2500Test, ProfileIdListAppendsPacketsUntilPacketZero)
{
    sim->setPackets(0x0581, {bytes({0x05, 0x01, 0x02}), bytes({0x03}), bytes({0x04, 0x06})});
    ASSERT_EQ(execute(0x05, 0x0581), R::success);
    EXPECT_EQ(replyBytes(0, 7), bytes({0x05, 0x01, 0x02, 0x03, 0x04, 0x06, 0x00}));
    EXPECT_EQ(sim->requests().size(), 1); // no request between packets
    EXPECT_EQ(sim->readCount(), 3);
}

TEST_F(Platform2500Test, ProfileNameUtf16InHostOrder)
{
    sim->setPackets(0x0585, {bytes({0x02, 0x02, 0x00, 0x41, 0x00, 0x42})});
    reply.fill(0xEE);
    ASSERT_EQ(execute(0x05, 0x0585), R::success);
    EXPECT_EQ(replyBytes(0, 7), bytes({0x02, 0x02, 0x41, 0x00, 0x42, 0x00, 0x00}));
}

TEST_F(Platform2500Test, ProfileNameAcrossPacketsAndOddLength)
{
    // The odd last byte pairs with the (zero) byte after it.
    sim->setPackets(0x0585, {bytes({0x04, 0x03, 0x00, 0x41}), bytes({0x00, 0x42, 0x04})});
    ASSERT_EQ(execute(0x05, 0x0585), R::success);
    EXPECT_EQ(replyBytes(0, 8), bytes({0x04, 0x03, 0x41, 0x00, 0x42, 0x00, 0x00, 0x04}));
}

TEST_F(Platform2500Test, MultiPacketAnswersThatDoNotFitAreRefused)
{
    const QByteArray full(80, '\x01');
    sim->setPackets(0x0581, {full, full, full, full});
    EXPECT_EQ(execute(0x05, 0x0581), R::replyTooLong);
    EXPECT_EQ(sim->readCount(), 4);

    sim->setPackets(0x0585, {full, full, full, full});
    EXPECT_EQ(execute(0x05, 0x0585), R::replyTooLong);
}

TEST_F(Platform2500Test, OversizedDataSizeIsAReadFailureNotAnOverrun)
{
    Faults f;
    f.dataSize = 0x0200;
    sim->setFaults(f);
    sim->setPackets(0x0581, {bytes({1, 2})});
    sim->setPackets(0x0585, {bytes({1, 2})});
    sim->setAnswer(0x0880, bytes({1, 2, 3}));

    reply.fill(0xEE);
    EXPECT_EQ(execute(0x08, 0x0880), R::deviceFailure);
    EXPECT_EQ(replyBytes(0, 256), QByteArray(256, '\xEE')); // nothing copied

    EXPECT_EQ(execute(0x05, 0x0581), R::deviceFailure);
    EXPECT_EQ(reply[0], 0xEE);
    EXPECT_EQ(execute(0x05, 0x0585), R::deviceFailure);
    EXPECT_EQ(replyBytes(2, 254), QByteArray(254, '\0')); // cleared, never written
}

TEST_F(Platform2500Test, AudioReadWithSizeOfEightyFillsTheWholeArea)
{
    Faults f;
    f.dataSize = 80;
    sim->setFaults(f);
    sim->setAnswer(0x0880, QByteArray(80, '\x05'));
    reply.fill(0xEE);
    ASSERT_EQ(execute(0x08, 0x0880), R::success);
    EXPECT_EQ(reply[0], 80);
    EXPECT_EQ(reply[81], 0x05);
    EXPECT_EQ(reply[82], 0xEE);
}

// --- polling and failures -------------------------------------------------------

struct PollCase
{
    const char *name;
    Faults faults;
    int result;
    int reads;
};

class Platform2500PollTest : public Platform2500Test, public ::testing::WithParamInterface<PollCase>
{
};

Faults busy(int reads, quint8 status = 1)
{
    Faults f;
    f.busyReads = reads;
    f.busyStatus = status;
    return f;
}

Faults withStatus(quint8 status)
{
    Faults f;
    f.finalStatus = status;
    return f;
}

Faults withTransaction(quint8 id)
{
    Faults f;
    f.transactionID = id;
    return f;
}

Faults silent()
{
    Faults f;
    f.silent = true;
    return f;
}

Faults corrupt()
{
    Faults f;
    f.corruptChecksum = true;
    return f;
}

Faults sendFails()
{
    Faults f;
    f.sendResult = R::sendFailed;
    return f;
}

TEST_P(Platform2500PollTest, SingleCommand)
{
    const PollCase &c = GetParam();
    sim->setFaults(c.faults);
    sim->setAnswer(0x0081, bytes({1, 2}));
    const auto before = product.clock().now();
    EXPECT_EQ(execute(0x00, 0x0081), c.result);
    EXPECT_EQ(sim->readCount(), c.reads);
    // Each read waits the product's read delay.
    EXPECT_EQ(product.clock().now() - before, std::chrono::microseconds(QvSimulatedProduct::kReadDelay) * c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Platform2500PollTest,
    ::testing::Values(PollCase {"done", {}, R::success, 1},
                      PollCase {"busy999ThenDone", busy(999), R::success, 1000},
                      PollCase {"busyAll1000", busy(1000), R::deviceBusy, 1000},
                      PollCase {"statusZeroIsBusy", busy(5, 0), R::success, 6},
                      PollCase {"status3FailsAtOnce", withStatus(3), R::deviceFailure, 1},
                      PollCase {"foreignTransaction", withTransaction(1), R::transactionMismatch, 1},
                      PollCase {"badChecksumAccepted", corrupt(), R::success, 1},
                      PollCase {"noAnswer", silent(), R::deviceFailure, 1},
                      PollCase {"sendFails", sendFails(), R::sendFailed, 0}),
    [](const ::testing::TestParamInfo<PollCase> &info) { return std::string(info.param.name); });

class Platform2500MultiPacketFaultTest : public Platform2500Test, public ::testing::WithParamInterface<PollCase>
{
};

TEST_P(Platform2500MultiPacketFaultTest, ProfileIdList)
{
    const PollCase &c = GetParam();
    sim->setFaults(c.faults);
    sim->setPackets(0x0581, {bytes({1, 2})});
    EXPECT_EQ(execute(0x05, 0x0581), c.result);
    EXPECT_EQ(sim->readCount(), c.reads);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, Platform2500MultiPacketFaultTest,
    ::testing::Values(PollCase {"busy999ThenDone", busy(999), R::success, 1000},
                      PollCase {"busyAll1000", busy(1000), R::deviceFailure, 1000},
                      PollCase {"status3", withStatus(3), R::deviceFailure, 1},
                      PollCase {"foreignTransaction", withTransaction(1), R::transactionMismatch, 1},
                      PollCase {"noAnswer", silent(), R::deviceFailure, 1},
                      PollCase {"sendFails", sendFails(), R::sendFailed, 0}),
    [](const ::testing::TestParamInfo<PollCase> &info) { return std::string(info.param.name); });

TEST_F(Platform2500Test, SerialNumberNeedsItsEcho)
{
    Faults f;
    f.echoedCommand = 0x0081;
    sim->setFaults(f);
    sim->setAnswer(0x0082, serial());
    sim->setAnswer(0x0092, serial());
    reply.fill(0xEE);
    EXPECT_EQ(execute(0x00, 0x0082), R::deviceFailure);
    EXPECT_EQ(reply[0], 0xEE);
    EXPECT_EQ(execute(0x00, 0x0092), R::success); // the dongle's is not checked
    EXPECT_EQ(replyBytes(0, 22), serial());
}

TEST_F(Platform2500Test, MissingDeviceAndBuffers)
{
    const QvPlatform &platform = QvPlatform2500::instance();
    const auto get = platform.command(QvPlatformMethod::getFirmwareVersion);
    const auto set = platform.command(QvPlatformMethod::setFirmwareVersion);
    const auto dongle = platform.command(QvPlatformMethod::setDongleFirmwareVersion);
    const auto list = platform.command(QvPlatformMethod::getProfileIdList);
    const auto opt = platform.command(QvPlatformMethod::getSingleLEDRGB);
    ASSERT_TRUE(get && set && dongle && list && opt);

    EXPECT_EQ(get(platform, nullptr, params.data(), reply.data()), R::noPlatform);
    EXPECT_EQ(get(platform, product.device(), params.data(), nullptr), R::missingBuffer);
    EXPECT_EQ(set(platform, product.device(), nullptr, reply.data()), R::missingBuffer);
    EXPECT_EQ(list(platform, product.device(), nullptr, nullptr), R::missingBuffer);
    EXPECT_EQ(dongle(platform, nullptr, nullptr, nullptr), R::success);
    EXPECT_TRUE(sim->requests().isEmpty());
    // An optional selector may be left out.
    EXPECT_EQ(opt(platform, product.device(), nullptr, reply.data()), R::success);
}

// --- a later generation ---------------------------------------------------------

class NumberedPlatform final : public QvPlatform2500
{
public:
    quint8 processID() const override { return 5; }
};

TEST_F(Platform2500Test, InheritedCommandsFrameThroughTheReceivingClass)
{
    static const NumberedPlatform numbered;
    QvPlatformRegistry::Override scope(0x2500, &numbered);
    sim->setAnswer(0x0081, bytes({4, 2}));
    ASSERT_EQ(execute(0x00, 0x0081), R::success);
    EXPECT_EQ(sim->requests().first().toHex(' '), request(0, 2, 0x0081, {}, 5).toHex(' '));
    EXPECT_EQ(replyBytes(0, 2), bytes({4, 2}));

    // The plain class refuses the same echo.
    Faults f;
    f.transactionID = 5;
    sim->setFaults(f);
    const QvPlatform &plain = QvPlatform2500::instance();
    EXPECT_EQ(plain.command(QvPlatformMethod::getFirmwareVersion)(plain, product.device(), params.data(), reply.data()),
              R::transactionMismatch);
}

// --- keyboard layout ------------------------------------------------------------

class LayoutQueryTest : public Platform2500Test
{
protected:
    std::shared_ptr<QvSimulatedLayoutQueryLink::Counters> counters =
        std::make_shared<QvSimulatedLayoutQueryLink::Counters>();
    quint16 openedVendor = 0;
    quint16 openedProduct = 0;

    QvLayoutQueryLink::Opener opener(int failingSets, qv::Clock::Duration readTime = {})
    {
        return [this, failingSets, readTime](quint16 vendor, quint16 productID) {
            openedVendor = vendor;
            openedProduct = productID;
            return std::make_unique<QvSimulatedLayoutQueryLink>(sim, counters, failingSets, &product.clock(),
                                                                readTime);
        };
    }
};

TEST_F(LayoutQueryTest, AnswersTheLayoutBytes)
{
    qputenv("QV_VENDOR_ID", "1234");
    QvLayoutQueryLink::ScopedOpener scope(opener(3));
    sim->setAnswer(0x0086, bytes({0x02, 0x01}));
    reply.fill(0xEE);
    ASSERT_EQ(execute(0x00, 0x0086), R::success);
    EXPECT_EQ(replyBytes(0, 3), bytes({0x02, 0x01, 0xEE}));
    EXPECT_EQ(openedVendor, 0x1234);
    EXPECT_EQ(openedProduct, product.device()->pid());
    EXPECT_EQ(counters->sets, 4); // three failed sets, then one that worked
    EXPECT_EQ(sim->requests().last().toHex(' '), request(0, 2, 0x0086, {}).toHex(' '));
    qunsetenv("QV_VENDOR_ID");
}

TEST_F(LayoutQueryTest, Failures)
{
    // No way to open the device.
    EXPECT_EQ(execute(0x00, 0x0086), R::invalidPacket);
    {
        QvLayoutQueryLink::ScopedOpener scope([](quint16, quint16) { return nullptr; });
        EXPECT_EQ(execute(0x00, 0x0086), R::invalidPacket);
    }
    {
        // Every set fails.
        QvLayoutQueryLink::ScopedOpener scope(opener(1000));
        EXPECT_EQ(execute(0x00, 0x0086), R::invalidPacket);
        EXPECT_EQ(counters->sets, 21);
        EXPECT_EQ(counters->reads, 0);
    }
    {
        // A corrupt answer.
        *counters = {};
        Faults f;
        f.corruptChecksum = true;
        sim->setFaults(f);
        QvLayoutQueryLink::ScopedOpener scope(opener(0));
        EXPECT_EQ(execute(0x00, 0x0086), R::transactionMismatch);
    }
}

TEST_F(LayoutQueryTest, WrongEchoKeepsReadingUpToSixReadsOrHalfASecond)
{
    Faults f;
    f.echoedCommand = 0x0081;
    sim->setFaults(f);
    {
        QvLayoutQueryLink::ScopedOpener scope(opener(0));
        EXPECT_EQ(execute(0x00, 0x0086), R::invalidPacket);
        EXPECT_EQ(counters->sets, 21);
        EXPECT_EQ(counters->reads, 21 * 6);
    }
    *counters = {};
    {
        QvLayoutQueryLink::ScopedOpener scope(opener(0, std::chrono::milliseconds(200)));
        EXPECT_EQ(execute(0x00, 0x0086), R::invalidPacket);
        EXPECT_EQ(counters->reads, 21 * 3); // 0.6 s after the set on the third read
    }
}

} // namespace
