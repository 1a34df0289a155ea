#include "engine/storage/QvCalibrationConverter.h"

#include "engine/storage/QvStorageKeys.h"

#include <QVariantList>

#include <span>
#include <string_view>

namespace qv {

namespace sk = storagekey;

namespace {

struct KeyRow
{
    std::string_view engineKey;
    std::string_view storedKey;
};

constexpr KeyRow kListKeys[] = {
    {"IsCalibrationActive", "Enabled"},
    {"ActiveCalibrationType", "Type"},
    {"ActiveCalibrationMat", "SelectedUUID"},
    {"ActiveSliderValue", "LiftOff"},
    {"ActiveSQUALValue", "SQual"},
};

constexpr KeyRow kMatKeys[] = {
    {"MatName", "CalibrationName"},
    {"UUID", "UUID"},
    {"SQUAL", "SQual"},
};

constexpr KeyRow kQualityParameters[] = {
    {"Parm0", "Param0"}, {"Parm1", "Param1"}, {"Parm2", "Param2"},
    {"Parm3", "Param3"}, {"Parm4", "Param4"}, {"Parm5", "Param5"},
    {"Parm6", "Param6"}, {"Parm7", "Param7"}, {"Parm8", "Param8"},
};

// The engine keeps the surface distance under "11".
constexpr KeyRow kSensorValues[] = {
    {"XOffset", "Offset_X"},
    {"XSwing", "Swing_X"},
    {"XTIAGain", "TIAGain_X"},
    {"XHeightReferenceA", "RefHeightA_X"},
    {"XHeightReferenceB", "RefHeightB_X"},
    {"XYTemperatureCorrectionCoefficientA", "TempVar_A"},
    {"XYTemperatureCorrectionCoefficientB", "TempVar_B"},
    {"YOffset", "Offset_Y"},
    {"YSwing", "Swing_Y"},
    {"YTIAGain", "TIAGain_Y"},
    {"YHeightReferenceA", "RefHeightA_Y"},
    {"YHeightReferenceB", "RefHeightB_Y"},
    {"ZMean", "Mean"},
    {"ZStandardDeviation", "StdDev"},
    {"QMean", "VPowerMean"},
    {"11", "SurfaceDist"},
};

const QString kActiveSQUALParams = QStringLiteral("ActiveSQUALParams");
const QString kMats = QStringLiteral("Mats");
const QString kCalibration = QStringLiteral("Calibration");
const QString kSQUALParams = QStringLiteral("SQUALParams");
const QString kManualCalibration = QStringLiteral("ManualCalibrationDataAndTolerance");
const QString kPresetCalibrationValues = QStringLiteral("PresetCalibrationDataAndTolerance");
const QString kPresetCalibration = QStringLiteral("PresetCalibration");
const QString kType = QStringLiteral("Type");

QString toQString(std::string_view text)
{
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

enum class Direction : unsigned char { ToStore, FromStore };

// Copies every key of `rows` present in `from` under its counterpart.
void renameKeys(QVariantMap &to, const QVariantMap &from, std::span<const KeyRow> rows, Direction direction)
{
    for (const KeyRow &row : rows) {
        const QString fromKey = toQString(direction == Direction::ToStore ? row.engineKey : row.storedKey);
        const auto it = from.constFind(fromKey);
        if (it != from.constEnd())
            to.insert(toQString(direction == Direction::ToStore ? row.storedKey : row.engineKey), it.value());
    }
}

QVariantMap renamed(const QVariant &from, std::span<const KeyRow> rows, Direction direction)
{
    QVariantMap to;
    renameKeys(to, from.toMap(), rows, direction);
    return to;
}

QVariantMap storedMat(const QVariantMap &mat)
{
    QVariantMap record;
    renameKeys(record, mat, kMatKeys, Direction::ToStore);
    const auto parameters = mat.constFind(kSQUALParams);
    if (parameters != mat.constEnd())
        record.insert(sk::sQualParams, renamed(parameters.value(), kQualityParameters, Direction::ToStore));
    const auto sensor = mat.constFind(kManualCalibration);
    if (sensor != mat.constEnd())
        record.insert(sk::philips, renamed(sensor.value(), kSensorValues, Direction::ToStore));
    return record;
}

QVariantMap engineMat(const QVariantMap &record, bool forLocal)
{
    QVariantMap mat;
    renameKeys(mat, record, kMatKeys, Direction::FromStore);
    const auto parameters = record.constFind(sk::sQualParams);
    if (parameters != record.constEnd())
        mat.insert(kSQUALParams, renamed(parameters.value(), kQualityParameters, Direction::FromStore));
    const auto sensor = record.constFind(sk::philips);
    if (sensor != record.constEnd())
        mat.insert(kManualCalibration, renamed(sensor.value(), kSensorValues, Direction::FromStore));
    mat.insert(kType, forLocal ? 0 : 1);
    return mat;
}

} // namespace

std::optional<QVariantMap> QvCalibrationConverter::parsedCalibrationListToCoreData(
    const std::optional<QVariantMap> &settings, bool /*forLocal*/)
{
    if (!settings)
        return std::nullopt;
    QVariantMap details;
    renameKeys(details, *settings, kListKeys, Direction::ToStore);
    const auto parameters = settings->constFind(kActiveSQUALParams);
    if (parameters != settings->constEnd())
        details.insert(sk::sQualParams, renamed(parameters.value(), kQualityParameters, Direction::ToStore));
    const auto mats = settings->constFind(kMats);
    if (mats != settings->constEnd()) {
        QVariantList records;
        for (const QVariant &mat : mats.value().toList())
            records.append(storedMat(mat.toMap()));
        details.insert(kCalibration, records);
    }
    const auto preset = settings->constFind(kPresetCalibrationValues);
    if (preset != settings->constEnd()) {
        details.insert(kPresetCalibration,
                       QVariantMap{{sk::philips, renamed(preset.value(), kSensorValues, Direction::ToStore)}});
    }
    return details;
}

std::optional<QVariantMap> QvCalibrationConverter::parsedCalibrationListFromCoreData(
    const std::optional<QVariantMap> &details, bool forLocal)
{
    if (!details)
        return std::nullopt;
    QVariantMap settings;
    renameKeys(settings, *details, kListKeys, Direction::FromStore);
    const auto parameters = details->constFind(sk::sQualParams);
    if (parameters != details->constEnd())
        settings.insert(kActiveSQUALParams, renamed(parameters.value(), kQualityParameters, Direction::FromStore));
    const auto records = details->constFind(kCalibration);
    if (records != details->constEnd()) {
        QVariantList mats;
        for (const QVariant &record : records.value().toList())
            mats.append(engineMat(record.toMap(), forLocal));
        settings.insert(kMats, mats);
    }
    const QVariantMap preset = details->value(kPresetCalibration).toMap();
    const auto sensor = preset.constFind(sk::philips);
    if (sensor != preset.constEnd())
        settings.insert(kPresetCalibrationValues, renamed(sensor.value(), kSensorValues, Direction::FromStore));
    return settings;
}

void QvCalibrationConverter::parsePhilipsToCore(QVariantMap &details, const QVariantMap &values)
{
    renameKeys(details, values, kSensorValues, Direction::ToStore);
}

void QvCalibrationConverter::parseCoreToPhilips(QVariantMap &values, const QVariantMap &coreDetails)
{
    renameKeys(values, coreDetails, kSensorValues, Direction::FromStore);
}

} // namespace qv
