// The engine's driver link against a running user-client server: tables
// uploaded by the engine remap injected keyboard reports, and the driver's
// messages reach the engine.

#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMacroMgr.h"
#include "Drivers/QuorvikHid/QvMappingTable.h"
#include "Drivers/QuorvikHid/host/QvUserClientServer.h"
#include "Drivers/QuorvikHid/tests/QvKeyboardTestSupport.h"
#include "engine/devices/QvDriverInterfaceComm.h"
#include "engine/devices/QvDriverInterfaceCommProtocol.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace qv::test {
namespace {

using namespace kernel;

class MessageRecorder final : public QvDriverInterfaceCommProtocol
{
public:
    void messageReceivedFromDriver(QByteArrayView message) override
    {
        std::lock_guard guard(lock);
        messages.append(message.toByteArray());
        changed.notify_all();
    }
    QList<QByteArray> waitFor(int count)
    {
        std::unique_lock guard(lock);
        changed.wait_for(guard, std::chrono::seconds(10), [&] { return messages.size() >= count; });
        return messages;
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    QList<QByteArray> messages;
};

void PutU64(Bytes &bytes, std::size_t at, std::uint64_t value)
{
    for (int i = 0; i < 8; ++i)
        bytes[at + i] = std::uint8_t(value >> (8 * i));
}

std::int32_t I32(const QByteArray &bytes, qsizetype at)
{
    std::int32_t value = 0;
    std::memcpy(&value, bytes.constData() + at, 4);
    return value;
}

class DriverHostLink : public ::testing::Test
{
protected:
    static constexpr int kProduct = 33;

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        provider = usb.AddInterface(1, kKeyboardDescriptor, sink);
        ASSERT_NE(DriverOn(provider), nullptr);
        auto nub = QvUserClientServer::FindPublishedNub(kVendor, kProduct);
        ASSERT_TRUE(nub);
        nub->KeyboardEndpoint()->SetSpecialNotifications(0);
        ASSERT_TRUE(server.Listen(socketPath.toStdString()));
    }

    std::shared_ptr<QvDriverInterfaceComm> Link(MessageRecorder *delegate)
    {
        return QvDriverInterfaceComm::initWithPID(kProduct, 1, delegate, nullptr, socketPath);
    }
    Bytes Deliver(Bytes report)
    {
        provider->deliverReport(report);
        return sink->reports().back();
    }

