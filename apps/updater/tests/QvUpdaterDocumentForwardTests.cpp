// The main controller's converters and the utility's document methods
// reach the document codecs.
#include "apps/updater/Documents/QvMacroDocument.h"
#include "apps/updater/Documents/QvProfileDocument.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/UtilityClasses/QvCoreUtility.h"
#include "apps/updater/tests/UpdaterControllerRig.h"
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"

#include <gtest/gtest.h>

namespace QvUpdaterDocumentForwardTests {
namespace {

using namespace qv::updater;

TEST(QvUpdaterDocumentForwards, ConvertersReadTheDocuments)
{
    qv::updater::testing::UpdaterControllerRig rig;
    rig.delegate->applicationDidFinishLaunching();
    ASSERT_NE(rig.controller, nullptr);
    QvUpdaterMainController &controller = *rig.controller;

    const QString macro = QString::fromUtf8(QvMacroDocument::createXMLDataForMacro({{"UUID", "M1"}, {"MacroName", "N"}}));
    EXPECT_EQ(controller.callMacroXMLconverter(macro), (QVariantMap {{"UUID", "M1"}, {"MacroName", "N"}}));
    const QString profile = QString::fromUtf8(QvProfileDocument::createXMLDataForProfileDict({{"UUID", "P1"}}));
    EXPECT_EQ(controller.callProfileXMLconverter(profile), (QVariantMap {{"UUID", "P1"}, {"Page", QVariantList()}}));
    EXPECT_TRUE(controller.callMacroXMLconverter("<Macro").isEmpty());
}

TEST(QvUpdaterDocumentForwards, UtilityLayerMethodsAreTheCloudForm)
{
    const QVariantMap layer {{"effect", "WAVE"}, {"template", "T"}, {"enabled", 1}};
    const QByteArray data = QvCoreUtility::createXMLDataForRGBLayerDict(layer);
    EXPECT_EQ(data, qv::QvCoreDataFormatter::createXMLDataForRGBLayerDict(layer));
    EXPECT_EQ(QvCoreUtility::createXMLForRGBLayerDict(layer), QString::fromUtf8(data));
    EXPECT_EQ(QvCoreUtility::convertRGBLayerXMLToDict(QString::fromUtf8(data)), layer);
    QVariantMap withUuid = layer;
    withUuid.insert("uuid", "L");
    EXPECT_EQ(QvCoreUtility::convertRGBLayerXMLToDict(QString::fromUtf8(data), QString("L")), withUuid);
    EXPECT_FALSE(QvCoreUtility::convertRGBLayerXMLToDict(std::nullopt, QString("L")));

    const QString profile = QString::fromUtf8(QvProfileDocument::createXMLDataForProfileDict({{"UUID", "DOC"}}));
    EXPECT_EQ(QvCoreUtility::convertProfileXMLToDict(profile, "CLOUD.xml").value("UUID"), "CLOUD");
    EXPECT_EQ(QvCoreUtility::convertProfileXMLToDict(profile).value("UUID"), "DOC");
}

} // namespace
} // namespace QvUpdaterDocumentForwardTests
