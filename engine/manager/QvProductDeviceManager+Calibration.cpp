// Surface calibration settings: read, store, and the sensor commands of an
// applied calibration (stored first, then sent to the device).
#include "engine/manager/QvProductDeviceManager.h"

#include "engine/manager/QvSurfaceCalibrationCommands.h"

namespace {

enum CalibrationOperation : int { kReadLocal = 0, kApplyLocal = 1, kReadSynchronised = 2, kStoreSynchronised = 3 };

} // namespace

QVariant QvProductDeviceManager::manageSurfaceCalibrationWithDictionary(const QVariant &dictionary, int operation)
{
    if (!mProfileMacroController)
        return {};
    const bool hasDictionary = dictionary.typeId() == QMetaType::QVariantMap;
    switch (operation) {
    case kReadLocal:
        return mProfileMacroController->getLocalCalibrationSettings();
    case kReadSynchronised:
        return mProfileMacroController->getCalibrationSettings();
    case kStoreSynchronised:
        if (!hasDictionary || mProfileMacroController->updateCalibrationSettingsWithData(dictionary.toMap()) != 0)
            return {};
        return dictionary.toMap();
    case kApplyLocal: {
        if (!hasDictionary || mProfileMacroController->updateLocalCalibrationSettingsWithData(dictionary.toMap()) != 0)
            return {};
        const QvSurfaceCalibrationCommands commands =
            QvSurfaceCalibrationCommands::fromSettings(dictionary.toMap(), _calibrationVersion);
        _lastCalibrationCommands = commands.toMap();
        sendCalibrationCommands(commands);
        return dictionary.toMap();
    }
    default:
        return {};
    }
}

void QvProductDeviceManager::sendCalibrationCommands(const QvSurfaceCalibrationCommands &commands)
{
    if (commands.state)
        setProximitySensorState(*commands.state ? 1 : 0);
    const bool thresholdsFollow = commands.maxThreshold.value_or(0) != 0 || commands.minThreshold.value_or(0) != 0;
    if (commands.zeroThresholdsFirst && thresholdsFollow)
        setProximitySensorMaxThreshold(0, 0);
    if (commands.config)
        setProximitySensorConfig(*commands.config);
    if (commands.maxThreshold)
        setProximitySensorMaxThreshold(*commands.maxThreshold, commands.minThreshold.value_or(0));
    if (commands.calibrationData)
        setProximitySensorCalibrationData(*commands.calibrationData);
}
