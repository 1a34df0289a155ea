#include "engine/devices/QvBLEDeviceManager.h"
#include "engine/devices/QvCommandProcessor.h"
#include "engine/devices/QvCommandResult.h"
#include "engine/devices/platforms/QvPlatform3000.h"
#include "engine/devices/platforms/tests/PlatformTestSupport.h"
#include "testing/simdevices/QvSimulatedBLEDevice3000.h"
#include "testing/simdevices/QvSimulatedDevice3000.h"

#include "platform/ble/BLESimulatedCentral.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Test names of the case tables: the command and the row.
template <typename Info>
std::string caseName(const Info &info)
{
    return std::string(info.param.name) + "_" + std::to_string(info.index);
}
namespace R = QvCommandResult;
using P = QvPlatform3000;
using Faults = QvSimulated3000Responder::Faults;
using Bytes = std::array<quint8, 256>;

constexpr char kIdentity[] = "PERIPHERAL-3000";
const QByteArray kPnPID = QByteArray::fromHex("02abcd8e000100");

QByteArray hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

QString hexOf(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex(' '));
}

QString hexOf(const quint8 *bytes, qsizetype length)
{
    return hexOf(QByteArray(reinterpret_cast<const char *>(bytes), length));
}

Bytes bytesOf(const char *text, quint8 fill = 0)
{
    Bytes out;
    out.fill(fill);
    const QByteArray b = hex(text);
    std::memcpy(out.data(), b.constData(), std::size_t(b.size()));
    return out;
}

// Runs call on this thread while a helper moves the manual clock on: in
// steps from the start (pump), or only if the call hangs for seconds of
// real time (so that a broken wait fails instead of blocking). Answers the
// call's result and the manual time that passed.
std::pair<int, qv::Clock::Duration> timed(qv::ManualClock &clock, bool pump, const std::function<int()> &call)
{
    std::atomic<bool> done {false};
    std::thread helper([&] {
        const auto grace = std::chrono::steady_clock::now() + 5s;
        while (!done) {
            if (pump || std::chrono::steady_clock::now() > grace)
                clock.advance(100ms);
            std::this_thread::sleep_for(200us);
        }
    });
    const auto start = clock.now();
    const int result = call();
    const auto elapsed = clock.now() - start;
    done = true;
    helper.join();
    return {result, elapsed};
}

int run(QvDevice *device, const char *name, const quint8 *parameters, quint8 *reply)
{
    const P::Command command = P::operation(name);
    EXPECT_NE(command, nullptr) << name;
    return command ? command(P::instance(), device, parameters, reply) : -1;
}

// --- packet -------------------------------------------------------------------

TEST(Platform3000Packet, HeaderCarriesLengthCodeProfileAndTarget)
{
    const auto &p = asPlatform3000(P::instance());
    std::array<quint8, 30> packet {};
    ASSERT_EQ(p.formCommandPacket(p.processID(0x0B81), 0, 0x0B81, 2, 0, nullptr, packet.data()), R::success);
    EXPECT_EQ(hexOf(packet.data(), 8), "8b 00 00 00 0b 81 02 00");

    std::array<quint8, 22> payload {};
    payload.fill(0x5A);
    packet.fill(0);
    ASSERT_EQ(p.formCommandPacket(0x13, 22, 0x0103, 0, 2, payload.data(), packet.data()), R::success);
    EXPECT_EQ(hexOf(packet.data(), 8), "13 16 00 00 01 03 00 02");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(packet.data()) + 8, 22), QByteArray(22, 0x5A));

    EXPECT_EQ(p.formCommandPacket(0, 0, 0x0081, 0, 0, nullptr, nullptr), R::invalidPacket);
}

TEST(Platform3000Packet, TransactionIdAndReplyAccessors)
{
    const auto &p = asPlatform3000(P::instance());
    const std::pair<quint16, quint8> ids[] = {{0x0B83, 0x8B}, {0x0581, 0x85}, {0x0081, 0x81}, {0x1004, 0x14}};
    for (const auto &[code, id] : ids)
        EXPECT_EQ(p.processID(code), id) << std::hex << code;
    EXPECT_EQ(p.processID(), 0);

    const Bytes reply = bytesOf("85 03 01 00 05 81 77 02 2a");
    EXPECT_EQ(p.getProcessID(reply.data()), 0x85);
    EXPECT_EQ(p.getResponseDataSize(reply.data()), 0x0103u);
    EXPECT_EQ(p.getStatus(reply.data()), 2);
    EXPECT_EQ(*p.getData(reply.data()), 0x2a);
}

TEST(Platform3000Packet, TheDispatcherReachesTheClass)
{
    const QvPlatform &platform = P::instance();
    EXPECT_EQ(platform.command(QvPlatformMethod::setSingleDPIStageData), P::operation("setSingleDPIStageData"));
    EXPECT_EQ(platform.command(QvPlatformMethod::getBatteryLevel), &P::getBatteryLevel);
    EXPECT_EQ(platform.command(QvPlatformMethod::setClassLEDOnOff), nullptr);
    EXPECT_EQ(P::operation("noSuchCommand"), nullptr);
}

// --- USB ------------------------------------------------------------------------