    ScopedModule module{{UsbPersonality(kProduct, 1, 2, 0)}};
    SimulatedUsbDevice usb{kProduct};
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    IOUSBInterface *provider = nullptr;
    QTemporaryDir folder;
    QString socketPath = folder.filePath(QStringLiteral("QuorvikHid.socket"));
    QvUserClientServer server{[](std::uint16_t product) { return QvUserClientServer::FindPublishedNub(kVendor, product); }};
};

TEST_F(DriverHostLink, UploadedTablesRemapAndMappingEventsReachTheEngine)
{
    MessageRecorder recorder;
    auto link = Link(&recorder);
    ASSERT_TRUE(link);
    ASSERT_TRUE(link->listenToAsyncMessages());

    // Inline table: A becomes B, C switches the profile.
    Bytes table = QvMakeMappingTable(1, std::vector<Mapping>{Record(5, 0x04, 0, 0x05), Record(3, 0x06, 2, 0)});
    EXPECT_EQ(link->sendRequest(table), 0);
    EXPECT_EQ(Deliver({0, 0, 0x04, 0, 0, 0, 0, 0}), (Bytes{0, 0, 0x05, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Deliver({0, 0, 0x06, 0, 0, 0, 0, 0}), (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Deliver(Bytes(8, 0)), Bytes(8, 0));

    // The 104 messages; the nub also announces its interfaces.
    QList<QByteArray> messages;
    for (const QByteArray &m : recorder.waitFor(3)) {
        if (m.size() >= 28 && I32(m, 24) == 104)
            messages.append(m);
    }
    ASSERT_EQ(messages.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QByteArray &m = messages[i];
        ASSERT_EQ(m.size(), 113 - 8);
        EXPECT_EQ(quint32(I32(m, 0)), 0x13u);
        EXPECT_EQ(I32(m, 4), 113);
        EXPECT_EQ(I32(m, 24), 104);
        EXPECT_EQ(I32(m, 28), 73);
        EXPECT_EQ(I32(m, 32), 3);      // kind
        EXPECT_EQ(I32(m, 40), 0x06);   // source usage
        EXPECT_EQ(I32(m, 56), 2);      // value
        EXPECT_EQ(I32(m, 24 + 61), i == 0 ? 1 : 0);
        EXPECT_EQ(I32(m, 24 + 65), Hid2Mac(0x06));
        for (qsizetype at : {53, 54, 55, 56, 57, 58, 59, 60, 69, 70, 71, 72})
            EXPECT_EQ(m.at(24 + at), 0) << at;
        EXPECT_TRUE(std::all_of(m.begin() + 24 + 73, m.end(), [](char c) { return c == 0; }));
    }

    // From OS version 10.12 on the message size is rounded up to 4.
    Bytes version{122, 0, 0, 0, 16, 0, 0, 0, 10, 0, 0, 0, 12, 0, 0, 0};
    EXPECT_EQ(link->sendRequest(version), 0);
    EXPECT_EQ(Deliver({0, 0, 0x06, 0, 0, 0, 0, 0}), Bytes(8, 0));
    const QList<QByteArray> rounded = recorder.waitFor(4);
    ASSERT_GE(rounded.size(), 4);
    EXPECT_EQ(I32(rounded.back(), 4), 116);
    EXPECT_EQ(rounded.back().size(), 116 - 8);
    EXPECT_EQ(Deliver(Bytes(8, 0)), Bytes(8, 0));

    // A table passed by address in the engine's memory (request 110).
    Bytes blob = QvMakeMappingTable(1, std::vector<Mapping>{Record(5, 0x04, 0, 0x07)});
    Bytes byAddress(24, 0);
    byAddress[0] = 110;
    byAddress[4] = 24;
    PutU64(byAddress, 8, reinterpret_cast<std::uintptr_t>(blob.data()));
    PutU64(byAddress, 16, blob.size());
    EXPECT_EQ(link->sendRequest(byAddress), 0);
    EXPECT_EQ(Deliver({0, 0, 0x04, 0, 0, 0, 0, 0}), (Bytes{0, 0, 0x07, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Deliver(Bytes(8, 0)), Bytes(8, 0));
}

TEST_F(DriverHostLink, BadRequestsFailAndASecondEngineIsRefused)
{
    MessageRecorder recorder;
    auto link = Link(&recorder);
    ASSERT_TRUE(link && link->listenToAsyncMessages());
    Bytes layout{118, 0, 0, 0, 9, 0, 0, 0, 1};
    EXPECT_EQ(link->sendRequest(layout), 252);
    // Count 3 claims more records than the 140 bytes hold.
    Bytes table = QvMakeMappingTable(1, std::vector<Mapping>(3, Record(5, 0x04, 0, 0x05)));
    table.resize(140);
    table[4] = 140;
    EXPECT_EQ(link->sendRequest(table), 252);
    EXPECT_EQ(Deliver({0, 0, 0x04, 0, 0, 0, 0, 0}), (Bytes{0, 0, 0x04, 0, 0, 0, 0, 0}));
    // An address the engine does not own.
    Bytes byAddress(24, 0);
    byAddress[0] = 110;
    byAddress[4] = 24;
    PutU64(byAddress, 8, 0x10);
    PutU64(byAddress, 16, 64);
    EXPECT_EQ(link->sendRequest(byAddress), 252);

    // A second link to the same device gets no request connection.
    MessageRecorder other;
    auto second = Link(&other);
    ASSERT_TRUE(second);
    Bytes game{103, 0, 0, 0, 9, 0, 0, 0, 1};
    EXPECT_EQ(second->sendRequest(game), 252);
    EXPECT_EQ(link->sendRequest(game), 0);
}

TEST_F(DriverHostLink, MacrosBeyondTheLimitsAreRefusedAndTheLinkGoesOn)
{
    MessageRecorder recorder;
    auto link = Link(&recorder);
    ASSERT_TRUE(link && link->listenToAsyncMessages());
    const OSPtr<QvMacroMgr> manager = QvUserClientServer::FindPublishedNub(kVendor, kProduct)->MacroManager();
    ASSERT_TRUE(manager);
    Bytes reset{100, 0, 0, 0, 8, 0, 0, 0};
    ASSERT_EQ(link->sendRequest(reset), 0);

    // 200 macros of about 1 MiB, passed by address as the engine does.
    constexpr std::int32_t kEvents = 1024 * 1024 / 28;
    Bytes blob(12 + 28 * std::size_t(kEvents), 0);
    std::memcpy(blob.data() + 8, &kEvents, 4);
    int accepted = 0;
    int refused = 0;
    for (std::int32_t id = 0; id < 200; ++id) {
        std::memcpy(blob.data() + 4, &id, 4);
        Bytes request(24, 0);
        request[0] = 101;
        request[4] = 24;
        PutU64(request, 8, reinterpret_cast<std::uintptr_t>(blob.data()));
        PutU64(request, 16, blob.size());
        const int result = link->sendRequest(request);
        (result == 0 ? accepted : refused) += 1;
        if (result != 0) {
            EXPECT_FALSE(manager->HasMacro(id)) << "macro " << id << " was refused but stored";
        }
    }
    EXPECT_EQ(accepted, int(QvMacroMgr::kMaxMacroBytes / (blob.size() + QvMacroMgr::kMacroOffset)));
    EXPECT_EQ(refused, 200 - accepted);
    EXPECT_LE(manager->MacroBytes(), QvMacroMgr::kMaxMacroBytes);
    Bytes game{103, 0, 0, 0, 9, 0, 0, 0, 1};
    EXPECT_EQ(link->sendRequest(game), 0);
}

} // namespace
} // namespace qv::test
