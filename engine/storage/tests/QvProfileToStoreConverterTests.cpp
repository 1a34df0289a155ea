// Engine profile -> store profile details: the defaults, renamed and nested
// keys, lighting lists, tier-list uuids and the mirrored button layout.
#include "engine/storage/QvAssignmentConverter.h"
#include "engine/storage/QvCoreDataController.h"
#include "engine/storage/QvProfileToStoreConverter.h"

#include "engine/storage/tests/QvSampleProfiles.h"
#include "engine/storage/tests/QvVariantMatch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace QvProfileToStoreConverterTests {

// The value at a path of keys and list positions ("StageDPI/2/StageIndex");
// invalid when the path leads nowhere.
QVariant at(const QVariant &root, const QString &path)
{
    QVariant value = root;
    for (const QString &step : path.split(u'/', Qt::SkipEmptyParts)) {
        bool isIndex = false;
        const int index = step.toInt(&isIndex);
        if (isIndex && value.typeId() == QMetaType::QVariantList) {
            const L list = value.toList();
            if (index < 0 || index >= list.size())
                return {};
            value = list.at(index);
        } else if (value.typeId() == QMetaType::QVariantMap && value.toMap().contains(step)) {
            value = value.toMap().value(step);
        } else {
            return {};
        }
    }
    return value;
}

M toStore(const M &profile, const QString &deviceName = "Kestrel K7", const QvTierListLookup &tierLists = {})
{
    std::optional<M> tierListFileUUIDs;
    return QvProfileToStoreConverter::parsedProfileToCoreData(profile, deviceName, 1, tierLists, tierListFileUUIDs);
}

TEST(ProfileToStore, AnEmptyProfileGetsTheDefaultsAndTheAlwaysWrittenRecords)
{
    EXPECT_TRUE(matches(toStore({}), M{{"Sequence", 1},
                                       {"PageCount", 1},
                                       {"PageActive", 0},
                                       {"Active", false},
                                       {"OSD", true},
                                       {"LEDList", L{}},
                                       {"Application", M{}},
                                       {"ProfileDPI", M{}},
                                       {"GameMode", M{}},
                                       {"ledPrismelFollow", M{}}}));
}

