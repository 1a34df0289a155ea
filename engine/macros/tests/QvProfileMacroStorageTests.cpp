// The legacy product property list: where it lands, what seeds it, that
// stored device settings and profiles survive later calls and a restart,
// the split of device-level settings, and the macro edits that find nothing.
#include "engine/macros/QvProfileMacroStorage.h"
#include "engine/macros/tests/QvProfileMacroTestRoot.h"

#include <QFile>
#include <QFileInfo>

namespace qv::test {
namespace {

using M = QVariantMap;
using L = QVariantList;

const M kDefaultSettings{{"OTFNameCtr", 0}, {"ActiveMacro", 0}, {"ProfileOSDOn", true}};
const L kDefaultProfiles{
    M{{"ProfileID", "p0"}, {"Buttons", M{{"1", M{{"command", 1}}}, {"2", M{{"command", 2}}}}}},
    M{{"ProfileID", "p1"}, {"Buttons", M{}}},
    M{{"ProfileID", "p2"}},
};

class LegacyProductList : public QvProfileMacroTestRoot
{
protected:
    void SetUp() override
    {
        QvProfileMacroTestRoot::SetUp();
        writeDefaultList({{"Profiles", kDefaultProfiles}, {"DeviceSettings", kDefaultSettings}});
    }
    const QString name = QStringLiteral("Skarn Torrin");
};

TEST_F(LegacyProductList, TheFileNameStaysInsideTheMappedFolder)
{
    struct Case
    {
        const char *name;
        const char *fileName;
    };
    const Case cases[] = {
        {"Skarn Torrin", "Skarn Torrin.plist"},
        {"../../outside", ".._.._outside.plist"},
        {"/etc/passwd", "_etc_passwd.plist"},
        {"a\\b", "a_b.plist"},
        {"line\nfeed\t", "line_feed_.plist"},
        {"..", "...plist"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QvProfileMacroStorage::getFullProductInfoPath(QString::fromUtf8(c.name));
        EXPECT_EQ(QFileInfo(path).path(), devicesFolder());
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromUtf8(c.fileName));
    }
    EXPECT_TRUE(QvProfileMacroStorage::getFullProductInfoPath("").isEmpty());
    EXPECT_FALSE(QvProfileMacroStorage::getAllProfiles(""));
    EXPECT_FALSE(QvProfileMacroStorage::setAsActiveProfile(0, ""));
    EXPECT_EQ(productFileCount(), 0);
}

TEST_F(LegacyProductList, FirstUseSeedsTheFileFromTheDefaultList)
{
    EXPECT_FALSE(QvProfileMacroStorage::setProductName(name));
    EXPECT_EQ(productFileCount(), 0);

    EXPECT_EQ(QvProfileMacroStorage::getAllProfiles(name), kDefaultProfiles);
    EXPECT_TRUE(QvProfileMacroStorage::setProductName(name));
    const M file = productFile(name);
    EXPECT_EQ(file.value("Profiles").toList(), kDefaultProfiles);
    EXPECT_EQ(file.value("DeviceSettings").toMap(), kDefaultSettings);
    EXPECT_FALSE(file.contains("Macros"));
}

TEST_F(LegacyProductList, WithoutADefaultListNothingIsWritten)
{
    ASSERT_TRUE(QFile::remove(QDir(Paths::resources()).filePath("Default.plist")));
    EXPECT_FALSE(QvProfileMacroStorage::getDefaultPList());
    EXPECT_FALSE(QvProfileMacroStorage::getAllProfiles(name));
    EXPECT_TRUE(QvProfileMacroStorage::getProductDictionary(name).isEmpty());
    EXPECT_EQ(productFileCount(), 0);
}

TEST_F(LegacyProductList, StoredSettingsAndProfilesSurviveLaterReadsAndARestart)
{
    ASSERT_TRUE(QvProfileMacroStorage::setAsActiveProfile(2, name));
    ASSERT_TRUE(QvProfileMacroStorage::updateButtonsInProfileID(0, {{"2", M{{"command", 9}}}}, name));
    ASSERT_TRUE(QvProfileMacroStorage::updateButtonsInProfileID(1, {{"5", M{{"command", 5}}}}, name));
    ASSERT_TRUE(QvProfileMacroStorage::updateProfileWithProfileID(2, {{"PollingRate", 500}}, name));

    // A restart: nothing kept in memory, every call reads the file again.
    for (int round = 0; round < 2; ++round) {
        const auto profiles = QvProfileMacroStorage::getAllProfiles(name);
        ASSERT_TRUE(profiles);
        (void)QvProfileMacroStorage::getProductDictionary(name);
        EXPECT_EQ(profiles->at(0).toMap().value("Buttons").toMap().value("2"), QVariant(M{{"command", 9}}));
        EXPECT_EQ(profiles->at(1).toMap().value("Buttons").toMap().value("5"), QVariant(M{{"command", 5}}));
        M expected = kDefaultSettings;
        expected.insert("ActiveProfile", 2);
        expected.insert("PollingRate", 500);
        EXPECT_EQ(productFile(name).value("DeviceSettings").toMap(), expected);
    }
}

TEST_F(LegacyProductList, TheProductDictionaryHoldsOnlyProfiles)
{
    const M product = QvProfileMacroStorage::getProductDictionary(name);
    EXPECT_EQ(product.keys(), QStringList{"Profiles"});
    EXPECT_EQ(product.value("Profiles").toList(), kDefaultProfiles);
    EXPECT_EQ(QvProfileMacroStorage::getOTFindex(name), 0);
    EXPECT_FALSE(QvProfileMacroStorage::getAllMacros(name));
    EXPECT_FALSE(QvProfileMacroStorage::getProductDescription(name));
}

TEST_F(LegacyProductList, ProfileIndexesOutsideTheListChangeNothing)
{
    (void)QvProfileMacroStorage::getAllProfiles(name);
    const M before = productFile(name);
    EXPECT_FALSE(QvProfileMacroStorage::setAsActiveProfile(3, name));
    EXPECT_FALSE(QvProfileMacroStorage::setAsActiveProfile(-1, name));
    EXPECT_FALSE(QvProfileMacroStorage::updateButtonsInProfileID(3, {{"1", M{}}}, name));
    EXPECT_FALSE(QvProfileMacroStorage::updateProfileWithProfileID(3, {{"PollingRate", 1}}, name));
    // A profile without "Buttons" takes none.
    EXPECT_FALSE(QvProfileMacroStorage::updateButtonsInProfileID(2, {{"1", M{}}}, name));
    EXPECT_EQ(productFile(name), before);
}

TEST_F(LegacyProductList, ButtonsAreMergedIntoTheProfile)
{
    ASSERT_TRUE(QvProfileMacroStorage::updateButtonsInProfileID(0, {{"2", M{{"command", 7}}}, {"3", M{}}}, name));
    const M buttons = productFile(name).value("Profiles").toList().at(0).toMap().value("Buttons").toMap();
    EXPECT_EQ(buttons, (M{{"1", M{{"command", 1}}}, {"2", M{{"command", 7}}}, {"3", M{}}}));
}

TEST_F(LegacyProductList, DeviceLevelSettingsMoveOutOfTheProfile)
{
    struct Case
    {
        const char *name;
        M settings;
        M profile; // what the profile takes
        M device;  // what the device settings take
    };
    const Case cases[] = {
        {"polling rate moves, lighting stays",
         {{"PollingRate", 1000}, {"Lighting", L{1}}},
         {{"Lighting", L{1}}},
         {{"PollingRate", 1000}}},
        {"normal brightness is copied",
         {{"BrightnessNormal", 80}, {"BrightnessBattery", 20}},
         {{"BrightnessNormal", 80}},
         {{"BrightnessNormal", 80}, {"BrightnessBattery", 20}}},
        {"calibration margin takes its height along",
         {{"CalibrationMargin", 2}, {"CalibrationHeight", 3}, {"GameMode", true}},
         {},
         {{"CalibrationMargin", 2}, {"CalibrationHeight", 3}, {"GameMode", true}}},
        {"a lone height stays", {{"CalibrationHeight", 3}}, {{"CalibrationHeight", 3}}, {}},
        {"acceleration off drops its value",
         {{"AccelerationOn", false}, {"Acceleration", 5}},
         {{"AccelerationOn", false}},
         {}},
        {"acceleration on keeps its value",
         {{"AccelerationOn", true}, {"Acceleration", 5}},
         {{"AccelerationOn", true}, {"Acceleration", 5}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::remove(QvProfileMacroStorage::getFullProductInfoPath(name))
                    || productFileCount() == 0);
        ASSERT_TRUE(QvProfileMacroStorage::updateProfileWithProfileID(2, c.settings, name));
        const M file = productFile(name);
        M profile = kDefaultProfiles.at(2).toMap();
        for (auto it = c.profile.begin(); it != c.profile.end(); ++it)
            profile.insert(it.key(), it.value());
        EXPECT_EQ(file.value("Profiles").toList().at(2).toMap(), profile);
        M device = kDefaultSettings;
        for (auto it = c.device.begin(); it != c.device.end(); ++it)
            device.insert(it.key(), it.value());
        EXPECT_EQ(file.value("DeviceSettings").toMap(), device);
    }
}

TEST_F(LegacyProductList, KeymapAndSidePanelEntriesTradePlaces)
{
    const M profile{{"ProfileID", "k"},
                    {"Buttons", M{{"1", 1}}},
                    {"Keymap", L{M{{"Buttons", M{{"1", 10}}}, {"Keys", M{{"4", 10}}}},
                                 M{{"Buttons", M{{"1", 11}}}, {"Keys", M{{"4", 11}}}}}},
                    {"SidePanel", L{M{{"Keys", M{{"s", 0}}}}, M{{"Keys", M{{"s", 1}}}}}}};

    // New buttons go into keymap 1; the profile takes that keymap's keys.
    M updated = profile;
    QvProfileMacroStorage::updateKeymap(updated, {{"KeymapID", 1}, {"Buttons", M{{"1", 99}}}});
    EXPECT_EQ(updated.value("Keymap").toList().at(1).toMap(),
              (M{{"Buttons", M{{"1", 99}}}, {"Keys", M{{"4", 11}}}}));
    EXPECT_EQ(updated.value("Keymap").toList().at(0), profile.value("Keymap").toList().at(0));
    EXPECT_EQ(updated.value("Keys").toMap(), (M{{"4", 11}}));

    // Side panel 0 without new keys: the profile takes the panel's keys.
    updated = profile;
    QvProfileMacroStorage::updateKeymap(updated, {{"SidePanelId", 0}});
    EXPECT_EQ(updated.value("Keys").toMap(), (M{{"s", 0}}));
    EXPECT_EQ(updated.value("SidePanel"), profile.value("SidePanel"));

    // Entries that do not exist leave the profile as it is.
    updated = profile;
    QvProfileMacroStorage::updateKeymap(updated, {{"KeymapID", 2}, {"SidePanelId", -1}, {"Keys", M{}}});
    EXPECT_EQ(updated, profile);
}

TEST_F(LegacyProductList, SingleEntryEditsKeepTheRestOfTheFile)
{
    ASSERT_TRUE(QvProfileMacroStorage::addNewProfileWithSettings({{"ProfileID", "p3"}}, name));
    ASSERT_TRUE(QvProfileMacroStorage::removeProfileWithProfileID(0, name));
    EXPECT_FALSE(QvProfileMacroStorage::removeProfileWithProfileID(3, name));
    ASSERT_TRUE(QvProfileMacroStorage::saveAllSettingsToPlist({{"GameMode", true}}, name));
    ASSERT_TRUE(QvProfileMacroStorage::updateOTFindex(name));
    M file = productFile(name);
    L ids;
    for (const QVariant &profile : file.value("Profiles").toList())
        ids.append(profile.toMap().value("ProfileID"));
    EXPECT_EQ(ids, (L{"p1", "p2", "p3"}));
    M settings = kDefaultSettings;
    settings.insert("GameMode", true);
    settings.insert("OTFNameCtr", 1);
    EXPECT_EQ(file.value("DeviceSettings").toMap(), settings);
    EXPECT_EQ(QvProfileMacroStorage::getActiveProfile(name).value_or(M()).value("ProfileID"), "p1");
    EXPECT_EQ(QvProfileMacroStorage::getActiveMacroIndex(name), 0);

    ASSERT_TRUE(QvProfileMacroStorage::updateAllProfiles({M{{"ProfileID", "only"}}}, name));
    EXPECT_EQ(productFile(name).value("Profiles").toList(), (L{M{{"ProfileID", "only"}}}));
    EXPECT_EQ(productFile(name).value("DeviceSettings").toMap(), settings);

    // A given list's defaults replace the whole file.
    const M replacement{{"Profiles", L{}}, {"DeviceSettings", M{{"ActiveProfile", 0}}}};
    EXPECT_FALSE(QvProfileMacroStorage::setDefaultPlist({{"Other", 1}}, name));
    ASSERT_TRUE(QvProfileMacroStorage::setDefaultPlist({{"Default Settings", replacement}}, name));
    EXPECT_EQ(productFile(name), replacement);
}

TEST_F(LegacyProductList, MacroEntriesAreNeverFound)
{
    const M key{{"page", 7}, {"argument", 4}, {"command", 1}};
    EXPECT_FALSE(QvProfileMacroStorage::getMacroAtIndex(0, name));
    EXPECT_FALSE(QvProfileMacroStorage::modifyMacroDetails({{"macroID", 0}, {"MacroName", "x"}}, name));
    EXPECT_FALSE(QvProfileMacroStorage::updateSequenceInfo(0, 0, key, name));
    EXPECT_FALSE(QvProfileMacroStorage::updateDelay(0, 0, 10, name));
    EXPECT_FALSE(QvProfileMacroStorage::appendMacroWithData({key}, 0, name));
    EXPECT_FALSE(QvProfileMacroStorage::injectSequenceData({key}, 0, name));
    EXPECT_FALSE(QvProfileMacroStorage::removeMacroEventAtIndex(0, 0, name));
    EXPECT_EQ(productFileCount(), 0);

    // An added macro is written, but the store still lists none.
    const M macro{{"macroID", 0}, {"MacroName", "m"}};
    ASSERT_TRUE(QvProfileMacroStorage::addNewMacroWithDictionary(macro, name));
    EXPECT_EQ(productFile(name).value("Macros").toList(), L{macro});
    EXPECT_FALSE(QvProfileMacroStorage::getMacroAtIndex(0, name));
    ASSERT_TRUE(QvProfileMacroStorage::deleteAllMacros(name));
    EXPECT_EQ(productFile(name).value("Macros").toList(), L{});
}

TEST_F(LegacyProductList, MacroEditsFindNoMacroAndWriteNothing)
{
    EXPECT_EQ(QvProfileMacroStorage::deleteAllEventsMacro(0, name), 0);
    EXPECT_EQ(QvProfileMacroStorage::copyDelayToEvents(30, 0, name), 0);
    EXPECT_EQ(QvProfileMacroStorage::removeMacroatIndex(0, name), 0);
    EXPECT_EQ(QvProfileMacroStorage::injectSequenceFromDevice({M{{"page", 7}}}, 0, name), 0);
    EXPECT_EQ(productFileCount(), 0);
}

} // namespace
} // namespace qv::test