class Platform3000Test : public ::testing::Test, protected PlatformBench<QvSimulatedDevice3000>
{
protected:
    Platform3000Test() : PlatformBench(0x3000) {}

    int call(const char *name, const quint8 *parameters, quint8 *answer)
    {
        return run(product.device(), name, parameters, answer);
    }
    QByteArray lastRequest() const { return sim->requests().isEmpty() ? QByteArray() : sim->requests().last(); }
};

struct ExchangeCase
{
    const char *name;
    Faults faults;
    int result;
    int reads;
};

class Platform3000ExchangeTest : public Platform3000Test, public ::testing::WithParamInterface<ExchangeCase>
{
};

TEST_P(Platform3000ExchangeTest, PollsUntilAFinalStatus)
{
    const ExchangeCase &c = GetParam();
    sim->responder().setFaults(c.faults);
    EXPECT_EQ(call("getGameMode", nullptr, reply.data()), c.result);
    EXPECT_EQ(sim->readCount(), c.reads);
    EXPECT_TRUE(sim->requestsWellFormed());
}

INSTANTIATE_TEST_SUITE_P(Statuses, Platform3000ExchangeTest,
                         ::testing::Values(ExchangeCase {"ready", {}, R::success, 1},
                                           ExchangeCase {"busyTwice", {.busyReplies = 2}, R::success, 3},
                                           ExchangeCase {"failure", {.status = 5}, R::deviceFailure, 1},
                                           ExchangeCase {"neverReady", {.silent = true}, R::deviceBusy, 1000},
                                           ExchangeCase {"otherTransaction", {.transactionID = 0x11},
                                                         R::transactionMismatch, 1}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(Platform3000Test, ArgumentsAreCheckedFirst)
{
    EXPECT_EQ(run(nullptr, "getGameMode", nullptr, reply.data()), R::noPlatform);
    EXPECT_EQ(run(nullptr, "setGameMode", params.data(), nullptr), R::noPlatform);
    EXPECT_EQ(call("getGameMode", params.data(), nullptr), R::missingBuffer);
    EXPECT_EQ(call("setGameMode", nullptr, nullptr), R::missingBuffer);
    EXPECT_TRUE(sim->requests().isEmpty());
    // Nothing to send, even without a device.
    EXPECT_EQ(run(nullptr, "setDongleSerialNumber", nullptr, nullptr), R::success);
    EXPECT_EQ(call("setBatteryLevel", nullptr, nullptr), R::success);
    EXPECT_EQ(run(nullptr, "setDeviceChargingStatus", params.data(), nullptr), R::noPlatform);
}

// Writes: the parameters and the whole packet that goes out.
struct WriteCase
{
    const char *name;
    const char *parameters;
    const char *packet; // empty: nothing is sent
};

class Platform3000WriteTest : public Platform3000Test, public ::testing::WithParamInterface<WriteCase>
{
};

TEST_P(Platform3000WriteTest, SendsThePacket)
{
    const WriteCase &c = GetParam();
    params = bytesOf(c.parameters);
    EXPECT_EQ(call(c.name, params.data(), nullptr), R::success);
    EXPECT_EQ(hexOf(lastRequest()), hexOf(hex(c.packet)));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Packets, Platform3000WriteTest, ::testing::Values(
    WriteCase {"setSingleDPIStageData", "01 01 20 03 20 03 00 00", "0b 06 00 00 0b 01 01 00 20 03 20 03 00 00"},
    WriteCase {"setSerialNumber", "02 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15 16",
               "03 16 00 00 01 03 00 02 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15 16"},
    WriteCase {"setDongleSerialNumber", "01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15 16",
               "03 16 00 00 01 03 00 04 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15 16"},
    WriteCase {"setDeviceMode", "03 01", "03 02 00 00 01 02 00 00 03 01"},
    WriteCase {"setDeviceReset", "05", "01 00 00 00 01 01 00 05"},
    WriteCase {"setTimeToSleepModeOnBattMode", "2c 01", "05 02 00 00 05 04 00 00 01 2c"},
    WriteCase {"setBatteryCriticalLevel", "0a", "07 01 00 00 05 02 00 01 0a"},
    WriteCase {"setActiveProfileId", "03", "03 01 00 00 03 02 03 00 03"},
    WriteCase {"setProfileState", "02 01", "03 01 00 00 03 01 02 00 01"},
    WriteCase {"setProfileName", "02 02 41 00 42 00", "03 04 00 00 03 03 02 00 00 41 00 42"},
    WriteCase {"setMacroName", "07 00 02 00 41 00 42 00", "07 04 00 00 04 03 00 07 00 41 00 42"},
    WriteCase {"setMacroMinDelay", "07 14", "05 01 00 00 04 05 00 07 14"},
    WriteCase {"deleteMacro", "07", "04 00 00 00 04 04 00 07"},
    WriteCase {"setFlashRegionData", "02 00 00 00 00 00 00 10 20", "03 08 00 00 02 03 00 02 10 00 00 00 20 00 00 00"},
    WriteCase {"setSingleRGBLEDMaxVal", "02 01 80", "0e 04 00 00 06 08 01 02 80 80 80 80"},
    WriteCase {"setSingleLEDOnOff", "00 04 01", "06 01 00 00 06 02 01 04 01"},
    WriteCase {"setSingleLEDBlinkingEffectParam", "04 02 10 20", "07 02 00 00 06 03 02 04 10 20"},
    WriteCase {"setSingleLEDPulsatingEffectParam", "04 02 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00 09 00",
               "06 12 00 00 06 06 02 04 00 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00 09"},
    WriteCase {"setKBLEDEffects", "03 01 00 00 00 00 ff 00 00 00 00 00", "06 05 00 00 06 0a 01 01 03 01 ff 00 00"},
    WriteCase {"setKBLEDEffects", "03 01 00 00 00 00 ff 00 00 00 00 10",
               "06 08 00 00 06 0a 01 01 03 02 ff 00 00 00 00 10"},
    WriteCase {"setKBLEDEffects", "03 03", "06 02 00 00 06 0a 01 01 03 03"},
    WriteCase {"setKBLEDEffects", "02 00 00 09 00 00 01 02 03", "06 05 00 00 06 0a 01 01 02 09 01 02 03"},
    WriteCase {"setKBLEDEffects", "06 00 00 00 00 00 01 02 03", "06 04 00 00 06 0a 01 01 06 01 02 03"},
    WriteCase {"setKBLEDEffects", "07", "06 01 00 00 06 0a 01 01 07"},
    WriteCase {"setKBLEDEffects", "01", ""},
    WriteCase {"setKBLEDEffects", "05", ""},
    WriteCase {"setPrismelEffect", "02 05 0a 0b 0c 0d 0e 0f 10 11 12",
               "0e 0a 00 00 06 0a 02 05 0a 05 0b 0c 0d 0e 0f 10 11 12"},
    WriteCase {"setSingleKeyFunc", "01 05 02 03 11 22 33", "07 04 00 00 07 01 01 05 02 11 22 33"},
    WriteCase {"setSingleButtonFunc", "00 05 02 01 11", "09 02 00 00 08 01 01 05 02 11"},
    WriteCase {"setActiveDPIStage", "02", "0b 01 00 00 0b 03 01 00 02"},
    WriteCase {"setProximitySensorCalibration", "00 04 2c 01", "0f 02 00 00 0f 01 01 04 01 2c"},
    WriteCase {"setProximitySensorHardware", "01 04 01 02 03 04", "0f 04 00 00 0f 04 01 04 02 01 04 03"},
    WriteCase {"setProximitySensorCalibrationControl", "01 04 0a 0b", "0f 02 00 00 0f 03 01 04 0a 0b"},
    WriteCase {"clearCustomRowRGBColor", "02", "14 03 00 00 10 04 02 00 fe fe fe"},
    WriteCase {"setPrismelBrightness", "02 40", "15 01 00 00 10 05 02 00 40"}),
    [](const auto &info) { return caseName(info); });
// clang-format on

TEST_F(Platform3000Test, ACustomRowGoesOutWholeWithTheBlueOfEveryColumn)
{
    // Row 3, columns 0 to 21; red k, green 0x40 + k, blue 0x80 + k.
    params[0] = 1;
    params[1] = 3;
    params[2] = 0;
    params[3] = 21;
    for (int k = 0; k < 22; ++k) {
        params[std::size_t(4 + k)] = quint8(k);
        params[std::size_t(26 + k)] = quint8(0x40 + k);
        params[std::size_t(48 + k)] = quint8(0x80 + k);
    }
    ASSERT_EQ(call("setCustomRowRGBColor", params.data(), nullptr), R::success);
    const QByteArray packet = lastRequest();
    ASSERT_EQ(packet.size(), 8 + 69);
    EXPECT_EQ(hexOf(packet.left(11)), "14 45 00 00 10 04 01 00 03 00 15");
    EXPECT_EQ(hexOf(packet.mid(11 + 3 * 21)), "15 55 95");

    // One column, then a range whose last column lies before its first.
    params = bytesOf("01 03 05 05 aa");
    params[26] = 0xbb;
    params[48] = 0xcc;
    ASSERT_EQ(call("setCustomRowRGBColor", params.data(), nullptr), R::success);
    EXPECT_EQ(hexOf(lastRequest().mid(8, 7)), "03 05 05 aa bb cc 00");
    params = bytesOf("01 03 09 05 aa");
    ASSERT_EQ(call("setCustomRowRGBColor", params.data(), nullptr), R::success);
    EXPECT_EQ(lastRequest().mid(11), QByteArray(66, '\0'));
}

TEST_F(Platform3000Test, MacroEventsGoOutAsPairs)
{
    std::array<quint8, 3> kinds {1, 2, 3};
    std::array<quint8, 3> values {0x10, 0x20, 0x30};
    quint8 *k = kinds.data();
    quint8 *v = values.data();
    params = bytesOf("09 03");
    std::memcpy(params.data() + 8, &k, sizeof k);
    std::memcpy(params.data() + 16, &v, sizeof v);
    ASSERT_EQ(call("setMacroData", params.data(), nullptr), R::success);
    EXPECT_EQ(hexOf(lastRequest()), "06 06 00 00 04 02 00 09 01 10 02 20 03 30");

    params = bytesOf("09 03"); // events without their lists
    EXPECT_EQ(call("setMacroData", params.data(), nullptr), R::missingBuffer);
}

// Queries: the parameters, the device's reply data, the header bytes 6 and
// 7 sent and the caller's reply bytes after the call (prefilled with aa).
struct QueryCase
{
    const char *name;
    quint16 code;
    const char *parameters; // nullptr: none
    const char *data;
    const char *profileTarget;
    const char *reply;
};

class Platform3000QueryTest : public Platform3000Test, public ::testing::WithParamInterface<QueryCase>
{
};

TEST_P(Platform3000QueryTest, FillsTheReplyBytes)
{
    const QueryCase &c = GetParam();
    sim->responder().setAnswer(c.code, hex(c.data));
    if (c.parameters)
        params = bytesOf(c.parameters);
    reply.fill(0xaa);
    ASSERT_EQ(call(c.name, c.parameters ? params.data() : nullptr, reply.data()), R::success);
    const QByteArray request = lastRequest();
    ASSERT_EQ(request.size(), 8);
    EXPECT_EQ(quint16((quint8(request[4]) << 8) | quint8(request[5])), c.code);
    EXPECT_EQ(hexOf(request.mid(6, 2)), hexOf(hex(c.profileTarget)));
    const QByteArray expected = hex(c.reply);
    EXPECT_EQ(hexOf(reply.data(), expected.size()), hexOf(expected));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Replies, Platform3000QueryTest, ::testing::Values(
    QueryCase {"getDeviceCapabilitiesDescription", 0x0080, nullptr, "01 02 03 04 05", "00 00", "01 02 03 04 aa"},
    QueryCase {"getSerialNumber", 0x0183, nullptr, "01 02 03 04 05 06 07 08", "00 00",
               "01 02 03 04 05 06 07 08 00 00 00 00 00 00 00 00 00 00 00 00 00 00 aa"},
    QueryCase {"getSerialNumber", 0x0183, "04", "01", "00 04", "01 00"},
    QueryCase {"getDongleSerialNumber", 0x0183, nullptr, "01", "00 04", "01 00"},
    QueryCase {"getProtocolVersion", 0x0081, nullptr, "02 05 09", "00 07", "02 05 aa"},
    QueryCase {"getDongleLongFirmwareVersion", 0x0081, nullptr, "02 05 09", "00 04", "02 05 09 aa"},
    QueryCase {"getFlashRegionType", 0x0281, "03", "01 02 03 04 05 06", "00 03", "01 02 aa aa 03 04 05 06 aa"},
    QueryCase {"getProfileState", 0x0381, nullptr, "05", "01 00", "01 05 aa"},
    QueryCase {"getProfileIdList", 0x0380, nullptr, "03 01 02 05", "00 01", "03 01 02 05 00 00 00 00"},
    QueryCase {"getProfileName", 0x0383, "02", "02 04 00 41 00 42", "02 00",
               "02 02 41 00 42 00 00 00"},
    QueryCase {"getProfileName", 0x0383, nullptr, "", "01 00", "01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 aa"},
    QueryCase {"getMacroName", 0x0483, "07", "07 00 04 00 41 00 42", "00 07", "07 00 02 aa 41 00 42 00 00 00"},
    QueryCase {"getMacroIdList", 0x0480, nullptr, "01 02 03", "00 01", "03 00 01 02 03 aa"},
    QueryCase {"getMacroMinDelay", 0x0485, "07", "14", "00 07", "07 14 aa"},
    QueryCase {"getBatteryLevel", 0x0581, "01", "28", "00 01", "01 28 aa"},
    QueryCase {"getBatteryCriticalLevel", 0x0582, nullptr, "0a", "00 00", "00 0a aa"},
    QueryCase {"getTimeToSleepModeOnBattMode", 0x0584, nullptr, "01 2c", "00 00", "2c 01 aa"},
    QueryCase {"getLEDType", 0x0681, "04", "02", "00 04", "04 02 aa"},
    QueryCase {"getSingleLEDOnOff", 0x0682, "00 04", "01", "01 04", "aa 04 01 aa"},
    QueryCase {"getSingleLEDEffect", 0x0683, "04 02", "07", "02 04", "04 02 07 aa"},
    QueryCase {"getSingleLEDEffect", 0x0683, nullptr, "07", "01 00", "00 01 07 aa"},
    QueryCase {"getSingleLEDPulsatingEffectParam", 0x0686, "04 02", "00 01 00 02 00 03 00 04", "02 04",
               "04 02 01 00 02 00 03 00 04 00 00 00"},
    QueryCase {"getSingleLEDTransitionTime", 0x0687, "00 04", "01 02 03 04", "01 04", "aa 04 01 02 03 04 aa"},
    QueryCase {"getSingleRGBLEDMaxVal", 0x0688, "04 02", "80 80 80 80", "02 04", "04 02 80 80 80 80 aa"},
    QueryCase {"getSingleKeyFunc", 0x0781, "01 05", "02 11 22 33", "01 05", "01 05 02 03 11 22 33 aa"},
    QueryCase {"getSingleKeyFunc", 0x0781, "01 05", "", "01 05", "01 05 00 00 aa"},
    QueryCase {"getSingleButtonFunc", 0x0881, "00 05", "02 11", "01 05", "aa 05 02 01 11 aa"},
    QueryCase {"getFnKeyState", 0x0784, nullptr, "01", "01 00", "01 01 aa"},
    QueryCase {"getSingleDPIStageData", 0x0B81, nullptr, "03 20 03 20 00 00", "01 00", "01 aa 20 03 20 03 00 00 aa"},
    QueryCase {"getSingleDPIClassData", 0x0B82, nullptr, "00 64 00 c8", "01 00", "aa aa 00 aa 64 00 c8 00 00 00"},
    QueryCase {"getActiveDPIStage", 0x0B83, "02", "03", "02 00", "03 aa"},
    QueryCase {"getSingleAudioChannelState", 0x0D82, "01 02", "01", "01 02", "01 02 01 aa"},
    QueryCase {"getProximitySensorCalibration", 0x0F81, "00 04", "01 2c 00 05", "01 04", "aa 04 aa aa 2c 01 05 00 aa"},
    QueryCase {"getProximitySensorThreshold", 0x0F82, "01 04", "00 01 00 02 00 03", "01 04", "01 04 01 00 02 00 03 00 aa"},
    QueryCase {"getProximitySensorConfig", 0x0F85, "01 04", "01 02 03 04 05 06 07 08", "01 04",
               "01 04 01 02 03 04 05 06 07 08 00 aa"},
    QueryCase {"getProximitySensorCalibrationData", 0x0F88, "00 04", "00 00 01 02 00 00 00 03", "01 04",
               "aa 04 aa aa 02 01 00 00 03 00 00 00 00 00 00 00"},
    QueryCase {"getProximitySensorCalibrationControl", 0x0F89, "01 04", "0a 0b", "01 04", "01 04 0a 0b aa"},
    QueryCase {"getPrismelRegionType", 0x1081, "03", "01 02 03 04", "00 03", "03 01 02 03 04 aa"},
    QueryCase {"getPrismelEffect", 0x1083, "02 05", "0a 0b 0c 0d 0e 0f 10 11", "02 05",
               "aa 0b 0a 0c 0d 0e 0f 10 11 00 00 aa"},
    QueryCase {"getPrismelBrightness", 0x1085, nullptr, "40", "01 00", "01 40 aa"}),
    [](const auto &info) { return caseName(info); });
// clang-format on

struct ListCase
{
    const char *name;
    quint16 code;
    const char *parameters;
    const char *header; // the reply bytes before the reference
};

class Platform3000ListTest : public Platform3000Test, public ::testing::WithParamInterface<ListCase>
{
};

TEST_P(Platform3000ListTest, KeepsACopyOfTheList)
{
    const ListCase &c = GetParam();
    sim->responder().setAnswer(c.code, hex("05 06 07"));
    if (c.parameters)
        params = bytesOf(c.parameters);
    reply.fill(0xaa);
    ASSERT_EQ(call(c.name, c.parameters ? params.data() : nullptr, reply.data()), R::success);
    EXPECT_EQ(hexOf(reply.data(), 8), hexOf(hex(c.header)));
    quint8 *copy = P::reference(reply.data());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(hexOf(copy, 3), "05 06 07");
    P::releaseReference(reply.data());
    EXPECT_EQ(P::reference(reply.data()), nullptr);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Lists, Platform3000ListTest, ::testing::Values(
    ListCase {"getBatteryList", 0x0580, nullptr, "03 00 00 00 aa aa aa aa"},
    ListCase {"getLEDIdList", 0x0680, nullptr, "03 00 aa aa aa aa aa aa"},
    ListCase {"getKeyList", 0x0780, "02 03", "02 03 aa aa 03 00 00 00"},
    ListCase {"getDPIList", 0x0B80, nullptr, "03 00 00 00 aa aa aa aa"},
    ListCase {"getAudioList", 0x0D80, "02", "02 aa aa aa 03 00 00 00"},
    ListCase {"getAllAudioChannelsState", 0x0D81, "02", "02 aa aa aa 03 00 00 00"},
    ListCase {"getProximitySensorList", 0x0F80, nullptr, "01 aa aa aa 03 00 00 00"},
    ListCase {"getPrismelRegionList", 0x1080, nullptr, "01 aa aa aa 03 00 00 00"},
    ListCase {"getPrismelEffectIDList", 0x1082, nullptr, "03 00 00 00 aa aa aa aa"}),
    [](const auto &info) { return caseName(info); });
// clang-format on

TEST_F(Platform3000Test, TheReplyReleaseFreesTheCopiesOfListsAndMacrosAndNothingElse)
{
    const QvPlatform &platform = P::instance();
    sim->responder().setAnswer(0x0D81, hex("05 06 07"));
    params = bytesOf("02");
    ASSERT_EQ(call("getAllAudioChannelsState", params.data(), reply.data()), R::success);
    ASSERT_NE(P::reference(reply.data()), nullptr);
    platform.releaseReply(QvPlatformMethod::getAllAudioChannelsState, reply.data());
    EXPECT_EQ(P::reference(reply.data()), nullptr);

    // A reply whose bytes hold no copy keeps them.
    reply.fill(0xaa);
    platform.releaseReply(QvPlatformMethod::getBatteryLevel, reply.data());
    EXPECT_EQ(hexOf(reply.data() + 8, 8), "aa aa aa aa aa aa aa aa");
}

TEST_F(Platform3000Test, LengthsFromTheDeviceAreBounded)
{
    // The device announces 2000 bytes; 8 come over USB.
    sim->responder().setAnswer(0x0580, QByteArray(2000, 0x11));
    ASSERT_EQ(call("getBatteryList", nullptr, reply.data()), R::success);
    EXPECT_EQ(hexOf(reply.data(), 4), "00 02 00 00"); // 512
    quint8 *copy = P::reference(reply.data());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy[7], 0x11);
    EXPECT_EQ(copy[511], 0);
    P::releaseReference(reply.data());

    sim->responder().setAnswer(0x0480, QByteArray(300, 0x22));
    ASSERT_EQ(call("getMacroIdList", nullptr, reply.data()), R::success);
    EXPECT_EQ(hexOf(reply.data(), 2), "fe 00"); // what the 256 reply bytes hold

    sim->responder().setAnswer(0x0781, QByteArray(300, 0x33));
    ASSERT_EQ(call("getSingleKeyFunc", nullptr, reply.data()), R::success);
    EXPECT_EQ(reply[3], 252);

    sim->responder().setAnswer(0x0380, hex("c8 01 02 03"));
    reply.fill(0xaa);
    ASSERT_EQ(call("getProfileIdList", nullptr, reply.data()), R::success);
    EXPECT_EQ(reply[79], 0);
    EXPECT_EQ(reply[80], 0xaa);

    // The caller asks for more than its reply bytes hold.
    sim->responder().setAnswer(0x0282, hex("01 02 03"));
    params = bytesOf("02 00 00 00 00 00 00 10 e8 03 00 00");
    std::vector<quint8> exact(256, 0xaa);
    ASSERT_EQ(call("getFlashRegionData", params.data(), exact.data()), R::success);
    EXPECT_EQ(hexOf(exact.data(), 4), "01 02 03 00");
    EXPECT_EQ(hexOf(lastRequest().mid(6)), "00 02 10 00 00 00 e8 00 00 00");
}

TEST_F(Platform3000Test, MacroDataComeBackAsEventAndValueLists)
{
    sim->responder().setAnswer(0x0482, hex("01 10 02 20 03 30"));
    params = bytesOf("09 00");
    reply.fill(0xaa);
    ASSERT_EQ(call("getMacroData", params.data(), reply.data()), R::success);
    EXPECT_EQ(hexOf(reply.data(), 12), "09 00 00 00 06 00 00 00 03 00 00 00");
    ASSERT_NE(P::reference(reply.data(), 16), nullptr);
    EXPECT_EQ(hexOf(P::reference(reply.data(), 16), 3), "01 02 03");
    EXPECT_EQ(hexOf(P::reference(reply.data(), 24), 3), "10 20 30");
    P::releaseReference(reply.data(), 16);
    P::releaseReference(reply.data(), 24);

    // A failed exchange still leaves an empty record.
    sim->responder().setFaults({.transactionID = 0x01});
    reply.fill(0xaa);
    EXPECT_EQ(call("getMacroData", params.data(), reply.data()), R::transactionMismatch);
    EXPECT_EQ(hexOf(reply.data(), 32), hexOf(hex("09") + QByteArray(31, '\0')));
}

TEST_F(Platform3000Test, TheDispatcherRunsRecordCodes)
{
    params = bytesOf("01 01 20 03 20 03 00 00");
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(product.device(), 0x3000, 0x04, 0x0B01, params.data(),
                                                         reply.data()),
              R::success);
    EXPECT_EQ(hexOf(lastRequest().left(6)), "0b 06 00 00 0b 01");
    sim->responder().setAnswer(0x0581, hex("37"));
    EXPECT_EQ(QvCommandProcessor::executeCommandToDevice(product.device(), 0x3000, 0x07, 0x0780, nullptr,
                                                         reply.data()),
              R::success);
    EXPECT_EQ(reply[1], 0x37);
}

