#include "frameworks/audio-settings/QvAudioSettings.h"

#include "frameworks/audio-settings/kit/NahimicSettingsDeviceDatabase.h"
#include "platform/foundation/Paths.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <cmath>

namespace {

constexpr const char *kPluginFolder = "/Library/Audio/Plug-Ins/HAL/QuorvikDulmar7.1Audio.plugin/Contents/";

// Every setting's current value, by number.
QHash<quint32, double> snapshot(const QvAudioSettings &audio)
{
    QHash<quint32, double> values;
    for (const NhSettingTraits &traits : nhSettingTraits())
        values.insert(traits.number, audio.settings().value(traits.number));
    return values;
}

class AudioSettingsTest : public ::testing::Test
{
protected:
    QTemporaryDir root;
    const bool hadSupport = qEnvironmentVariableIsSet("QV_SHARED_SUPPORT_DIR");
    const bool hadTemporary = qEnvironmentVariableIsSet("QV_TMP_DIR");
    const QByteArray savedSupport = qgetenv("QV_SHARED_SUPPORT_DIR");
    const QByteArray savedTemporary = qgetenv("QV_TMP_DIR");
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        qputenv("QV_SHARED_SUPPORT_DIR", root.filePath(QStringLiteral("support")).toUtf8());
        qputenv("QV_TMP_DIR", root.filePath(QStringLiteral("tmp")).toUtf8());
    }
    void TearDown() override
    {
        restore("QV_SHARED_SUPPORT_DIR", hadSupport, savedSupport);
        restore("QV_TMP_DIR", hadTemporary, savedTemporary);
    }
    static void restore(const char *name, bool wasSet, const QByteArray &value)
    {
        if (wasSet)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    std::unique_ptr<QvAudioSettings> start(const QString &prefix = QStringLiteral("qvkaudio"))
    {
        auto audio = std::make_unique<QvAudioSettings>();
        audio->setsettingspath(QString::fromLatin1(kPluginFolder));
        EXPECT_EQ(audio->registerPrefix(prefix), 0);
        return audio;
    }
};

TEST_F(AudioSettingsTest, EQBandsMapToTheirSettings)
{
    auto audio = start();
    const auto before = snapshot(*audio);
    EXPECT_EQ(audio->setEQGainInBand(3, 10), 0u);
    EXPECT_EQ(snapshot(*audio), before);

    EXPECT_EQ(audio->setEQGainInBand(3, 9), 0u);
    auto expected = before;
    expected[77] = 3;
    EXPECT_EQ(snapshot(*audio), expected);
    EXPECT_EQ(audio->setEQGainInBand(-2, 0), 0u);
    float value = 0;
    audio->getFloatSettingCurrentValue(68, &value);
    EXPECT_EQ(value, -2.0f);
}

TEST_F(AudioSettingsTest, PairedGainsWriteBothChannelsOnly)
{
    auto audio = start();
    struct Case
    {
        quint32 (QvAudioSettings::*setter)(float);
        std::vector<quint32> numbers;
    };
    const Case cases[] = {
        {&QvAudioSettings::setFrontGain, {50, 51}},
        {&QvAudioSettings::setSideGain, {54, 55}},
        {&QvAudioSettings::setBackGain, {56, 57}},
        {&QvAudioSettings::setCenterGain, {52}},
        {&QvAudioSettings::setNoiseGateThresholdDB, {78}},
        {&QvAudioSettings::setChannelPositionRearRight, {119}},
    };
    const float values[] = {-6, -6, -6, -6, -20, -150};
    int i = 0;
    for (const Case &c : cases) {
        auto expected = snapshot(*audio);
        EXPECT_EQ(((*audio).*c.setter)(values[i]), 0u);
        for (const quint32 n : c.numbers)
            expected[n] = values[i];
        EXPECT_EQ(snapshot(*audio), expected) << i;
        ++i;
    }
}

TEST_F(AudioSettingsTest, TraitsOfTheSettings)
{
    QvAudioSettings audio;
    struct Case
    {
        quint32 number;
        float def, min, max;
    };
    const Case cases[] = {{78, -60, -60, -10}, {38, 5, 0, 8}, {28, 0.065f, 0, 1}, {115, -30, -60, -15}};
    for (const Case &c : cases) {
        float def = 1, min = 1, max = 1;
        EXPECT_EQ(audio.getFloatSettingDefaultValueMinValueMaxValue(c.number, &def, &min, &max), 0u);
        EXPECT_EQ(def, c.def) << c.number;
        EXPECT_EQ(min, c.min) << c.number;
        EXPECT_EQ(max, c.max) << c.number;
    }
    qint32 def = -1, min = -1, max = -1;
    audio.getLongSettingDefaultValueMinValueMaxValue(216, &def, &min, &max);
    EXPECT_EQ((std::array {def, min, max}), (std::array {1, 0, 16}));
    bool on = false;
    audio.getBoolSettingDefaultValue(11, &on);
    EXPECT_TRUE(on);
}

TEST_F(AudioSettingsTest, BoolsAndDeviceDatabase)
{
    auto audio = start();
    EXPECT_EQ(audio->setBoolSettingWithvalue(95, 2), 0u);
    bool on = false;
    audio->getBoolSettingCurrentValue(95, &on);
    EXPECT_TRUE(on);
    EXPECT_EQ(audio->setNoiseGateState(7), 0u);
    EXPECT_EQ(audio->settings().value(15), 1.0);

    EXPECT_EQ(audio->deviceCount(), 1);
    EXPECT_EQ(audio->deviceCodeName(0), QStringLiteral("Quorvik Zintel V2"));
    EXPECT_EQ(audio->deviceCodeName(1), std::nullopt);
    EXPECT_EQ(NahimicSettings::DeviceDatabase::GetNahimicSettingsDevices()[0].noCorrection.sampleRate, 48000u);
    EXPECT_EQ(NahimicSettings::DeviceDatabase::binauralDatabase().size(), 151880u);

    EXPECT_EQ(audio->setNahimicDeviceId(3), 0u);
    qint32 id = 0;
    audio->getLongSettingCurrentValue(217, &id);
    EXPECT_EQ(id, 3);
}

TEST_F(AudioSettingsTest, BadWritesAreRefusedAndChangeNothing)
{
    auto audio = start();
    const auto before = snapshot(*audio);
    EXPECT_NE(audio->setFloatSettingWithValue(999, 1), 0u);
    EXPECT_NE(audio->setNoiseGateThresholdDB(-5), 0u);
    EXPECT_NE(audio->setFrontGain(NAN), 0u);
    EXPECT_NE(audio->setNahimicDeviceId(17), 0u);
    EXPECT_EQ(snapshot(*audio), before);
    float unknown = 5;
    EXPECT_EQ(audio->getFloatSettingCurrentValue(999, &unknown), 0u);
    EXPECT_EQ(unknown, 0.0f);
}

TEST_F(AudioSettingsTest, SettingsSurviveARestartOfTheKit)
{
    {
        auto audio = start();
        EXPECT_EQ(audio->setEQGainInBand(3, 9), 0u);
        EXPECT_EQ(audio->setCompressorLevel(0.25f), 0u);
        EXPECT_EQ(audio->setReverbState(1), 0u);
        EXPECT_EQ(audio->unregister(), 0);
    }
    auto audio = start();
    const QString file = audio->settings().settingsFile();
    EXPECT_TRUE(file.startsWith(qv::Paths::sharedSupport() + QLatin1Char('/'))) << file.toStdString();
    EXPECT_TRUE(file.endsWith(QStringLiteral("/global_settings.nsx")));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(audio->settings().value(77), 3.0);
    EXPECT_EQ(audio->settings().value(28), double(0.25f));
    EXPECT_EQ(audio->settings().value(98), 1.0);
    EXPECT_EQ(audio->settings().value(78), -60.0);
}

TEST_F(AudioSettingsTest, SavedFileValuesOutOfRangeAreIgnored)
{
    std::unique_ptr<QvAudioSettings> audio = start();
    const QString file = audio->settings().settingsFile();
    ASSERT_EQ(audio->unregister(), 0);
    ASSERT_TRUE(qv::Paths::ensureFolder(file.section(QLatin1Char('/'), 0, -2)));
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("<?xml version=\"1.0\"?><NhSettings version=\"1\">"
              "<Setting number=\"78\" value=\"-80\"/><Setting number=\"59\" value=\"2.5\"/>"
              "<Setting number=\"5000\" value=\"1\"/><Setting value=\"1\"/></NhSettings>");
    out.close();
    ASSERT_EQ(audio->registerPrefix(QStringLiteral("qvkaudio")), 0);
    EXPECT_EQ(audio->settings().value(78), -60.0);
    EXPECT_EQ(audio->settings().value(59), 2.5);

    QFile garbage(file);
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not xml <<<");
    garbage.close();
    QvAudioSettings other;
    other.setsettingspath(QString::fromLatin1(kPluginFolder));
    ASSERT_EQ(audio->unregister(), 0);
    EXPECT_EQ(other.registerPrefix(QStringLiteral("qvkaudio")), 0);
    EXPECT_EQ(other.settings().value(59), 0.0);
}

TEST_F(AudioSettingsTest, ATakenPrefixCannotBeRegisteredAgain)
{
    auto first = start();
    QvAudioSettings second;
    second.setsettingspath(QString::fromLatin1(kPluginFolder));
    EXPECT_EQ(second.registerPrefix(QStringLiteral("qvkaudio")), 13);
    // Still changes its own values, without saving them.
    EXPECT_EQ(second.setEQGainInBand(4, 1), 0u);
    EXPECT_EQ(second.settings().value(69), 4.0);
    EXPECT_EQ(first->settings().value(69), 0.0);

    EXPECT_EQ(second.registerPrefix(QStringLiteral("other")), 0);
    EXPECT_EQ(first->unregister(), 0);
    QvAudioSettings third;
    EXPECT_EQ(third.registerPrefix(QStringLiteral("qvkaudio")), 0);

    for (const char *bad : {"", "../x", "a/b", ".hidden"})
        EXPECT_EQ(QvAudioSettings().registerPrefix(QString::fromLatin1(bad)), 13) << bad;
}

TEST_F(AudioSettingsTest, FoldersStayUnderTheSharedRoot)
{
    CNhSetServer server;
    server.SetSettingsPath(QStringLiteral("/etc/../tmp"));
    EXPECT_TRUE(server.settingsFile().isEmpty());
    const QString inside = qv::Paths::sharedSupport() + QStringLiteral("/Audio");
    server.SetSettingsPath(inside);
    EXPECT_EQ(server.settingsFile().toStdString(), (inside + QStringLiteral("/global_settings.nsx")).toStdString());
}

} // namespace
