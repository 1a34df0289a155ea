// The nub's event queue, its processing into user messages and the
// multimedia functions.

#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/tests/QvHidTestSupport.h"
#include "platform/kernel/OSData.h"

#include <cstring>
#include <optional>
#include <thread>

namespace qv::test {
namespace {

using namespace kernel;

// A nub that is initialised but not started: events stay queued, so a test
// can read what was queued.
class QueuedNub : public ::testing::Test
{
protected:
    void SetUp() override
    {
        nub = OSMake<QvHidDevice>();
        ASSERT_TRUE(nub->init());
    }

    struct Queued
    {
        std::int32_t type;
        std::int32_t value; // notification id or special key type
        std::int32_t state;
    };
    std::vector<Queued> Drain()
    {
        std::vector<Queued> out;
        for (const Bytes &r : nub->CopyQueuedEvents()) {
            DrvCmdHeader h;
            EXPECT_TRUE(ReadRecord(r, &h));
            EXPECT_EQ(static_cast<std::size_t>(+h.length), r.size());
            if (h.type == kDrvCmdNotification) {
                DrvCmdNotification n;
                EXPECT_TRUE(ReadRecord(r, &n));
                out.push_back({h.type, n.id, 0});
            } else if (h.type == kDrvCmdSpecialKey) {
                DrvCmdSpecialKey k;
                EXPECT_TRUE(ReadRecord(r, &k));
                EXPECT_EQ(+k.key, 0xFFFF);
                out.push_back({h.type, k.specialKeyType, k.state});
            } else {
                out.push_back({h.type, 0, 0});
            }
        }
        nub.reset();
        SetUp();
        return out;
    }