TEST(ProfileToStore, KeysAreRenamedNestedAndConverted)
{
    struct Case
    {
        const char *behaviour;
        M profile;
        const char *path;
        QVariant expected;
    };
    const Case cases[] = {
        {"a stage position counts from 1", M{{"StageValue", 0}}, "StageActive", 1},
        {"the active key map counts from 1", M{{"Keymap", L{}}, {"KeymapID", 0}}, "Keymap/ActiveKeymap", 1},
        {"the active side panel counts from 1", M{{"SidePanel", L{}}, {"SidePanelId", 2}},
         "SidePanel/ActiveSidePanel", 3},
        {"stages are counted", M{{"Stages", L{M{}, M{}, M{}}}}, "StageCount", 3},
        {"stages are numbered from 1", M{{"Stages", L{M{}, M{}, M{{"dpix", 1600}}}}}, "StageDPI/2",
         M{{"StageDPIX", 1600}, {"StageIndex", 3}}},
        {"editable keys are no add-on profile", M{{"CanEditKeys", true}}, "AddOnProfile", false},
        {"game lighting is stored as 1", M{{"GameLightingOn", true}}, "AddOnColor", 1},
        {"the game mode indicator is stored as 0 or 1", M{{"GameModeLEDIndicator", false}}, "GameMode/LEDIndicator", 0},
        {"the application is a record", M{{"AppInfo", M{{"application", "a"}, {"identifier", "b"}}}}, "Application",
         M{{"AppName", "a"}, {"BundleID", "b"}}},
        {"the sensitivity is a record", M{{"DPIX", 800}, {"IndependentXYOn", true}}, "ProfileDPI",
         M{{"ProfileDPIX", 800}, {"ProfileXY", true}}},
        {"the current orientation alone makes a power record", M{{"MouseOrientationCurr", 1}}, "Power",
         M{{"mouseOrientationCurr", 1}}},
        {"following the wired brightness is a power setting", M{{"FollowWiredBrightness", true}},
         "Power/followWiredBrightness", true},
        {"the previous orientation stays on the profile", M{{"MouseOrientationPrev", 2}}, "mouseOrientationPrev", 2},
        {"a docked charging colour of 0.5 is 128",
         M{{"DockedChargingEffect", M{{"Enabled", true}, {"Colors", M{{"Red", 0.5}}}}}}, "Power/dockedChargingEffect",
         M{{"Enabled", true}, {"Color", M{{"Red", 128}}}}},
        {"a lighting follow keeps its fields", M{{"LEDPrismelFollow", M{{"PID", 7}}}}, "ledPrismelFollow",
         M{{"PID", 7}}},
        {"paged keys are one page",
         M{{"QvKeys", M{{"32", assignment(1)}}}}, "Page",
         L{M{{"PageIndex", 0}, {"DKMList", L{M{{"id", "DKMM1"}, {"Assignment", "CLICK"}}}}}}},
        {"a key map keeps its D-pad",
         M{{"Keymap", L{M{{"Dpad", M{{"DpadButtons", M{{"82", assignment(20)}}}, {"DpadMode", 3}}}}}}},
         "Keymap/KeymapItem/0",
         M{{"KeymapIndex", 1}, {"DPadType", 3}, {"DpadButtonsList", L{M{{"id", "UP"}, {"Assignment", "DISABLE"}}}}}},
        {"a side panel keeps its keys", M{{"SidePanel", L{M{}, M{{"Keys", M{{"04", assignment(2)}}}}}}},
         "SidePanel/SidePanelItem/1",
         M{{"SidePanelIndex", 2}, {"KeyList", L{M{{"id", 0x70004}, {"Assignment", "RTCLICK"}}}}}},
        {"a lighting entry of an unknown LED is skipped; one without effect is static",
         M{{"Lighting", L{M{{"LEDID", 19}}, M{{"LEDID", 2}, {"Brightness", 9}}}}}, "LEDList",
         L{M{{"id", "DPILED"}, {"LEDBrightness", 9}, {"Effect", "STATIC"}}}},
        {"the logo light is not added again",
         M{{"LogoLED", 1}, {"Lighting", L{M{{"LEDID", 4}, {"Enabled", false}}}}}, "LEDList",
         L{M{{"id", "LOGLED"}, {"EnableLED", false}, {"Effect", "STATIC"}}}},
        {"the single-colour keys make the logo and scroll lights",
         M{{"LogoLED", 1}, {"ScrollLED", 0}, {"LEDColors", L{colour(255, 0, 51)}}, {"LEDEffects", 3},
           {"BrightnessNormal", 80}},
         "LEDList",
         L{M{{"id", "LOGLED"}, {"EnableLED", 1}, {"Red", 255}, {"Green", 0}, {"Blue", 51}, {"Effect", "SWCONTROL"},
             {"LEDBrightness", 80}},
           M{{"id", "SWLED"}, {"EnableLED", 0}, {"Red", 255}, {"Green", 0}, {"Blue", 51}, {"Effect", "SWCONTROL"},
             {"LEDBrightness", 80}}}},
        {"without colours the single-colour lights have none",
         M{{"ScrollLED", 1}, {"LEDColors", L{}}, {"LEDEffects", 9}}, "LEDList",
         L{M{{"id", "SWLED"}, {"EnableLED", 1}}}},
        {"an effect group is named by its LED word",
         M{{"LEDEffectList", M{{"3", M{{"Wave", M{{"Direction", 2}, {"Duration", 1.5}, {"CustomPreset", 4}}}}}}}},
         "LEDEffectList",
         L{M{{"id", "BATLED"},
             {"LEDEffectList", L{M{{"Effect", "WAVE"}, {"LEDDirection", 2}, {"LEDDelay", 1.5}, {"LEDTemplate", 4}}}}}}},
        {"effects of an LED without a word are dropped", M{{"LEDEffectList", M{{"19", M{{"Wave", M{}}}}}}},
         "LEDEffectList", L{}},
        {"an effect name outside the table gives a record without effect",
         M{{"LEDEffectList", M{{"1", M{{"Off", M{{"Duration", 1}}}}}}}}, "LEDEffectList/0/LEDEffectList",
         L{M{{"LEDDelay", 1}}}},
        {"effects the engine keeps under their stored word are written back under it",
         M{{"LEDEffectList", M{{"1", M{{"BLINK", M{{"Duration", 1}}}, {"SWCONTROL", M{}}}}}}},
         "LEDEffectList/0/LEDEffectList", L{M{{"Effect", "BLINK"}, {"LEDDelay", 1}}, M{{"Effect", "SWCONTROL"}}}},
        {"colours are numbered from 1 and marked clear when all round to 0",
         M{{"LEDEffectList", M{{"1", M{{"Static", M{{"Colors", L{M{{"Red", 0.0}, {"Green", 0.0}, {"Blue", 0.001}},
                                                               M{{"Blue", 0.002}}, M{}}}}}}}}}},
         "LEDEffectList/0/LEDEffectList/0/Colors",
         L{M{{"Red", 0}, {"Green", 0}, {"Blue", 0}, {"id", "Color1"}, {"clear", 1}},
           M{{"Blue", 1}, {"id", "Color2"}, {"clear", 0}}, M{{"id", "Color3"}, {"clear", 1}}}},
        {"key colours become a list",
         M{{"LEDEffectList",
            M{{"1", M{{"Custom", M{{"KeyList", M{{"any", M{{"row", 2}, {"column", 5}, {"Green", 1.0}}}}}}}}}}}},
         "LEDEffectList/0/LEDEffectList/0",
         M{{"Effect", "CUSTOM"}, {"KeyList", L{M{{"row", 2}, {"column", 5}, {"Green", 255}}}}}},
        {"empty colour and key lists are not written",
         M{{"LEDEffectList", M{{"1", M{{"Static", M{{"Colors", L{}}, {"KeyList", M{}}}}}}}}},
         "LEDEffectList/0/LEDEffectList/0", M{{"Effect", "STATIC"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        EXPECT_TRUE(matches(at(toStore(c.profile), c.path), c.expected));
    }
}

TEST(ProfileToStore, EffectTypeFollowsRandomColoursOrTheNumberOfColours)
{
    struct Case
    {
        QVariant random;
        int colours;
        QVariant expected;
    };
    const Case cases[] = {
        {true, 3, 2}, {false, 1, 0}, {false, 2, 1}, {false, 3, 3}, {false, 4, 1}, {false, 6, 1},
        {false, 0, QVariant()}, {QVariant(), 3, QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.random.toString().toStdString() + " with " + std::to_string(c.colours));
        M parameters{{"Colors", L(c.colours, colour(1, 2, 3))}};
        if (c.random.isValid())
            parameters.insert("IsRandomColor", c.random);
        const M details = toStore(M{{"LEDEffectList", M{{"1", M{{"Ripple", parameters}}}}}});
        EXPECT_TRUE(matches(at(details, "LEDEffectList/0/LEDEffectList/0/EffectType"), c.expected));
    }
}

TEST(ProfileToStore, LayeredEffectsNameATierListOfTheirOwn)
{
    const M layered{{"AdvanceRGBLayers", L{"layer"}}};
    const M profile{{"ProfileID", "p"},
                    {"LEDEffectList", M{{"1", M{{"AdvanceRGB", layered}, {"Custom", M{{"Duration", 1}}}}},
                                        {"5", M{{"AdvanceRGB", layered}}}}}};
    struct Case
    {
        const char *behaviour;
        std::optional<L> stored;
        QStringList expectedUUIDs; // empty: a new uuid
    };
    const Case cases[] = {
        {"the profile's lists are taken in turn", L{M{{"uuid", "t1"}}, M{{"tiers", L{}}}, M{{"uuid", "t2"}}},
         {"t1", "t2"}},
        {"an LED beyond the stored lists gets a new one", L{M{{"uuid", "t1"}}}, {"t1", ""}},
        {"without stored lists every LED gets a new one", std::nullopt, {"", ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        QString askedDevice, askedProfile;
        const QvTierListLookup lookup = [&](const QString &device, const QString &uuid) {
            askedDevice = device;
            askedProfile = uuid;
            return c.stored;
        };
        std::optional<M> tierListFileUUIDs;
        const M details =
            QvProfileToStoreConverter::parsedProfileToCoreData(profile, "Kestrel K7", 1, lookup, tierListFileUUIDs);
        EXPECT_EQ(askedDevice, "Kestrel K7");
        EXPECT_EQ(askedProfile, "p");
        ASSERT_TRUE(tierListFileUUIDs);
        const M uuids = tierListFileUUIDs->value("p").toMap();
        ASSERT_EQ(uuids.keys(), (QStringList{"1", "5"}));
        const L groups = details.value("LEDEffectList").toList();
        ASSERT_EQ(groups.size(), 2);
        QStringList written;
        for (int i = 0; i < 2; ++i) {
            // The custom effect gives way to the layered one.
            const L records = at(groups.at(i), "LEDEffectList").toList();
            ASSERT_EQ(records.size(), 1);
            EXPECT_EQ(at(records.first(), "Effect"), "CUSTOM");
            written.append(at(records.first(), "UUID").toString());
            EXPECT_EQ(written.last(), uuids.value(i == 0 ? "1" : "5").toString());
            if (c.expectedUUIDs.at(i).isEmpty())
                EXPECT_EQ(written.last().size(), 36);
            else
                EXPECT_EQ(written.last(), c.expectedUUIDs.at(i));
        }
        EXPECT_NE(written.at(0), written.at(1));
    }

    // Without a profile id the records keep their uuids, but no map is given.
    std::optional<M> untouched = M{{"kept", 1}};
    M withoutID = profile;
    withoutID.remove("ProfileID");
    const M details = QvProfileToStoreConverter::parsedProfileToCoreData(withoutID, "Kestrel K7", 1, {}, untouched);
    EXPECT_TRUE(matches(untouched.value_or(M()), M{{"kept", 1}}));
    EXPECT_EQ(at(details, "LEDEffectList/0/LEDEffectList/0/UUID").toString().size(), 36);
}

// The stored button and paged-key layout, read back into engine form
// without any exchange.
struct StoredLayout
{
    std::optional<M> buttons;
    std::optional<M> qvKeys;
};

StoredLayout storedLayout(const M &details)
{
    using A = QvAssignmentConverter;
    StoredLayout layout;
    if (details.contains("ButtonList")) {
        layout.buttons = M();
        for (const QVariant &record : details.value("ButtonList").toList())
            A::populateButtonKeyList(*layout.buttons, record.toMap(), A::Button);
    }
    if (details.contains("Page")) {
        layout.qvKeys = M();
        for (const QVariant &record : at(details, "Page/0/DKMList").toList())
            A::populateButtonKeyList(*layout.qvKeys, record.toMap(), A::PagedKey);
    }
    return layout;
}

TEST(ProfileToStore, AmbidextrousMiceInOrientationTwoAreStoredMirrored)
{
    const M p = assignment(1), q = assignment(2), r = assignment(4), s = assignment(11), t = assignment(12),
            w = assignment(20);
    const M buttons{{"01", p}, {"02", q}, {"04", r}, {"08", s}};
    const M qvKeys{{"34", t}, {"40", w}};
    struct Case
    {
        const char *behaviour;
        const char *device;
        M profile;
        std::optional<M> storedButtons;
        std::optional<M> storedQvKeys;
    };
    const M mirrored{{"MouseOrientationPrev", 1}, {"MouseOrientationCurr", 2}};
    const Case cases[] = {
        {"full form: primary buttons, side buttons and paged keys trade places", "Brakka",
         merged(mirrored, {{"Buttons", buttons}, {"QvKeys", qvKeys}}), M{{"01", q}, {"02", p}, {"04", t}, {"08", s}},
         M{{"34", r}, {"40", w}}},
        {"the tournament edition alike", "Brakka Tournament Edition",
         merged(mirrored, {{"Buttons", buttons}, {"QvKeys", qvKeys}}), M{{"01", q}, {"02", p}, {"04", t}, {"08", s}},
         M{{"34", r}, {"40", w}}},
        {"simple form: only the primary buttons trade places", "Mirrel",
         merged(mirrored, {{"Buttons", buttons}, {"QvKeys", qvKeys}}), M{{"01", q}, {"02", p}, {"04", r}, {"08", s}},
         qvKeys},
        {"another orientation is stored as it is", "Brakka",
         {{"MouseOrientationPrev", 2}, {"MouseOrientationCurr", 1}, {"Buttons", buttons}, {"QvKeys", qvKeys}}, buttons,
         qvKeys},
        {"without the previous orientation nothing is exchanged", "Brakka",
         {{"MouseOrientationCurr", 2}, {"Buttons", buttons}, {"QvKeys", qvKeys}}, buttons, qvKeys},
        {"another model is stored as it is", "Ostra", merged(mirrored, {{"Buttons", buttons}, {"QvKeys", qvKeys}}),
         buttons, qvKeys},
        {"a paged key alone still lands on its side button", "Brakka", merged(mirrored, {{"QvKeys", M{{"34", t}}}}),
         M{{"04", t}}, M{}},
        {"a side button alone still lands on its paged key", "Brakka", merged(mirrored, {{"Buttons", M{{"05", r}}}}),
         M{}, M{{"35", r}}},
        {"nothing to exchange writes no lists", "Brakka", mirrored, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        const StoredLayout layout = storedLayout(toStore(c.profile, c.device));
        EXPECT_TRUE(matches(layout.buttons ? QVariant(*layout.buttons) : QVariant(),
                            c.storedButtons ? QVariant(*c.storedButtons) : QVariant()));
        EXPECT_TRUE(matches(layout.qvKeys ? QVariant(*layout.qvKeys) : QVariant(),
                            c.storedQvKeys ? QVariant(*c.storedQvKeys) : QVariant()));
    }
}

TEST(ProfileToStore, EachProfileWrittenTakesTheNextSequence)
{
    QvCoreDataController controller;
    std::optional<M> tierListFileUUIDs;
    EXPECT_EQ(controller.parsedProfileToCoreData(std::nullopt, "Brakka", tierListFileUUIDs), std::nullopt);
    EXPECT_EQ(controller.profileSequence("Brakka"), 0u);
    EXPECT_EQ(at(*controller.parsedProfileToCoreData(M{}, "Brakka", tierListFileUUIDs), "Sequence"), 1);
    EXPECT_EQ(at(*controller.parsedProfileToCoreData(M{}, "Brakka", tierListFileUUIDs), "Sequence"), 2);

    // Reading raises the counter to the highest stored number.
    controller.setProfileSequence("Brakka", 0);
    for (int sequence : {4, 9, 2})
        ASSERT_TRUE(controller.parsedProfileFromCoreData(M{{"Sequence", sequence}}, "Brakka"));
    EXPECT_EQ(controller.profileSequence("Brakka"), 9u);
    EXPECT_EQ(at(*controller.parsedProfileToCoreData(M{}, "Brakka", tierListFileUUIDs), "Sequence"), 10);
    EXPECT_FALSE(tierListFileUUIDs);

    // A controller without a store has no tier lists to offer.
    QVariantList tierLists;
    EXPECT_EQ(controller.getTierLists(tierLists, "Brakka", "p"), StoreClientResultNoStore);
}

} // namespace QvProfileToStoreConverterTests
} // namespace qv::test
