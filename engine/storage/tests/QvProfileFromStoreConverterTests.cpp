// Store profile details -> engine profile: converted keys, what reading
// leaves in the controller, the single-colour keys, key maps and side
// panels, effect lists with their tier lists, and the mirrored layout.
#include "engine/storage/QvCoreDataController.h"
#include "engine/storage/QvProfileFromStoreConverter.h"
#include "engine/storage/QvProfileToStoreConverter.h"

#include "engine/storage/tests/QvSampleProfiles.h"
#include "engine/storage/tests/QvVariantMatch.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace QvProfileFromStoreConverterTests {

M fromStore(const M &details, const QString &deviceName = "Kestrel K7", const QvTierListLookup &tierLists = {})
{
    quint64 sequence = 0;
    M deviceSettings;
    return QvProfileFromStoreConverter::parsedProfileFromCoreData(details, deviceName, tierLists, sequence,
                                                                  deviceSettings);
}

// A stored assignment record of command `word` under control `id`.
M stored(const QVariant &id, const char *word)
{
    return {{"id", id}, {"Assignment", word}};
}

M effectGroup(const char *led, const L &records)
{
    return {{"id", led}, {"LEDEffectList", records}};
}

TEST(ProfileFromStore, KeysAreRenamedAndConverted)
{
    struct Case
    {
        const char *behaviour;
        M details;
        const char *key;
        QVariant expected;
    };
    const Case cases[] = {
        {"a stage position counts from 0", M{{"StageActive", 3}}, "StageValue", 2},
        {"a stage position of 0 stays 0", M{{"StageActive", 0}}, "StageValue", 0},
        {"any add-on colour but 0 is game lighting", M{{"AddOnColor", 2}}, "GameLightingOn", true},
        {"no add-on profile has editable keys", M{{"AddOnProfile", false}}, "CanEditKeys", true},
        {"a negative game mode indicator is off", M{{"GameMode", M{{"LEDIndicator", -1}}}}, "GameModeLEDIndicator",
         false},
        {"a positive game mode indicator is on", M{{"GameMode", M{{"LEDIndicator", 1}}}}, "GameModeLEDIndicator", true},
        {"the application's name is also its executable", M{{"Application", M{{"AppName", "a"}, {"BundleID", "b"}}}},
         "AppInfo", M{{"application", "a"}, {"executable", "a"}, {"identifier", "b"}}},
        {"an empty application record still gives the application", M{{"Application", M{}}}, "AppInfo", M{}},
        {"the docked charging colour becomes fractions",
         M{{"Power", M{{"dockedChargingEffect",
                        M{{"Enabled", true}, {"Color", M{{"Red", 255}, {"Green", 0}, {"Blue", 51}}}}}}}},
         "DockedChargingEffect", M{{"Enabled", true}, {"Colors", colour(255, 0, 51)}}},
        {"following the wired brightness comes back", M{{"Power", M{{"followWiredBrightness", false}}}},
         "FollowWiredBrightness", false},
        {"the current orientation comes from the power record", M{{"Power", M{{"mouseOrientationCurr", 2}}}},
         "MouseOrientationCurr", 2},
        {"stages keep their order and lose their numbers",
         M{{"StageDPI", L{M{{"StageDPIX", 1}, {"StageIndex", 2}, {"Sequence", 0}}, M{{"StageDPIY", 2}}}}}, "Stages",
         L{M{{"dpix", 1}}, M{{"dpiy", 2}}}},
        {"the lighting follow record", M{{"ledPrismelFollow", M{{"Enabled", false}}}}, "LEDPrismelFollow",
         M{{"Enabled", false}}},
        {"paged keys come from the active page",
         M{{"PageActive", 1}, {"Page", L{M{{"PageIndex", 0}, {"DKMList", L{stored("DKMM1", "CLICK")}}},
                                         M{{"PageIndex", 1}, {"DKMList", L{stored("DKMM2", "RTCLICK")}}}}}},
         "QvKeys", M{{"33", assignment(2)}}},
        {"no page matching the active one gives no paged keys",
         M{{"PageActive", 4}, {"Page", L{M{{"PageIndex", 0}, {"DKMList", L{stored("DKMM1", "CLICK")}}}}}}, "QvKeys",
         M{}},
        {"pages without an active one are not read", M{{"Page", L{M{{"PageIndex", 0}}}}}, "QvKeys", QVariant()},
        {"static lighting keeps its numbers and colour integers",
         M{{"LEDList", L{M{{"id", "WASDLED"}, {"Effect", "CUSTOM"}, {"LEDBrightness", 10}, {"EnableLED", true},
                           {"Red", 9}},
                         M{{"id", "NOSUCHLED"}, {"Effect", "STATIC"}}, M{{"Effect", "STATIC"}}}}},
         "Lighting", L{M{{"LEDID", 30}, {"Effect", 7}, {"Brightness", 10}, {"Enabled", true}, {"Red", 9}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        const M profile = fromStore(c.details);
        EXPECT_TRUE(matches(profile.value(c.key), c.expected));
    }
}

TEST(ProfileFromStore, ReadingLeavesTheCounterAndDeviceSettingsBehind)
{
    QvCoreDataController controller;
    EXPECT_EQ(controller.parsedProfileFromCoreData(std::nullopt, "Brakka"), std::nullopt);
    EXPECT_FALSE(controller.deviceSettings());

    const M records[] = {
        M{{"Sequence", 4}, {"Active", true}, {"UUID", "a"}, {"OSD", true}, {"PollingRate", 500}},
        M{{"Sequence", 9}, {"Active", false}, {"UUID", "b"}, {"OSD", false}},
        M{{"Sequence", 2}, {"Active", true}},
        M{{"Sequence", -3}},
    };
    for (const M &record : records)
        ASSERT_TRUE(controller.parsedProfileFromCoreData(record, "Brakka"));
    EXPECT_EQ(controller.profileSequence("Brakka"), 9u);
    // The last active profile with a uuid; the others from the last that had them.
    EXPECT_TRUE(matches(controller.deviceSettings().value_or(M()),
                        M{{"ActiveProfile", "a"}, {"ProfileOSDOn", false}, {"PollingRate", 500}}));
}

TEST(ProfileFromStore, SingleColourKeysComeFromEveryStaticLightingRecord)
{
    struct Case
    {
        const char *behaviour;
        L records;
        M expected;
    };
    const Case cases[] = {
        {"the last record decides the colour; each light its switch",
         L{M{{"id", "LOGLED"}, {"EnableLED", true}, {"Red", 255}, {"Effect", "BREATHING"}, {"LEDBrightness", 90}},
           M{{"id", "SWLED"}, {"EnableLED", false}, {"Blue", 255}, {"Effect", "SWCONTROL"}, {"LEDBrightness", 20}}},
         M{{"LogoLED", 1}, {"ScrollLED", 0}, {"LEDColors", L{colour(0, 0, 255)}}, {"BrightnessNormal", 20},
           {"LEDEffects", 3}}},
        {"stripe lights have switches too; other effects count as static",
         L{M{{"id", "RIGHTLED"}, {"EnableLED", 1}, {"Effect", "WAVE"}}, M{{"id", "LEFTLED"}, {"Effect", "BLINK"}}},
         M{{"RightStripeLED", 1}, {"LeftStripeLED", 0}, {"LEDColors", L{colour(0, 0, 0)}}, {"BrightnessNormal", 0},
           {"LEDEffects", 1}}},
        {"a brightness above a byte is held at 255",
         L{M{{"id", "BKLLED"}, {"LEDBrightness", 300}}},
         M{{"LEDColors", L{colour(0, 0, 0)}}, {"BrightnessNormal", 255}, {"LEDEffects", 0}}},
        {"a negative brightness is held at 0", L{M{{"LEDBrightness", -5}, {"Effect", "SPECTRUM"}}},
         M{{"LEDColors", L{colour(0, 0, 0)}}, {"BrightnessNormal", 0}, {"LEDEffects", 4}}},
    };
    const QStringList singleColourKeys{"LogoLED", "ScrollLED", "RightStripeLED", "LeftStripeLED",
                                       "LEDColors", "BrightnessNormal", "LEDEffects"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        const M profile = fromStore(M{{"LEDList", c.records}});
        M found;
        for (const QString &key : singleColourKeys) {
            if (profile.contains(key))
                found.insert(key, profile.value(key));
        }
        EXPECT_TRUE(matches(found, c.expected));
    }
}

TEST(ProfileFromStore, TheActiveKeyMapAndSidePanelGiveTheProfileItsKeys)
{
    const M keymap{{"ActiveKeymap", 2},
                   {"KeymapItem", L{M{{"KeymapIndex", 3}, {"KeyList", L{stored(0x70004, "SCRUP")}}},
                                    M{{"KeymapIndex", 1}, {"KeyList", L{stored(0x70004, "CLICK")}}},
                                    M{{"KeymapIndex", 2},
                                      {"KeyList", L{stored(0x70004, "RTCLICK")}},
                                      {"ButtonList", L{stored(1, "DPIUP")}},
                                      {"DPadType", 2},
                                      {"DpadButtonsList", L{stored("LL", "DISABLE")}}}}}};
    const M details{
        {"KeyList", L{stored(0x70005, "CLICK")}}, {"ButtonList", L{stored(2, "CLICK")}}, {"Keymap", keymap}};
    const M profile = fromStore(details);
    EXPECT_TRUE(matches(profile.value("Keymap"),
                        L{M{{"Keys", M{{"04", assignment(1)}}}},
                          M{{"Keys", M{{"04", assignment(2)}}}, {"Buttons", M{{"01", assignment(11)}}},
                            {"Dpad", M{{"DpadButtons", M{{"234", assignment(20)}}}, {"DpadMode", 2}}}},
                          M{{"Keys", M{{"04", assignment(18)}}}}}));
    EXPECT_EQ(profile.value("KeymapID"), 1);
    EXPECT_TRUE(matches(profile.value("Keys"), M{{"04", assignment(2)}}));
    EXPECT_TRUE(matches(profile.value("Buttons"), M{{"01", assignment(11)}}));
    EXPECT_TRUE(matches(profile.value("Dpad"), M{{"DpadButtons", M{{"234", assignment(20)}}}, {"DpadMode", 2}}));

    // Without an active key map the top-level lists stay and no position is given.
    M inactive = details;
    M withoutActive = keymap;
    withoutActive.remove("ActiveKeymap");
    inactive.insert("Keymap", withoutActive);
    const M plain = fromStore(inactive);
    EXPECT_FALSE(plain.contains("KeymapID"));
    EXPECT_FALSE(plain.contains("Dpad"));
    EXPECT_TRUE(matches(plain.value("Keys"), M{{"05", assignment(1)}}));
    EXPECT_TRUE(matches(plain.value("Buttons"), M{{"02", assignment(1)}}));

    // An active side panel with keys has the last word on the keys.
    M withPanel = details;
    const M activePanel{{"SidePanelIndex", 1}, {"KeyList", L{stored(0x70006, "DPIDOWN")}}};
    withPanel.insert("SidePanel",
                     M{{"ActiveSidePanel", 1}, {"SidePanelItem", L{M{{"SidePanelIndex", 2}}, activePanel}}});
    const M panelled = fromStore(withPanel);
    EXPECT_TRUE(matches(panelled.value("SidePanel"), L{M{{"Keys", M{{"06", assignment(12)}}}}, M{}}));
    EXPECT_EQ(panelled.value("SidePanelId"), 0);
    EXPECT_TRUE(matches(panelled.value("Keys"), M{{"06", assignment(12)}}));
}

TEST(ProfileFromStore, EffectColoursFollowTheirNumbersAndNoneIsLost)
{
    const auto colourRecord = [](const QVariant &id, int red) { return M{{"id", id}, {"Red", red}, {"clear", 0}}; };
    const auto red = [](int value) { return M{{"Red", fraction(value)}}; };
    struct Case
    {
        const char *behaviour;
        L records;
        L expected;
    };
    const Case cases[] = {
        {"numbered colours in number order", L{colourRecord("Color2", 2), colourRecord("Color1", 1)},
         L{red(1), red(2)}},
        {"a gap in the numbers loses no colour", L{colourRecord("Color1", 1), colourRecord("Color3", 3)},
         L{red(1), red(3)}},
        {"the base colour comes last", L{colourRecord("Base", 9), colourRecord("Color1", 1)}, L{red(1), red(9)}},
        {"a repeated number keeps the last colour", L{colourRecord("Color1", 1), colourRecord("Color1", 5)}, L{red(5)}},
        {"colours without a number from 1 up or without id are skipped",
         L{colourRecord("Color0", 1), colourRecord("Colorx", 2), M{{"Red", 3}}, colourRecord("Color2", 4)}, L{red(4)}},
        {"an empty list stays an empty list", L{}, L{}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        const M profile = fromStore(
            M{{"LEDEffectList", L{effectGroup("LOGLED", L{M{{"Effect", "STATIC"}, {"Colors", c.records}}})}}});
        const M effects = profile.value("LEDEffectList").toMap().value("4").toMap();
        EXPECT_TRUE(matches(effects.value("Static").toMap().value("Colors"), c.expected));
    }
}

TEST(ProfileFromStore, EffectRecordsBecomeNamedParameters)
{
    const M details{
        {"LEDEffectList",
         L{effectGroup("SWLED", L{M{{"Effect", "REACTIVE"}, {"LEDDelay", 2}, {"LEDDirection", 1}, {"LEDTemplate", 3},
                                    {"EffectType", 2}, {"UUID", "ignored"},
                                    {"KeyList", L{M{{"row", 2}, {"column", 5}, {"Blue", 255}}, M{{"Red", 51}}}}},
                                  M{{"Effect", "SPECTRUM"}, {"EffectType", 3}},
                                  M{{"Effect", "BLINK"}, {"LEDDelay", 1}},
                                  M{{"Effect", "SWCONTROL"}},
                                  M{{"Effect", "NOSUCHEFFECT"}},
                                  M{{"LEDDelay", 9}}}),
           effectGroup("NOSUCHLED", L{M{{"Effect", "FIRE"}}}),
           effectGroup("LOGLED", L{M{{"Effect", "NOSUCHEFFECT"}}})}}};
    const M expected{
        {"1", M{{"Afterglow", M{{"Effect", 6}, {"Duration", 2}, {"Direction", 1}, {"CustomPreset", 3},
                                 {"IsRandomColor", true},
                                 {"KeyList", M{{"205", M{{"row", 2}, {"column", 5}, {"Blue", fraction(255)}}},
                                               {"0", M{{"Red", fraction(51)}}}}}}},
                {"Spectrum Cycling", M{{"Effect", 4}, {"IsRandomColor", false}}},
                // Kept under their stored words, so that writing the
                // profile back keeps them.
                {"BLINK", M{{"Effect", 1}, {"Duration", 1}}},
                {"SWCONTROL", M{{"Effect", 3}}}}},
        // A group of an unknown LED is kept under 0.
        {"0", M{{"Fire", M{{"Effect", 14}}}}},
    };
    const M profile = fromStore(details);
    EXPECT_TRUE(matches(profile.value("LEDEffectList"), expected));

    std::optional<M> tierListFileUUIDs;
    const M back = QvProfileToStoreConverter::parsedProfileToCoreData(
        M{{"LEDEffectList", M{{"1", expected.value("1")}}}}, "Kestrel K7", 1, {}, tierListFileUUIDs);
    QStringList words;
    for (const QVariant &record : back.value("LEDEffectList").toList().first().toMap().value("LEDEffectList").toList())
        words.append(record.toMap().value("Effect").toString());
    EXPECT_EQ(words, (QStringList{"REACTIVE", "BLINK", "SWCONTROL", "SPECTRUM"}));

    // One group, even an empty one, gives the dictionary.
    EXPECT_TRUE(matches(fromStore(M{{"LEDEffectList", L{effectGroup("LOGLED", L{})}}}).value("LEDEffectList"), M{}));
    EXPECT_FALSE(fromStore(M{{"LEDEffectList", L{}}}).contains("LEDEffectList"));
}

TEST(ProfileFromStore, LayeredEffectsReadTheTierListTheyName)
{
    const L tierLists{
        M{{"uuid", "t1"}, {"tiers", L{M{{"level", 2}, {"UUID", "c"}}, M{{"level", 0}, {"UUID", "a"}},
                                      M{{"level", 1}, {"UUID", "b"}}, M{{"level", 3}}}}},
        M{{"uuid", "t2"}, {"tiers", L{M{{"level", 0}, {"UUID", "z"}}}}},
        M{{"uuid", "t3"}, {"tiers", L{}}},
    };
    const M details{
        {"UUID", "p"},
        {"LEDList", L{M{{"id", "BKLLED"}, {"Effect", "CUSTOM"}}, M{{"id", "BKLLED"}, {"Effect", "CUSTOM"}},
                      M{{"id", "WASDLED"}, {"Effect", "STATIC"}}, M{{"id", "LOGLED"}, {"Effect", "CUSTOM"}}}},
        {"LEDEffectList",
         L{effectGroup("BKLLED", L{M{{"Effect", "CUSTOM"}, {"UUID", "t2"}}, M{{"Effect", "CUSTOM"}, {"LEDDelay", 1}}}),
           effectGroup("WASDLED", L{M{{"Effect", "CUSTOM"}, {"UUID", "t1"}, {"LEDDelay", 4}}}),
           effectGroup("LOGLED", L{M{{"Effect", "CUSTOM"}, {"UUID", "t3"}, {"LEDDelay", 5}}}),
           effectGroup("SWLED", L{M{{"Effect", "CUSTOM"}, {"UUID", "unknown"}, {"LEDDelay", 6}}})}},
    };
    QString askedDevice, askedProfile;
    int asked = 0;
    const QvTierListLookup lookup = [&](const QString &device, const QString &profile) -> std::optional<L> {
        askedDevice = device;
        askedProfile = profile;
        ++asked;
        return tierLists;
    };
    const M profile = fromStore(details, "Kestrel K7", lookup);
    EXPECT_EQ(askedDevice, "Kestrel K7");
    EXPECT_EQ(askedProfile, "p");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(matches(profile.value("LEDEffectList"),
                        M{// Each LED its own list, in level order; the custom effect gives way.
                          {"5", M{{"AdvanceRGB", M{{"AdvanceRGBLayers", L{"z"}}}}}},
                          {"30", M{{"AdvanceRGB", M{{"AdvanceRGBLayers", L{"a", "b", "c"}}}}}},
                          // A list without layers leaves the effect's parameters.
                          {"4", M{{"AdvanceRGB", M{{"Effect", 7}, {"Duration", 5}}}}},
                          // A uuid that names no stored list is a plain custom effect.
                          {"1", M{{"Custom", M{{"Effect", 7}, {"Duration", 6}}}}}}));
    // The first static entry of a layered LED is marked layered.
    EXPECT_TRUE(matches(profile.value("Lighting"),
                        L{M{{"LEDID", 5}, {"Effect", 12}}, M{{"LEDID", 5}, {"Effect", 7}},
                          M{{"LEDID", 30}, {"Effect", 0}}, M{{"LEDID", 4}, {"Effect", 12}}}));

    // Without the store's tier lists every custom effect stays custom.
    const M unread = fromStore(details, "Kestrel K7", [](const QString &, const QString &) { return std::nullopt; });
    EXPECT_TRUE(matches(unread.value("LEDEffectList").toMap().value("30"),
                        M{{"Custom", M{{"Effect", 7}, {"Duration", 4}}}}));
}

TEST(ProfileFromStore, MirroredLayoutsAreTurnedBack)
{
    const M p = assignment(1), q = assignment(2), r = assignment(4), s = assignment(11), t = assignment(12),
            w = assignment(20);
    const M storedLayout{{"ButtonList", L{stored(1, "CLICK"), stored(4, "FORWARD"), stored(6, "DPIUP")}},
                         {"PageActive", 0},
                         {"Page", L{M{{"PageIndex", 0},
                                      {"DKMList", L{stored("DKMM3", "DPIDOWN"), stored("DKMM9", "DISABLE")}}}}},
                         {"mouseOrientationPrev", 1},
                         {"Power", M{{"mouseOrientationCurr", 2}}}};
    struct Case
    {
        const char *behaviour;
        const char *device;
        M details;
        M buttons;
        QVariant qvKeys;
    };
    const Case cases[] = {
        {"full form: entries the exchange does not name stay", "Brakka", storedLayout,
         M{{"02", p}, {"04", t}, {"08", s}}, M{{"34", r}, {"40", w}}},
        {"simple form: only the primary buttons", "Mirrel", storedLayout, M{{"02", p}, {"04", r}, {"08", s}},
         M{{"34", t}, {"40", w}}},
        {"another model", "Ostra", storedLayout, M{{"01", p}, {"04", r}, {"08", s}}, M{{"34", t}, {"40", w}}},
        {"absent lists count as empty", "Brakka Tournament Edition",
         M{{"mouseOrientationPrev", 1}, {"Power", M{{"mouseOrientationCurr", 2}}}}, M{}, M{}},
        {"the simple form leaves absent paged keys absent", "Mirrel",
         M{{"mouseOrientationPrev", 1}, {"Power", M{{"mouseOrientationCurr", 2}}}}, M{}, QVariant()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.behaviour);
        const M profile = fromStore(c.details, c.device);
        EXPECT_TRUE(matches(profile.value("Buttons"), c.buttons));
        EXPECT_TRUE(matches(profile.value("QvKeys"), c.qvKeys));
    }
}

} // namespace QvProfileFromStoreConverterTests
} // namespace qv::test
