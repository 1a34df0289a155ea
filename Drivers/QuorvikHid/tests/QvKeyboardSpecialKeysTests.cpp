// The keyboard endpoint's special keys on a simulated USB keyboard: chords,
// the game-mode and on-the-fly keys, the F-row, the logo key from the
// consumer interface and the D-pad on a manual driver clock.

#include "Drivers/QuorvikHid/DevTree.h"
#include "Drivers/QuorvikHid/QvConsumer.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/tests/QvSpecialKeyTestSupport.h"
#include "platform/kernel/ManualIOClock.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace kernel;
using namespace std::chrono_literals;

class SpecialKeys : public KeyboardEndpointTest
{
protected:
    std::vector<EngineMessage> Messages() { return Flush(nub, *port); }
};

struct KeyCase
{
    const char *name;
    std::uint32_t capabilities;
    std::vector<Report> in;
    std::vector<Report> out;
    std::vector<EngineMessage> messages;
};

TEST_F(SpecialKeys, KeyChordsGiveTheirEvents)
{
    constexpr std::uint8_t F21 = 0x70, F22 = 0x71, F23 = 0x72, F24 = 0x73, F13 = 0x68, LANG3 = 0x92;
    const KeyCase cases[] = {
        {"game-mode key once, neither key reaches the system", 0,
         {{0, 0, F24, F13}, {0, 0, F24, F13}, {}}, {{}, {}, {}}, {N(107)}},
        {"on-the-fly key, then 121 on the next report while held", 0,
         {{0x40, 0, F24}, {0x40, 0, F24}, {}}, {{}, {}, {}}, {N(108), N(121)}},
        {"stage chord with every report while held", 0x8,
         {{0, 0, F23, F24}, {0, 0, F24, F23}, {}}, {{}, {}, {}},
         {M(4, 0, 3, 1, 0), M(4, 0, 3, 1, 0)}},
        {"F23 alone with bit 0x1 is the kind-5 event", 0x1 | 0x8, {{0, 0, F23}, {}}, {{}, {}},
         {M(5, F23, 0, 0, 1)}},
        {"bits 0x1 and 0x8000 share F23", 0x8001, {{0, 0, F23}, {}}, {{}, {}},
         {M(5, F23, 0, 0, 1), M(3, F23, 3, 8, 0)}},
        {"three-key profile chord", 0x100, {{0, 0, F22, F23, F24, 0x04}, {}}, {{0, 0, 0x04}, {}},
         {M(3, F22, 3, 1, 0)}},
        {"a chord whose bit is clear passes", 0x8, {{0, 0, F21}, {}}, {{0, 0, F21}, {}}, {}},
        {"digit 1 with F24 is argument 0, digit 0 is 9", 0x20000,
         {{0, 0, F24, 0x1E}, {}, {0, 0, F24, 0x27}, {}}, {{}, {}, {}, {}},
         {M(3, F24, 3, 0, 0), M(3, F24, 3, 9, 0)}},
        {"LANG3 sends its changes only", 0x10000, {{0, 0, LANG3}, {0, 0, LANG3}, {}}, {{}, {}, {}},
         {M(1, 0, 8, 0, 1), M(1, 0, 8, 0, 0)}},
        {"F24 with LANG3", 0x2, {{0, 0, F24, LANG3}, {}}, {{}, {}}, {M(1, 0, 6, 0, 1)}},
        {"all four with LANG3", 0x4, {{0, 0, F21, F22, F23, F24, LANG3}, {}}, {{}, {}}, {M(1, 0, 7, 0, 1)}},
    };
    for (const KeyCase &c : cases) {
        SCOPED_TRACE(c.name);
        keyboard->SetSpecialNotifications(c.capabilities);
        ASSERT_EQ(c.in.size(), c.out.size());
        for (std::size_t i = 0; i < c.in.size(); ++i)
            EXPECT_EQ(Deliver(c.in[i]), B(c.out[i])) << "report " << i;
        EXPECT_EQ(Messages(), c.messages);
        port = std::make_shared<RecordingPort>();
        ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);
    }
    // The on-the-fly key left the macro pressed; escape newly held cancels.
    EXPECT_TRUE(keyboard->MacroPressed());
    Deliver({0, 0, 0x29});
    Deliver({0, 0, 0x29});
    Deliver({});
    EXPECT_FALSE(keyboard->MacroPressed());
    EXPECT_EQ(Messages(), std::vector<EngineMessage>{N(109)});
}