// --- the same commands over USB and Bluetooth LE -------------------------------

struct Step
{
    const char *name;
    const char *parameters;
    const char *reply; // nullptr for writes
};

// clang-format off
constexpr Step kRoundTrip[] = {
    {"setSingleDPIStageData", "01 01 20 03 20 03 00 00", nullptr},
    {"getSingleDPIStageData", "01", "01 aa 03 20 03 20 00 00 aa"},
    {"setActiveProfileId", "03", nullptr},
    {"getActiveProfileId", nullptr, "03 aa"},
    {"setSingleKeyFunc", "01 05 02 03 11 22 33", nullptr},
    {"getSingleKeyFunc", "01 05", "01 05 02 03 11 22 33 aa"},
    {"setTimeToSleepModeOnBattMode", "2c 01", nullptr},
    {"getTimeToSleepModeOnBattMode", nullptr, "2c 01 aa"},
    {"setSingleLEDEffect", "04 01 07", nullptr},
    {"getSingleLEDEffect", "04 01", "04 01 07 aa"},
    {"setSerialNumber", "02 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15 16", nullptr},
    {"getSerialNumber", "02", "01 02 03 04 05 06 07 08"},
};
// clang-format on

void runRoundTrip(QvDevice *device)
{
    for (const Step &step : kRoundTrip) {
        Bytes params = bytesOf(step.parameters ? step.parameters : "");
        Bytes reply;
        reply.fill(0xaa);
        EXPECT_EQ(run(device, step.name, step.parameters ? params.data() : nullptr, reply.data()), R::success)
            << step.name;
        if (step.reply) {
            const QByteArray expected = hex(step.reply);
            EXPECT_EQ(hexOf(reply.data(), expected.size()), hexOf(expected)) << step.name;
        }
    }
}

