// Macros uploaded through the user client and played on a device with a
// keyboard and a mouse, on a test clock that the test moves on.

#include "Drivers/QuorvikHid/QvKeyCodes.h"
#include "Drivers/QuorvikHid/QvMacroMgr.h"
#include "Drivers/QuorvikHid/QvMappingTable.h"
#include "Drivers/QuorvikHid/QvUserClient.h"
#include "Drivers/QuorvikHid/tests/QvHidTestSupport.h"
#include "Drivers/QuorvikHid/tests/QvSteppedClock.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMouse.h"
#include "Drivers/QuorvikHid/QvUserClientRequest.h"
#include "platform/kernel/ManualIOClock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace qv::test {
namespace {

using namespace kernel;
using namespace std::chrono_literals;

struct MacroEvent
{
    std::int32_t kind, page, usage, state, macKeyCode, reserved, delay;
};

MacroEvent Key(std::int32_t macKeyCode, bool pressed, std::int32_t delay)
{
    return {2, 7, 4, pressed ? 1 : 0, macKeyCode, 0, delay};
}
MacroEvent Button(std::int32_t button, bool pressed, std::int32_t delay)
{
    return {1, 9, button, pressed ? 1 : 0, 1 << (button - 1), 0, delay};
}

Bytes MacroBlob(std::int32_t id, const std::vector<MacroEvent> &events)
{
    Bytes blob(12 + 28 * events.size(), 0);
    const std::int32_t header[3] = {0, id, std::int32_t(events.size())};
    std::memcpy(blob.data(), header, sizeof header);
    if (!events.empty())
        std::memcpy(blob.data() + 12, events.data(), 28 * events.size());
    return blob;
}

class BlobTask final : public QvClientTask
{
public:
    static constexpr std::uint64_t kAddress = 0x7000;
    Bytes blob;
    std::optional<std::vector<std::uint8_t>> MapMemory(std::uint64_t address, std::uint64_t size) override
    {
        if (address != kAddress || size != blob.size())
            return std::nullopt;
        return blob;
    }
};

// Key events that the engine was asked to post: (Mac key code, pressed).
using KeyEvent = std::pair<std::int32_t, bool>;

class MacroPlayback : public ::testing::Test
{
protected:
    static constexpr int kProduct = 33;
    static constexpr std::int32_t kKeyA = 4;

    void SetUp() override
    {
        mouseProvider = usb.AddInterface(0, kMouseDescriptor, mouseSink);
        keyboardProvider = usb.AddInterface(1, kKeyboardDescriptor, keyboardSink);
        auto *driver = DriverOn(keyboardProvider);
        ASSERT_NE(driver, nullptr);
        nub = driver->Device();
        ASSERT_TRUE(nub->MouseEndpoint() && nub->KeyboardEndpoint());
        manager = nub->MacroManager();
        ASSERT_TRUE(manager);
        client = std::make_unique<QvUserClient>(nub, task);
        ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);
        ASSERT_EQ(Send(Request(kQvCmdResetMacros)), kIOReturnSuccess);
    }
    void TearDown() override
    {
        EXPECT_TRUE(clock.waitIdle());
        EXPECT_EQ(manager->RunningCount(), 0u) << "a test left a playback running";
        clock.release();
        IOKernelThread::waitForAll(std::chrono::seconds(5));
    }

