// The setting paths: what a path is, whose it is, and the builders' refusal
// of parts that would change a path's meaning or widen a list pattern.
#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"

#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace QvSettingsXMLUtilitiesTests {
namespace {

using qv::updater::QvSettingsXMLUtilities;

TEST(QvSettingsXMLUtilities, PathsAreClassifiedAndTakenApart)
{
    const struct
    {
        QVariant path;
        int type;
        QString device;
        QString profile;
    } cases[] = {
        {"Devices\\Mouse\\Profiles", 0, "Mouse", {}},
        {"Devices\\Mouse\\Profiles\\U1\\RGBLayers", 1, "Mouse", "U1"},
        {"Macros", 2, {}, {}},
        {"InterDevice", -1, {}, {}},
        {"Devices\\Mouse\\Calibration", -1, "Mouse", {}},
        {"Devices\\Mouse", -1, "Mouse", {}},
        {"Devices\\Mouse\\Profiles\\", -1, "Mouse", ""},
        {"devices\\mouse\\profiles", -1, "mouse", {}}, // exact and case-sensitive
        {"Devices\\Mouse\\rgblayers", -1, "Mouse", {}},
        {"", -1, {}, {}},
        {QVariant(), -1, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path.toString().toStdString());
        EXPECT_EQ(QvSettingsXMLUtilities::xmlTypeFromPath(c.path), c.type);
        EXPECT_EQ(QvSettingsXMLUtilities::deviceNameFromXMLPath(c.path), c.device);
        EXPECT_EQ(QvSettingsXMLUtilities::profileUUIDFromRGBLayerPath(c.path), c.profile);
    }
    EXPECT_TRUE(QvSettingsXMLUtilities::deviceNameFromXMLPath("Macros").isNull());
}

TEST(QvSettingsXMLUtilities, BuildersMakeTheGrammarAndRefuseUnsafeParts)
{
    EXPECT_EQ(QvSettingsXMLUtilities::profilePath("Mouse"), "Devices\\Mouse\\Profiles");
    EXPECT_EQ(QvSettingsXMLUtilities::layerPath("Mouse", "U1"), "Devices\\Mouse\\Profiles\\U1\\RGBLayers");
    EXPECT_EQ(QvSettingsXMLUtilities::calibrationPath("Mouse"), "Devices\\Mouse\\Calibration");
    EXPECT_EQ(QvSettingsXMLUtilities::itemName("U1"), "U1.xml");
    EXPECT_EQ(QvSettingsXMLUtilities::profileListPattern("Mouse"), "%Devices\\Mouse\\Profiles%");
    EXPECT_EQ(QvSettingsXMLUtilities::calibrationListPattern("Mouse"), "%Devices\\Mouse\\Calibration%");
    // What is built is read back the same way.
    const QString built = QvSettingsXMLUtilities::layerPath("Skarn Torrin V2", "U-1");
    EXPECT_EQ(QvSettingsXMLUtilities::xmlTypeFromPath(built), 1);
    EXPECT_EQ(QvSettingsXMLUtilities::deviceNameFromXMLPath(built), "Skarn Torrin V2");
    EXPECT_EQ(QvSettingsXMLUtilities::profileUUIDFromRGBLayerPath(built), "U-1");

    for (const QString &bad : {QString(), QString(""), QString("Mo\\use"), QString("Mouse%"), QString("%")}) {
        SCOPED_TRACE(bad.toStdString());
        EXPECT_TRUE(QvSettingsXMLUtilities::profilePath(bad).isEmpty());
        EXPECT_TRUE(QvSettingsXMLUtilities::layerPath("Mouse", bad).isEmpty());
        EXPECT_TRUE(QvSettingsXMLUtilities::layerPath(bad, "U1").isEmpty());
        EXPECT_TRUE(QvSettingsXMLUtilities::calibrationPath(bad).isEmpty());
        EXPECT_TRUE(QvSettingsXMLUtilities::itemName(bad).isEmpty());
        EXPECT_TRUE(QvSettingsXMLUtilities::profileListPattern(bad).isEmpty());
    }
}

TEST(QvSettingsXMLUtilities, LightingDocumentsAreToldApartByTheirRoot)
{
    const struct
    {
        const char *document;
        int kind;
    } cases[] = {
        {"<?xml version=\"1.0\"?><Tiers><Tier level=\"1\"/></Tiers>", 0},
        {"<?xml version=\"1.0\"?><RGBLayer effect=\"STATIC\"><LayerKeys/></RGBLayer>", 1},
        // A layer whose value mentions tiers is still a layer.
        {"<RGBLayer effect=\"STATIC\"><Name>Tiers of fire</Name><LayerKeys/></RGBLayer>", 1},
        {"<Profile><Name>Tiers</Name></Profile>", -1},
        {"Tiers LayerKeys", -1},
        {"", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.document);
        EXPECT_EQ(QvSettingsXMLUtilities::typeOfRGBXML(QString::fromUtf8(c.document)), c.kind);
    }
}

TEST(QvSettingsXMLUtilities, ValidObjectsAreThoseWithSomethingInThem)
{
    EXPECT_FALSE(QvSettingsXMLUtilities::isValidObject(QVariant()));
    EXPECT_FALSE(QvSettingsXMLUtilities::isValidObject(QString("")));
    EXPECT_FALSE(QvSettingsXMLUtilities::isValidObject(QVariantList {}));
    EXPECT_FALSE(QvSettingsXMLUtilities::isValidObject(QVariantMap {}));
    EXPECT_TRUE(QvSettingsXMLUtilities::isValidObject(0));
    EXPECT_TRUE(QvSettingsXMLUtilities::isValidObject(QString("x")));
    EXPECT_TRUE(QvSettingsXMLUtilities::isValidObject(QVariantList {1}));
}

} // namespace
} // namespace QvSettingsXMLUtilitiesTests
