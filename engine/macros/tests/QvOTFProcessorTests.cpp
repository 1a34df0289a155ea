// The key-assignment runtime: the records of each assignment, the tables
// and macros of an update and their order, profile slots, settings, the
// single-value requests and the flush switch, over a recording device.

#include "engine/macros/QvOTFProcessor.h"
#include "engine/macros/tests/QvRecordingOTFDevice.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

namespace records = QvDriverRecords;

struct Row
{
    qint32 type = 0, page = 0, usage = 0, sourceMac = 0, value = 0, argument = 0, playMode = 0, targetMac = 0,
           modifiers = 0;
    friend bool operator==(const Row &, const Row &) = default;
};

void PrintTo(const Row &r, std::ostream *os)
{
    *os << "{type " << r.type << " page " << r.page << " usage " << r.usage << " mac " << r.sourceMac << " value "
        << r.value << " arg " << r.argument << " play " << r.playMode << " target " << r.targetMac << " mods "
        << r.modifiers << "}";
}

struct Table
{
    qint32 code = 0;
    std::vector<Row> rows;
};

// A table sent inline, every reserved byte checked zero.
Table readTable(const std::vector<quint8> &bytes)
{
    Table table;
    EXPECT_GE(bytes.size(), 16u);
    EXPECT_EQ(records::readU32(bytes, 0), 102u);
    EXPECT_EQ(records::readU32(bytes, 4), bytes.size());
    table.code = qint32(records::readU32(bytes, 8));
    const quint32 count = records::readU32(bytes, 12);
    EXPECT_EQ(bytes.size(), count * 45 + 61);
    for (quint32 i = 0; i < count; ++i) {
        const std::size_t at = 16 + 45 * i;
        const auto f = [&](std::size_t offset) { return qint32(records::readU32(bytes, at + offset)); };
        EXPECT_EQ(f(12), 0);
        EXPECT_EQ(f(20), 0);
        EXPECT_EQ(bytes[at + 44], 0);
        table.rows.push_back({f(0), f(4), f(8), f(16), f(24), f(28), f(32), f(36), f(40)});
    }
    return table;
}

struct Item
{
    qint32 kind, page, usage, state, mac;
    quint32 delay;
    friend bool operator==(const Item &, const Item &) = default;
};

void PrintTo(const Item &i, std::ostream *os)
{
    *os << "{kind " << i.kind << " page " << i.page << " usage " << i.usage << " state " << i.state << " mac "
        << i.mac << " delay " << i.delay << "}";
}

struct Macro
{
    qint32 index = -1;
    std::vector<Item> items;
    std::size_t size = 0;
};

Macro readMacro(const QvSentRequest &request)
{
    Macro macro;
    const std::vector<quint8> &blob = request.blob;
    EXPECT_GE(blob.size(), 12u);
    EXPECT_EQ(records::readU32(blob, 0), 0u);
    macro.index = qint32(records::readU32(blob, 4));
    macro.size = blob.size();
    const quint32 count = records::readU32(blob, 8);
    EXPECT_LE(12 + 28 * std::size_t(count), blob.size());
    for (quint32 i = 0; i < count; ++i) {
        const auto f = [&](std::size_t offset) { return records::readU32(blob, 12 + 28 * i + offset); };
        EXPECT_EQ(f(20), 0u);
        macro.items.push_back({qint32(f(0)), qint32(f(4)), qint32(f(8)), qint32(f(12)), qint32(f(16)), f(24)});
    }
    return macro;
}

QVariantMap assignment(qint64 command, const QVariant &param1 = {}, const QVariant &param2 = {})
{
    QVariantMap a {{"command", command}};
    if (param1.isValid())
        a.insert("param1", param1);
    if (param2.isValid())
        a.insert("param2", param2);
    return a;
}

QVariantMap profile(const QString &id, const QVariantMap &extra = {})
{
    QVariantMap p = extra;
    p.insert("ProfileID", id);
    return p;
}

QVariantMap keyItem(qint64 usage, bool press) { return {{"page", 7}, {"argument", usage}, {"command", press ? 1 : 0}}; }
QVariantMap buttonItem(qint64 n, bool press) { return {{"page", 9}, {"argument", n}, {"command", press ? 1 : 0}}; }
QVariantMap waitItem(qint64 ms) { return {{"page", 255}, {"argument", ms}, {"command", 0}}; }