TEST_F(SpecialKeys, TheFunctionRowFollowsFnAndGameMode)
{
    keyboard->SetSpecialNotifications(QvKeyboard::kCapabilityFunctionRow);
    const std::vector<EngineMessage> mute = {M(17, 0, 7, 1, 1), M(17, 0, 7, 0, 0)};
    struct Case
    {
        const char *name;
        bool gameMode, fn;
        std::uint8_t key;
        Report out;
        std::vector<EngineMessage> messages;
    };
    const Case cases[] = {
        {"F10 alone is mute", false, false, 0x43, {}, mute},
        {"F10 with Fn is F10", false, true, 0x43, {0, 0, 0x43}, {}},
        {"in game mode F10 alone is F10", true, false, 0x43, {0, 0, 0x43}, {}},
        {"in game mode F10 with Fn is mute", true, true, 0x43, {}, mute},
        {"F3 has the engine post key 160", false, false, 0x3C, {}, {M(16, 0, 160, 0, 1), M(16, 0, 160, 0, 0)}},
        {"F6 is brightness up on the press", false, false, 0x3E + 1, {}, {N(111)}},
        {"F5 is brightness down on the press", false, false, 0x3E, {}, {N(112)}},
        {"F1 is the platform's brightness down", false, false, 0x3A, {}, {M(17, 0, 3, 1, 1), M(17, 0, 3, 0, 0)}},
        {"F13 is not in a 12-key row", false, false, 0x68, {0, 0, 0x68}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        nub->SetGameMode(c.gameMode);
        keyboard->SetFnPressed(c.fn);
        EXPECT_EQ(Deliver({0, 0, c.key}), B(c.out));
        EXPECT_EQ(Deliver({}), B({}));
        EXPECT_EQ(Messages(), c.messages);
        port = std::make_shared<RecordingPort>();
        ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);
    }
}

TEST_F(SpecialKeys, FnWithRightOptionGoesToTheFnMultimediaTable)
{
    keyboard->SetSpecialNotifications(QvKeyboard::kCapabilityFunctionRow | QvKeyboard::kCapabilityFnMultimedia);
    // Right option: sound up; the thirteenth F-row key: sleep.
    nub->ResetMappings(QvMakeMappingTable(4, std::vector<Mapping>{Record(14, 230, 4), Record(14, 0x46, 17)}));
    keyboard->SetFnPressed(true);
    EXPECT_EQ(Deliver({0x40}), B({}));
    EXPECT_EQ(Deliver({}), B({}));
    keyboard->SetFnPressed(false);
    EXPECT_EQ(Deliver({0, 0, 0x46}), B({}));
    EXPECT_EQ(Deliver({}), B({}));
    // Without Fn right option is itself.
    EXPECT_EQ(Deliver({0x40}), B({0x40}));
    EXPECT_EQ(Deliver({}), B({}));
    // Special keys go round the nub's queue once more than notifications.
    EXPECT_EQ(Sorted(Messages()), Sorted({N(119), M(17, 0, 0, 1, 1), M(17, 0, 0, 0, 0)}));
}

