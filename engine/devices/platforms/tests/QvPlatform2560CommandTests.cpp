// The fixed-layout commands of platform 0x2560 (sensitivity, proximity,
// calibration, key functions, macro storage), the macro id list, and the
// macro transfer against a device with macro memory.
#include "engine/devices/QvCommandResult.h"
#include "engine/devices/platforms/QvPlatform2560.h"
#include "engine/devices/platforms/tests/PlatformTestSupport.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"
#include "testing/simdevices/QvSimulatedDevice2560.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace {

namespace R = QvCommandResult;
using M = QvPlatformMethod;

template <typename Sim>
struct Bench : PlatformBench<Sim>
{
    Bench() : PlatformBench<Sim>(0x2560, &QvPlatform2560::instance()) {}

    // Runs the method with the given parameters (none: no buffer) and a
    // reply buffer filled with 0xEE (or none).
    int call(QvPlatformMethod method, const std::optional<QByteArray> &p, bool withReply = true)
    {
        this->params.fill(0);
        if (p)
            this->setParams(*p);
        this->reply.fill(0xEE);
        return this->runMethod(method, p ? this->params.data() : nullptr, withReply ? this->reply.data() : nullptr);
    }
    QByteArray replied(qsizetype count) const { return this->replyBytes(0, int(count)); }
};