QVariantMap macro(const QVariant &id, const QVariantList &sequence)
{
    return {{"macroID", id}, {"MacroName", "M"}, {"sequence", sequence}};
}

class QvOTFProcessorTest : public ::testing::Test
{
protected:
    // Gives the device one active profile "A" (with the extra keys) and
    // clears what was sent so far.
    void activate(const QVariantMap &extra, const QVariantList &macros = {}, const QVariantList &others = {})
    {
        processor.setMacros(macros);
        QVariantList profiles {profile("A", extra)};
        profiles.append(others);
        processor.setProfiles(profiles);
        device.requests.clear();
        processor.setSettings({{"ActiveProfile", "A"}});
    }
    std::vector<Table> tables() const
    {
        std::vector<Table> found;
        for (const QvSentRequest &request : device.sent(102))
            found.push_back(readTable(request.bytes));
        return found;
    }
    Table table(qint32 code) const
    {
        for (const Table &t : tables()) {
            if (t.code == code)
                return t;
        }
        ADD_FAILURE() << "no table " << code;
        return {};
    }

    QvRecordingOTFDevice device;
    QvOTFProcessor processor {0x0203, &device};
};

TEST_F(QvOTFProcessorTest, EachAssignmentGivesItsRecord)
{
    struct Case
    {
        const char *name;
        const char *map; // "Buttons", "Keys" or "QvKeys"
        const char *source;
        QVariantMap assignment;
        Row row;
    };
    const QVariantList others {profile("B"), profile("C")};
    const Case cases[] = {
        {"button 4 as button 4", "Buttons", "04", assignment(4), {1, 9, 4, 8, 10}},
        {"left button", "Buttons", "02", assignment(1), {1, 9, 2, 1, 1}},
        {"wheel repeating down", "Buttons", "07", assignment(62), {1, 9, 7, 64, 15}},
        {"a button outside 1 to 8 has no Mac bit", "Buttons", "09", assignment(3), {1, 9, 9, 0, 3}},
        {"a keyless command with a usage becomes a key", "Keys", "04", assignment(30, 4), {5, 7, 4, 0, 7, 4, 0, 0}},
        {"a keyless command without a usage stays none", "Keys", "04", assignment(30, 0), {0, 7, 4, 0}},
        {"key with modifiers", "Keys", "06", assignment(16, 5, 2), {5, 7, 6, 8, 7, 5, 0, 11, 2}},
        {"a key without a Mac key", "Keys", "04", assignment(45, 1), {5, 7, 4, 0, 7, 1, 0, 256}},
        {"profile by slot", "Keys", "04", assignment(17, "C"), {3, 7, 4, 0, 3, 2}},
        {"a profile without a slot is no switch", "Keys", "04", assignment(17, "gone"), {0, 7, 4, 0}},
        {"stage up", "Buttons", "05", assignment(11), {4, 9, 5, 16, 1}},
        {"stage down", "Buttons", "05", assignment(12), {4, 9, 5, 16, 2}},
        {"next stage", "Buttons", "05", assignment(52), {4, 9, 5, 16, 4}},
        {"previous stage", "Buttons", "05", assignment(53), {4, 9, 5, 16, 5}},
        {"held keymap", "QvKeys", "33", assignment(50, 255, true), {8, 12, 33, 0, 255, 1}},
        {"keymap", "QvKeys", "33", assignment(50, 2, false), {8, 12, 33, 0, 2, 0}},
        {"clutch carries nothing", "Buttons", "04", assignment(49, 800, 800), {10, 9, 4, 8}},
        {"function number", "Keys", "58", assignment(57, 9), {14, 7, 58, 122, 9}},
        {"shortcut", "Keys", "59", assignment(60, 3), {21, 7, 59, 120, 3}},
        {"the command's low byte counts", "Buttons", "01", assignment(256 + 2), {1, 9, 1, 4, 2}},
        {"a command outside the list with a text argument", "Keys", "04", assignment(70, "x"), {0, 7, 4, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        activate({{c.map, QVariantMap {{c.source, c.assignment}}}}, {}, others);
        const qint32 code = QString(c.map) == "Buttons" ? 2 : QString(c.map) == "Keys" ? 1 : 3;
        const Table t = table(code);
        ASSERT_EQ(t.rows.size(), 1u);
        EXPECT_EQ(t.rows[0], c.row);
    }
}

TEST_F(QvOTFProcessorTest, AnUpdateSendsItsTablesAfterTheMacrosTheyUse)
{
    const QVariantList macros {
        QVariantMap {{"MacroName", "no id"}},
        macro("m1", {keyItem(4, true), keyItem(4, false)}),
        macro("m2", {buttonItem(1, true), buttonItem(1, false)}),
    };
    activate({{"Buttons", QVariantMap {{"01", assignment(10, "m2", 3)}, {"02", assignment(266, "m2", 255)}}},
              {"Keys", QVariantMap {{"04", assignment(10, "m1", 254)}}},
              {"QvKeys", QVariantMap {{"32", assignment(1)}}},
              {"MultimediaMap", QVariantMap {{"58", 7}}}},
             macros);
    EXPECT_EQ(device.codes(), (std::vector<qint32> {122, 100, 101, 102, 101, 102, 102, 102}));
    const std::vector<QvSentRequest> uploads = device.sent(101);
    ASSERT_EQ(uploads.size(), 2u);
    EXPECT_EQ(readMacro(uploads[0]).index, 1); // "m2": the macro without an id takes no index
    EXPECT_EQ(readMacro(uploads[1]).index, 0);
    const std::vector<Table> sent = tables();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].code, 2);
    EXPECT_EQ(sent[0].rows[0], (Row {2, 9, 1, 4, 1, 0, 3}));
    EXPECT_EQ(sent[0].rows[1], (Row {2, 9, 2, 1, 1, 0, 255}));
    EXPECT_EQ(sent[1].code, 1);
    EXPECT_EQ(sent[1].rows[0], (Row {2, 7, 4, 0, 0, 0, 254}));
    EXPECT_EQ(sent[2].code, 3);
    EXPECT_EQ(sent[2].rows[0], (Row {1, 12, 32, 0, 1}));
    EXPECT_EQ(sent[3].code, 4);
    EXPECT_EQ(sent[3].rows[0], (Row {14, 7, 58, 122, 7}));
}

