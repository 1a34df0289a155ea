// Handlers that arrive with the device manager and the features behind
// them. Until then a request reaches its handler and gets no answer, as a
// request for a product without a device manager does; each group moves to
// a file of its own when it is written.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "platform/foundation/NotificationCenter.h"

#define QV_PENDING_HANDLER(name) \
    void QvCoreEngineAppDelegate::name(const QVariantMap &request) { Q_UNUSED(request); }

// Macro editing.
QV_PENDING_HANDLER(DeleteMacroWithId)
QV_PENDING_HANDLER(DeleteMacroEventAtIndex)
QV_PENDING_HANDLER(UpdateSequenceDictionary)
QV_PENDING_HANDLER(ChangeMacroDetails)
QV_PENDING_HANDLER(GetMacros)
QV_PENDING_HANDLER(GetMacroSequences)
QV_PENDING_HANDLER(GetSequenceDictionary)
QV_PENDING_HANDLER(CreateMacro)
QV_PENDING_HANDLER(DeleteAllEventsAtIndex)
QV_PENDING_HANDLER(CopyDelayToEvents)
QV_PENDING_HANDLER(UpdateDelayInSequence)
QV_PENDING_HANDLER(SetMacroMinimumDelay)
QV_PENDING_HANDLER(UpdateMacroDetail)

// Macro recording, single keys and on-the-fly assignment.
QV_PENDING_HANDLER(StartRecording)
QV_PENDING_HANDLER(StopRecording)
QV_PENDING_HANDLER(SaveRecording)
QV_PENDING_HANDLER(StartEditKey)
QV_PENDING_HANDLER(InitiateSingleKey)
QV_PENDING_HANDLER(StopSingleKey)
QV_PENDING_HANDLER(AssignOTF)
QV_PENDING_HANDLER(StartRecordingOTF)
QV_PENDING_HANDLER(StopRecordingOTF)
QV_PENDING_HANDLER(CancelRecordingOTF)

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
QV_PENDING_HANDLER(FetchAllMacros)

#undef QV_PENDING_HANDLER

// The macro side's in-process notifications.
void QvCoreEngineAppDelegate::commandReplyReceived(const qv::Notification &notification)
{
    Q_UNUSED(notification);
}

void QvCoreEngineAppDelegate::createMacroVelmoraReceived(const qv::Notification &notification)
{
    Q_UNUSED(notification);
}

void QvCoreEngineAppDelegate::doRequestFromDevMgrForMacros(const qv::Notification &notification)
{
    Q_UNUSED(notification);
}
