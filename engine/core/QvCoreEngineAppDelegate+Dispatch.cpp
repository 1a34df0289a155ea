// The table from message id to request handler.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include <algorithm>
#include <array>

namespace {

using D = QvCoreEngineAppDelegate;

#define QV_HANDLER(id, name) D::DispatchEntry {id, #name ":", &D::name}

// Sorted by id. Ids missing here have no handler; some of them (58, 69, 74,
// 81, 83, 95, 96) are used by answers and pushes only.
constexpr std::array kDispatchTable {
    QV_HANDLER(0, FindQuorvikDevice),
    QV_HANDLER(1, LoadAllProfiles),
    QV_HANDLER(2, GetActiveProfile),
    QV_HANDLER(3, GetProductDescription),
    QV_HANDLER(4, GetAllDeviceSettings),
    QV_HANDLER(5, AddDeviceProfile),
    QV_HANDLER(6, UpdateDeviceSettings),
    QV_HANDLER(7, UpdateAllProfiles),
    QV_HANDLER(8, UpdateKeysForOTF),
    QV_HANDLER(9, DeleteDeviceProfile),
    QV_HANDLER(10, SetActiveProfile),
    QV_HANDLER(11, RefreshDevice),
    QV_HANDLER(12, ListenForHIDReports),
    QV_HANDLER(13, ListenForDeviceAttachment),
    QV_HANDLER(14, GetFirmwareVersion),
    QV_HANDLER(15, GetBatteryLevel),
    QV_HANDLER(16, GetDeviceChargingStatus),
    QV_HANDLER(18, StartRecording),
    QV_HANDLER(19, StopRecording),
    QV_HANDLER(20, SaveRecording),
    QV_HANDLER(21, StartEditKey),
    QV_HANDLER(22, DeleteMacroWithId),
    QV_HANDLER(23, DeleteMacroEventAtIndex),
    QV_HANDLER(24, UpdateSequenceDictionary),
    QV_HANDLER(25, ChangeMacroDetails),
    QV_HANDLER(26, GetMacros),
    QV_HANDLER(27, GetMacroSequences),
    QV_HANDLER(28, GetSequenceDictionary),
    QV_HANDLER(29, InitiateSingleKey),
    QV_HANDLER(30, StopSingleKey),
    QV_HANDLER(31, AssignOTF),
    QV_HANDLER(32, CreateMacro),
    QV_HANDLER(33, DeleteAllEventsAtIndex),
    QV_HANDLER(34, CopyDelayToEvents),
    QV_HANDLER(35, StartRecordingOTF),
    QV_HANDLER(36, StopRecordingOTF),
    QV_HANDLER(37, UpdateDelayInSequence),
    QV_HANDLER(38, ReleaseQuorvikDevice),
    QV_HANDLER(39, CancelRecordingOTF),
    QV_HANDLER(40, CheckFetchingStatus),
    QV_HANDLER(41, FetchActiveDPISettings),
    QV_HANDLER(46, FetchAllDeviceSettings),
    QV_HANDLER(47, FetchDeviceProfiles),
    QV_HANDLER(48, FetchDeviceProfilesIdList),
    QV_HANDLER(49, FetchDeviceProfilesActiveProfileId),
    QV_HANDLER(50, FetchDeviceProfileNames),
    QV_HANDLER(53, SetMacroMinimumDelay),
    QV_HANDLER(54, UpdateDPITemporarily),
    QV_HANDLER(55, UpdateMacroDetail),
    QV_HANDLER(56, GetDevices),
    QV_HANDLER(59, ResetDeviceToDefault),
    QV_HANDLER(60, MigrateData),
    QV_HANDLER(62, GetProfilesOfAllDevices),
    QV_HANDLER(63, GetInterdeviceFunctions),
    QV_HANDLER(64, AddInterdeviceFunction),
    QV_HANDLER(65, DeleteInterdeviceFunction),
    QV_HANDLER(66, RenameInterdeviceFunction),
    QV_HANDLER(67, UpdateInterdeviceSettings),
    QV_HANDLER(68, GetDeviceEdition),
    QV_HANDLER(73, InitiateCalibration),
    QV_HANDLER(74, GetSurfaceCalibrationInfo),
    QV_HANDLER(75, SaveSurfaceCalibrationInfo),
    QV_HANDLER(79, GetStatusForDeviceNeedsMigration),
    QV_HANDLER(80, MigrationStatusReturn),
    QV_HANDLER(82, GetDeviceSerialNumber),
    QV_HANDLER(83, HandleIPCMessage),
    QV_HANDLER(84, StartNewCalibration),
    QV_HANDLER(85, StopNewCalibration),
    QV_HANDLER(86, GetDeviceMacroKeysCoverInfo),
    QV_HANDLER(88, SetKeyRGBLED),
    QV_HANDLER(92, ManualSyncPressed),
    QV_HANDLER(93, SetDeviceRGBLayers),
    QV_HANDLER(94, GetDeviceRGBLayers),
    QV_HANDLER(97, ExportRGBLayers),
    QV_HANDLER(98, ImportRGBLayers),
    QV_HANDLER(99, DeleteDeviceRGBLayers),
    QV_HANDLER(102, GetMouseSidePadConnectionStatus),
    QV_HANDLER(200, FetchAllMacros),
    QV_HANDLER(300, SetTransitionTimeSettings),
};

#undef QV_HANDLER

constexpr bool isSortedByUniqueId()
{
    for (std::size_t i = 1; i < kDispatchTable.size(); ++i) {
        if (kDispatchTable[i - 1].messageId >= kDispatchTable[i].messageId)
            return false;
    }
    return true;
}
static_assert(isSortedByUniqueId(), "the dispatch table is looked up by binary search");

} // namespace

const QvCoreEngineAppDelegate::DispatchEntry *QvCoreEngineAppDelegate::handlerForMessageId(qint32 messageId)
{
    const auto found = std::lower_bound(kDispatchTable.begin(), kDispatchTable.end(), messageId,
                                        [](const DispatchEntry &entry, qint32 id) { return entry.messageId < id; });
    if (found == kDispatchTable.end() || found->messageId != messageId)
        return nullptr;
    return &*found;
}