    static Bytes Request(std::int32_t cmd)
    {
        const QvCmdBase base{cmd, 8};
        const auto b = RecordBytes(base);
        return Bytes(b.begin(), b.end());
    }
    IOReturn Send(const Bytes &request)
    {
        std::size_t outputSize = 0;
        return client->DoRequest(request, &outputSize);
    }
    IOReturn TryUpload(std::int32_t id, const std::vector<MacroEvent> &events)
    {
        task->blob = MacroBlob(id, events);
        QvCmdMacro request{{kQvCmdMacro, 24}, BlobTask::kAddress, task->blob.size()};
        const auto b = RecordBytes(request);
        return Send(Bytes(b.begin(), b.end()));
    }
    void Upload(std::int32_t id, const std::vector<MacroEvent> &events)
    {
        ASSERT_EQ(TryUpload(id, events), kIOReturnSuccess);
    }
    // The press or release of key A (usage 4) that a table maps to a macro.
    void Press(std::int32_t id, std::int32_t mode, bool pressed, std::int32_t usage = kKeyA)
    {
        manager->ExecuteMacro(id, mode, HidEvent{7, usage, pressed ? 1 : 0, Hid2Mac(std::uint32_t(usage)), 0});
        ASSERT_TRUE(clock.waitIdle());
    }
    // Moves the clock on in 10 ms steps until no playback runs (at most
    // limit); answers the time it took.
    std::chrono::milliseconds RunToEnd(std::chrono::milliseconds limit = 2000ms)
    {
        const auto start = clock.uptime();
        EXPECT_TRUE(clock.waitIdle());
        while (manager->RunningCount() != 0 && clock.uptime() - start < limit) {
            clock.advance(10ms);
            EXPECT_TRUE(clock.waitIdle());
        }
        return std::chrono::duration_cast<std::chrono::milliseconds>(clock.uptime() - start);
    }
    void Advance(std::chrono::milliseconds span)
    {
        for (auto t = 0ms; t < span; t += 10ms) {
            clock.advance(10ms);
            ASSERT_TRUE(clock.waitIdle());
        }
    }
    // Waits for count posted keys and answers all of them.
    std::vector<KeyEvent> Keys(std::size_t count) { return port->waitForFound(count, PostedKeys); }
    static std::vector<KeyEvent> Passes(std::int32_t key, int passes)
    {
        std::vector<KeyEvent> keys;
        for (int i = 0; i < passes; ++i)
            keys.insert(keys.end(), {{key, true}, {key, false}});
        return keys;
    }

    SteppedClock clock;
    ScopedIOClock scopedClock{clock};
    ScopedModule module{{UsbPersonality(kProduct, 0, 1, 0), UsbPersonality(kProduct, 1, 2, 0)}};
    SimulatedUsbDevice usb{kProduct};
    std::shared_ptr<RecordingSink> mouseSink = std::make_shared<RecordingSink>();
    std::shared_ptr<RecordingSink> keyboardSink = std::make_shared<RecordingSink>();
    std::shared_ptr<RecordingPort> port = std::make_shared<RecordingPort>();
    std::shared_ptr<BlobTask> task = std::make_shared<BlobTask>();
    IOUSBInterface *mouseProvider = nullptr;
    IOUSBInterface *keyboardProvider = nullptr;
    QvHidDevice *nub = nullptr;
    OSPtr<QvMacroMgr> manager;
    std::unique_ptr<QvUserClient> client;
};

TEST_F(MacroPlayback, TheStoreHoldsAtMostItsCountOfMacros)
{
    for (std::int32_t id = 0; id < std::int32_t(QvMacroMgr::kMaxStoredMacros); ++id)
        ASSERT_EQ(TryUpload(id, {Key(12, true, 0)}), kIOReturnSuccess) << id;
    const std::int32_t beyond = std::int32_t(QvMacroMgr::kMaxStoredMacros);
    EXPECT_EQ(TryUpload(beyond, {Key(12, true, 0)}), kIOReturnNoMemory);
    EXPECT_FALSE(manager->HasMacro(beyond));
    // A macro already stored may still be replaced.
    EXPECT_EQ(TryUpload(5, {Key(12, true, 0), Key(12, false, 0)}), kIOReturnSuccess);
    // After a reset the store takes macros again.
    ASSERT_EQ(Send(Request(kQvCmdResetMacros)), kIOReturnSuccess);
    EXPECT_EQ(TryUpload(beyond, {Key(12, true, 0)}), kIOReturnSuccess);
}

