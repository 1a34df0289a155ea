// The plug-in property-list reader over fixture plug-ins installed in a
// temporary application support root.
#include "apps/updater/QvDevicePluginsPlistUtilities.h"
#include "apps/updater/tests/SyncToolRun.h"

#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace QvDevicePluginsPlistUtilitiesTests {
namespace {

using qv::updater::QvDevicePluginsPlistUtilities;

constexpr qint32 kDraxen = 2565; // effects "Ripple", "Spectrum Cycling"; underglow; backlight code 12
constexpr qint32 kOrrin = 3329;  // effect "SPECTRUM" only, without a version
constexpr qint32 kHalvor = 2832; // no layer settings
constexpr qint32 kNoPlugIn = 4242;

QString fixturePlist(const QString &name)
{
    return QStringLiteral(QV_PLUGIN_FIXTURES "/%1/%1Configurator.bundle/Contents/Resources/%1.plist").arg(name);
}

class QvDevicePluginsPlistUtilitiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        qputenv("QV_APP_SUPPORT_DIR", root.path().toUtf8());
        for (const char *name : {"Draxen", "Orrin", "Halvor"})
            install(QString::fromLatin1(name), fixturePlist(QString::fromLatin1(name)));
    }
    void TearDown() override { qunsetenv("QV_APP_SUPPORT_DIR"); }

    // A plug-in folder named folder holding the property list (changed by edit).
    void install(const QString &folder, const QString &source, const QVariantMap &deviceSettings = {})
    {
        const QString resources =
            QStringLiteral("%1/%2/%2Configurator.bundle/Contents/Resources").arg(QvDevicePluginsPlistUtilities::pluginsFolder(), folder);
        ASSERT_TRUE(QDir().mkpath(resources));
        QVariantMap list = qv::PropertyList::readFile(source).toMap();
        ASSERT_FALSE(list.isEmpty()) << source.toStdString();
        QVariantMap defaults = list.value("Default Settings").toMap();
        QVariantMap settings = defaults.value("DeviceSettings").toMap();
        settings.insert(deviceSettings);
        defaults.insert("DeviceSettings", settings);
        list.insert("Default Settings", defaults);
        ASSERT_TRUE(qv::PropertyList::writeFile(resources + "/" + folder + ".plist", list, qv::PlistFormat::Xml));
    }

    QTemporaryDir root;
    QvDevicePluginsPlistUtilities reader;
};

TEST_F(QvDevicePluginsPlistUtilitiesTest, OfTwoListsWithTheSameProductIdTheOneListedFirstIsUsed)
{
    // Orrin's list made to claim Draxen's id, once before Draxen and once after.
    struct Row
    {
        const char *folder;
        const char *product;
    };
    for (const Row &row : {Row {"Aorrin", "Orrin Keypad"}, Row {"Zorrin", "Draxen Pro"}}) {
        install(row.folder, fixturePlist("Orrin"), {{"PID", kDraxen}});
        const std::optional<QVariantMap> list = reader.pluginsPlistDataForDevice(kDraxen);
        ASSERT_TRUE(list) << row.folder;
        EXPECT_EQ(list->value("Default Settings").toMap().value("DeviceSettings").toMap().value("ProductString"),
                  row.product)
            << row.folder;
        ASSERT_TRUE(QDir(QvDevicePluginsPlistUtilities::pluginsFolder() + row.folder).removeRecursively());
    }
}

TEST_F(QvDevicePluginsPlistUtilitiesTest, PackagesPlainFilesAndHiddenFoldersAreSkipped)
{
    for (const char *folder : {"Early.bundle", "Early.app", ".Early"})
        install(folder, fixturePlist("Orrin"), {{"PID", kDraxen}});
    QFile plain(QvDevicePluginsPlistUtilities::pluginsFolder() + "AAA");
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    EXPECT_EQ(reader.deviceSettingsForDevice(kDraxen)->value("ProductString"), "Draxen Pro");
}

