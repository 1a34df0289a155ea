// The mouse endpoint on a simulated USB mouse: scripted reports in, the
// reports the system receives, and the events the engine gets.

#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMappingTable.h"
#include "Drivers/QuorvikHid/QvMouse.h"
#include "Drivers/QuorvikHid/QvUserClient.h"
#include "Drivers/QuorvikHid/tests/QvHidTestSupport.h"
#include "Drivers/QuorvikHid/tests/QvSteppedClock.h"
#include "platform/kernel/ManualIOClock.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace kernel;

Mapping Record(std::int32_t kind, std::int32_t usage, std::int32_t value = 0, std::int32_t argument = 0)
{
    Mapping m{};
    m.kind = kind;
    m.sourceUsagePage = 9;
    m.sourceUsage = usage;
    m.sourceMacKeyCode = 100 + usage;
    m.value = value;
    m.argument = argument;
    return m;
}

struct Message
{
    std::int32_t kind, usage, value, pressed;
    bool operator==(const Message &) const = default;
};

std::vector<Message> MappingMessages(const std::vector<Bytes> &records)
{
    std::vector<Message> found;
    for (const Bytes &record : records) {
        QvCmdMappingEvent event;
        if (ReadRecord(record, &event) && event.base.cmd == kQvCmdMappingEventCode)
            found.push_back({event.mapping.kind, event.mapping.sourceUsage, event.mapping.value, event.pressed});
    }
    return found;
}

// An 8-byte report: buttons, 8-bit motion, wheel, 16-bit motion.
Bytes Report(std::uint8_t buttons, std::int16_t dx = 0, std::int16_t dy = 0, std::uint8_t wheel = 0)
{
    return {buttons,
            std::uint8_t(std::uint16_t(dx) & 0xFF),
            std::uint8_t(std::uint16_t(dy) & 0xFF),
            wheel,
            std::uint8_t(std::uint16_t(dx) & 0xFF),
            std::uint8_t(std::uint16_t(dx) >> 8),
            std::uint8_t(std::uint16_t(dy) & 0xFF),
            std::uint8_t(std::uint16_t(dy) >> 8)};
}

class NoMemoryTask final : public QvClientTask
{
public:
    std::optional<std::vector<std::uint8_t>> MapMemory(std::uint64_t, std::uint64_t) override { return {}; }
};

class MouseEndpoint : public ::testing::Test
{
protected:
    static constexpr int kProduct = 33;

    void SetUp() override
    {
        provider = usb.AddInterface(0, kMouseDescriptor, sink);
        auto *driver = DriverOn(provider);
        ASSERT_NE(driver, nullptr);
        nub = driver->Device();
        mouse = nub->MouseEndpoint();
        ASSERT_TRUE(mouse);
        mouse->SetSpecialNotifications(0);
        ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);
    }

    // Delivers the report and answers the reports the system received for
    // it (none when it was dropped).
    std::vector<Bytes> Deliver(const Bytes &report)
    {
        const std::size_t before = sink->reports().size();
        provider->deliverReport(report);
        const auto reports = sink->reports();
        return {reports.begin() + std::ptrdiff_t(before), reports.end()};
    }
    Bytes DeliverOne(const Bytes &report)
    {
        const auto out = Deliver(report);
        EXPECT_EQ(out.size(), 1u);
        return out.empty() ? Bytes{} : out.back();
    }
    void Install(const std::vector<Mapping> &records) { nub->ResetMappings(QvMakeMappingTable(2, records)); }
    void SetDpi(std::int32_t maximum, std::int32_t x, std::int32_t y, std::uint8_t enabled = 1)
    {
        QvCmdDPI record{{kQvCmdDPI, std::int32_t(sizeof(QvCmdDPI))}, maximum, x, y, enabled};
        QvUserClient client(nub, std::make_shared<NoMemoryTask>());
        std::size_t outputSize = 0;
        const auto bytes = RecordBytes(record);
        // A maximum beyond the bound is refused and changes nothing.
        const bool inRange = maximum >= 0 && maximum <= kQvMaxDpi;
        EXPECT_EQ(client.DoRequest(bytes, &outputSize), inRange ? kIOReturnSuccess : kIOReturnBadArgument);
    }
    std::vector<Message> Messages(std::size_t count) { return port->waitForFound(count, MappingMessages); }
    std::vector<Bytes> WaitForReports(std::size_t count)
    {
        for (int i = 0; i < 5000 && sink->reports().size() < count; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return sink->reports();
    }

    ManualIOClock clock;
    ScopedIOClock scopedClock{clock};
    ScopedModule module{{UsbPersonality(kProduct, 0, 1, 0)}};
    SimulatedUsbDevice usb{kProduct};
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::shared_ptr<RecordingPort> port = std::make_shared<RecordingPort>();
    IOUSBInterface *provider = nullptr;
    QvHidDevice *nub = nullptr;
    OSPtr<QvMouse> mouse;
};