TEST_F(MacroPlayback, StoredBytesStayWithinTheLimit)
{
    // About 1 MiB each.
    const std::vector<MacroEvent> large(1024 * 1024 / 28, Key(12, true, 0));
    int stored = 0;
    IOReturn last = kIOReturnSuccess;
    for (std::int32_t id = 0; id < 200 && last == kIOReturnSuccess; ++id) {
        last = TryUpload(id, large);
        stored += last == kIOReturnSuccess ? 1 : 0;
        EXPECT_LE(manager->MacroBytes(), QvMacroMgr::kMaxMacroBytes);
    }
    EXPECT_EQ(last, kIOReturnNoMemory);
    EXPECT_GT(stored, 0);
    EXPECT_FALSE(manager->HasMacro(stored)) << "a refused macro was stored";
    // Replacing a stored macro by one of the same size fits; a small one
    // still fits beside them.
    EXPECT_EQ(TryUpload(0, large), kIOReturnSuccess);
    EXPECT_EQ(TryUpload(1000, {Key(12, true, 0)}), kIOReturnSuccess);
    // One macro larger than the whole limit is refused on its own.
    ASSERT_EQ(Send(Request(kQvCmdResetMacros)), kIOReturnSuccess);
    EXPECT_EQ(manager->MacroBytes(), 0u);
    const std::vector<MacroEvent> huge(QvMacroMgr::kMaxMacroBytes / 28 + 1, Key(12, true, 0));
    EXPECT_EQ(TryUpload(1, huge), kIOReturnNoMemory);
    EXPECT_FALSE(manager->HasMacro(1));
    EXPECT_EQ(manager->MacroBytes(), 0u);
}

TEST_F(MacroPlayback, PlayModesAndTheirStops)
{
    // One pass: press (10 ms, as its delay is 0), release, 50 ms.
    struct Step
    {
        std::chrono::milliseconds at;
        bool pressed;
    };
    struct Case
    {
        const char *name;
        std::int32_t mode;
        std::vector<Step> steps; // key A events after the starting press
        std::chrono::milliseconds duration;
        int passes;
    };
    const Case cases[] = {
        {"three passes", 3, {}, 180ms, 3},
        {"a press while it plays starts nothing", 2, {{20ms, false}, {30ms, true}}, 120ms, 2},
        {"toggle: the next press stops at the end of the pass", 254, {{10ms, false}, {70ms, true}}, 120ms, 2},
        {"toggle ignores releases", 254, {{10ms, false}, {70ms, false}, {130ms, true}}, 180ms, 3},
        {"while held: the release stops", 255, {{70ms, false}}, 120ms, 2},
        {"above 255: the release stops too", 300, {{10ms, false}}, 60ms, 1},
        {"a negative mode plays one pass", -1, {}, 60ms, 1},
        {"mode 0 plays nothing", 0, {}, 0ms, 0},
    };
    Upload(7, {Key(12, true, 0), Key(12, false, 50)});
    std::vector<KeyEvent> expected;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = clock.uptime();
        Press(7, c.mode, true);
        EXPECT_EQ(manager->RunningCount(), c.mode == 0 ? 0u : 1u);
        for (const Step &step : c.steps) {
            Advance(step.at - std::chrono::duration_cast<std::chrono::milliseconds>(clock.uptime() - start));
            Press(7, c.mode, step.pressed);
            EXPECT_LE(manager->RunningCount(), 1u);
        }
        RunToEnd();
        EXPECT_EQ(clock.uptime() - start, c.duration);
        const auto passes = Passes(12, c.passes);
        expected.insert(expected.end(), passes.begin(), passes.end());
        EXPECT_EQ(Keys(expected.size()), expected);
    }
}