TEST_F(QvDevicePluginsPlistUtilitiesTest, EffectSupportIgnoresCaseAndTakesSpectrumCyclingForSpectrum)
{
    struct Row
    {
        const char *effect;
        qint64 product;
        bool supported;
    };
    const Row rows[] = {
        {"spectrum", kDraxen, true},           {"SPECTRUM CYCLING", kDraxen, true}, {"ripple", kDraxen, true},
        {"Fire", kDraxen, false},              {"Spectrum", kOrrin, true},          {"SPECTRUM CYCLING", kOrrin, false},
        {"STATIC", kHalvor, false},            {"SPECTRUM", kNoPlugIn, false},      {"SPECTRUM", 0x1'0000'0A05, false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(reader.isEffect(row.effect, row.product), row.supported) << row.effect << " " << row.product;
    EXPECT_EQ(reader.advancedPrismelEffectNamesForDevice(kDraxen), (QStringList {"Ripple", "Spectrum Cycling"}));
    EXPECT_EQ(reader.tierXMLVersionForPid(kDraxen), "3.1");
    EXPECT_EQ(reader.advancedPrismelEffectLayerVersionForDevice(kDraxen), "3.1");
    EXPECT_TRUE(reader.tierXMLVersionForPid(kOrrin).isNull()); // its one effect has no version
    EXPECT_TRUE(reader.isUnderglowLEDSupportedByDevice(kDraxen));
    EXPECT_FALSE(reader.isUnderglowLEDSupportedByDevice(kOrrin));
}

TEST_F(QvDevicePluginsPlistUtilitiesTest, AProductWithoutAPlugInAnswersNilNoOrZeroEverywhere)
{
    const QVariantList effects {QVariantMap {{"id", "BKLLED"}, {"LEDEffectList", QVariantList {QVariantMap {{"Effect", "STATIC"}}}}}};
    EXPECT_FALSE(reader.pluginsPlistDataForDevice(kNoPlugIn));
    EXPECT_FALSE(reader.deviceDefaultSettingsFromPlistForDevice(kNoPlugIn));
    EXPECT_FALSE(reader.deviceSettingsForDevice(kNoPlugIn));
    EXPECT_FALSE(reader.isUnderglowLEDSupportedByDevice(kNoPlugIn));
    EXPECT_FALSE(reader.advancedPrismelEffectsForDevice(kNoPlugIn));
    EXPECT_TRUE(reader.advancedPrismelEffectNamesForDevice(kNoPlugIn).isEmpty());
    EXPECT_TRUE(reader.tierXMLVersionForPid(kNoPlugIn).isNull());
    EXPECT_FALSE(reader.isEffect("STATIC", kNoPlugIn));
    EXPECT_EQ(reader.defaultLightingEffectTypeIntFromDict({}, 5), 0);
    EXPECT_FALSE(reader.defaultLightingDictionaryFromList(effects, "BKLLED", kNoPlugIn));
    // Nor does a missing plug-ins folder change that.
    ASSERT_TRUE(QDir(QvDevicePluginsPlistUtilities::pluginsFolder()).removeRecursively());
    EXPECT_FALSE(reader.pluginsPlistDataForDevice(kDraxen));
}

TEST_F(QvDevicePluginsPlistUtilitiesTest, EffectCodesNameTheirEffects)
{
    struct Row
    {
        int code;
        const char *name; // null: no name
    };
    const Row rows[] = {{0, "STATIC"},   {1, "BLINK"},   {2, "BREATHING"}, {3, "SWCONTROL"}, {4, "SPECTRUM"},
                        {5, nullptr},    {6, "REACTIVE"}, {7, "CUSTOM"},   {8, "WAVE"},      {9, nullptr},
                        {10, nullptr},   {11, "RIPPLE"}, {12, "CUSTOM"},   {13, "STARLIGHT"}, {14, "FIRE"},
                        {15, nullptr},   {-1, nullptr}};
    for (const Row &row : rows) {
        const QString name = reader.getLEDEffectString(row.code);
        EXPECT_EQ(name, row.name ? QString::fromLatin1(row.name) : QString()) << row.code;
        EXPECT_EQ(name.isNull(), row.name == nullptr) << row.code;
        EXPECT_EQ(reader.lightingEffectTypeStringFromLightingEffectTypeInt(row.code), name) << row.code;
    }
    EXPECT_EQ(reader.getLEDIDFromString("BKLLED"), 5);
    EXPECT_EQ(reader.getLEDIDFromString("LOGO"), -1);
}

TEST_F(QvDevicePluginsPlistUtilitiesTest, TheDefaultLightingOfAnLEDIsItsSettingForTheProductsDefaultEffect)
{
    const QVariantMap custom {{"Effect", "CUSTOM"}, {"UUID", "T1"}};
    const QVariantList effects {
        QVariantMap {{"id", "LOGO"}, {"LEDEffectList", QVariantList {QVariantMap {{"Effect", "CUSTOM"}}}}},
        QVariantMap {{"id", "BKLLED"},
                     {"LEDEffectList", QVariantList {QVariantMap {{"Effect", "STATIC"}}, custom}}}};
    const std::optional<QVariantMap> defaults = reader.deviceDefaultSettingsFromPlistForDevice(kDraxen);
    ASSERT_TRUE(defaults);
    EXPECT_EQ(reader.defaultLightingEffectTypeIntFromDict(*defaults, 5), 12);
    EXPECT_EQ(reader.defaultLightingEffectTypeIntFromDict(*defaults, 3), 2);
    EXPECT_EQ(reader.defaultLightingEffectTypeIntFromDict(*defaults, 9), 0);
    EXPECT_EQ(reader.defaultLightingDictionaryFromList(effects, "BKLLED", kDraxen), custom);
    EXPECT_EQ(reader.defaultLightingDictionaryFromList(effects, "BKLLED", "STATIC"), (QVariantMap {{"Effect", "STATIC"}}));
    EXPECT_FALSE(reader.defaultLightingDictionaryFromList(effects, "LOGO", kDraxen)); // not the backlight
    // Without default lighting the code is 0, "STATIC".
    EXPECT_EQ(reader.defaultLightingDictionaryFromList(effects, "BKLLED", kHalvor), (QVariantMap {{"Effect", "STATIC"}}));
    EXPECT_FALSE(reader.defaultLightingDictionaryFromList(effects, "BKLLED", "WAVE"));

    // A default code without a name gives no dictionary.
    for (const int code : {5, 9, 10, 15}) {
        install("Draxen", fixturePlist("Draxen"));
        QVariantMap list = *reader.pluginsPlistDataForDevice(kDraxen);
        QVariantMap changed = list.value("Default Settings").toMap();
        changed.insert("Profiles", QVariantList {QVariantMap {
                                       {"Lighting", QVariantList {QVariantMap {{"LEDID", 5}, {"Effect", code}}}}}});
        list.insert("Default Settings", changed);
        ASSERT_TRUE(qv::PropertyList::writeFile(
            QvDevicePluginsPlistUtilities::pluginsFolder() + "Draxen/DraxenConfigurator.bundle/Contents/Resources/Draxen.plist",
            list, qv::PlistFormat::Xml));
        EXPECT_FALSE(reader.defaultLightingDictionaryFromList(effects, "BKLLED", kDraxen)) << code;
    }
}

TEST_F(QvDevicePluginsPlistUtilitiesTest, QvSyncPrintsWhatThePlugInSaysOfItsLighting)
{
    using qv::updater::testing::qvSync;
    const auto draxen = qvSync({"plugins", "2565"});
    EXPECT_EQ(draxen.status, 0) << draxen.err.toStdString();
    EXPECT_EQ(draxen.out, "layer effects: Ripple (3.1), Spectrum Cycling (3.1)\n"
                          "tier version: 3.1\n"
                          "underglow LEDs: yes\n"
                          "default LED effects: LED 3 BREATHING (2), LED 5 CUSTOM (12)\n");
    const auto halvor = qvSync({"plugins", "2832"});
    EXPECT_EQ(halvor.out, "layer effects: none\ntier version: none\nunderglow LEDs: no\ndefault LED effects: none\n");
    const auto none = qvSync({"plugins", "4242"});
    EXPECT_EQ(none.status, 1);
    EXPECT_TRUE(none.err.contains("no plug-in of product 4242")) << none.err.toStdString();
    EXPECT_EQ(qvSync({"plugins", "draxen"}).status, 2);
}

} // namespace
} // namespace QvDevicePluginsPlistUtilitiesTests