    OSPtr<QvHidDevice> nub;
};


TEST_F(QueuedNub, MultimediaFunctionsQueueTheirEvents)
{
    struct Case
    {
        int function;
        int state;
        std::optional<Queued> queued;
        bool replaced;
        std::int32_t keyCode; // after the call (starts at 0x3A)
    };
    constexpr int P = kQvStatePressed, R = kQvStateReleased;
    const Case cases[] = {
        {0, P, {}, false, 0x3A},
        {23, P, {}, false, 0x3A},
        {-1, P, {}, false, 0x3A},
        {1, P, Queued{kDrvCmdSpecialKey, 14, P}, false, 0x3A},
        {2, R, Queued{kDrvCmdSpecialKey, 7, R}, false, 0x3A},
        {3, P, Queued{kDrvCmdSpecialKey, 1, P}, false, 0x3A},
        {4, P, Queued{kDrvCmdSpecialKey, 0, P}, false, 0x3A},
        {9, P, Queued{kDrvCmdSpecialKey, 3, P}, false, 0x3A},
        {10, P, Queued{kDrvCmdSpecialKey, 2, P}, false, 0x3A},
        {11, P, {}, true, 160},
        {12, P, {}, true, 130},
        {22, R, {}, true, 131},
        {13, P, {}, false, 0x3A},
        {13, R, Queued{kDrvCmdNotification, kQvNotifyBrightnessDown, 0}, false, 0x3A},
        {14, R, Queued{kDrvCmdNotification, kQvNotifyBrightnessUp, 0}, false, 0x3A},
        {15, R, Queued{kDrvCmdNotification, kQvNotifyGameModeKey, 0}, false, 0x3A},
        {17, R, Queued{kDrvCmdNotification, kQvNotifySleep, 0}, false, 0x3A},
        {18, R, Queued{kDrvCmdNotification, kQvNotifyMicVolumeUp, 0}, false, 0x3A},
        {19, R, Queued{kDrvCmdNotification, kQvNotifyMicVolumeDown, 0}, false, 0x3A},
        {20, R, Queued{kDrvCmdNotification, kQvNotifyMuteMic, 0}, false, 0x3A},
        {21, R, Queued{kDrvCmdNotification, kQvNotifyMuteAll, 0}, false, 0x3A},
        {21, P, {}, false, 0x3A},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "function " << c.function << " state " << c.state);
        std::int32_t keyCode = 0x3A;
        EXPECT_EQ(nub->ExecuteMultimediaKey(&keyCode, c.function, c.state, 1234), c.replaced);
        EXPECT_EQ(keyCode, c.keyCode);
        const auto queued = Drain();
        ASSERT_EQ(queued.size(), c.queued ? 1u : 0u);
        if (c.queued) {
            EXPECT_EQ(queued[0].type, c.queued->type);
            EXPECT_EQ(queued[0].value, c.queued->value);
            EXPECT_EQ(queued[0].state, c.queued->state);
        }
    }
}

TEST_F(QueuedNub, LatchedFunctionsIgnoreAutoRepeat)
{
    constexpr int P = kQvStatePressed, R = kQvStateReleased;
    for (int function : {5, 6, 7, 8}) {
        SCOPED_TRACE(function);
        std::int32_t key = 0;
        for (int state : {P, P, R, P, R})
            nub->ExecuteMultimediaKey(&key, function, state, 0);
        const auto queued = Drain();
        ASSERT_EQ(queued.size(), 4u);
        EXPECT_EQ(queued[0].state, P);
        EXPECT_EQ(queued[1].state, R);
        EXPECT_EQ(queued[2].state, P);
        EXPECT_EQ(queued[3].state, R);
    }
}

TEST_F(QueuedNub, OnTheFlyKeyNotifiesPressOnceAndEveryRelease)
{
    constexpr int P = kQvStatePressed, R = kQvStateReleased;
    std::int32_t key = 0;
    for (int state : {P, P, R, R})
        nub->ExecuteMultimediaKey(&key, 16, state, 0);
    const auto queued = Drain();
    ASSERT_EQ(queued.size(), 3u);
    EXPECT_EQ(queued[0].value, kQvNotifyOTFMacroPressed);
    EXPECT_EQ(queued[1].value, kQvNotifyOTFMacroReleased);
    EXPECT_EQ(queued[2].value, kQvNotifyOTFMacroReleased);
}

Bytes FnTable(std::vector<std::pair<std::int32_t, std::int32_t>> usageToFunction, std::int32_t kind = 14)
{
    Bytes table(sizeof(QvCmdMappings) + usageToFunction.size() * sizeof(Mapping));
    QvCmdMappings header{102, static_cast<std::int32_t>(table.size()), 4,
                         static_cast<std::uint32_t>(usageToFunction.size())};
    std::memcpy(table.data(), &header, sizeof header);
    for (std::size_t i = 0; i < usageToFunction.size(); ++i) {
        Mapping m;
        std::memset(&m, 0, sizeof m);
        m.kind = kind;
        m.sourceUsagePage = 7;
        m.sourceUsage = usageToFunction[i].first;
        m.value = usageToFunction[i].second;
        std::memcpy(table.data() + sizeof header + i * sizeof m, &m, sizeof m);
    }
    return table;
}

TEST_F(QueuedNub, FnTableTurnsKeysIntoMultimediaFunctions)
{
    std::int32_t key = 0x3A;
    EXPECT_FALSE(nub->HandleFMultimediaKey(&key, kQvStatePressed, 0)); // no table yet

    auto table = OSData::withBytes(FnTable({{0x3B, 11}, {0x3A, 2}}));
    nub->ResetFMultimediaMappings(table.get());
    EXPECT_FALSE(nub->HandleFMultimediaKey(&key, kQvStatePressed, 0));
    auto queued = Drain();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].type, kDrvCmdSpecialKey);
    EXPECT_EQ(queued[0].value, 7); // mute

    nub->ResetFMultimediaMappings(table.get());
    key = 0x3B;
    EXPECT_TRUE(nub->HandleFMultimediaKey(&key, kQvStatePressed, 0));
    EXPECT_EQ(key, 160);
    key = 0x3C;
    EXPECT_FALSE(nub->HandleFMultimediaKey(&key, kQvStatePressed, 0));

    // Records of another kind never match; a table whose count overstates
    // its length is read only as far as it goes.
    auto other = OSData::withBytes(FnTable({{0x3A, 2}}, 5));
    nub->ResetFMultimediaMappings(other.get());
    key = 0x3A;
    EXPECT_FALSE(nub->HandleFMultimediaKey(&key, kQvStatePressed, 0));
    Bytes lying = FnTable({{0x3A, 11}});
    QvCmdMappings header{102, static_cast<std::int32_t>(lying.size()), 4, 1000};
    std::memcpy(lying.data(), &header, sizeof header);
    auto lyingTable = OSData::withBytes(lying);
    nub->ResetFMultimediaMappings(lyingTable.get());
    EXPECT_TRUE(nub->HandleFMultimediaKey(&key, kQvStatePressed, 0));

    nub->ResetFMultimediaMappings(nullptr);
    key = 0x3A;
    EXPECT_FALSE(nub->HandleFMultimediaKey(&key, kQvStatePressed, 0));
    EXPECT_TRUE(Drain().empty());
}

TEST_F(QueuedNub, MalformedRecordsAreNotQueued)
{
    DrvCmdNotification n = MakeDrvCmd<DrvCmdNotification>(kDrvCmdNotification);
    const Bytes whole(RecordBytes(n).begin(), RecordBytes(n).end());
    struct Case
    {
        const char *name;
        std::int32_t length;
        std::size_t given;
    };
    const Case cases[] = {
        {"shorter than a header", 4, whole.size()},
        {"longer than the bytes given", 64, whole.size()},
        {"negative", -1, whole.size()},
        {"no bytes", 12, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Bytes record = whole;
        std::memcpy(record.data() + 4, &c.length, 4);
        nub->QueueEvent(std::span<const std::uint8_t>(record.data(), c.given));
        EXPECT_EQ(nub->QueuedEventCount(), 0u);
    }
    Bytes longer = whole;
    longer.resize(40, 0xEE);
    nub->QueueEvent(std::span<const std::uint8_t>(longer));
    const auto queued = nub->CopyQueuedEvents();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0], whole); // only the record's own length is copied
}