std::int16_t DX(const Bytes &report)
{
    return std::int16_t(std::uint16_t(report[4] | (report[5] << 8)));
}
std::int16_t DY(const Bytes &report)
{
    return std::int16_t(std::uint16_t(report[6] | (report[7] << 8)));
}

TEST_F(MouseEndpoint, MotionIsScaledDownAndTheRestCarried)
{
    struct Case
    {
        const char *name;
        std::int32_t maximum, x, y;
        std::vector<std::int16_t> in;
        std::vector<std::int16_t> outX, outY;
    };
    const std::vector<std::int16_t> twentyOnes(20, 1);
    std::vector<std::int16_t> oneIn20(20, 0);
    oneIn20[19] = 1;
    const Case cases[] = {
        {"half: the rest carries over", 1600, 800, 1600, {3, 1, 1}, {1, 1, 0}, {3, 1, 1}},
        {"negative motion keeps a negative rest", 1600, 800, 800, {-3, -1}, {-1, -1}, {-1, -1}},
        {"a twentieth", 16000, 800, 16000, twentyOnes, oneIn20, twentyOnes},
        {"full sensitivity changes nothing", 800, 800, 800, {-32768, 32767}, {-32768, 32767}, {-32768, 32767}},
        {"zero x turns scaling off", 1600, 0, 800, {3}, {3}, {3}},
        {"x above the maximum turns scaling off", 800, 1600, 800, {3}, {3}, {3}},
        {"a maximum that overflows in 32 bits is refused, scaling stays off", 3000000, 1000000, 1000000, {3}, {3}, {3}},
        {"the largest maximum is refused too", 2147483647, 1, 1, {3}, {3}, {3}},
        {"the bound itself still scales", 1000000, 500000, 1000000, {3, 1}, {1, 1}, {3, 1}},
    };
    Install({});
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetDpi(c.maximum, c.x, c.y);
        for (std::size_t i = 0; i < c.in.size(); ++i) {
            const Bytes out = DeliverOne(Report(0, c.in[i], c.in[i]));
            ASSERT_EQ(out.size(), 8u);
            EXPECT_EQ(DX(out), c.outX[i]) << "report " << i;
            EXPECT_EQ(DY(out), c.outY[i]) << "report " << i;
            EXPECT_EQ(out[1], std::uint8_t(std::uint16_t(c.outX[i]) & 0xFF));
            EXPECT_EQ(out[2], std::uint8_t(std::uint16_t(c.outY[i]) & 0xFF));
        }
    }
    // The enabled byte clear: motion passes.
    SetDpi(1600, 800, 800, 0);
    EXPECT_EQ(DX(DeliverOne(Report(0, 3, 3))), 3);
}