TEST_F(SpecialKeys, TheDPadHoldsASingleArrowBackFor100ms)
{
    ManualIOClock clock;
    ScopedIOClock scoped(clock);
    keyboard->SetSpecialNotifications(QvKeyboard::kCapabilityDPad);
    constexpr std::uint8_t Up = 0x52, Left = 0x50;
    auto deliver = [&](const Report &r) { provider->deliverReport(r); };

    // A tap shorter than 100 ms comes out as press and release at the release.
    deliver({0, 0, Up});
    clock.advance(50ms);
    EXPECT_TRUE(sink->reports().empty());
    deliver({});
    EXPECT_EQ(sink->reports(), (std::vector<Bytes>{B({0, 0, Up}), B({})}));

    // Held on, the arrow goes out when the timer fires.
    deliver({0, 0, Up});
    clock.advance(99ms);
    EXPECT_EQ(sink->reports().size(), 2u);
    clock.advance(1ms);
    EXPECT_EQ(WaitForReports(*sink, 3).back(), B({0, 0, Up}));
    deliver({});
    EXPECT_EQ(WaitForReports(*sink, 4).back(), B({}));

    // A second arrow within 100 ms makes the diagonal instead; without a
    // record it reaches the system as the two arrows.
    deliver({0, 0, Up});
    clock.advance(60ms);
    deliver({0, 0, Up, Left});
    EXPECT_EQ(WaitForReports(*sink, 5).back(), B({0, 0, Up, Left}));
    nub->ResetMappings(QvMakeMappingTable(1, std::vector<Mapping>{[] {
        Mapping m = Record(5, 232);
        m.argument = 0x04;
        return m;
    }()}));
    deliver({});
    deliver({0, 0, Left});
    clock.advance(30ms);
    deliver({0, 0, Left, Up});
    deliver({});
    clock.advance(500ms);
    auto reports = sink->reports();
    ASSERT_EQ(reports.size(), 8u);
    EXPECT_EQ(reports[5], B({}));
    EXPECT_EQ(reports[6], B({0, 0, 0x04}));
    EXPECT_EQ(reports[7], B({}));

    // Letting go of one arrow of the diagonal holds the other back too:
    // released at once, the whole diagonal is released.
    deliver({0, 0, Left, Up});
    deliver({0, 0, Up});
    clock.advance(30ms);
    deliver({});
    // Held on, the diagonal gives way to the arrow when the timer fires.
    deliver({0, 0, Left, Up});
    deliver({0, 0, Up});
    clock.advance(100ms);
    WaitForReports(*sink, 12);
    deliver({});
    reports = WaitForReports(*sink, 13);
    ASSERT_EQ(reports.size(), 13u);
    const std::vector<Bytes> tail(reports.begin() + 8, reports.end());
    EXPECT_EQ(tail, (std::vector<Bytes>{B({0, 0, 0x04}), B({}), B({0, 0, 0x04}), B({0, 0, 0, Up}), B({})}));
}

struct SeenEvent
{
    unsigned type, flags, key;
    bool operator==(const SeenEvent &) const = default;
};
std::vector<SeenEvent> gSeen;
void RecordEvent(OSObject *, unsigned type, unsigned flags, unsigned key, unsigned, unsigned, unsigned, unsigned,
                 unsigned, bool, std::uint64_t, OSObject *, void *)
{
    gSeen.push_back({type, flags, key});
}

