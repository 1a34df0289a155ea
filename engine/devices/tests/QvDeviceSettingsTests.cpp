// The device's settings for the key-assignment runtime, the lighting change
// tests and the logo brightness steps.
#include "engine/devices/tests/DeviceTestSupport.h"

namespace {

class QvDeviceSettingsTest : public DeviceTest
{
protected:
    const quint16 pid = freshProductID();
    std::shared_ptr<QvDevice> device = makeDevice(pid, "Keyboard");
    QvFakeOTFProcessor *processor = links.processor(pid);

    void SetUp() override { processor->clearCalls(); }
};

QVariantMap profile(int id, const QString &name)
{
    return {{"ProfileID", id}, {"ProfileName", name}};
}

TEST_F(QvDeviceSettingsTest, NewSettingsAndTheirPartsReachTheRuntime)
{
    device->newSettings(QVariantMap {{"Macros", QVariantList {1, 2}},
                                     {"Profiles", QVariantList {profile(1, "a")}},
                                     {"DeviceSettings", QVariantMap {{"ActiveProfile", 1}}}});
    EXPECT_EQ(processor->calls(), QStringList({"setMacros(2)", "setProfiles(1)", "setSettings(1)"}));

    processor->clearCalls();
    device->newMacros(QVariantList {1, 2, 3});
    device->newProfiles(QVariant()); // nothing: ignored
    device->newDeviceSetting(QVariantMap {{"A", 1}, {"B", 2}});
    EXPECT_EQ(processor->calls(), QStringList({"setMacros(3)", "setSettings(2)"}));
    const QVariantMap settings = device->settings();
    EXPECT_EQ(settings.value("Macros").toList().size(), 3);
    EXPECT_EQ(settings.value("Profiles").toList().size(), 1);
    EXPECT_EQ(settings.value("DeviceSettings").toMap().size(), 2);

    device->newSettings(QVariant(5)); // not a dictionary
    EXPECT_EQ(device->settings(), settings);
}

TEST_F(QvDeviceSettingsTest, DefaultSwitchPutsTheDefaultProfileUnderTheActiveId)
{
    const QVariantMap current {{"Macros", QVariantList {"m"}},
                               {"Profiles", QVariantList {profile(1, "one"), profile(2, "two")}},
                               {"DeviceSettings", QVariantMap {{"ActiveProfile", 2}}}};
    device->newSettings(current);
    device->setDefaultSetting(QVariantMap {{"Profiles", QVariantList {profile(9, "default")}},
                                           {"DeviceSettings", QVariantMap {{"ActiveProfile", 9}}}});

    device->switchToDefaultSetting(true);
    QVariantList profiles = processor->lastSettings().value("Profiles").toList();
    ASSERT_EQ(profiles.size(), 2);
    EXPECT_EQ(profiles[0].toMap(), profile(1, "one"));
    EXPECT_EQ(profiles[1].toMap(), profile(2, "default"));
    EXPECT_EQ(device->settings(), current); // the device's own settings stay

    device->switchToDefaultSetting(false);
    EXPECT_EQ(processor->lastSettings().value("Profiles").toList()[1].toMap(), profile(2, "two"));
}

TEST_F(QvDeviceSettingsTest, DefaultSwitchWithoutDefaultsGivesNothing)
{
    device->newSettings(QVariantMap {{"Profiles", QVariantList {profile(1, "one")}}});
    processor->clearCalls();
    device->switchToDefaultSetting(true);
    EXPECT_TRUE(processor->calls().isEmpty());
}

QVariantMap request(const QVariantList &lighting, bool withEffectList = false)
{
    QVariantMap dictionary {{"Lighting", lighting}};
    if (withEffectList)
        dictionary.insert("LEDEffectList", QVariantList {});
    return {{"DeviceSettingsDictionary", dictionary}};
}

QVariantMap led(int id, bool enabled, QVariant brightness = {})
{
    QVariantMap entry {{"LEDID", id}, {"Enabled", enabled}};
    if (brightness.isValid())
        entry.insert("Brightness", brightness);
    return entry;
}

struct ChangeCase
{
    friend void PrintTo(const ChangeCase &row, std::ostream *os) { *os << row.name; }
    const char *name;
    QVariantList current; // the active profile's lighting
    QVariantMap requested;
    bool logoChanged;
    bool brightnessChanged;
};

class QvDeviceChangeTest : public DeviceTest, public ::testing::WithParamInterface<ChangeCase>
{
};

// Without a plug-in the current profile comes from the manager (brightness
// only); the game-logo test needs the plug-in's profile and answers NO.
TEST_P(QvDeviceChangeTest, AnswersWhetherTheLightingChanged)
{
    const ChangeCase &row = GetParam();
    std::shared_ptr<QvDevice> device = makeDevice(freshProductID(), "Keyboard");
    manager.setActiveProfile({{"Lighting", row.current}});
    EXPECT_EQ(device->hasBrightnessUpdates(row.requested), row.brightnessChanged);
    EXPECT_FALSE(device->hasGameLogoChanged(row.requested));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QvDeviceChangeTest,
    ::testing::Values(
        ChangeCase {"EqualArraysAreNoChange", {led(18, true, 50)}, request({led(18, true, 50)}), false, false},
        ChangeCase {"BrightnessDiffers", {led(1, true, 50)}, request({led(1, true, 80)}), false, true},
        ChangeCase {"MissingBrightnessCountsAsZero", {led(1, true)}, request({led(1, true, 0)}), false, false},
        ChangeCase {"MissingAgainstSet", {led(1, true)}, request({led(1, true, 10)}), false, true},
        ChangeCase {"OnlyTheFirstEntryCounts", {led(1, true, 5), led(2, true, 5)}, request({led(1, true, 5), led(2, true, 9)}), false, false},
        ChangeCase {"EffectListMeansNo", {led(1, true, 50)}, request({led(1, true, 80)}, true), false, false},
        ChangeCase {"EmptyRequestLighting", {led(1, true, 50)}, request({}), false, false},
        ChangeCase {"NoCurrentLighting", {}, request({led(1, true, 80)}), false, false}),
    [](const auto &info) { return std::string(info.param.name); });

struct StepCase
{
    friend void PrintTo(const StepCase &row, std::ostream *os) { *os << row.name; }
    const char *name;
    quint8 layout;
    qint32 start; // set through setLogoBrightness
    QList<bool> presses;
    QList<qint32> expected; // brightness after each press
};

class QvDeviceBrightnessStepTest : public DeviceTest, public ::testing::WithParamInterface<StepCase>
{
};

TEST_P(QvDeviceBrightnessStepTest, SingleKeyStepsThroughTheTable)
{
    const StepCase &row = GetParam();
    manager.singleKeyBrightness = true;
    manager.keyboardLayout = row.layout;
    std::shared_ptr<QvDevice> device = makeDevice(freshProductID(), "Keyboard");
    device->setLogoBrightness(row.start);
    QList<qint32> seen;
    for (const bool up : row.presses) {
        device->deviceBrightnessUp(up);
        seen.append(device->logoBrightness());
    }
    EXPECT_EQ(seen, row.expected);
    EXPECT_EQ(delegate.events().size(), row.presses.size()); // every press is forwarded
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QvDeviceBrightnessStepTest,
    ::testing::Values(StepCase {"WrapsAtTheTop", 0x00, 100, {true, true, true}, {-1, 0, 33}},
                      StepCase {"SaturatesWithLayoutBit7", 0x80, 100, {true, true, true}, {-1, -1, -1}},
                      StepCase {"StopsAtTheBottom", 0x00, 33, {false, false, false}, {0, 0, 0}},
                      StepCase {"UnknownBrightnessStartsBelowTheTable", 0x00, 42, {true, true}, {0, 33}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(QvDeviceSettingsTest, StepIsKeptUntilTheNextBrightnessIsSet)
{
    manager.singleKeyBrightness = true;
    device->deviceBrightnessUp(true); // 100 -> -1
    device->setLogoBrightness(66);    // an echo of the press: the step stays
    device->deviceBrightnessUp(true); // 4 -> 0
    EXPECT_EQ(device->logoBrightness(), 0);
    device->setLogoBrightness(66); // the echo of that press
    device->setLogoBrightness(66); // now recomputed: step 2
    device->deviceBrightnessUp(true);
    EXPECT_EQ(device->logoBrightness(), 100);
}

struct PlainCase
{
    friend void PrintTo(const PlainCase &row, std::ostream *os) { *os << row.name; }
    const char *name;
    qint32 start;
    bool up;
    qint32 expected;
    bool forwarded;
};

class QvDevicePlainBrightnessTest : public DeviceTest, public ::testing::WithParamInterface<PlainCase>
{
};

TEST_P(QvDevicePlainBrightnessTest, StepsByFiveWithinZeroAndHundred)
{
    const PlainCase &row = GetParam();
    std::shared_ptr<QvDevice> device = makeDevice(freshProductID(), "Keyboard");
    device->setLogoBrightness(row.start);
    device->deviceBrightnessUp(row.up);
    EXPECT_EQ(device->logoBrightness(), row.expected);
    EXPECT_EQ(delegate.events().size(), row.forwarded ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, QvDevicePlainBrightnessTest,
                         ::testing::Values(PlainCase {"Up", 50, true, 55, true},
                                           PlainCase {"UpClamped", 98, true, 100, true},
                                           PlainCase {"UpAtTop", 100, true, 100, false},
                                           PlainCase {"DownClamped", 3, false, 0, true},
                                           PlainCase {"DownAtBottom", 0, false, 0, false}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
