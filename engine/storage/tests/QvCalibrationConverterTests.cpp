// Surface calibration: engine settings -> CalibrationList details -> engine
// settings, for the active user's and the local user's lists.
#include "engine/storage/QvCalibrationConverter.h"

#include "engine/storage/tests/QvVariantMatch.h"

#include <gtest/gtest.h>

namespace qv {
namespace QvCalibrationConverterTests {

using C = QvCalibrationConverter;

const QVariantMap kEngineSensor{
    {"XOffset", 1}, {"XSwing", 2}, {"XTIAGain", 3}, {"XHeightReferenceA", 4}, {"XHeightReferenceB", 5},
    {"XYTemperatureCorrectionCoefficientA", 6}, {"XYTemperatureCorrectionCoefficientB", 7},
    {"YOffset", 8}, {"YSwing", 9}, {"YTIAGain", 10}, {"YHeightReferenceA", 11}, {"YHeightReferenceB", 12},
    {"ZMean", 13}, {"ZStandardDeviation", 14}, {"QMean", 15}, {"11", 16},
};
const QVariantMap kStoredSensor{
    {"Offset_X", 1}, {"Swing_X", 2}, {"TIAGain_X", 3}, {"RefHeightA_X", 4}, {"RefHeightB_X", 5},
    {"TempVar_A", 6}, {"TempVar_B", 7},
    {"Offset_Y", 8}, {"Swing_Y", 9}, {"TIAGain_Y", 10}, {"RefHeightA_Y", 11}, {"RefHeightB_Y", 12},
    {"Mean", 13}, {"StdDev", 14}, {"VPowerMean", 15}, {"SurfaceDist", 16},
};

QVariantMap engineSettings()
{
    return {
        {"IsCalibrationActive", true},
        {"ActiveCalibrationType", 2},
        {"ActiveCalibrationMat", "mat-1"},
        {"ActiveSliderValue", 3},
        {"ActiveSQUALValue", 40},
        {"ActiveSQUALParams", QVariantMap{{"Parm0", 1}, {"Parm8", 7}, {"Other", 9}}},
        {"PresetCalibrationDataAndTolerance", kEngineSensor},
        {"Mats", QVariantList{QVariantMap{{"MatName", "Desk"},
                                          {"UUID", "mat-1"},
                                          {"SQUAL", 41},
                                          {"SQUALParams", QVariantMap{{"Parm4", 5}}},
                                          {"ManualCalibrationDataAndTolerance", kEngineSensor},
                                          {"Type", 5}},
                              QVariantMap{}}},
        {"Unrelated", 1},
    };
}

TEST(CalibrationConverter, ListRoundTripsForBothUsers)
{
    const auto stored = C::parsedCalibrationListToCoreData(engineSettings(), false);
    ASSERT_TRUE(stored);
    const QVariantMap expectedStore{
        {"Enabled", true},
        {"Type", 2},
        {"SelectedUUID", "mat-1"},
        {"LiftOff", 3},
        {"SQual", 40},
        {"SQualParams", QVariantMap{{"Param0", 1}, {"Param8", 7}}},
        {"PresetCalibration", QVariantMap{{"Philips", kStoredSensor}}},
        // The mat's "Type" is not stored; an empty mat is an empty record.
        {"Calibration", QVariantList{QVariantMap{{"CalibrationName", "Desk"},
                                                 {"UUID", "mat-1"},
                                                 {"SQual", 41},
                                                 {"SQualParams", QVariantMap{{"Param4", 5}}},
                                                 {"Philips", kStoredSensor}},
                                     QVariantMap{}}},
    };
    EXPECT_TRUE(test::matches(*stored, expectedStore));
    // The flag changes nothing on the way to the store.
    EXPECT_TRUE(test::matches(*C::parsedCalibrationListToCoreData(engineSettings(), true), expectedStore));

    for (const bool forLocal : {false, true}) {
        SCOPED_TRACE(forLocal ? "local list" : "active user's list");
        const int type = forLocal ? 0 : 1;
        QVariantMap expected = engineSettings();
        expected.remove("Unrelated");
        expected.insert("ActiveSQUALParams", QVariantMap{{"Parm0", 1}, {"Parm8", 7}});
        expected.insert("Mats", QVariantList{QVariantMap{{"MatName", "Desk"},
                                                         {"UUID", "mat-1"},
                                                         {"SQUAL", 41},
                                                         {"SQUALParams", QVariantMap{{"Parm4", 5}}},
                                                         {"ManualCalibrationDataAndTolerance", kEngineSensor},
                                                         {"Type", type}},
                                             QVariantMap{{"Type", type}}});
        EXPECT_TRUE(test::matches(*C::parsedCalibrationListFromCoreData(*stored, forLocal), expected));
    }
}

TEST(CalibrationConverter, PartsPresentOnlyWhenTheirSourceIs)
{
    EXPECT_EQ(C::parsedCalibrationListToCoreData(std::nullopt, false), std::nullopt);
    EXPECT_EQ(C::parsedCalibrationListFromCoreData(std::nullopt, true), std::nullopt);

    // Present but empty sources give empty parts.
    const auto stored = C::parsedCalibrationListToCoreData(
        QVariantMap{{"ActiveSQUALParams", QVariantMap{}}, {"Mats", QVariantList{}},
                    {"PresetCalibrationDataAndTolerance", QVariantMap{{"Unknown", 1}}}},
        false);
    EXPECT_TRUE(test::matches(*stored, (QVariantMap{{"SQualParams", QVariantMap{}},
                                    {"Calibration", QVariantList{}},
                                    {"PresetCalibration", QVariantMap{{"Philips", QVariantMap{}}}}})));

    // A preset record without sensor values gives no preset values.
    const auto read = C::parsedCalibrationListFromCoreData(
        QVariantMap{{"PresetCalibration", QVariantMap{}}, {"Enabled", false}}, false);
    EXPECT_TRUE(test::matches(*read, (QVariantMap{{"IsCalibrationActive", false}})));
}

TEST(CalibrationConverter, SensorValuesBothWays)
{
    QVariantMap details{{"Kept", 1}};
    C::parsePhilipsToCore(details, kEngineSensor);
    QVariantMap expected = kStoredSensor;
    expected.insert("Kept", 1);
    EXPECT_TRUE(test::matches(details, expected));

    QVariantMap values;
    C::parseCoreToPhilips(values, details);
    EXPECT_TRUE(test::matches(values, kEngineSensor));

    // The surface distance lives under "11" in the engine.
    QVariantMap distance;
    C::parsePhilipsToCore(distance, {{"11", 3}, {"SurfaceDist", 9}});
    EXPECT_TRUE(test::matches(distance, (QVariantMap{{"SurfaceDist", 3}})));
}

} // namespace QvCalibrationConverterTests
} // namespace qv