TEST_F(Platform3000Test, RoundTrip)
{
    runRoundTrip(product.device());
}

// The USB link is the simulated device `sim`; the Bluetooth LE link a
// simulated peripheral on a central of the test's own.
class Platform3000BLETest : public ::testing::Test, protected PlatformBench<QvSimulatedDevice3000>
{
protected:
    Platform3000BLETest() : PlatformBench(0x3000) {}

    qv::BLESimulatedCentral *central = nullptr;
    std::unique_ptr<QvBLEDeviceManager> manager;
    QvSimulatedBLEDevice3000 ble;
    std::unique_ptr<P::ManagerOverride> scope;

    void SetUp() override
    {
        auto simulated = std::make_unique<qv::BLESimulatedCentral>();
        central = simulated.get();
        manager = std::make_unique<QvBLEDeviceManager>(std::move(simulated));
        central->addPeripheral(ble.peripheral(kIdentity, kPnPID, *central, manager->queue()));
        bool linked = false;
        manager->connectToPeripheralWithUUIDString(kIdentity, 5,
                                                   [&linked](bool success, const QVariantMap &) { linked = success; });
        settle();
        ASSERT_TRUE(linked);
        scope = std::make_unique<P::ManagerOverride>(manager.get());
        qv::NotificationCenter::defaultCenter().post(
            QLatin1String(QvDevice::kBLEDeviceAttachedNotification), {},
            {{QStringLiteral("PID"), int(product.device()->productID())}, {QStringLiteral("Identity"), kIdentity}});
        ASSERT_TRUE(product.device()->isBLEDevice());
    }
    void TearDown() override
    {
        scope.reset();
        manager.reset();
    }

    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            manager->queue().waitUntilIdle();
            QCoreApplication::processEvents();
        }
    }

    // The call's result and the manual time it took.
    std::pair<int, qv::Clock::Duration> timedCall(const char *name, const quint8 *parameters, quint8 *answer,
                                                  bool pump = false)
    {
        return timed(product.clock(), pump, [&] { return run(product.device(), name, parameters, answer); });
    }

    QList<QByteArray> writes() const { return central->writes(kIdentity); }
    void setBattery(int percent)
    {
        central->notify(kIdentity, QStringLiteral("180f"), QStringLiteral("2a19"), QByteArray(1, char(percent)));
    }
};

