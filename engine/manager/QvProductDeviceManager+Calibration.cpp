// Surface calibration settings: read, store, and the sensor commands of an
// applied calibration (stored first, then worked out for the device).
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
        _lastCalibrationCommands =
            QvSurfaceCalibrationCommands::fromSettings(dictionary.toMap(), _calibrationVersion).toMap();
        return dictionary.toMap();
    }
    default:
        return {};
    }
}