TEST_F(QvOTFProcessorTest, AMacroWithoutAMacroListLeavesTheRestOfTheUpdate)
{
    activate({{"Buttons", QVariantMap {{"01", assignment(10, "gone", 1)}, {"02", assignment(2)}}},
              {"Keys", QVariantMap {{"04", assignment(16, 5)}}}});
    EXPECT_TRUE(device.sent(101).empty());
    const Table buttons = table(2);
    ASSERT_EQ(buttons.rows.size(), 2u);
    EXPECT_EQ(buttons.rows[0], (Row {0, 9, 1, 4}));
    EXPECT_EQ(buttons.rows[1], (Row {1, 9, 2, 1, 2}));
    EXPECT_EQ(table(1).rows.size(), 1u);

    // The same for a macro that the list does not hold.
    activate({{"Buttons", QVariantMap {{"01", assignment(10, "other", 1)}}}}, {macro("m1", {keyItem(4, true)})});
    EXPECT_TRUE(device.sent(101).empty());
    EXPECT_EQ(table(2).rows.at(0).type, 0);
}

TEST_F(QvOTFProcessorTest, MacroItemsCarryTheWaitsAfterThem)
{
    struct Case
    {
        const char *name;
        QVariantList sequence;
        std::vector<Item> items;
    };
    const Item leading50 {2, 7, 0, 0, 256, 50};
    const Case cases[] = {
        {"waits around a key tap",
         {waitItem(50), keyItem(4, true), waitItem(30), keyItem(4, false), waitItem(20)},
         {leading50, {2, 7, 4, 1, 0, 30}, {2, 7, 4, 0, 0, 20}}},
        {"no waits", {keyItem(4, true), keyItem(4, false)}, {{2, 7, 0, 0, 256, 0}, {2, 7, 4, 1, 0, 0}, {2, 7, 4, 0, 0, 0}}},
        {"buttons, waits added up, other pages skipped",
         {waitItem(20), waitItem(30), buttonItem(2, true), QVariantMap {{"page", 8}, {"argument", 4}},
          QVariantMap {{"argument", 4}}, waitItem(5), buttonItem(2, false)},
         {leading50, {1, 9, 2, 1, 1, 5}, {1, 9, 2, 0, 1, 0}}},
        {"waits only", {waitItem(40)}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        activate({{"Buttons", QVariantMap {{"01", assignment(10, 7, 1)}}}}, {macro(7, c.sequence)});
        const std::vector<QvSentRequest> uploads = device.sent(101);
        ASSERT_EQ(uploads.size(), 1u);
        const Macro m = readMacro(uploads[0]);
        EXPECT_EQ(m.index, 0);
        EXPECT_EQ(m.items, c.items);
        // Room for the header, the leading item and one item per entry.
        EXPECT_EQ(m.size, std::size_t(c.sequence.size()) * 28 + 40);
    }
}

TEST_F(QvOTFProcessorTest, AnEmptyMacroGoesOutEvenWithTheFlushSwitchOff)
{
    // A macro without "sequence" is the same as one with an empty one.
    processor.setMacros({macro("e", {}), QVariantMap {{"macroID", "n"}}});
    processor.setProfiles({profile("A", {{"Buttons", QVariantMap {{"01", assignment(10, "e", 1)},
                                                                  {"02", assignment(10, "n", 1)}}}})});
    processor.setFlushToDriver(false);
    device.requests.clear();
    processor.setSettings({{"ActiveProfile", "A"}});
    // Only the version, and the empty macros; no clearing, no tables.
    EXPECT_EQ(device.codes(), (std::vector<qint32> {122, 101, 101}));
    for (const QvSentRequest &upload : device.sent(101)) {
        const Macro m = readMacro(upload);
        EXPECT_TRUE(m.items.empty());
        EXPECT_EQ(m.size, 40u);
    }
}

TEST_F(QvOTFProcessorTest, ProfilesTakeSlotsByShortcut)
{
    struct Case
    {
        const char *name;
        QVariantList profiles;
        QHash<QString, int> expected;
    };
    const auto p = [](const char *id, int shortcut) {
        return profile(id, shortcut ? QVariantMap {{"ProfileShortcut", shortcut}} : QVariantMap {});
    };
    const Case cases[] = {
        {"a shortcut moves the holder on", {p("P1", 0), p("P2", 1), p("P3", 0)}, {{"P1", 1}, {"P2", 0}, {"P3", 2}}},
        {"a later shortcut takes the slot", {p("P1", 2), p("P2", 0), p("P3", 2)}, {{"P2", 0}, {"P3", 1}, {"P1", 2}}},
        {"profiles without an id take no slot", {QVariantMap {{"ProfileName", "x"}}, p("P1", 0)}, {{"P1", 0}}},
        {"in order without shortcuts", {p("P1", 0), p("P2", 0)}, {{"P1", 0}, {"P2", 1}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        processor.setProfiles(c.profiles);
        EXPECT_EQ(processor.profilelistUUIDs(), c.expected);
    }
}

TEST_F(QvOTFProcessorTest, NamedProfilesAreSortedWithNumbersByValue)
{
    const auto named = [](const char *id, const char *name) { return profile(id, {{"ProfileName", name}}); };
    processor.setProfiles({named("a", "Profile 10"), named("b", "Profile 9"), profile("c"), named("d", "aim"),
                           named("e", "Profile 009b"), named("f", "Profile"), named("g", "Bolt")});
    QStringList order;
    for (const QVariant &entry : processor.profileSortedArray())
        order.append(entry.toMap().value("id").toString());
    EXPECT_EQ(order, (QStringList {"d", "g", "f", "b", "e", "a"}));
}

TEST_F(QvOTFProcessorTest, SettingsPickTheActiveProfilesMaps)
{
    const QVariantMap dpad {{"DpadMode", 1},
                            {"DpadButtons", QVariantMap {{"04", assignment(2)}, {"80", assignment(3)}}},
                            {"DpadDirectional", QVariantMap {{"81", assignment(1)}}}};
    const QVariantList multimedia {QVariantMap {{"58", 1}}, QVariantMap {{"59", 2}}};
    processor.setProfiles({profile("A", {{"Keys", QVariantMap {{"04", assignment(1)}, {"05", assignment(1)}}},
                                         {"Dpad", dpad},
                                         {"MultimediaMap", multimedia},
                                         {"GameLightingOn", true}}),
                           profile("B", {{"Buttons", QVariantMap {{"01", assignment(1)}}}})});
    device.keyboardLayout = 0x81;
    processor.setSettings({{"ActiveProfile", "A"}});
    EXPECT_EQ(processor.activeKeyMappings(),
              (QVariantMap {{"04", assignment(2)}, {"05", assignment(1)}, {"80", assignment(3)}}));
    EXPECT_EQ(processor.keyMultimediaMappings(), (QVariantMap {{"58", 1}}));
    EXPECT_EQ(device.shownProfiles, 1);
    ASSERT_EQ(device.sent(117).size(), 1u);
    EXPECT_EQ(device.sent(117)[0].bytes, records::byteRequest(117, 1));

    // The same profile again is not shown again; another layout takes the
    // other multimedia map.
    device.keyboardLayout = 0x01;
    processor.setSettings({{"ActiveProfile", "A"}});
    EXPECT_EQ(device.shownProfiles, 1);
    EXPECT_EQ(processor.keyMultimediaMappings(), (QVariantMap {{"59", 2}}));

    // A profile without "Keys" keeps the key map; unknown profiles change nothing.
    processor.setSettings({{"ActiveProfile", "B"}});
    EXPECT_EQ(device.shownProfiles, 2);
    EXPECT_EQ(processor.activeButtonMappings(), (QVariantMap {{"01", assignment(1)}}));
    EXPECT_EQ(processor.activeKeyMappings().size(), 3);
    device.requests.clear();
    processor.setSettings({{"ActiveProfile", "nobody"}});
    EXPECT_TRUE(device.requests.empty());
    EXPECT_EQ(device.currentProfiles.size(), 3);
}

TEST_F(QvOTFProcessorTest, SettingsBeforeProfilesWaitForThem)
{
    processor.setSettings({{"ActiveProfile", "A"}});
    EXPECT_TRUE(device.requests.empty());
    processor.setProfiles({profile("A", {{"Buttons", QVariantMap {{"01", assignment(1)}}}})});
    EXPECT_EQ(device.codes(), (std::vector<qint32> {122, 100, 102}));
}

TEST_F(QvOTFProcessorTest, LeftHandedOrientationSwapsButtonsAndSideKeys)
{
    device.orientation = true;
    device.updatedProfile = {{"MouseOrientationCurr", 2}};
    const QVariantMap b1 = assignment(1), b2 = assignment(2), b4 = assignment(13), k34 = assignment(14);
    activate({{"Buttons", QVariantMap {{"01", b1}, {"02", b2}, {"04", b4}, {"09", assignment(3)}}},
              {"QvKeys", QVariantMap {{"34", k34}}}});
    EXPECT_EQ(processor.activeButtonMappings(), (QVariantMap {{"01", b2}, {"02", b1}, {"04", k34}}));
    EXPECT_EQ(processor.activeQvKeyMappings(), (QVariantMap {{"34", b4}}));

    // With no side keys to swap, both maps stay.
    activate({{"Buttons", QVariantMap {{"01", b1}, {"02", b2}}}, {"QvKeys", QVariantMap {}}});
    EXPECT_EQ(processor.activeButtonMappings(), (QVariantMap {{"01", b1}, {"02", b2}}));

    // "Mirrel" keeps its side buttons as buttons.
    QVariantMap mirrel;
    QvOTFProcessor::updateButtonMappings(mirrel, {{"04", b4}, {"05", b1}}, {{"34", k34}}, 2, "Mirrel");
    EXPECT_EQ(mirrel, (QVariantMap {{"04", b4}, {"05", b1}}));
    QVariantMap rightHanded;
    QvOTFProcessor::updateQvKeyMappings(rightHanded, {{"04", b4}}, {{"32", k34}}, 1, "Tarsel");
    EXPECT_TRUE(rightHanded.isEmpty());
}

TEST_F(QvOTFProcessorTest, LaunchEntriesRunAcrossTablesAndFollowAcceptedTables)
{
    int tablesSeen = 0;
    device.responder = [&](const QvSentRequest &request) {
        if (request.code() != 102)
            return 0;
        return ++tablesSeen == 2 ? 252 : 0; // the key table is refused
    };
    activate({{"Buttons", QVariantMap {{"01", assignment(46, "/usr/bin/tool", 0)}}},
              {"Keys", QVariantMap {{"04", assignment(46, "https://example.org", 1)}}}});
    EXPECT_EQ(table(2).rows.at(0), (Row {7, 9, 1, 4, 0, 0}));
    EXPECT_EQ(table(1).rows.at(0), (Row {7, 7, 4, 0, 1, 0}));
    const std::optional<QVariantList> launches = processor.applicationList();
    ASSERT_TRUE(launches.has_value());
    EXPECT_EQ(*launches, (QVariantList {QVariantMap {{"param1", "/usr/bin/tool"}, {"param2", 0}}}));
}

TEST_F(QvOTFProcessorTest, InterdeviceFunctionsAreNumberedWithinAnUpdate)
{
    const QVariantMap f1 {{"device", "x"}, {"command", 1}};
    const QVariantMap f2 {{"device", "y"}, {"command", 2}};
    activate({{"Buttons", QVariantMap {{"01", assignment(51, f1)}, {"02", assignment(51, f2)},
                                      {"03", assignment(51, "not a dictionary")}}}});
    const Table t = table(2);
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].value, 0);
    EXPECT_EQ(t.rows[1].value, 1);
    EXPECT_EQ(t.rows[2].value, 0);
    EXPECT_EQ(processor.interdeviceDict(), (QMap<int, QVariant> {{0, f1}, {1, f2}}));
}

TEST_F(QvOTFProcessorTest, TheKeyTableFollowsTheConnectedSidePanel)
{
    device.type = "Mouse";
    device.protocol = 0x4052;
    device.sidePanels = true;
    struct Case
    {
        qint64 panel;
        QVariant sidePanelId;
        bool keys;
    };
    const Case cases[] = {{2, 0, true}, {3, 1, true}, {3, 0, false}, {2, 1, false}, {4, 0, false}, {2, {}, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.panel);
        device.sidePanel = c.panel;
        device.activeProfile = c.sidePanelId.isValid() ? QVariantMap {{"SidePanelId", c.sidePanelId}} : QVariantMap {};
        activate({{"Keys", QVariantMap {{"04", assignment(1)}}}});
        EXPECT_EQ(device.sent(102).size(), c.keys ? 1u : 0u);
    }
}

TEST_F(QvOTFProcessorTest, SingleValueRequestsAndTheFlushSwitch)
{
    struct Case
    {
        const char *name;
        std::function<int(QvOTFProcessor &)> call;
        std::vector<quint8> bytes;
        bool needsFlush;
    };
    const Case cases[] = {
        {"game mode", [](QvOTFProcessor &p) { return p.setGameModeToDriver(true); }, records::byteRequest(103, 1), true},
        {"sensitivity", [](QvOTFProcessor &p) { return p.setDPIToDriverWithXRes(800, 900, 16000, true); },
         records::QvCmdDPI(16000, 800, 900, true), true},
        {"block report", [](QvOTFProcessor &p) { return p.setBlockReport(true); }, records::byteRequest(114, 1), false},
        {"raw keys", [](QvOTFProcessor &p) { return p.setAcceptRawKey(false); }, records::byteRequest(115, 0), false},
        {"game lighting", [](QvOTFProcessor &p) { return p.setWOWLightingToDriver(true); },
         records::byteRequest(117, 1), true},
        {"keyboard layout", [](QvOTFProcessor &p) { return p.setKeyboardLayoutToDriver(0x81); },
         records::byteRequest(118, 0x81), true},
        {"calibration", [](QvOTFProcessor &p) { return p.setCalibrationStarted(true); },
         records::byteRequest(127, 1), false},
        {"hid keys", [](QvOTFProcessor &p) { return p.setAcceptHidKey(true); }, records::byteRequest(131, 1), false},
        {"clear macros", [](QvOTFProcessor &p) { return p.clearDriverMacros(); }, records::QvCmdBase(100), true},
        {"os version", [](QvOTFProcessor &p) { return p.setOSVersion(); }, records::QvCmdOSVersion(10, 15), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (bool flush : {true, false}) {
            processor.setFlushToDriver(flush);
            device.requests.clear();
            device.results[qint32(c.bytes[0])] = 0;
            const bool sent = flush || !c.needsFlush;
            EXPECT_EQ(c.call(processor), sent ? 0 : 252);
            ASSERT_EQ(device.requests.size(), sent ? 1u : 0u);
            if (sent) {
                EXPECT_EQ(device.requests[0].bytes, c.bytes);
            }
        }
        processor.setFlushToDriver(true);
        device.results[qint32(c.bytes[0])] = 252;
        EXPECT_EQ(c.call(processor), 252);
    }
    // Without a device nothing goes out.
    QvOTFProcessor alone(0x0203, nullptr);
    EXPECT_EQ(alone.setBlockReport(true), 252);
    EXPECT_EQ(alone.setOTFPressed(true), 252);
    EXPECT_EQ(alone.setMultimediaMapToDriver({{"58", 1}}), 252);
    alone.updateMapping();
}

TEST_F(QvOTFProcessorTest, ReleasingTheSensitivityButtonStoresTheProfileAndTellsTheEngine)
{
    std::vector<std::pair<qint32, QVariantMap>> told;
    processor.setEngineSender([&](qint32 id, const QVariantMap &request) { told.emplace_back(id, request); });
    processor.setProfiles({profile("A"), profile("B")});
    device.updatedProfile = profile("B", {{"StageValue", 2}, {"DPIX", 1600}, {"DPIY", 1200}, {"Other", 1}});

    device.results[120] = 252;
    EXPECT_EQ(processor.setOTFPressed(true), 252);
    EXPECT_FALSE(processor.otfPressed());
    device.results[120] = 0;
    EXPECT_EQ(processor.setOTFPressed(true), 0);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(processor.setOTFPressed(false), 0);
    EXPECT_EQ(device.sent(120).back().bytes, records::byteRequest(120, 0));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].first, 6);
    EXPECT_EQ(told[0].second,
              (QVariantMap {{"DeviceSettingsDictionary", QVariantMap {{"StageValue", 2}, {"DPIX", 1600}, {"DPIY", 1200}}},
                            {"ProductID", 0x0203},
                            {"ProfileID", "B"}}));
    // The stored profile is the updated one.
    EXPECT_FALSE(processor.updateProfileListWithProfile(profile("Z")));
    EXPECT_TRUE(processor.updateProfileListWithProfile(profile("B")));
}

