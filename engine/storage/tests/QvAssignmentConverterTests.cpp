// Assignment records: engine assignment -> store record -> engine assignment
// for every control kind and command family.
#include "engine/storage/QvAssignmentConverter.h"

#include "engine/storage/tests/QvVariantMatch.h"

#include <gtest/gtest.h>

namespace qv {
namespace QvAssignmentConverterTests {

using C = QvAssignmentConverter;
constexpr qint64 kPage7 = 0x70000;

QVariantMap assignment(const QVariant &command, const QVariant &param1 = {}, const QVariant &param2 = {})
{
    QVariantMap result{{"command", command}};
    if (param1.isValid())
        result.insert("param1", param1);
    if (param2.isValid())
        result.insert("param2", param2);
    return result;
}

QVariantMap storeOne(const QVariantMap &data, const QVariant &control, quint8 kind)
{
    QVariantList list;
    C::populateCoreButtonKeyList(list, data, control, kind);
    EXPECT_EQ(list.size(), 1);
    return list.value(0).toMap();
}

QVariantMap readAll(const QVariantList &records, quint8 kind)
{
    QVariantMap dict;
    for (const QVariant &record : records)
        C::populateButtonKeyList(dict, record.toMap(), kind);
    return dict;
}

struct RoundTrip
{
    const char *name;
    quint8 kind;
    QVariant control;
    QVariantMap engine;
    QVariantMap stored;
    const char *readUnder;
    QVariantMap readBack;
};

// Each case gives the exact stored record and what reads back from it.
const RoundTrip kRoundTrips[] = {
    {"button renumbered 6 to 9", C::Button, "06", assignment(1),
     {{"id", 9}, {"Assignment", "CLICK"}}, "06", assignment(1, 0, 0)},
    {"button renumbered 7 to 10", C::Button, "07", assignment(2),
     {{"id", 10}, {"Assignment", "RTCLICK"}}, "07", assignment(2, 0, 0)},
    {"button renumbered 8 to 6", C::Button, "08", assignment(3),
     {{"id", 6}, {"Assignment", "SCROLL"}}, "08", assignment(3, 0, 0)},
    {"button renumbered 9 to 7", C::Button, "09", assignment(4),
     {{"id", 7}, {"Assignment", "FORWARD"}}, "09", assignment(4, 0, 0)},
    {"button 10 takes the free id 8", C::Button, "10", assignment(5),
     {{"id", 8}, {"Assignment", "BACKWARD"}}, "10", assignment(5, 0, 0)},
    {"button kept", C::Button, "05", assignment(9),
     {{"id", 5}, {"Assignment", "DBLCLICK"}}, "05", assignment(9, 0, 0)},
    {"button by number", C::Button, 11, assignment(18),
     {{"id", 11}, {"Assignment", "SCRUP"}}, "11", assignment(18, 0, 0)},
    {"key with usage page", C::Key, "04", assignment(16, 30, 2),
     {{"id", 4 + kPage7}, {"Assignment", "SINGLEKEY"}, {"HID", 30 + kPage7}, {"Modifiers", 2}}, "04",
     assignment(16, 30, 2)},
    {"d-pad diagonal", C::Dpad, "232", assignment(11),
     {{"id", "UL"}, {"Assignment", "DPIUP"}}, "232", assignment(11, 0, 0)},
    {"d-pad arrow", C::Dpad, "82", assignment(12),
     {{"id", "UP"}, {"Assignment", "DPIDOWN"}}, "82", assignment(12, 0, 0)},
    {"paged key profile", C::PagedKey, "34", assignment(17, "profile-2"),
     {{"id", "DKMM3"}, {"Assignment", "PROFILE"}, {"UUID", "profile-2"}}, "34", assignment(17, "profile-2", 0)},
    {"paged key 13 is 81", C::PagedKey, "81", assignment(15),
     {{"id", "DKMM13"}, {"Assignment", "OTFS"}}, "81", assignment(15, 0, 0)},
    {"multimedia", C::Button, "03", assignment(57, 4),
     {{"id", 3}, {"Assignment", "VOLUMEUP"}}, "03", assignment(57, 4, 0)},
    {"multimedia alias of play", C::Button, "03", assignment(57, 6),
     {{"id", 3}, {"Assignment", "PLAY"}}, "03", assignment(57, 7, 0)},
    {"multimedia without word is disabled", C::Button, "03", assignment(57, 99),
     {{"id", 3}, {"Assignment", "DISABLE"}}, "03", assignment(20, 0, 0)},
    {"shortcut 0", C::Button, "03", assignment(60, 0),
     {{"id", 3}, {"Assignment", "COPY"}}, "03", assignment(60, 0, 0)},
    {"shortcut by low 16 bits", C::Button, "03", assignment(60, 65536 + 10),
     {{"id", 3}, {"Assignment", "SPACERIGHT"}}, "03", assignment(60, 10, 0)},
    {"alias of forward", C::Button, "04", assignment(13),
     {{"id", 4}, {"Assignment", "FORWARD"}}, "04", assignment(4, 0, 0)},
    {"command by low 8 bits", C::Button, "04", assignment(256 + 1),
     {{"id", 4}, {"Assignment", "CLICK"}}, "04", assignment(1, 0, 0)},
    {"command without word", C::Button, "04", assignment(30),
     {{"id", 4}, {"Assignment", "DISABLE"}}, "04", assignment(20, 0, 0)},
    {"macro played 5 times", C::Button, "04", assignment(10, "macro-1", 5),
     {{"id", 4}, {"Assignment", "MACRO"}, {"UUID", "macro-1"}, {"Repeat", 5}, {"Playback", "MULTIPLE"}}, "04",
     assignment(10, "macro-1", 5)},
    {"macro toggled", C::Button, "04", assignment(10, "macro-1", 254),
     {{"id", 4}, {"Assignment", "MACRO"}, {"UUID", "macro-1"}, {"Repeat", 254}, {"Playback", "TOGGLE"}}, "04",
     assignment(10, "macro-1", 254)},
    {"macro while held", C::Button, "04", assignment(10, "macro-1", 255),
     {{"id", 4}, {"Assignment", "MACRO"}, {"UUID", "macro-1"}, {"Repeat", 255}, {"Playback", "HOLD"}}, "04",
     assignment(10, "macro-1", 255)},
    {"macro once", C::Button, "04", assignment(10, "macro-1", 1),
     {{"id", 4}, {"Assignment", "MACRO"}, {"UUID", "macro-1"}, {"Repeat", 1}, {"Playback", "ONCE"}}, "04",
     assignment(10, "macro-1", 1)},
    {"macro without play mode", C::Button, "04", assignment(10, "macro-1"),
     {{"id", 4}, {"Assignment", "MACRO"}, {"UUID", "macro-1"}}, "04", assignment(10, "macro-1", 0)},
    {"program", C::Button, "04", assignment(46, "/usr/bin/gimp", 0),
     {{"id", 4}, {"Assignment", "APPLICATION"}, {"BundleID", ""}, {"Exe", "gimp"}, {"Path", "/usr/bin/gimp"},
      {"URL", ""}},
     "04", assignment(46, "/usr/bin/gimp", 0)},
    {"web address", C::Button, "04", assignment(46, "https://example.org/a", 1),
     {{"id", 4}, {"Assignment", "APPLICATION"}, {"BundleID", ""}, {"Exe", ""}, {"Path", ""},
      {"URL", "https://example.org/a"}},
     "04", assignment(46, "https://example.org/a", 1)},
    {"temporary sensitivity", C::Button, "04", assignment(49, 400, 800),
     {{"id", 4}, {"Assignment", "TEMPDPI"}, {"TempDPIX", 400}, {"TempDPIY", 800}}, "04", assignment(49, 400, 800)},
    {"first key map", C::Button, "04", assignment(50, 0, 1),
     {{"id", 4}, {"Assignment", "KEYMAP"}, {"KeymapIndex", 1}, {"TemporarySwitch", 1}}, "04",
     assignment(50, 0, 1)},
    {"third key map", C::Button, "04", assignment(50, 2, 0),
     {{"id", 4}, {"Assignment", "KEYMAP"}, {"KeymapIndex", 3}, {"TemporarySwitch", 0}}, "04",
     assignment(50, 2, 0)},
    {"key maps cycled backward", C::Button, "04", assignment(50, 254, 0),
     {{"id", 4}, {"Assignment", "KEYMAP"}, {"CycleDirection", 2}, {"KeymapCycle", true}, {"TemporarySwitch", 0}},
     "04", assignment(50, 254, 0)},
    {"key maps cycled forward", C::Button, "04", assignment(50, 255, 0),
     {{"id", 4}, {"Assignment", "KEYMAP"}, {"CycleDirection", 1}, {"KeymapCycle", true}, {"TemporarySwitch", 0}},
     "04", assignment(50, 255, 0)},
    {"inter-device sensitivity", C::Button, "04",
     assignment(51, QVariantMap{{"device", 0x1234}, {"command", 49}, {"param1", 400}, {"param2", 800}}),
     {{"id", 4}, {"Assignment", "INTERDEVICE"}, {"InterdevicePID", 0x1234}, {"InterdeviceFunctionID", "TEMPDPI"},
      {"InterdeviceTempDPIX", 400}, {"InterdeviceTempDPIY", 800}},
     "04",
     assignment(51, QVariantMap{{"device", 0x1234}, {"command", 49}, {"param1", 400}, {"param2", 800}}, 0)},
    {"inter-device profile", C::Button, "04",
     assignment(51, QVariantMap{{"device", 7}, {"command", 17}, {"param1", "profile-3"}}),
     {{"id", 4}, {"Assignment", "INTERDEVICE"}, {"InterdevicePID", 7}, {"InterdeviceFunctionID", "PROFILE"},
      {"InterdeviceUUID", "profile-3"}},
     "04", assignment(51, QVariantMap{{"device", 7}, {"command", 17}, {"param1", "profile-3"}}, 0)},
    {"inter-device key map", C::Button, "04",
     assignment(51, QVariantMap{{"device", 7}, {"command", 50}, {"param1", 1}}),
     {{"id", 4}, {"Assignment", "INTERDEVICE"}, {"InterdevicePID", 7}, {"InterdeviceFunctionID", "KEYMAP"},
      {"KeymapIndex", 2}},
     "04", assignment(51, QVariantMap{{"device", 7}, {"command", 50}, {"param1", 1}}, 0)},
    {"inter-device any command word", C::Button, "04",
     assignment(51, QVariantMap{{"device", 7}, {"command", 53}}),
     {{"id", 4}, {"Assignment", "INTERDEVICE"}, {"InterdevicePID", 7}, {"InterdeviceFunctionID", "DPICYCLEDOWN"}},
     "04", assignment(51, QVariantMap{{"device", 7}, {"command", 53}}, 0)},
};

TEST(AssignmentConverter, RoundTripsEveryKindAndCommand)
{
    for (const RoundTrip &c : kRoundTrips) {
        SCOPED_TRACE(c.name);
        const QVariantMap stored = storeOne(c.engine, c.control, c.kind);
        EXPECT_TRUE(test::matches(stored, c.stored));
        const QVariantMap read = readAll({stored}, c.kind);
        EXPECT_TRUE(test::matches(read, (QVariantMap{{QString::fromLatin1(c.readUnder), c.readBack}})));
    }
}

TEST(AssignmentConverter, ButtonsSixToTenKeepTheirOwnRecords)
{
    QVariantList list;
    for (int button = 5; button <= 11; ++button)
        C::populateCoreButtonKeyList(list, assignment(10, QString("macro-%1").arg(button)),
                                     QString::asprintf("%02d", button), C::Button);
    QList<qint64> ids;
    for (const QVariant &record : list)
        ids.append(record.toMap().value("id").toLongLong());
    EXPECT_EQ(ids, (QList<qint64>{5, 9, 10, 6, 7, 8, 11}));

    const QVariantMap read = readAll(list, C::Button);
    ASSERT_EQ(read.size(), 7);
    for (int button = 5; button <= 11; ++button) {
        EXPECT_TRUE(test::matches(read.value(QString::asprintf("%02d", button)).toMap().value("param1"),
                  QString("macro-%1").arg(button)))
            << button;
    }
}

TEST(AssignmentConverter, RecordsThatNameNoControlAddNothing)
{
    struct Case
    {
        const char *name;
        quint8 kind;
        QVariantMap record;
        const char *readUnder; // nullptr: nothing entered
    };
    const Case cases[] = {
        {"no assignment", C::Button, {{"id", 3}}, nullptr},
        {"no id", C::Button, {{"Assignment", "CLICK"}}, nullptr},
        {"key id as words", C::Key, {{"id", "left"}, {"Assignment", "CLICK"}}, nullptr},
        {"button id as words", C::Button, {{"id", "0x03"}, {"Assignment", "CLICK"}}, nullptr},
        {"unknown d-pad word", C::Dpad, {{"id", ""}, {"Assignment", "CLICK"}}, nullptr},
        {"unknown paged-key word", C::PagedKey, {{"id", "DKMM14"}, {"Assignment", "CLICK"}}, nullptr},
        {"id of another kind", C::Key, {{"id", QVariantMap{}}, {"Assignment", "CLICK"}}, nullptr},
        {"key id as decimal text", C::Key, {{"id", "458756"}, {"Assignment", "CLICK"}}, "04"},
        {"button id as decimal text", C::Button, {{"id", "9"}, {"Assignment", "CLICK"}}, "06"},
        {"d-pad id as number", C::Dpad, {{"id", 233}, {"Assignment", "CLICK"}}, "233"},
        {"paged-key id as number", C::PagedKey, {{"id", 35}, {"Assignment", "CLICK"}}, "35"},
        {"key id 0 as number", C::Key, {{"id", kPage7}, {"Assignment", "CLICK"}}, "00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QVariantMap read = readAll({c.record}, c.kind);
        if (c.readUnder)
            EXPECT_TRUE(test::matches(read, (QVariantMap{{QString::fromLatin1(c.readUnder), assignment(1, 0, 0)}})));
        else
            EXPECT_TRUE(read.isEmpty());
    }
}

TEST(AssignmentConverter, StoredRecordsReadAsTheyCome)
{
    struct Case
    {
        const char *name;
        QVariantMap record;
        QVariantMap readBack;
    };
    const Case cases[] = {
        {"unknown word disables", {{"id", 1}, {"Assignment", "FOO"}}, assignment(20, 0, 0)},
        {"lower-case word disables", {{"id", 1}, {"Assignment", "click"}}, assignment(20, 0, 0)},
        {"one-character web address reads the path",
         {{"id", 1}, {"Assignment", "APPLICATION"}, {"URL", "x"}, {"Path", "/bin/true"}},
         assignment(46, "/bin/true", 0)},
        {"key map without index", {{"id", 1}, {"Assignment", "KEYMAP"}, {"KeymapIndex", 0}}, assignment(50, 0, 0)},
        {"play mode word wins over repeat",
         {{"id", 1}, {"Assignment", "MACRO"}, {"UUID", "m"}, {"Repeat", 3}, {"Playback", "HOLD"}},
         assignment(10, "m", 255)},
        {"unknown play mode keeps repeat",
         {{"id", 1}, {"Assignment", "MACRO"}, {"UUID", "m"}, {"Repeat", 3}, {"Playback", "SOMETIMES"}},
         assignment(10, "m", 3)},
        {"single key takes the low 8 bits", {{"id", 1}, {"Assignment", "SINGLEKEY"}, {"HID", 0x7001e}},
         assignment(16, 0x1e, 0)},
        {"inter-device without function",
         {{"id", 1}, {"Assignment", "INTERDEVICE"}, {"InterdevicePID", 9}},
         assignment(51, QVariantMap{{"device", 9}}, 0)},
        {"inter-device unknown function",
         {{"id", 1}, {"Assignment", "INTERDEVICE"}, {"InterdeviceFunctionID", "WHATEVER"}},
         assignment(51, QVariantMap{{"command", 20}}, 0)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(test::matches(readAll({c.record}, C::Button), (QVariantMap{{"01", c.readBack}})));
    }
}

TEST(AssignmentConverter, LaterRecordOfTheSameControlWins)
{
    const QVariantList records = {QVariantMap{{"id", 2}, {"Assignment", "CLICK"}},
                                  QVariantMap{{"id", 2}, {"Assignment", "RTCLICK"}}};
    EXPECT_TRUE(test::matches(readAll(records, C::Button), (QVariantMap{{"02", assignment(2, 0, 0)}})));
}

TEST(AssignmentConverter, RecordIsAppendedEvenWhenItHoldsOnlyItsId)
{
    QVariantList list{QVariantMap{{"id", 1}}};
    C::populateCoreButtonKeyList(list, {}, "02", C::Button);
    C::populateCoreButtonKeyList(list, assignment(1), "03", 9);
    ASSERT_EQ(list.size(), 3);
    EXPECT_TRUE(test::matches(list.at(1).toMap(), (QVariantMap{{"id", 2}})));
    // A kind the lists do not know gives no "id".
    EXPECT_TRUE(test::matches(list.at(2).toMap(), (QVariantMap{{"Assignment", "CLICK"}})));
}

TEST(AssignmentConverter, ProgramWithoutPathComponentsHasNoProgramName)
{
    struct Case
    {
        QVariant path;
        const char *exe;
        const char *storedPath;
    };
    const Case cases[] = {
        {"/Applications/Tool.app/", "Tool.app", "/Applications/Tool.app/"},
        {"tool", "tool", "tool"},
        {"/", "/", "/"},
        {"", "", ""},
        {42, "", ""},
    };
    for (const Case &c : cases) {
        const QVariantMap stored = storeOne(assignment(46, c.path, 0), "01", C::Button);
        EXPECT_TRUE(test::matches(stored.value("Exe"), QString::fromLatin1(c.exe))) << c.path.toString().toStdString();
        EXPECT_TRUE(test::matches(stored.value("Path"), QString::fromLatin1(c.storedPath)));
    }
}

} // namespace QvAssignmentConverterTests
} // namespace qv
