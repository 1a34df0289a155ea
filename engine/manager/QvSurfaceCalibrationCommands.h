#pragma once
// The proximity sensor commands that a saved surface calibration turns
// into: sensor state, maximum and minimum thresholds, sensor configuration
// and calibration data, each present only when it is to be sent, and sent
// in that order. Stateless.

#include <QVariantMap>

#include <optional>

struct QvSurfaceCalibrationCommands
{
    std::optional<bool> state;
    std::optional<quint16> maxThreshold;
    std::optional<quint16> minThreshold;
    std::optional<QVariantMap> config;
    std::optional<QVariantMap> calibrationData;
    // Both thresholds go to 0 right after the state, before what follows.
    bool zeroThresholdsFirst = false;

    static constexpr quint16 kLowestThreshold = 25;

    // truncate(squal * (10 - slider) / 9), no lower than 25.
    [[nodiscard]] static quint16 thresholdFor(qint64 squal, qint64 slider);
    [[nodiscard]] static QvSurfaceCalibrationCommands fromSettings(const QVariantMap &settings, float version);
    // The commands as a dictionary, for logging and tests.
    [[nodiscard]] QVariantMap toMap() const;
};