TEST_F(QvOTFProcessorTest, MultimediaMapsGoOutAsTheirOwnTable)
{
    EXPECT_EQ(processor.setMultimediaMapToDriver({}), 252);
    EXPECT_EQ(processor.setMultimediaMapToDriver({{"58", 3}, {"300", 4}}), 0);
    const Table t = table(4);
    EXPECT_EQ(t.rows, (std::vector<Row> {{14, 7, 300, 256, 4}, {14, 7, 58, 122, 3}}));
    EXPECT_TRUE(processor.keyMultimediaMappings().isEmpty());
    processor.setFlushToDriver(false);
    EXPECT_EQ(processor.setMultimediaMapToDriver({{"58", 3}}), 252);
}

TEST_F(QvOTFProcessorTest, TablesMayGoByAddress)
{
    processor.setTablesByReference(true);
    activate({{"Buttons", QVariantMap {{"01", assignment(1)}}}});
    const std::vector<QvSentRequest> sent = device.sent(110);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].bytes.size(), 24u);
    EXPECT_EQ(readTable(sent[0].blob).rows, (std::vector<Row> {{1, 9, 1, 4, 1}}));
}

TEST_F(QvOTFProcessorTest, CallsFromSeveralThreadsAreSerialised)
{
    const QVariantList macros {macro("m", {keyItem(4, true), keyItem(4, false)})};
    processor.setMacros(macros);
    processor.setProfiles({profile("A", {{"Buttons", QVariantMap {{"01", assignment(10, "m", 1)}}}}),
                           profile("B", {{"Keys", QVariantMap {{"04", assignment(16, 5)}}}})});
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 40; ++i) {
                switch ((t + i) % 4) {
                case 0: processor.setSettings({{"ActiveProfile", i % 2 ? "A" : "B"}}); break;
                case 1: processor.updateMapping(); break;
                case 2: (void)processor.setOTFPressed(i % 2); break;
                default: processor.setMacros(macros); break;
                }
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_FALSE(device.requests.empty());
    for (const QvSentRequest &request : device.requests)
        EXPECT_EQ(records::readU32(request.bytes, 4), request.bytes.size());
}

} // namespace
