#include "engine/manager/QvSurfaceCalibrationCommands.h"

#include <cmath>

namespace {

constexpr float kVersion3 = 3.0f;
constexpr qint64 kDataSlider = 3;

} // namespace

quint16 QvSurfaceCalibrationCommands::thresholdFor(qint64 squal, qint64 slider)
{
    const double value = std::trunc(double(squal) * double(10 - slider) / 9.0);
    const auto threshold = quint16(qint64(value));
    return threshold < kLowestThreshold ? kLowestThreshold : threshold;
}

QvSurfaceCalibrationCommands QvSurfaceCalibrationCommands::fromSettings(const QVariantMap &settings, float version)
{
    QvSurfaceCalibrationCommands commands;
    const bool active = settings.value(QStringLiteral("IsCalibrationActive")).toBool();
    const bool hasParams = settings.contains(QStringLiteral("ActiveSQUALParams"));
    if (version != kVersion3) {
        commands.state = active;
        if (!active)
            return commands;
        if (!hasParams) {
            commands.zeroThresholdsFirst = true;
            commands.maxThreshold = 0;
            commands.minThreshold = 0;
        }
        const bool inUse = (settings.contains(QStringLiteral("ActiveSQUALValue")) || hasParams)
                           && settings.value(QStringLiteral("ActiveCalibrationMat")).toString() != QString();
        if (!inUse)
            return commands;
        if (hasParams) {
            commands.config = settings.value(QStringLiteral("ActiveSQUALParams")).toMap();
        } else if (settings.contains(QStringLiteral("SelectedMatsAllSqualValues"))) {
            commands.maxThreshold = quint16(settings.value(QStringLiteral("ActiveSQUALValue")).toUInt());
            commands.minThreshold = commands.maxThreshold;
        } else {
            commands.maxThreshold = thresholdFor(settings.value(QStringLiteral("ActiveSQUALValue")).toLongLong(),
                                                 settings.value(QStringLiteral("ActiveSliderValue")).toLongLong());
            commands.minThreshold = commands.maxThreshold;
        }
        return commands;
    }

    const bool hasPreset = settings.contains(QStringLiteral("PresetCalibrationDataAndTolerance"));
    const bool hasManual = settings.contains(QStringLiteral("ManualCalibrationDataAndTolerance"));
    if (!active || (!hasPreset && !hasManual)) {
        commands.state = false;
        return commands;
    }
    commands.state = true;
    const bool manual = settings.value(QStringLiteral("ActiveCalibrationType")).toLongLong() != 0;
    const QVariantMap data = settings
                                 .value(manual ? QStringLiteral("ManualCalibrationDataAndTolerance")
                                               : QStringLiteral("PresetCalibrationDataAndTolerance"))
                                 .toMap();
    commands.maxThreshold =
        quint16(data.value(manual ? QStringLiteral("CalculatedManualThreshold") : QStringLiteral("PresetThreshold"))
                    .toUInt());
    commands.minThreshold = 0;
    if (data.value(QStringLiteral("ActiveSliderValue")).toLongLong() == kDataSlider)
        commands.calibrationData = data;
    return commands;
}

QVariantMap QvSurfaceCalibrationCommands::toMap() const
{
    QVariantMap map;
    if (state)
        map.insert(QStringLiteral("ProximitySensorState"), *state);
    if (maxThreshold)
        map.insert(QStringLiteral("MaxThreshold"), int(*maxThreshold));
    if (minThreshold)
        map.insert(QStringLiteral("MinThreshold"), int(*minThreshold));
    if (config)
        map.insert(QStringLiteral("SensorConfig"), *config);
    if (calibrationData)
        map.insert(QStringLiteral("CalibrationData"), *calibrationData);
    return map;
}