TEST_F(MacroPlayback, ButtonsPlayThroughTheMouseAndSilentEventsOnlyWait)
{
    struct Case
    {
        const char *name;
        std::vector<MacroEvent> events;
        std::vector<Bytes> mouseReports;
        std::chrono::milliseconds duration;
    };
    const Case cases[] = {
        {"button 4 is mouse action 10", {Button(4, true, 30), Button(4, false, 0)},
         {{0x08, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}}, 40ms},
        {"button 1 and 5", {Button(1, true, 0), Button(5, true, 0), Button(1, false, 0), Button(5, false, 10)},
         {{0x01, 0, 0, 0, 0, 0, 0, 0}, {0x11, 0, 0, 0, 0, 0, 0, 0}, {0x10, 0, 0, 0, 0, 0, 0, 0}, Bytes(8, 0)},
         40ms},
        {"button 6 and key 256 post nothing; a pass without delays waits 20 ms more",
         {Button(6, true, 0), Key(256, true, 0)}, {}, 40ms},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = mouseSink->reports().size();
        Upload(9, c.events);
        const auto start = clock.uptime();
        Press(9, 1, true);
        RunToEnd();
        EXPECT_EQ(clock.uptime() - start, c.duration);
        const auto reports = mouseSink->reports();
        EXPECT_EQ(std::vector<Bytes>(reports.begin() + std::ptrdiff_t(before), reports.end()), c.mouseReports);
    }
    EXPECT_TRUE(Keys(0).empty());
}