TEST_F(Platform3000BLETest, RoundTrip)
{
    runRoundTrip(product.device());
    EXPECT_TRUE(sim->requests().isEmpty());
}

TEST_F(Platform3000BLETest, PacketsGoOutAsAHeaderAndPiecesOfTwentyBytes)
{
    const auto count = [this] { return writes().size(); };
    params = bytesOf("03 01");
    ASSERT_EQ(timedCall("setDeviceMode", params.data(), nullptr).first, R::success);
    EXPECT_EQ(hexOf(writes().value(0)), "03 02 00 00 01 02 00 00");
    EXPECT_EQ(hexOf(writes().value(1)), "03 01");

    qsizetype before = count();
    ASSERT_EQ(timedCall("getGameMode", nullptr, reply.data()).first, R::success);
    EXPECT_EQ(count() - before, 1);

    before = count();
    params = bytesOf("02 01 02 03 04 05 06 07 08 09 0a 0b 0c 0d 0e 0f 10 11 12 13 14 15 16");
    ASSERT_EQ(timedCall("setSerialNumber", params.data(), nullptr).first, R::success);
    ASSERT_EQ(count() - before, 3);
    EXPECT_EQ(writes()[before + 1].size(), 20);
    EXPECT_EQ(hexOf(writes()[before + 2]), "15 16");

    // The device got the whole serial and gives all of it back.
    const QByteArray serial = QByteArray(reinterpret_cast<const char *>(params.data()) + 1, 22);
    params = bytesOf("02");
    reply.fill(0xaa);
    ASSERT_EQ(timedCall("getSerialNumber", params.data(), reply.data()).first, R::success);
    EXPECT_EQ(hexOf(reply.data(), 22), hexOf(serial));
    EXPECT_EQ(reply[22], 0xaa);
}

