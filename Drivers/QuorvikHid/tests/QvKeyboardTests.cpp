// The keyboard endpoint on a simulated USB keyboard: reports in, the
// rewritten reports the system receives, and the events the engine gets.

#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMappingTable.h"
#include "Drivers/QuorvikHid/QvUserClient.h"
#include "Drivers/QuorvikHid/tests/QvKeyboardTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

namespace qv::test {
namespace {

using namespace kernel;

Mapping Remap(std::int32_t usage, std::int32_t target, std::int32_t modifiers = 0)
{
    Mapping m{};
    m.kind = 5;
    m.sourceUsagePage = 7;
    m.sourceUsage = usage;
    m.sourceMacKeyCode = Hid2Mac(std::uint32_t(usage));
    m.argument = target;
    m.modifiers = modifiers;
    return m;
}

struct Message
{
    Mapping mapping;
    std::int32_t pressed;
    std::int32_t sourceMacKeyCode;
};

// The 104 messages among the records sent, in order.
std::vector<Message> MappingMessages(const std::vector<Bytes> &records)
{
    std::vector<Message> found;
    for (const Bytes &record : records) {
        QvCmdMappingEvent event;
        if (!ReadRecord(record, &event) || event.base.cmd != 104)
            continue;
        found.push_back({event.mapping, event.pressed, event.sourceMacKeyCode});
    }
    return found;
}

class KeyboardEndpoint : public KeyboardEndpointTest
{
protected:
    void Install(const std::vector<Mapping> &records, std::int32_t table = 1)
    {
        nub->ResetMappings(QvMakeMappingTable(table, records));
    }
    // Waits for count 104 messages (other messages may come in between).
    std::vector<Message> Messages(std::size_t count) { return port->waitForFound(count, MappingMessages); }
};

TEST_F(KeyboardEndpoint, ReportsComeOutRemappedByTheTable)
{
    Install({Remap(0x04, 0x05), Remap(0x06, 227), Remap(0x08, 0x09, 0x02), Remap(0x0A, 232), Remap(0x0C, 0x73)});
    struct Case
    {
        const char *name;
        std::vector<Report> in;
        std::vector<Report> out;
    };
    const Case cases[] = {
        {"a key without a record passes", {{0, 0, 0x10}, {}}, {{0, 0, 0x10}, {}}},
        {"a remapped key and its release", {{0, 0, 0x04}, {}}, {{0, 0, 0x05}, {}}},
        {"a key remapped to a modifier sets its bit", {{0, 0, 0x06}, {0, 0, 0x06}, {}}, {{0x08}, {0x08}, {}}},
        {"a remap with modifiers", {{0, 0, 0x08}, {}}, {{0x02, 0, 0x09}, {}}},
        {"two presses keep the new report's order", {{0, 0, 0x10, 0x04}, {}}, {{0, 0, 0x10, 0x05}, {}}},
        {"releases come before presses", {{0, 0, 0x04}, {0, 0, 0x11}, {}}, {{0, 0, 0x05}, {0, 0, 0, 0x11}, {}}},
        {"a diagonal splits into two arrows", {{0, 0, 0x0A}, {}}, {{0, 0, 0x50, 0x52}, {}}},
        {"held shift passes and stays", {{0x02}, {0x02, 0, 0x04}, {0x02}, {}}, {{0x02}, {0x02, 0, 0x05}, {0x02}, {}}},
        {"the reserved byte is kept", {{0, 0x5A, 0x04}, {}}, {{0, 0x5A, 0x05}, {}}},
        {"a usage repeated in one report counts once", {{0, 0, 0x04, 0x04}, {}, {0, 0, 0x10}, {}},
         {{0, 0, 0x05}, {}, {0, 0, 0x10}, {}}},
        {"F24 never reaches the system", {{0, 0, 0x73, 0x10}, {}}, {{0, 0, 0, 0x10}, {}}},
        {"a key remapped to F24 is the Fn key", {{0, 0, 0x0C}, {}}, {{}, {}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.in.size(), c.out.size());
        for (std::size_t i = 0; i < c.in.size(); ++i)
            EXPECT_EQ(Deliver(c.in[i]), B(c.out[i])) << "report " << i;
    }
    keyboard->SetFnPressed(false);
    Deliver({0, 0, 0x73});
    EXPECT_TRUE(keyboard->IsFnPressed());
    Deliver({});
    EXPECT_FALSE(keyboard->IsFnPressed());
}

TEST_F(KeyboardEndpoint, WithoutATableAndForShortReportsNothingChanges)
{
    EXPECT_EQ(Deliver({0x01, 0, 0x04, 0x05}), B({0x01, 0, 0x04, 0x05}));
    Deliver({});
    const Bytes shortReport{0, 0, 0x04};
    provider->deliverReport(shortReport);
    EXPECT_EQ(sink->reports().back(), shortReport);
}

TEST_F(KeyboardEndpoint, WithAReportIdentifierTheFirstByteIsSkipped)
{
    keyboard->SetSpecialNotifications(QvKeyboard::kCapabilityReportId);
    Install({Remap(0x04, 0x05)});
    const Bytes report{0x01, 0x02, 0, 0x04, 0, 0, 0, 0, 0};
    provider->deliverReport(report);
    EXPECT_EQ(sink->reports().back(), (Bytes{0x01, 0x02, 0, 0x05, 0, 0, 0, 0, 0}));
    // Eight bytes do not hold a boot report after the identifier.
    const Bytes eight{0x01, 0, 0, 0x04, 0, 0, 0, 0};
    provider->deliverReport(eight);
    EXPECT_EQ(sink->reports().back(), eight);
}

TEST_F(KeyboardEndpoint, ATableInstalledWhileAKeyIsHeldWaitsForTheRelease)
{
    Install({Remap(0x04, 0x05)});
    EXPECT_EQ(Deliver({0, 0, 0x04}), B({0, 0, 0x05}));
    Install({Remap(0x04, 0x06)});
    // The release goes through the table of the press.
    EXPECT_EQ(Deliver({}), B({}));
    EXPECT_EQ(Deliver({0, 0, 0x04}), B({0, 0, 0x06}));
    EXPECT_EQ(Deliver({}), B({}));
    // Dropping the table lets keys pass again.
    keyboard->ResetMappings(nullptr);
    EXPECT_EQ(Deliver({0, 0, 0x04}), B({0, 0, 0x04}));
}

TEST_F(KeyboardEndpoint, ForwardedKindsAreSwallowedAndReachTheEngine)
{
    Install({Record(3, 0x07, 2), Record(8, 0x0B, 1, 1), Record(10, 0x0D, 0, 0)});
    EXPECT_EQ(Deliver({0, 0, 0x07}), B({}));
    EXPECT_EQ(Deliver({}), B({}));
    EXPECT_EQ(Deliver({0, 0, 0x0B}), B({}));
    // The keymap key's release comes from the held event, whatever the
    // table says by then.
    Install({});
    EXPECT_EQ(Deliver({}), B({}));

    const auto messages = Messages(4);
    ASSERT_EQ(messages.size(), 4u);
    const std::pair<std::int32_t, std::int32_t> expected[] = {{3, 1}, {3, 0}, {8, 1}, {8, 0}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(messages[i].mapping.kind, expected[i].first) << i;
        EXPECT_EQ(messages[i].pressed, expected[i].second) << i;
    }
    EXPECT_EQ(messages[0].mapping.value, 2);
    EXPECT_EQ(messages[0].sourceMacKeyCode, Hid2Mac(0x07));
}

TEST_F(KeyboardEndpoint, MultimediaKeysAndTheModifierByteReachTheEngine)
{
    // F3 is a key-code function, F4 mute.
    Install({Record(14, 0x3C, 11), Record(14, 0x3D, 2)});
    nub->SetWOWLighting(true);
    EXPECT_EQ(Deliver({0, 0, 0x3C}), B({}));
    EXPECT_EQ(Deliver({}), B({}));
    EXPECT_EQ(Deliver({0, 0, 0x3D}), B({}));
    EXPECT_EQ(Deliver({}), B({}));
    EXPECT_EQ(Deliver({0x02}), B({0x02}));
    EXPECT_EQ(Deliver({0x02}), B({0x02}));
    EXPECT_EQ(Deliver({}), B({}));
    const auto messages = Messages(6);
    ASSERT_EQ(messages.size(), 6u);
    // Mute goes round the nub's queue once more, so only each kind keeps
    // its order.
    auto of = [&](std::int32_t kind) {
        std::vector<std::pair<std::int32_t, std::int32_t>> found;
        for (const Message &m : messages) {
            if (m.mapping.kind == kind)
                found.emplace_back(m.mapping.value, m.pressed);
        }
        return found;
    };
    using Rows = std::vector<std::pair<std::int32_t, std::int32_t>>;
    EXPECT_EQ(of(16), (Rows{{160, 1}, {160, 0}}));
    EXPECT_EQ(of(17), (Rows{{7, 1}, {7, 0}}));
    EXPECT_EQ(of(11), (Rows{{0x02, 0}, {0, 0}}));
}

TEST_F(KeyboardEndpoint, EchoesFollowTheAcceptFlagsAndUsagesAbove255HaveNoKeyCode)
{
    keyboard->SetAccpetRawKey(true);
    Deliver({0x02, 0, 0x04});
    Deliver({});
    keyboard->SetAccpetRawKey(false);
    keyboard->SetAccpetHidKey(true);
    keyboard->SendHidKey(0x1C1, 0xFF01, true);
    const auto messages = Messages(5);
    ASSERT_EQ(messages.size(), 5u);
    struct Row
    {
        std::int32_t kind, usage, pressed, code;
    };
    const Row rows[] = {{9, 225, 1, 56}, {9, 0x04, 1, 0}, {9, 225, 0, 56}, {9, 0x04, 0, 0}, {23, 0x1C1, 1, 256}};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(messages[i].mapping.kind, rows[i].kind);
        EXPECT_EQ(messages[i].mapping.sourceUsage, rows[i].usage);
        EXPECT_EQ(messages[i].pressed, rows[i].pressed);
        EXPECT_EQ(messages[i].sourceMacKeyCode, rows[i].code);
        EXPECT_EQ(messages[i].mapping.sourceMacKeyCode, rows[i].code);
    }
}

TEST_F(KeyboardEndpoint, PostedKeysAndSyntheticKeys)
{
    keyboard->PostReport(0x10, true);
    ASSERT_EQ(sink->reports().size(), 1u);
    EXPECT_EQ(sink->reports().back(), B({0, 0, 0x10}));
    keyboard->PostReport(0x10, true);
    EXPECT_EQ(sink->reports().size(), 1u);
    keyboard->PostReport(0x11, true);
    keyboard->PostReport(0x10, false);
    EXPECT_EQ(sink->reports().back(), B({0, 0, 0x11}));

    keyboard->PostEvent(56, 0, true);
    EXPECT_EQ(keyboard->GetModifiers(), std::uint32_t(kQvFlagShift));
    keyboard->SetBlockReport(true);
    keyboard->PostEvent(0, 0, true);
    keyboard->SetBlockReport(false);
    keyboard->PostEvent(56, 0, false);
    EXPECT_EQ(keyboard->GetModifiers(), 0u);
    const auto messages = Messages(2);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].mapping.kind, 16);
    EXPECT_EQ(messages[0].mapping.value, 56);
    EXPECT_EQ(messages[0].mapping.argument, std::int32_t(kQvFlagShift));
    EXPECT_EQ(messages[0].mapping.playMode & 0xFF, 1);
    EXPECT_EQ(messages[1].mapping.playMode & 0xFF, 0);
}