TEST_F(MouseEndpoint, MappedButtonsAndNotchesLeaveTheReportsAndActOnTheirRecords)
{
    Install({Record(3, 1, 5), Record(7, 4, 6), Record(3, 6, 9), Record(10, 8, 7)});
    struct Case
    {
        const char *name;
        Bytes in, out;
        std::vector<Message> messages;
    };
    const Case cases[] = {
        {"mapped left press", Report(0x01, 5), Report(0x00, 5), {{3, 1, 5, 1}}},
        {"unmapped right passes, left stays out", Report(0x03), Report(0x02), {}},
        {"mapped left release", Report(0x02), Report(0x02), {{3, 1, 5, 0}}},
        {"button 4", Report(0x08), Report(0x00), {{7, 4, 6, 1}}},
        {"button 4 release", Report(0x00), Report(0x00), {{7, 4, 6, 0}}},
        {"report bit 5 is usage 8", Report(0x20), Report(0x00), {{10, 8, 7, 1}}},
        {"usage 8 release", Report(0x00), Report(0x00), {{10, 8, 7, 0}}},
        {"a mapped notch up: press, release, wheel cleared", Report(0, 0, 0, 0x01), Report(0),
         {{3, 6, 9, 1}, {3, 6, 9, 0}}},
        {"an unmapped notch down passes", Report(0, 0, 0, 0xFF), Report(0, 0, 0, 0xFF), {}},
        {"other wheel values are no notches", Report(0, 0, 0, 0x02), Report(0, 0, 0, 0x02), {}},
    };
    std::vector<Message> expected;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeliverOne(c.in), c.out);
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
    }
    EXPECT_EQ(Messages(expected.size()), expected);
    // The notch's release came after the pause.
    EXPECT_EQ(clock.elapsed(), std::chrono::milliseconds(5));
}