// A started nub whose messages reach a recording port.
class RunningNub : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartNub(anchor, nub));
        port = std::make_shared<RecordingPort>();
        ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);
    }
    void TearDown() override
    {
        nub->stop(anchor.get());
        nub->detach(anchor.get());
    }

    OSPtr<IOService> anchor;
    OSPtr<QvHidDevice> nub;
    std::shared_ptr<RecordingPort> port;
};

TEST_F(RunningNub, EventsOfAllProducersAreProcessedInQueueOrder)
{
    constexpr int kPerThread = 200;
    std::thread a([&] {
        for (int i = 0; i < kPerThread; ++i)
            nub->QueueNotification(10000 + i);
    });
    std::thread b([&] {
        for (int i = 0; i < kPerThread; ++i)
            nub->QueueNotification(20000 + i);
    });
    a.join();
    b.join();
    const auto messages = port->waitFor(2 * kPerThread);
    ASSERT_EQ(messages.size(), 2u * kPerThread);
    int nextA = 10000, nextB = 20000;
    for (const Bytes &m : messages) {
        QvCmdNotify n;
        ASSERT_TRUE(ReadRecord(m, &n));
        EXPECT_EQ(+n.base.len, 8);
        if (n.base.cmd < 20000)
            EXPECT_EQ(+n.base.cmd, nextA++);
        else
            EXPECT_EQ(+n.base.cmd, nextB++);
    }
}

TEST_F(RunningNub, MappingEventsBecomeMessage104)
{
    for (auto type : {kDrvCmdMappingEvent, kDrvCmdMouseMappingEvent}) {
        SCOPED_TRACE(type);
        auto event = MakeDrvCmd<DrvCmdMappingEvent>(type);
        event.mapping.kind = 3;
        event.mapping.sourceUsage = 0x1E;
        event.mapping.value = 3;
        event.mapping.argument = 2;
        event.sourceMacKeyCode = 18;
        event.state = kQvStatePressed;
        const std::size_t before = port->messages().size();
        nub->QueueEvent(event);
        const auto messages = port->waitFor(before + 1);
        ASSERT_EQ(messages.size(), before + 1);
        const Bytes &m = messages.back();
        ASSERT_EQ(m.size(), 73u);
        QvCmdMappingEvent message;
        ASSERT_TRUE(ReadRecord(m, &message));
        EXPECT_EQ(+message.base.cmd, 104);
        EXPECT_EQ(+message.base.len, 73);
        EXPECT_EQ(std::memcmp(&message.mapping, &event.mapping, sizeof(Mapping)), 0);
        EXPECT_EQ(+message.pressed, 1);
        EXPECT_EQ(+message.sourceMacKeyCode, 18);
        for (int offset : {53, 54, 55, 56, 57, 58, 59, 60, 69, 70, 71, 72})
            EXPECT_EQ(m[offset], 0) << offset;
    }
}

TEST_F(RunningNub, KeyboardEventsWithoutKeyboardAreDroppedAndProcessingGoesOn)
{
    auto tap = MakeDrvCmd<DrvCmdKeyTap>(kDrvCmdKeyTap);
    nub->QueueEvent(tap);
    auto special = MakeDrvCmd<DrvCmdSpecialKey>(kDrvCmdSpecialKey);
    nub->QueueEvent(special);
    DrvCmdHeader unknown{77, sizeof(DrvCmdHeader)};
    nub->QueueEvent(unknown);
    nub->QueueNotification(kQvNotifyLogoKey);
    const auto messages = port->waitFor(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Notify(kQvNotifyLogoKey));
}

TEST_F(RunningNub, MessagesWithoutAPortAreDropped)
{
    ASSERT_EQ(nub->RegisterNotificationPort(nullptr), kIOReturnSuccess);
    EXPECT_EQ(nub->SendUserMsg(Notify(kQvNotifyMuteAll)), kIOReturnError);
    nub->QueueNotification(kQvNotifyMuteAll);
    // Processing holds the gate that registration takes, so an empty queue
    // means the notification has been handled.
    while (nub->QueuedEventCount() != 0)
        std::this_thread::yield();
    ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);
    nub->QueueNotification(kQvNotifySleep);
    const auto messages = port->waitFor(1);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], Notify(kQvNotifySleep));
}

} // namespace
} // namespace qv::test
