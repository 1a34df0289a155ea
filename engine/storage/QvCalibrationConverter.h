#pragma once
// Converts a mouse's surface calibration settings between the engine's
// dictionary ("IsCalibrationActive", "Mats", sensor values, ...) and the
// store's CalibrationList details with their Calibration, SQualParams and
// Philips records. Pure; runs on its caller's thread.

#include <QVariantMap>

#include <optional>

namespace qv {

class QvCalibrationConverter
{
public:
    // New CalibrationList details; none for none. `forLocal` changes nothing
    // here; it is taken for symmetry with the reading direction.
    [[nodiscard]] static std::optional<QVariantMap> parsedCalibrationListToCoreData(
        const std::optional<QVariantMap> &settings, bool forLocal);
    // New engine calibration settings; none for none. Every mat read gets
    // "Type" 0 from the local (offline) user's list and 1 from the active
    // user's list.
    [[nodiscard]] static std::optional<QVariantMap> parsedCalibrationListFromCoreData(
        const std::optional<QVariantMap> &details, bool forLocal);

    // Adds the stored sensor values (Philips keys) of the engine's values.
    static void parsePhilipsToCore(QVariantMap &details, const QVariantMap &values);
    // Adds the engine's sensor values of stored Philips details.
    static void parseCoreToPhilips(QVariantMap &values, const QVariantMap &coreDetails);
};

} // namespace qv