TEST_F(MouseEndpoint, WithoutATableOrWithShortReportsNothingChanges)
{
    SetDpi(1600, 800, 800);
    EXPECT_EQ(DeliverOne(Report(0x01, 4, 4, 0x01)), Report(0x01, 4, 4, 0x01));
    Install({Record(3, 1, 5)});
    struct Case
    {
        const char *name;
        std::uint32_t capabilities;
        Bytes report;
    };
    const Case cases[] = {
        {"a boot report of four bytes", 0, {0x01, 4, 4, 0x01}},
        {"seven bytes", 0, {0x01, 4, 4, 0x01, 4, 0, 4}},
        {"eight bytes after a report identifier", QvMouse::kCapabilityReportId, Report(0x01, 4, 4)},
        {"a packed report of six bytes", QvMouse::kCapabilityReportId | QvMouse::kCapabilityPackedReport,
         {0x02, 0x01, 4, 0, 4, 0}},
        {"longer than 17 bytes", 0, Bytes(18, 0x01)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        mouse->SetSpecialNotifications(c.capabilities);
        EXPECT_EQ(DeliverOne(c.report), c.report);
    }
    EXPECT_TRUE(MappingMessages(port->messages()).empty());
}

TEST_F(MouseEndpoint, DeviceLayoutsAreNormalisedAndRestored)
{
    Install({Record(3, 1, 5)});
    SetDpi(1600, 800, 800);
    // A report identifier first.
    mouse->SetSpecialNotifications(QvMouse::kCapabilityReportId);
    Bytes withId = Report(0x03, 4, -4);
    withId.insert(withId.begin(), 0x07);
    Bytes expected = Report(0x02, 2, -2);
    expected.insert(expected.begin(), 0x07);
    EXPECT_EQ(DeliverOne(withId), expected);
    // {identifier, buttons, X, Y, wheel} with the engine posting clicks:
    // taking out the mapped button changed the report, so it is dropped.
    mouse->SetSpecialNotifications(QvMouse::kCapabilityReportId | QvMouse::kCapabilityPackedReport);
    EXPECT_TRUE(Deliver({0x07, 0x01, 4, 0, 0xFC, 0xFF, 0}).empty());
    // Motion only: passed with buttons and wheel cleared, after scaling.
    EXPECT_EQ(DeliverOne({0x07, 0x00, 8, 0, 0, 0, 0}), (Bytes{0x07, 0x00, 4, 0, 0, 0, 0}));
}

TEST_F(MouseEndpoint, MouseActionsHoldButtonsAndReachTheSystem)
{
    // The left button clicks right. The click comes from the nub's work
    // loop, so it may reach the system before or after the report.
    const auto sorted = [](std::vector<Bytes> reports) {
        std::sort(reports.begin(), reports.end());
        return reports;
    };
    Install({Record(1, 1, 2)});
    provider->deliverReport(Report(0x01));
    auto reports = WaitForReports(2);
    EXPECT_EQ(sorted(reports), sorted({Report(0x00), Report(0x02)}));
    EXPECT_EQ(mouse->HeldButtons(), 0x02);
    // Held buttons are added to the device's reports.
    EXPECT_EQ(DeliverOne(Report(0x01, 1)), Report(0x02, 1));
    provider->deliverReport(Report(0x00));
    reports = WaitForReports(5);
    ASSERT_EQ(reports.size(), 5u);
    EXPECT_EQ(sorted({reports[3], reports[4]}), sorted({Report(0x02), Report(0x00)}));
    EXPECT_EQ(mouse->HeldButtons(), 0x00);

    // Actions that the engine posts.
    mouse->SetSpecialNotifications(QvMouse::kCapabilityEvents);
    Mapping action{};
    struct Case
    {
        std::int32_t value;
        bool pressed, handled;
        std::vector<Message> messages; // kind, usage 0, value, pressed
    };
    const Case cases[] = {
        {1, true, true, {{18, 0, 0, 1}}},
        {1, false, true, {{18, 0, 0, 0}}},
        {10, true, true, {{18, 0, 3, 1}}},
        {7, true, true, {{19, 0, 0, 1}}},
        {7, false, true, {}},
        {9, true, true, {{18, 0, 0, 1}, {18, 0, 0, 0}, {18, 0, 0, 1}, {18, 0, 0, 0}}},
        {12, true, true, {{19, 0, 1, 1}}},
        {4, true, false, {}},
        {16, true, false, {}},
        {8, true, false, {}},
    };
    std::vector<Message> expected;
    for (const Case &c : cases) {
        action.value = c.value;
        EXPECT_EQ(mouse->ProcessMapping(action, c.pressed), c.handled) << c.value;
        expected.insert(expected.end(), c.messages.begin(), c.messages.end());
    }
    EXPECT_EQ(Messages(expected.size()), expected);
}

TEST_F(MouseEndpoint, WhileTheOnTheFlyKeyIsHeldNotchesGoToTheEngine)
{
    Install({Record(3, 6, 9)});
    Mapping otf{};
    otf.value = 8;
    EXPECT_FALSE(mouse->ProcessMapping(otf, true));
    EXPECT_EQ(DeliverOne(Report(0, 0, 0, 0x01)), Report(0));
    EXPECT_EQ(DeliverOne(Report(0, 0, 0, 0xFF)), Report(0));
    EXPECT_EQ(Messages(2), (std::vector<Message>{{1, 6, 6, 0}, {1, 7, 7, 0}}));
    EXPECT_FALSE(mouse->ProcessMapping(otf, false));
    EXPECT_EQ(DeliverOne(Report(0, 0, 0, 0xFF)), Report(0, 0, 0, 0xFF));
}

TEST_F(MouseEndpoint, AKeymapRecordRemembersItsPressForTheRelease)
{
    const std::vector<Mapping> table = {Record(8, 2, 4, 1), Record(8, 3, 5, 1)};
    Install(table);
    DeliverOne(Report(0x02)); // remembered
    DeliverOne(Report(0x06)); // a second keymap press is ignored
    DeliverOne(Report(0x02));
    DeliverOne(Report(0x00)); // the release comes from the remembered event
    const std::vector<Message> first = {{8, 2, 4, 1}, {8, 2, 4, 0}};
    EXPECT_EQ(Messages(2), first);

    // After a new table the second press goes through and is remembered
    // in place of the first.
    DeliverOne(Report(0x02));
    Install(table);
    DeliverOne(Report(0x06));
    DeliverOne(Report(0x02));
    DeliverOne(Report(0x00));
    std::vector<Message> all = first;
    all.insert(all.end(), {{8, 2, 4, 1}, {8, 3, 5, 1}, {8, 3, 5, 0}, {8, 2, 4, 0}});
    EXPECT_EQ(Messages(all.size()), all);
}

// The endpoint's own threads, on a device with a keyboard for the keys
// they post, stepped on the test clock.
class MouseThreads : public ::testing::Test
{
protected:
    static constexpr int kProduct = 33;

    void SetUp() override
    {
        provider = usb.AddInterface(0, kMouseDescriptor, sink);
        ASSERT_NE(usb.AddInterface(1, kKeyboardDescriptor), nullptr);
        nub = DriverOn(provider)->Device();
        mouse = nub->MouseEndpoint();
        ASSERT_TRUE(mouse && nub->KeyboardEndpoint());
        ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);
    }
    void TearDown() override
    {
        EXPECT_TRUE(clock.waitIdle());
        EXPECT_EQ(IOKernelThread::runningCount(), 0) << "a thread was left running";
        clock.release();
        IOKernelThread::waitForAll(std::chrono::seconds(5));
    }
    // Moves the clock on in 10 ms steps.
    void Advance(std::chrono::milliseconds span)
    {
        for (auto t = 0ms; t < span; t += 10ms) {
            clock.advance(10ms);
            ASSERT_TRUE(clock.waitIdle());
        }
    }
    // The keys posted so far (Mac key code, pressed), once count are there.
    std::vector<std::pair<std::int32_t, bool>> Keys(std::size_t count)
    {
        return port->waitForFound(count, PostedKeys);
    }

    SteppedClock clock;
    ScopedIOClock scopedClock{clock};
    ScopedModule module{{UsbPersonality(kProduct, 0, 1, 0), UsbPersonality(kProduct, 1, 2, 0)}};
    SimulatedUsbDevice usb{kProduct};
    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    std::shared_ptr<RecordingPort> port = std::make_shared<RecordingPort>();
    IOUSBInterface *provider = nullptr;
    QvHidDevice *nub = nullptr;
    OSPtr<QvMouse> mouse;
};