TEST_F(SpecialKeys, TheSystemKeyboardsEventsPassTheHook)
{
    OSPtr<IOService> found = DevTree::FindDevice(provider, false, IOHIKeyboard::kClassName);
    auto *system = OSDynamicCast<IOHIKeyboard>(found.get());
    ASSERT_NE(system, nullptr);
    // Hook again over a recording callback.
    ASSERT_TRUE(keyboard->DetachKeyboard());
    system->setKeyboardEventAction(&RecordEvent);
    ASSERT_TRUE(keyboard->AttachKeyboard(nub, system, DriverOn(provider)->CreateInterfaceWrapper()));
    keyboard->SetSpecialNotifications(QvKeyboard::kCapabilityFunctionRow);
    gSeen.clear();

    system->dispatchKeyboardEvent(10, 0, 109, false, 0); // F10: mute, dropped
    system->dispatchKeyboardEvent(10, 0, 99, false, 0);  // F3: goes on as key code 160
    keyboard->SetFnPressed(true);
    system->dispatchKeyboardEvent(10, 0, 109, false, 0); // plain F10
    keyboard->SetFnPressed(false);
    keyboard->PostEvent(56, 0, true);                      // shift held on this device
    system->dispatchKeyboardEvent(11, 0, 0, false, 0);
    keyboard->SetBlockReport(true);
    system->dispatchKeyboardEvent(10, 0, 1, false, 0);
    keyboard->SetBlockReport(false);
    // A keyboard without the endpoint's id is ignored.
    auto stranger = OSMake<IOHIKeyboard>();
    QvKeyboard::KeyboardEventCB(nullptr, 10, 0, 2, 0, 0, 0, 0, 0, false, 0, stranger.get(), nullptr);
    EXPECT_EQ(gSeen, (std::vector<SeenEvent>{{10, 0, 160}, {10, 0, 109}, {11, kQvFlagShift, 0}}));

    // Modifiers held on the maker's devices join the keys pressed.
    EXPECT_EQ(QvKeyboard::GetMouseModifiers(), 0x02);
    EXPECT_EQ(Deliver({0, 0, 0x04}), B({0x02, 0, 0x04}));
    keyboard->PostEvent(56, 0, false);
    EXPECT_EQ(Deliver({}), B({}));
    EXPECT_EQ(QvKeyboard::GetMouseModifiers(), 0);
    ASSERT_TRUE(keyboard->DetachKeyboard());
    EXPECT_EQ(system->keyboardEventAction(), &RecordEvent);
}

// Product 265: a keyboard whose F1-F10 pick profiles with the logo key, and
// its consumer interface.
TEST(LogoKey, TheConsumerInterfaceDrivesTheLogoKey)
{
    ScopedModule module({UsbPersonality(265, 0, 2, 0), UsbPersonality(265, 1, 5, 0)});
    SimulatedUsbDevice usb(265);
    auto keys = std::make_shared<RecordingSink>();
    auto consumerSink = std::make_shared<RecordingSink>();
    auto *keyInterface = usb.AddInterface(0, kKeyboardDescriptor, keys);
    auto *consumerInterface = usb.AddInterface(1, kConsumerDescriptor, consumerSink);
    auto *driver = DriverOn(keyInterface);
    ASSERT_NE(driver, nullptr);
    QvHidDevice *nub = driver->Device();
    auto keyboard = nub->KeyboardEndpoint();
    auto consumer = nub->ConsumerEndpoint();
    ASSERT_TRUE(keyboard && consumer);
    auto port = std::make_shared<RecordingPort>();
    ASSERT_EQ(nub->RegisterNotificationPort(port), kIOReturnSuccess);

    const Bytes logo{0x01, 0x01, 0x70}, none{0x01, 0x00, 0x00};
    consumerInterface->deliverReport(logo);
    EXPECT_TRUE(keyboard->IsLogoPressed());
    keyInterface->deliverReport(B({0, 0, 0x3C}));
    keyInterface->deliverReport(B({}));
    consumerInterface->deliverReport(none);
    consumerInterface->deliverReport(none);
    EXPECT_EQ(keys->reports(), (std::vector<Bytes>{B({}), B({})}));
    // Every consumer report passes on.
    EXPECT_EQ(consumerSink->reports(), (std::vector<Bytes>{logo, none, none}));
    EXPECT_EQ(Flush(nub, *port), (std::vector<EngineMessage>{M(3, 0x73, 3, 2, 0), N(128)}));

    // Without the capability nothing is watched.
    consumer->SetSpecialNotifications(0);
    consumerInterface->deliverReport(logo);
    EXPECT_FALSE(keyboard->IsLogoPressed());
    EXPECT_EQ(consumerSink->reports().back(), logo);
}

} // namespace
} // namespace qv::test
