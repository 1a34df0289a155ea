// The calibration-list document.
#include "apps/updater/Documents/QvCalibrationDocument.h"
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "apps/updater/Sync/QvSettingListPellux.h"

#include <gtest/gtest.h>

namespace QvCalibrationDocumentTests {
namespace {

using qv::updater::QvCalibrationDocument;
using qv::updater::QvCoreDataController;
using qv::updater::QvSettingListPellux;

const QVariantMap kSensor {
    {"Offset_X", 171}, {"Swing_X", 3}, {"TIAGain_Y", 0x1234}, {"Mean", 0.25}, {"StdDev", 1.5}, {"SurfaceDist", 12.0},
};

const QVariantMap kList {
    {"Enabled", 1},
    {"LiftOff", 2},
    {"SelectedUUID", "C1"},
    {"SQual", 40},
    {"SQualParams", QVariantMap {{"Param0", 1}}},
    {"Calibration",
     QVariantList {
         QVariantMap {{"UUID", "C1"},
                      {"CalibrationName", "Desk"},
                      {"SQual", 41},
                      {"SQualParams", QVariantMap {{"Param0", 5}, {"Param8", 6}}},
                      {"Philips", kSensor},
                      {"Count", 3},
                      {"History", QVariantList {1, 2}}},
         QVariantMap {{"UUID", "C2"}, {"CalibrationName", "Pad"}},
     }},
    {"PresetCalibration", QVariantMap {{"Philips", QVariantMap {{"Offset_X", 1}, {"Mean", 0.5}}}, {"Kind", "preset"}}},
};

TEST(QvCalibrationDocument, ValueFormsAndTheReadBackShape)
{
    const QString xml = QString::fromUtf8(QvCalibrationDocument::createXMLDataForCalibrationList(kList));
    for (const char *text : {"<Offset_X>0xab</Offset_X>", "<Mean>0.25</Mean>", "<StdDev>1.5</StdDev>",
                             "<TIAGain_Y>0x1234</TIAGain_Y>", "<Count>3</Count>", "<Kind>preset</Kind>"})
        EXPECT_TRUE(xml.contains(QLatin1String(text))) << text << "\n" << xml.toStdString();
    for (const char *absent : {"History", "Enabled", "LiftOff", "SelectedUUID", "<SQual>40"})
        EXPECT_FALSE(xml.contains(QLatin1String(absent))) << absent;
    EXPECT_TRUE(xml.contains("<SQualParams>\n    <Param0>1</Param0>")) << xml.toStdString();

    const QString posted = QString::fromUtf8(
        QByteArray::fromBase64(QvCoreDataController::convertCalibrationDictToXML(kList).value_or(QString()).toLatin1()));
    EXPECT_EQ(posted, xml);

    const QVariantMap read = QvSettingListPellux::convertCalibrationXMLToDict(xml);
    EXPECT_EQ(read.keys(), (QStringList {"Calibration", "PresetCalibration"}));
    const QVariantList calibrations = read.value("Calibration").toList();
    ASSERT_EQ(calibrations.size(), 2);
    EXPECT_EQ(calibrations[0].toMap(),
              (QVariantMap {{"UUID", "C1"},
                            {"CalibrationName", "Desk"},
                            {"SQual", 41},
                            {"SQualParams", QVariantMap {{"Param0", 5}, {"Param8", 6}}},
                            {"Philips", kSensor},
                            {"Count", "3"}}));
    EXPECT_EQ(calibrations[1].toMap(), (QVariantMap {{"UUID", "C2"}, {"CalibrationName", "Pad"}}));
    const QVariantMap sensor = calibrations[0].toMap().value("Philips").toMap();
    EXPECT_EQ(sensor.value("Offset_X").toUInt(), 171u);
    EXPECT_EQ(sensor.value("Mean").metaType().id(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(sensor.value("Mean").toDouble(), 0.25);
    EXPECT_EQ(read.value("PresetCalibration"),
              (QVariantMap {{"Philips", QVariantMap {{"Offset_X", 1u}, {"Mean", 0.5}}}}));
}

TEST(QvCalibrationDocument, EmptyRootsAndSensorText)
{
    EXPECT_TRUE(QvCalibrationDocument::convertCalibrationXMLToDict("<CalibrationList/>").isEmpty());
    const QVariantMap read = QvCalibrationDocument::convertCalibrationXMLToDict(
        "<CalibrationList><Calibration><Philips><Swing_X>0x0x1f</Swing_X><Offset_Y>zz</Offset_Y></Philips>"
        "<SQualParams/></Calibration><PresetCalibration><Other>1</Other></PresetCalibration></CalibrationList>");
    EXPECT_EQ(read, (QVariantMap {{"Calibration", QVariantList {QVariantMap {
                                                      {"Philips", QVariantMap {{"Swing_X", 31u}, {"Offset_Y", 0u}}}}}}}));
}

} // namespace
} // namespace QvCalibrationDocumentTests