TEST_F(MouseThreads, AKeyHeldFromAButtonRepeatsAfterASecond)
{
    Mapping record = Record(5, 2);
    record.targetMacKeyCode = 0x0C;
    record.argument = 0x14;
    nub->ResetMappings(QvMakeMappingTable(2, std::vector<Mapping>{record}));
    provider->deliverReport(Report(0x02));
    ASSERT_TRUE(clock.waitIdle());
    EXPECT_EQ(Keys(1), (std::vector<std::pair<std::int32_t, bool>>{{0x0C, true}}));
    // Held for 1.2 s: the press again at 1.01 s and 1.11 s.
    Advance(1200ms);
    provider->deliverReport(Report(0x00));
    Advance(10ms);
    EXPECT_EQ(Keys(4), (std::vector<std::pair<std::int32_t, bool>>{
                           {0x0C, true}, {0x0C, true}, {0x0C, true}, {0x0C, false}}));
}

TEST_F(MouseThreads, RepeatedScrollingStepsEvery100MillisecondsWhileHeld)
{
    Mapping up{};
    up.value = 14;
    const std::size_t before = sink->reports().size();
    ASSERT_TRUE(mouse->ProcessMapping(up, true));
    ASSERT_TRUE(mouse->ProcessMapping(up, true)); // one thread at most
    ASSERT_TRUE(clock.waitIdle());
    Advance(200ms);
    ASSERT_TRUE(mouse->ProcessMapping(up, false));
    Advance(100ms);
    const auto reports = sink->reports();
    const std::vector<Bytes> steps(3, Bytes{0, 0, 0, 1, 0, 0, 0, 0});
    EXPECT_EQ(std::vector<Bytes>(reports.begin() + std::ptrdiff_t(before), reports.end()), steps);
}

TEST_F(MouseEndpoint, TheProfileButtonAndCalibrationGoToTheEngine)
{
    Install({});
    mouse->SetSpecialNotifications(QvMouse::kCapabilityProfileButton);
    EXPECT_EQ(DeliverOne(Report(0x81, 3)), Report(0x01, 3));
    EXPECT_EQ(DeliverOne(Report(0x80)), Report(0x00));
    nub->SetCalibrationEvent(true);
    EXPECT_EQ(DeliverOne(Report(0x01, 5, -2, 0x01)), (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0}));
    nub->SetCalibrationEvent(false);
    EXPECT_EQ(Messages(3), (std::vector<Message>{{3, 0, 2, 0}, {3, 0, 2, 0}, {20, 0, 0x0FE05, 0}}));
}

} // namespace
} // namespace qv::test