TEST_F(Platform3000BLETest, AReplyIsPutTogetherByPosition)
{
    // 30 data bytes: a header and pieces of 20 and 10; the second piece
    // starts with the transaction id and is data all the same.
    QByteArray data(30, 0x44);
    data[20] = char(0x8F); // the id of 0x0F88
    ble.responder().setAnswer(0x0F88, data);
    // A stray notification before the header is not the reply.
    ble.setPrelude({hex("01 02 03")});
    params = bytesOf("00 04");
    const auto [result, elapsed] = timedCall("getProximitySensorCalibrationData", params.data(), reply.data());
    ASSERT_EQ(result, R::success);
    EXPECT_EQ(elapsed, qv::Clock::Duration::zero());
    // Twelve BE u32: the sixth (D[20-23]) is 8f 44 44 44.
    EXPECT_EQ(hexOf(reply.data() + 4 + 20, 4), "44 44 44 8f");
}

TEST_F(Platform3000BLETest, ANameCountsItsCharactersNotItsBytes)
{
    // Two bytes, then 14 characters 'a' to 'n' (30 data bytes).
    QByteArray data = hex("02 1c");
    for (char c = 'a'; c <= 'n'; ++c)
        data.append('\0').append(c);
    ble.responder().setAnswer(0x0383, data);
    params = bytesOf("02");
    reply.fill(0xaa);
    ASSERT_EQ(timedCall("getProfileName", params.data(), reply.data()).first, R::success);
    EXPECT_EQ(hexOf(reply.data(), 6), "02 0e 61 00 62 00");
    EXPECT_EQ(hexOf(reply.data() + 28, 2), "6e 00");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(reply.data()) + 30, 12), QByteArray(12, '\0'));
    EXPECT_EQ(reply[42], 0xaa);
}