struct LayoutCase
{
    friend void PrintTo(const LayoutCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    QvPlatformMethod method;
    QByteArray parameters;
    quint16 code;
    int size;
    QByteArray sent;        // the request's data bytes (the rest are zero)
    QByteArray answer;      // the device's data, for a read
    QByteArray expected;    // the reply's first bytes, for a read (0xEE: untouched)
};

class Platform2560LayoutTest : public ::testing::TestWithParam<LayoutCase>
{
};

TEST_P(Platform2560LayoutTest, SwapsEachValueBetweenHostAndDevice)
{
    const LayoutCase &c = GetParam();
    Bench<QvSimulatedDevice2500> b;
    if (!c.answer.isEmpty())
        b.sim->setAnswer(c.code, c.answer);
    ASSERT_EQ(b.call(c.method, c.parameters), R::success);

    ASSERT_EQ(b.sim->requests().size(), 1);
    const QByteArray request = b.sim->requests().first();
    EXPECT_EQ(u16(request, 6), c.code);
    EXPECT_EQ(quint8(request[5]), c.size);
    EXPECT_EQ(request.mid(8, 80).toHex(' '), (c.sent + QByteArray(80 - c.sent.size(), '\0')).toHex(' '));
    if (!c.expected.isEmpty()) {
        EXPECT_EQ(b.replied(c.expected.size()).toHex(' '), c.expected.toHex(' '));
    } else {
        EXPECT_EQ(b.replied(4).toHex(' '), bytes({0xEE, 0xEE, 0xEE, 0xEE}).toHex(' '));
    }
}

// Stage values x, y, z of the five stages, little-endian, six bytes each.
QByteArray hostStages()
{
    QByteArray out;
    for (int k = 0; k < 5; ++k)
        out += bytes({0x10 + k, 0x01, 0x20 + k, 0x02, 0x30 + k, 0x03});
    return out;
}

// The same on the device: a stage number, then the values big-endian.
QByteArray deviceStages()
{
    QByteArray out;
    for (int k = 0; k < 5; ++k)
        out += bytes({k + 1, 0x01, 0x10 + k, 0x02, 0x20 + k, 0x03, 0x30 + k});
    return out;
}

QByteArray hostCalibration()
{
    QByteArray out = bytes({0x00, 0x05, 0x00, 0x00});
    for (int k = 0; k < 12; ++k)
        out += bytes({k, 0x11, 0x22, 0x80 + k});
    return out;
}

QByteArray deviceCalibration()
{
    QByteArray out = bytes({0x00, 0x05});
    for (int k = 0; k < 12; ++k)
        out += bytes({0x80 + k, 0x22, 0x11, k});
    return out;
}

const QByteArray kStageHost = bytes({0x01, 0x02, 0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A});
const QByteArray kStageDevice = bytes({0x01, 0x02, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC});

INSTANTIATE_TEST_SUITE_P(
    Commands, Platform2560LayoutTest,
    ::testing::Values(
        LayoutCase {"SetStage", M::setSingleDPIStageData, kStageHost, 0x0402, 8, kStageDevice, {}, {}},
        LayoutCase {"GetStage", M::getSingleDPIStageData, bytes({0x01, 0x02}), 0x0482, 8, bytes({0x01, 0x02}),
                    kStageDevice, kStageHost},
        LayoutCase {"SetCalibration", M::setProximitySensorCalibration, kStageHost, 0x0B01, 8, kStageDevice, {}, {}},
        LayoutCase {"GetCalibration", M::getProximitySensorCalibration, bytes({0x00, 0x04}), 0x0B81, 8,
                    bytes({0x00, 0x04}), kStageDevice, kStageHost},
        LayoutCase {"SetClass", M::setSingleDPIClassData, bytes({0x01, 0x02, 0x05, 0xEE}) + hostStages(), 0x0403, 38,
                    bytes({0x01, 0x02, 0x05}) + deviceStages(), {}, {}},
        LayoutCase {"GetClassLeavesByteThree", M::getSingleDPIClassData, bytes({0x01, 0x09}), 0x0483, 38,
                    bytes({0x01}), bytes({0x01, 0x02, 0x05}) + deviceStages(),
                    bytes({0x01, 0x02, 0x05, 0xEE}) + hostStages()},
        LayoutCase {"SetActiveSetting", M::setProfileActiveDPISetting,
                    bytes({0x03, 0xEE, 0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A}), 0x0405, 7,
                    bytes({0x03, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}), {}, {}},
        LayoutCase {"GetActiveSetting", M::getProfileActiveDPISetting, bytes({0x03}), 0x0485, 7, bytes({0x03}),
                    bytes({0x03, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC}),
                    bytes({0x03, 0xEE, 0x34, 0x12, 0x78, 0x56, 0xBC, 0x9A})},
        LayoutCase {"SetProximityParameters", M::setProximitySensorParameters,
                    bytes({0x02, 0xEE, 0x34, 0x12, 0x78, 0x56, 0x0A, 0x0B}), 0x0409, 7,
                    bytes({0x02, 0x12, 0x34, 0x56, 0x78, 0x0A, 0x0B}), {}, {}},
        LayoutCase {"GetProximityParameters", M::getProximitySensorParameters, bytes({0x02}), 0x0489, 7,
                    bytes({0x02}), bytes({0x02, 0x12, 0x34, 0x56, 0x78, 0x0A, 0x0B}),
                    bytes({0x02, 0xEE, 0x34, 0x12, 0x78, 0x56, 0x0A, 0x0B})},
        LayoutCase {"GetRawADC", M::getProximityRawADCValue, bytes({0x04}), 0x048A, 3, bytes({0x04}),
                    bytes({0x04, 0x12, 0x34}), bytes({0x04, 0xEE, 0x34, 0x12, 0xEE})},
        LayoutCase {"SetThreshold", M::setProximitySensorThreshold, bytes({0x00, 0x05, 0x34, 0x12, 0x78, 0x56}),
                    0x0B02, 6, bytes({0x00, 0x05, 0x12, 0x34, 0x56, 0x78}), {}, {}},
        LayoutCase {"GetThreshold", M::getProximitySensorThreshold, bytes({0x00, 0x05}), 0x0B82, 6,
                    bytes({0x00, 0x05}), bytes({0x00, 0x05, 0x12, 0x34, 0x56, 0x78}),
                    bytes({0x00, 0x05, 0x34, 0x12, 0x78, 0x56, 0xEE})},
        LayoutCase {"GetStateCopiesNothing", M::getProximitySensorState, bytes({0x00, 0x04}), 0x0B83, 3,
                    bytes({0x00, 0x04}), bytes({0x01, 0x02, 0x03}), {}},
        LayoutCase {"SetConfig", M::setProximitySensorConfig, bytes({0, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 0x0B05, 11,
                    bytes({0, 4, 1, 2, 3, 4, 5, 6, 7, 8, 9}), {}, {}},
        LayoutCase {"SetCalibrationData", M::setProximitySensorCalibrationData, hostCalibration(), 0x0B08, 50,
                    deviceCalibration(), {}, {}},
        LayoutCase {"GetCalibrationData", M::getProximitySensorCalibrationData, bytes({0x00, 0x05}), 0x0B88, 50,
                    bytes({0x00, 0x05}), deviceCalibration(), hostCalibration().replace(2, 2, "\xEE\xEE")},
        LayoutCase {"GetMacroStorage", M::getMacroStorage, bytes({0x09}), 0x0686, 12, {},
                    bytes({0x00, 0x10, 0x00, 0x20, 0x00, 0x00, 0x01, 0x00, 0x00, 0x01, 0x02, 0x03}),
                    bytes({0x10, 0x00, 0x20, 0x00, 0x00, 0x01, 0x00, 0x00, 0x03, 0x02, 0x01, 0x00})},
        LayoutCase {"NewMacro", M::newMacro, bytes({0x05, 0x01}), 0x0602, 2, bytes({0x01, 0x05}), {}, {}},
        LayoutCase {"DeleteMacro", M::deleteMacro, bytes({0x05, 0x01}), 0x0603, 2, bytes({0x01, 0x05}), {}, {}},
        LayoutCase {"NumberOfMacros", M::getNumberOfMacros, {}, 0x0680, 2, {}, bytes({0x01, 0x02}),
                    bytes({0x02, 0x01, 0xEE})},
        LayoutCase {"SetKeyFunction", M::setSingleKeyFunc, bytes({0x01, 0x0B, 0x02, 0x02, 0x00, 0x88}), 0x0203, 6,
                    bytes({0x01, 0x0B, 0x02, 0x02, 0x00, 0x88}), {}, {}},
        LayoutCase {"GetKeyFunction", M::getSingleKeyFunc, bytes({0x01, 0x0B, 0x07}), 0x0283, 255,
                    bytes({0x01, 0x0B}), bytes({0x01, 0x0B, 0x02, 0x02, 0x00, 0x88, 0x99}),
                    bytes({0x01, 0x0B, 0x02, 0x02, 0x00, 0x88, 0x00, 0xEE})}),
    [](const auto &info) { return std::string(info.param.name); });

struct BufferCase
{
    friend void PrintTo(const BufferCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    QvPlatformMethod method;
    bool withParameters;
    bool withReply;
    int expected;
    bool sendsZeros; // the request goes out with an all-zero data area
};

class Platform2560BufferTest : public ::testing::TestWithParam<BufferCase>
{
};

TEST_P(Platform2560BufferTest, NeedsTheBufferItsCommandUses)
{
    const BufferCase &c = GetParam();
    Bench<QvSimulatedDevice2500> b;
    const std::optional<QByteArray> p = c.withParameters ? std::optional(QByteArray(80, '\x5A')) : std::nullopt;
    EXPECT_EQ(b.call(c.method, p, c.withReply), c.expected);
    if (c.expected != R::success) {
        EXPECT_TRUE(b.sim->requests().isEmpty());
        return;
    }
    ASSERT_EQ(b.sim->requests().size(), 1);
    if (c.sendsZeros) {
        EXPECT_EQ(b.sim->requests().first().mid(8, 80), QByteArray(80, '\0'));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rules, Platform2560BufferTest,
    ::testing::Values(BufferCase {"WriteWithoutParameters", M::setSingleDPIStageData, false, true, R::missingBuffer, false},
                      BufferCase {"WriteWithoutReplyIsFine", M::setProximitySensorCalibrationData, true, false, R::success, false},
                      BufferCase {"ReadWithoutReply", M::getProximitySensorParameters, true, false, R::missingBuffer, false},
                      BufferCase {"ReadWithoutSelectorAsksWithZeros", M::getSingleDPIStageData, false, true, R::success, true},
                      BufferCase {"ThresholdNeedsTheReply", M::setProximitySensorThreshold, true, false, R::missingBuffer, false},
                      BufferCase {"ThresholdWithoutParametersSendsZeros", M::setProximitySensorThreshold, false, true, R::success, true},
                      BufferCase {"ConfigNeedsTheReply", M::setProximitySensorConfig, true, false, R::missingBuffer, false},
                      BufferCase {"ConfigWithoutParametersSendsZeros", M::setProximitySensorConfig, false, true, R::success, true},
                      BufferCase {"KeyFunctionWithoutParameters", M::setSingleKeyFunc, false, true, R::missingBuffer, false},
                      BufferCase {"IdListWithoutReply", M::getMacroIdList, true, false, R::missingBuffer, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Platform2560FunctionTest, ButtonAndKeyCountsBeyondTheDataAreaAreRefused)
{
    for (const auto &[set, get, code] : {std::tuple {M::setSingleButtonFunc, M::getSingleButtonFunc, quint16(0x0280)},
                                         std::tuple {M::setSingleKeyFunc, M::getSingleKeyFunc, quint16(0x0283)}}) {
        Bench<QvSimulatedDevice2500> b;
        EXPECT_EQ(b.call(set, bytes({1, 2, 3, 77})), R::missingBuffer);
        EXPECT_TRUE(b.sim->requests().isEmpty());

        // The largest count that fits is copied whole.
        QByteArray answer = bytes({1, 2, 3, 76});
        for (int i = 0; i < 76; ++i)
            answer.append(char(i + 1));
        b.sim->setAnswer(code, answer);
        ASSERT_EQ(b.call(get, bytes({1, 2})), R::success);
        EXPECT_EQ(b.replied(81), answer + QByteArray(1, '\xEE'));

        answer[3] = char(77);
        b.sim->setAnswer(code, answer);
        EXPECT_EQ(b.call(get, bytes({1, 2})), R::deviceFailure);
        EXPECT_EQ(b.replied(4), bytes({0xEE, 0xEE, 0xEE, 0xEE}));
    }
}

// --- macro id list ---------------------------------------------------------

std::vector<quint16> replyIDs(const std::array<quint8, 256> &reply, std::size_t count)
{
    std::vector<quint16> ids;
    for (std::size_t i = 0; i < count; ++i)
        ids.push_back(quint16(reply[2 + 2 * i] | (reply[3 + 2 * i] << 8)));
    return ids;
}

struct IDListCase
{
    friend void PrintTo(const IDListCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    int macros;
    QList<quint16> requested; // packet numbers asked for, in order
    int kept;
};

class Platform2560IDListTest : public ::testing::TestWithParam<IDListCase>
{
};

TEST_P(Platform2560IDListTest, AsksForEachPacketAndKeepsAtMostAHundred)
{
    const IDListCase &c = GetParam();
    Bench<QvSimulatedDevice2560> b;
    std::vector<quint16> ids;
    for (int i = 0; i < c.macros; ++i) {
        ids.push_back(quint16(0x0100 + 3 * i));
        b.sim->setMacro(ids.back(), QByteArray(6, '\0'));
    }
    ASSERT_EQ(b.call(M::getMacroIdList, std::nullopt), R::success);

    QList<quint16> requested;
    for (const QByteArray &r : b.sim->requests())
        requested.append(u16(r, 2));
    EXPECT_EQ(requested, c.requested);
    EXPECT_EQ(b.reply[0] | (b.reply[1] << 8), c.macros);
    ids.resize(std::size_t(c.kept));
    EXPECT_EQ(replyIDs(b.reply, ids.size()), ids);
    EXPECT_EQ(b.reply[2 + 2 * std::size_t(c.kept)], 0xEE);
}

INSTANTIATE_TEST_SUITE_P(Counts, Platform2560IDListTest,
                         ::testing::Values(IDListCase {"None", 0, {0xFFFF}, 0},
                                           IDListCase {"OnePacket", 39, {0xFFFF}, 39},
                                           IDListCase {"TwoPackets", 50, {0xFFFF, 0}, 50},
                                           IDListCase {"StopsAtAHundred", 120, {0xFFFF, 2, 1}, 100}),
                         [](const auto &info) { return std::string(info.param.name); });

// The 0x2500 model answers a later request of a multi-packet read with a
// packet numbered 0, whatever was asked for.
TEST(Platform2560MultiPacketTest, LaterPacketOutOfSequenceIsAFailedRead)
{
    Bench<QvSimulatedDevice2500> ids;
    const QByteArray packet = bytes({0x00, 0x64, 0x00, 0x07});
    ids.sim->setPackets(0x0681, {packet, packet, packet});
    EXPECT_EQ(ids.call(M::getMacroIdList, std::nullopt), R::deviceFailure);
    EXPECT_EQ(ids.sim->requests().size(), 2);
    EXPECT_EQ(replyIDs(ids.reply, 1), std::vector<quint16> {7});

    Bench<QvSimulatedDevice2500> macro;
    const QByteArray stream = bytes({0x00, 0x09, 0x00, 0x00, 0x00, 0xF0, 0x01, 0x41});
    macro.sim->setPackets(0x0685, {stream, stream, stream});
    ASSERT_EQ(macro.call(M::getMacroData, bytes({0x09, 0x00})), R::deviceFailure);
    MacroTransferBlock back;
    std::memcpy(&back, macro.reply.data(), sizeof back);
    EXPECT_EQ(back.macroID, 9);
    EXPECT_EQ(back.encodedSize, 0u);
    EXPECT_EQ(back.eventCount, 0u);
    EXPECT_EQ(back.kinds, nullptr);
    EXPECT_EQ(back.values, nullptr);
}

// --- macro transfer against macro memory -----------------------------------

using Events = std::vector<std::pair<quint8, qint32>>;

// count events of kinds with every value width, and a kind the device
// does not carry; answers them with their encoded length.
Events macroEvents(int count, quint32 *encoded)
{
    static constexpr std::pair<quint8, int> kKinds[] = {{1, 1}, {5, 2}, {19, 3}, {20, 4}, {7, 0}, {18, 2}, {10, 1}};
    Events events;
    *encoded = 0;
    for (int i = 0; i < count; ++i) {
        const auto [kind, width] = kKinds[std::size_t(i) % std::size(kKinds)];
        const quint32 mask = width == 4 ? 0xFFFFFFFFu : (1u << (8 * width)) - 1;
        const qint32 value = width == 4 ? qint32(0x80000000u | quint32(i)) : qint32((0x01234567u * quint32(i + 1)) & mask);
        events.emplace_back(kind, value);
        if (width)
            *encoded += quint32(1 + width);
    }
    return events;
}

struct RoundTripCase
{
    friend void PrintTo(const RoundTripCase &c, std::ostream *os) { *os << c.name; }
    const char *name;
    int events;
    int packets;
};

class Platform2560RoundTripTest : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(Platform2560RoundTripTest, UploadedMacroDownloadsTheSame)
{
    const RoundTripCase &c = GetParam();
    Bench<QvSimulatedDevice2560> b;
    quint32 encoded = 0;
    const Events events = macroEvents(c.events, &encoded);

    MacroTransferBlock up;
    up.macroID = 0x0321;
    up.encodedSize = encoded;
    up.eventCount = quint32(events.size());
    up.kinds = new quint8[events.size()];
    up.values = new qint32[events.size()];
    for (std::size_t i = 0; i < events.size(); ++i) {
        up.kinds[i] = events[i].first;
        up.values[i] = events[i].second;
    }
    ASSERT_EQ(b.call(M::setMacroData, QByteArray(reinterpret_cast<const char *>(&up), sizeof up)), R::success);
    EXPECT_EQ(b.sim->requests().size(), c.packets);
    EXPECT_TRUE(b.sim->uploadsInOrder());
    EXPECT_TRUE(b.sim->requestsIntact());
    ASSERT_EQ(b.sim->macros().at(0x0321).size(), qsizetype(6 + encoded));

    ASSERT_EQ(b.call(M::getMacroData, bytes({0x21, 0x03})), R::success);
    MacroTransferBlock down;
    std::memcpy(&down, b.reply.data(), sizeof down);
    const std::unique_ptr<quint8[]> kinds(down.kinds);
    const std::unique_ptr<qint32[]> values(down.values);
    EXPECT_EQ(down.macroID, 0x0321);
    EXPECT_EQ(down.encodedSize, encoded);

    Events back;
    for (quint32 i = 0; i < down.eventCount; ++i)
        back.emplace_back(kinds[i], values[i]);
    Events carried;
    for (const auto &event : events) {
        if (QvPlatform2560::macroValueWidth(event.first) != 0)
            carried.push_back(event);
    }
    EXPECT_EQ(back, carried);

    // One request per packet, the first numbered 0xFFFF, then down to 0.
    const QList<QByteArray> requests = b.sim->requests().mid(c.packets);
    ASSERT_EQ(requests.size(), c.packets);
    EXPECT_EQ(u16(requests.first(), 2), 0xFFFF);
    for (int i = 1; i < c.packets; ++i)
        EXPECT_EQ(u16(requests[i], 2), c.packets - 1 - i) << i;
}

// Seven events encode to 19 bytes (the kind-7 event is dropped).
INSTANTIATE_TEST_SUITE_P(Sizes, Platform2560RoundTripTest,
                         ::testing::Values(RoundTripCase {"OnePacket", 7, 1},
                                           RoundTripCase {"TwoPackets", 35, 2},
                                           RoundTripCase {"FourPackets", 112, 4}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(Platform2560MacroMemoryTest, SizeBeyondThePacketNumbersIsRefused)
{
    Bench<QvSimulatedDevice2560> b;
    MacroTransferBlock up;
    up.encodedSize = 0xFFFFFFFFu;
    up.eventCount = 1;
    up.kinds = new quint8[1] {1};
    up.values = new qint32[1] {2};
    EXPECT_EQ(b.call(M::setMacroData, QByteArray(reinterpret_cast<const char *>(&up), sizeof up)), R::missingBuffer);
    EXPECT_TRUE(b.sim->requests().isEmpty());

    // The largest size whose packets still fit is sent.
    up.encodedSize = 0xFFFF * 80 - 6;
    up.kinds = new quint8[1] {1};
    up.values = new qint32[1] {2};
    ASSERT_EQ(b.call(M::setMacroData, QByteArray(reinterpret_cast<const char *>(&up), sizeof up)), R::success);
    ASSERT_EQ(b.sim->requests().size(), 1);
    EXPECT_EQ(u16(b.sim->requests().first(), 2), 0xFFFE);
}

TEST(Platform2560MacroMemoryTest, EmptyMacroDownloadsAsAnEmptyBlock)
{
    Bench<QvSimulatedDevice2560> b;
    ASSERT_EQ(b.call(M::newMacro, bytes({0x05, 0x00}), false), R::success);
    ASSERT_EQ(b.call(M::getMacroData, bytes({0x05, 0x00})), R::success);
    MacroTransferBlock down;
    std::memcpy(&down, b.reply.data(), sizeof down);
    EXPECT_EQ(down.macroID, 5);
    EXPECT_EQ(down.eventCount, 0u);
    EXPECT_EQ(down.kinds, nullptr);
    EXPECT_EQ(b.sim->requests().size(), 2);

    ASSERT_EQ(b.call(M::getNumberOfMacros, std::nullopt), R::success);
    EXPECT_EQ(b.replied(2), bytes({0x01, 0x00}));
}

} // namespace