TEST_F(MacroPlayback, TableChangesStopOnlyThePlaybacksTheyRemap)
{
    Upload(5, {Key(12, true, 0), Key(12, false, 50)});
    Mapping macro{};
    macro.kind = 2;
    macro.sourceUsagePage = 7;
    macro.sourceUsage = kKeyA;
    macro.value = 5;
    macro.playMode = 254;
    Mapping remap = macro;
    remap.kind = 5;
    remap.argument = 0x05;
    Mapping otherMacro = macro;
    otherMacro.value = 6;
    struct Case
    {
        const char *name;
        std::int32_t table;
        std::vector<Mapping> records;
        bool stops;
    };
    const Case cases[] = {
        {"the key still starts the macro", 1, {macro}, false},
        {"a button table does not touch keys", 2, {remap}, false},
        {"a special-key table stops nothing", 3, {remap}, false},
        {"the key remapped", 1, {remap}, true},
        {"the key starts another macro", 1, {otherMacro}, true},
        {"the key left out of the table", 1, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Press(5, 254, true);
        Advance(30ms);
        nub->ResetMappings(QvMakeMappingTable(c.table, c.records));
        EXPECT_EQ(RunToEnd(200ms), c.stops ? 30ms : 200ms);
        if (manager->RunningCount() != 0) {
            Press(5, 254, true);
            RunToEnd();
        }
        EXPECT_EQ(manager->RunningCount(), 0u);
    }
}

TEST_F(MacroPlayback, UploadsAndResetsDuringPlayback)
{
    Upload(3, {Key(12, true, 0), Key(12, false, 50)});
    Press(3, 255, true);
    Advance(20ms);
    // A new version stops the old playback at the end of its pass...
    Upload(3, {Key(13, true, 0), Key(13, false, 50)});
    EXPECT_EQ(RunToEnd(), 40ms);
    Press(3, 255, false);
    // ...and the next press plays the new one.
    Press(3, 1, true);
    RunToEnd();
    std::vector<KeyEvent> expected = Passes(12, 1);
    const auto second = Passes(13, 1);
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_EQ(Keys(4), expected);

    // Emptying the store lets a running playback finish with its copy.
    Press(3, 2, true);
    ASSERT_EQ(Send(Request(kQvCmdResetMacros)), kIOReturnSuccess);
    EXPECT_FALSE(manager->HasMacro(3));
    EXPECT_EQ(RunToEnd(), 120ms);
    EXPECT_FALSE(manager->HasMacro(3));
    EXPECT_EQ(Keys(8).size(), 8u);
    // A macro that is not stored plays nothing.
    Press(3, 1, true);
    EXPECT_EQ(manager->RunningCount(), 0u);
}

TEST_F(MacroPlayback, AMappedButtonStartsItsMacro)
{
    Upload(4, {Key(12, true, 0), Key(12, false, 0)});
    Mapping record{};
    record.kind = 2;
    record.sourceUsagePage = 9;
    record.sourceUsage = 2;
    record.value = 4;
    record.playMode = 1;
    nub->ResetMappings(QvMakeMappingTable(2, std::vector<Mapping>{record}));
    mouseProvider->deliverReport(Bytes{0x02, 0, 0, 0, 0, 0, 0, 0});
    // The press reaches the manager through the nub's work loop.
    for (int i = 0; i < 5000 && IOKernelThread::runningCount() == 0; ++i)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(manager->IsPlaying(4));
    EXPECT_EQ(RunToEnd(), 40ms);
    EXPECT_EQ(Keys(2), Passes(12, 1));
    mouseProvider->deliverReport(Bytes(8, 0));
}

TEST_F(MacroPlayback, AtMost254PlaybacksRunAtOnce)
{
    Upload(2, {Key(12, true, 50)});
    for (std::int32_t usage = 1; usage <= 255; ++usage)
        Press(2, 254, true, usage);
    EXPECT_EQ(manager->RunningCount(), 254u);
    // Every key stops its own playback; the ignored one has none.
    for (std::int32_t usage = 1; usage <= 255; ++usage)
        Press(2, 254, true, usage);
    EXPECT_EQ(RunToEnd(), 50ms);
    EXPECT_EQ(Keys(254).size(), 254u);
}

TEST_F(MacroPlayback, TheKeyThatStartsAMacroStopsIt)
{
    Upload(7, {Key(12, true, 0), Key(12, false, 50)});
    // Until the work loop has handled what the reports queued: a marker
    // queued behind them has reached the engine.
    std::size_t markers = 0;
    const auto settle = [&] {
        nub->QueueNotification(kQvNotifySleep);
        ++markers;
        for (std::size_t wanted = markers;; ++wanted) {
            const auto messages = port->waitFor(wanted);
            if (std::size_t(std::count(messages.begin(), messages.end(), Notify(kQvNotifySleep))) >= markers ||
                messages.size() < wanted)
                break;
        }
        EXPECT_TRUE(clock.waitIdle());
    };
    const Bytes down{0, 0, kKeyA, 0, 0, 0, 0, 0}, up(8, 0);
    nub->KeyboardEndpoint()->SetSpecialNotifications(0); // plain boot reports
    struct Case
    {
        const char *name;
        std::int32_t mode;
        std::vector<Bytes> atSeventy; // reports 70 ms after the first press
    };
    const Case cases[] = {
        {"toggle: pressed again", 254, {down, up}},
        {"while held: released", 255, {up}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Mapping record{};
        record.kind = 2;
        record.sourceUsagePage = 7;
        record.sourceUsage = kKeyA;
        record.value = 7;
        record.playMode = c.mode;
        nub->ResetMappings(QvMakeMappingTable(1, std::vector<Mapping>{record}));
        keyboardProvider->deliverReport(down);
        settle();
        ASSERT_TRUE(manager->IsPlaying(7));
        if (c.mode == 254) {
            // The release goes by.
            keyboardProvider->deliverReport(up);
            settle();
        }
        Advance(70ms);
        for (const Bytes &report : c.atSeventy) {
            keyboardProvider->deliverReport(report);
            settle();
        }
        // The second pass ends at 120 ms.
        EXPECT_EQ(RunToEnd(), 50ms);
    }
}

TEST_F(MacroPlayback, ANegativeModeKeepsItsSlotUntilItsPassEnds)
{
    Upload(7, {Key(12, true, 0), Key(12, false, 50)});
    Upload(8, {Key(13, true, 0), Key(13, false, 50)});
    Press(7, -1, true);
    Press(7, -1, true);
    EXPECT_EQ(manager->RunningCount(), 1u);
    Press(8, 254, true, 5);
    EXPECT_EQ(manager->RunningCount(), 2u);
    Advance(60ms);
    // The end of the one pass leaves the other playback alone...
    EXPECT_FALSE(manager->IsPlaying(7));
    EXPECT_TRUE(manager->IsPlaying(8));
    // ...which its key still stops.
    Press(8, 254, true, 5);
    EXPECT_EQ(RunToEnd(), 60ms);
}

} // namespace
} // namespace qv::test
