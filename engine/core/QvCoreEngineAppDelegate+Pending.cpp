// Handlers that arrive with the device manager and the features behind
// them. Until then a request reaches its handler and gets no answer, as a
// request for a product without a device manager does; each group moves to
// a file of its own when it is written.
#include "engine/core/QvCoreEngineAppDelegate.h"

#define QV_PENDING_HANDLER(name) \
    void QvCoreEngineAppDelegate::name(const QVariantMap &request) { Q_UNUSED(request); }

// Inter-device functions.
QV_PENDING_HANDLER(GetInterdeviceFunctions)
QV_PENDING_HANDLER(AddInterdeviceFunction)
QV_PENDING_HANDLER(DeleteInterdeviceFunction)
QV_PENDING_HANDLER(RenameInterdeviceFunction)
QV_PENDING_HANDLER(UpdateInterdeviceSettings)

// Surface calibration.
QV_PENDING_HANDLER(InitiateCalibration)
QV_PENDING_HANDLER(GetSurfaceCalibrationInfo)
QV_PENDING_HANDLER(SaveSurfaceCalibrationInfo)
QV_PENDING_HANDLER(StartNewCalibration)
QV_PENDING_HANDLER(StopNewCalibration)

// Legacy settings migration.
QV_PENDING_HANDLER(MigrateData)
QV_PENDING_HANDLER(GetStatusForDeviceNeedsMigration)
QV_PENDING_HANDLER(MigrationStatusReturn)

// On-board macros, profiles and settings.
QV_PENDING_HANDLER(CheckFetchingStatus)
QV_PENDING_HANDLER(FetchActiveDPISettings)
QV_PENDING_HANDLER(FetchAllDeviceSettings)
QV_PENDING_HANDLER(FetchDeviceProfiles)
QV_PENDING_HANDLER(FetchDeviceProfilesIdList)
QV_PENDING_HANDLER(FetchDeviceProfilesActiveProfileId)
QV_PENDING_HANDLER(FetchDeviceProfileNames)

#undef QV_PENDING_HANDLER