struct BLEStatusCase
{
    const char *name;
    const char *command;
    Faults faults;
    int result;
    bool waitsOut;
};

class Platform3000BLEStatusTest : public Platform3000BLETest, public ::testing::WithParamInterface<BLEStatusCase>
{
};

TEST_P(Platform3000BLEStatusTest, TheStatusDecides)
{
    const BLEStatusCase &c = GetParam();
    ble.responder().setAnswer(0x0187, hex("01"));
    ble.responder().setFaults(c.faults);
    const auto [result, elapsed] = timedCall(c.command, params.data(), reply.data(), c.waitsOut);
    EXPECT_EQ(result, c.result);
    if (c.waitsOut)
        EXPECT_GE(elapsed, P::kBLEWait);
    else
        EXPECT_EQ(elapsed, qv::Clock::Duration::zero());
}

INSTANTIATE_TEST_SUITE_P(
    Statuses, Platform3000BLEStatusTest,
    ::testing::Values(BLEStatusCase {"query", "getGameMode", {}, R::success, false},
                      BLEStatusCase {"write", "setGameMode", {}, R::success, false},
                      BLEStatusCase {"queryFailure", "getGameMode", {.status = 3}, R::deviceFailure, false},
                      BLEStatusCase {"settingsWriteFailure", "setDeviceMode", {.status = 3}, R::deviceFailure, false},
                      BLEStatusCase {"profileWriteFailure", "setProfileState", {.status = 3}, R::deviceFailure, false},
                      BLEStatusCase {"notReadyFirst", "getGameMode", {.busyReplies = 2}, R::success, false},
                      BLEStatusCase {"otherTransaction", "getGameMode", {.transactionID = 0x11}, R::invalidPacket, true},
                      BLEStatusCase {"silent", "getGameMode", {.silent = true}, R::invalidPacket, true}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(Platform3000BLETest, AnUnknownPeerGetsNothing)
{
    QvBLEDeviceManager empty(std::make_unique<qv::BLESimulatedCentral>());
    const P::ManagerOverride other(&empty);
    const qsizetype before = writes().size();
    EXPECT_EQ(timedCall("getGameMode", nullptr, reply.data()).first, R::invalidPacket);
    EXPECT_EQ(writes().size(), before);
}

TEST_F(Platform3000BLETest, BatteryLevelComesFromTheBatteryService)
{
    const auto &p = asPlatform3000(P::instance());
    const std::pair<int, quint8> levels[] = {{100, 255}, {50, 127}, {20, 51}, {0, 0}, {101, 255}, {255, 255}};
    for (const auto &[percent, level] : levels) {
        setBattery(percent);
        quint8 read = 0xaa;
        const auto [unused, elapsed] = timed(product.clock(), false, [&] {
            p.getBatteryStatusUsingDevice(product.device(), &read);
            return 0;
        });
        EXPECT_EQ(read, level) << percent;
        EXPECT_EQ(elapsed, qv::Clock::Duration::zero());
    }

    setBattery(40);
    reply.fill(0xaa);
    ASSERT_EQ(timedCall("getBatteryLevel", nullptr, reply.data()).first, R::success);
    EXPECT_EQ(hexOf(reply.data(), 3), "aa 66 aa");
    EXPECT_EQ(writes().size(), 0);
}

TEST_F(Platform3000BLETest, ABatteryThatDoesNotAnswerReadsZero)
{
    // Reads are not served while the characteristic notifies.
    const auto battery = manager->deviceWithUUID(kIdentity)->deviceBatteryCharacteristic();
    battery->setNotifyValue(true, {});
    settle();
    reply.fill(0xaa);
    const auto [result, elapsed] = timedCall("getBatteryLevel", nullptr, reply.data(), /*pump*/ true);
    EXPECT_EQ(result, R::success);
    EXPECT_EQ(reply[1], 0);
    EXPECT_EQ(reply[0], 0xaa);
    EXPECT_GE(elapsed, P::kBLEWait);
}

} // namespace
