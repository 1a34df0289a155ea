// What the engine answers about a product's lighting: its advanced effects
// and layer version, underglow lighting, the layer compatibility list and
// the basic effect codes.
#include "engine/core/tests/LightingTestSupport.h"

namespace {

using namespace lightingtest;

class QvCoreEngineLightingCapabilityTest : public LightingHandlerTest
{
};

TEST_F(QvCoreEngineLightingCapabilityTest, EffectsAndLayerVersionComeFromThePropertyList)
{
    extendPropertyList(kKeyboard, layerSettings("2.5", {"Wave", "Spectrum Cycling", "Static"}));
    extendPropertyList(kKeyboard, {{"Default Settings", QVariantMap {{"DeviceSettings", QVariantMap {{"SupportsUnderglowLED", true}}}}}});
    const QvCoreEngineAppDelegate &d = *m_delegate;

    EXPECT_EQ(d.advancedPrismelEffectNamesForDevice(kKeyboard), (QStringList {"Spectrum Cycling", "Static", "Wave"}));
    EXPECT_EQ(d.advancedPrismelEffectLayerVersionForDevice(kKeyboard), QString("2.5"));
    EXPECT_TRUE(d.isUnderglowLEDSupportedByDevice(kKeyboard));
    // A product without layer settings, and one that is not registered.
    for (int productId : {kMouse, kUnknown}) {
        EXPECT_FALSE(d.advancedPrismelEffectsForDevice(productId));
        EXPECT_FALSE(d.advancedPrismelEffectNamesForDevice(productId));
        EXPECT_FALSE(d.advancedPrismelEffectLayerVersionForDevice(productId));
        EXPECT_FALSE(d.isEffect("Wave", productId));
        EXPECT_FALSE(d.isUnderglowLEDSupportedByDevice(productId));
    }
    EXPECT_FALSE(d.deviceSettingsForDevice(kUnknown));

    struct Row
    {
        const char *effect;
        bool supported;
    };
    const Row rows[] = {
        {"WAVE", true}, {"wave", true}, {"spectrum", true}, {"SPECTRUM CYCLING", true},
        {"Spectrum Cyclin", false}, {"Ripple", false}, {"", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(d.isEffect(row.effect, kKeyboard), row.supported) << row.effect;

    // An effect without "version" leaves the product without a layer version.
    extendPropertyList(kMouse, {{"Layer Settings", QVariantMap {{"Effects", QVariantMap {{"Fire", QVariantMap {}}}}}}});
    EXPECT_FALSE(d.advancedPrismelEffectLayerVersionForDevice(kMouse));
    EXPECT_TRUE(d.isEffect("fire", kMouse));
}

TEST_F(QvCoreEngineLightingCapabilityTest, TheCompatibilityListIsMatchedBySubstringAndReadAfresh)
{
    struct Row
    {
        int receiving;
        int source;
        bool accepts;
        bool exempt;
    };
    const Row rows[] = {
        {3121, 2565, true, true},
        {3121, 3121, true, false},
        {2565, 3121, true, false},
        {37, 3121, true, false},   // "2565,37" names the dock id too
        {3121, 9999, false, false},
        {23, 77, true, false},     // the first key containing 23 ("1234") decides ...
        {23, 88, false, false},    // ... even though "2399" names 88
        {4242, 3121, false, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << row.receiving << " from " << row.source);
        EXPECT_EQ(m_delegate->deviceShouldAcceptLayersFromDevice(row.receiving, row.source), row.accepts);
        EXPECT_EQ(m_delegate->deviceShouldExcemptLayerVersionCheckFromDevice(row.receiving, row.source), row.exempt);
    }
    ASSERT_TRUE(QFile::remove(qv::Paths::resources() + "/prismel-layer-compatibility.plist"));
    EXPECT_FALSE(m_delegate->deviceShouldAcceptLayersFromDevice(3121, 2565));
    EXPECT_FALSE(m_delegate->deviceShouldExcemptLayerVersionCheckFromDevice(3121, 2565));
}

TEST_F(QvCoreEngineLightingCapabilityTest, EffectCodesAreLookedUpByExactName)
{
    struct Row
    {
        const char *name;
        int code;
    };
    const Row rows[] = {
        {"Static", 0},  {"Breathing", 2}, {"Spectrum Cycling", 4}, {"Off", 5},  {"Afterglow", 6},
        {"Custom", 7},  {"Wave", 8},      {"Ripple", 11},          {"Starlight", 13}, {"Fire", 14},
        {"wave", 0},    {"Reactive", 0},  {"", 0},
    };
    for (const Row &row : rows)
        EXPECT_EQ(QvCoreEngineAppDelegate::getLEDEffectInt(row.name), row.code) << row.name;
    EXPECT_EQ(QvCoreEngineAppDelegate::getLEDEffectInt(QString()), 0);
}

} // namespace