TEST_F(KeyboardEndpoint, KeyboardRequestsReachTheEndpoint)
{
    QvUserClient client(nub, nullptr);
    auto request = [&](std::int32_t cmd, std::uint8_t byte) {
        Bytes bytes(9, 0);
        bytes[0] = std::uint8_t(cmd);
        bytes[4] = 9;
        bytes[8] = byte;
        std::size_t output = 0;
        return client.DoRequest(bytes, &output);
    };
    EXPECT_EQ(request(113, 0x22), kIOReturnSuccess);
    EXPECT_EQ(request(114, 1), kIOReturnSuccess);
    EXPECT_EQ(request(131, 1), kIOReturnSuccess);
    EXPECT_EQ(keyboard->Modifier(), 0x22);
    EXPECT_TRUE(keyboard->BlockReport());
    EXPECT_TRUE(keyboard->IsAcceptHidKey());
    keyboard->SetMacroPressed(true);
    EXPECT_EQ(request(115, 0), kIOReturnSuccess);
    EXPECT_FALSE(keyboard->MacroPressed());

    // A keyboard table through request 102 takes effect.
    Bytes table = QvMakeMappingTable(1, std::vector<Mapping>{Remap(0x04, 0x05)});
    std::size_t output = 0;
    EXPECT_EQ(client.DoRequest(table, &output), kIOReturnSuccess);
    EXPECT_EQ(Deliver({0, 0, 0x04}), B({0, 0, 0x05}));
    EXPECT_EQ(client.clientClose(), kIOReturnSuccess);
}

} // namespace
} // namespace qv::test
