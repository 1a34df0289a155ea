// Surface calibration of a device: the calibration list with the preset
// surfaces' sensor data, the surface-quality parameters and one record per
// calibrated surface.
#include "plugins/core-storage/Classes/Entities/QvEntityTable.h"

namespace qv {
namespace {

using T = AttributeType;
using R = RebuildRule;

constexpr AttributeDescriptor kCalibrationList[] = {
    same("Enabled", T::Bool), same("LiftOff"), same("SelectedUUID", T::String), same("Type"),
    same("SQual"),
};
// Rebuilt in this order.
constexpr RelationshipDescriptor kCalibrationListRelationships[] = {
    toOne("presetCalibration", "PresetCalibration", "PresetCalibration", "calibrationList"),
    toOne("SQualParams", "SQualParams", "SQualParams", "calibrationList"),
    toMany("Calibration", "Calibration", "Calibration", "calibrationList", R::Detaching),
};

constexpr AttributeDescriptor kCalibration[] = {
    same("UUID", T::String), same("CalibrationName", T::String), same("SQual"),
};
constexpr RelationshipDescriptor kCalibrationRelationships[] = {
    toOne("SQualParams", "SQualParams", "SQualParams", "calibration"),
    toOne("philips", "Philips", "Philips", "calibration"),
};

constexpr RelationshipDescriptor kPresetCalibrationRelationships[] = {
    toOne("philips", "Philips", "Philips", "presetCalibration"),
};

constexpr AttributeDescriptor kSQualParams[] = {
    same("Param0"), same("Param1"), same("Param2"), same("Param3"), same("Param4"),
    same("Param5"), same("Param6"), same("Param7"), same("Param8"),
};

constexpr AttributeDescriptor kPhilips[] = {
    attribute("offset_X", "Offset_X"),
    attribute("swing_X", "Swing_X"),
    attribute("tiaGain_X", "TIAGain_X"),
    attribute("refHeightA_X", "RefHeightA_X"),
    attribute("refHeightB_X", "RefHeightB_X"),
    attribute("tempVar_A", "TempVar_A"),
    attribute("tempVar_B", "TempVar_B"),
    attribute("offset_Y", "Offset_Y"),
    attribute("swing_Y", "Swing_Y"),
    attribute("tiaGain_Y", "TIAGain_Y"),
    attribute("refHeightA_Y", "RefHeightA_Y"),
    attribute("refHeightB_Y", "RefHeightB_Y"),
    attribute("mean", "Mean"),
    attribute("stdDev", "StdDev"),
    attribute("surfaceDist", "SurfaceDist"),
    attribute("vPowerMean", "VPowerMean"),
};

constexpr EntityDescriptor kEntities[] = {
    {.name = "CalibrationList", .attributes = kCalibrationList, .relationships = kCalibrationListRelationships,
     .rebuild = RebuildOperation::RelationshipEvent},
    {.name = "Calibration", .attributes = kCalibration, .relationships = kCalibrationRelationships},
    {.name = "PresetCalibration", .relationships = kPresetCalibrationRelationships,
     .rebuild = RebuildOperation::RelationshipEvent},
    {.name = "SQualParams", .attributes = kSQualParams},
    {.name = "Philips", .attributes = kPhilips},
};

} // namespace

std::span<const EntityDescriptor> calibrationEntities()
{
    return kEntities;
}

} // namespace qv
