#include "apps/configurator/QvConfiguratorOperationFactory.h"

#include "apps/configurator/QvNumberValue.h"
#include "engine/core/EngineMessageIds.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct Row
{
    qint32 messageId;
    QvConfiguratorOperation::Kind kind;
};

// Engine message id -> operation class -> delegate callback.
constexpr std::array kOperations {
    Row {0, {"QvFindDeviceOperation", "findDevice"}},
    Row {4, {"QvLoadSettingsOperation", "loadSettings"}},
    Row {5, {"QvAddProfileOperation", "addProfile"}},
    Row {6, {"QvUpdateSettingsOperation", "updateSettings"}},
    Row {7, {"QvUpdateAllDeviceProfilesOperation", "updateAllDeviceProfiles"}},
    Row {9, {"QvDeleteProfileOperation", "deleteProfile"}},
    Row {10, {"QvSetActiveProfileOperation", "setActiveProfile"}},
    Row {14, {"QvGetFWVersionOperation", "getFWVersion"}},
    Row {15, {"QvGetBatteryPercentLevelOperation", "getBatteryPercentLevel"}},
    Row {16, {"QvGetChargingStatusOperation", "getChargingStatus"}},
    Row {18, {"QvStartRecordOperation", "startMacroRecord"}},
    Row {19, {"QvStopRecordOperation", "stopMacroRecord"}},
    Row {20, {"QvSaveRecordOperation", "saveMacroRecord"}},
    Row {21, {"QvStartEditMacroOperation", "startEditMacro"}},
    Row {22, {"QvDeleteMacroOperation", "deleteMacro"}},
    Row {23, {"QvDeleteMacroEventOperation", "deleteMacroEvent"}},
    Row {24, {"QvUpdateSequenceInfoOperation", "updateSequenceInfo"}},
    Row {25, {"QvRenameMacroOperation", "renameMacro"}},
    Row {26, {"QvGetAllMacroOperation", "updateAllMacro"}},
    Row {27, {"QvGetMacroSequenceOperation", "getMacroSequence"}},
    Row {28, {"QvGetSequenceDictOperation", "getSequenceDict"}},
    Row {29, {"QvStartSingleKeyRecordOperation", "startSingleKeyRecord"}},
    Row {30, {"QvStopSingleKeyRecordOperation", "stopSingleKeyRecord"}},
    Row {32, {"QvCreateMacroOperation", "createMacro"}},
    Row {33, {"QvDeleteAllMacroEventsOperation", "deleteAllMacroEvents"}},
    Row {34, {"QvCopyDelayMacroEventsOperation", "copyDelayMacroEvents"}},
    Row {37, {"QvSetNewMacroDelayOperation", "setNewMacroDelay"}},
    Row {55, {"QvUpdateMacroDetailOperation", "setMacroDetail"}},
    Row {56, {"QvGetAllDevicesOperation", "connectedDevices"}},
    Row {58, {"QvUpdateProfileOperation", "updateProfile"}},
    Row {62, {"QvGetProfileOfAllDevicesOperation", "updateAllProfilesOfAllDevices"}},
    Row {63, {"QvGetInterdeviceSettingsOperation", "updateInterDeviceSettings"}},
    Row {68, {"QvGetDeviceEditionOperation", "updateDeviceEdition"}},
    Row {69, {"QvRefreshDevicePIDOperation", "refreshDevicePID"}},
    Row {70, {"QvUpdateManualSurfaceCalibrationOperation", "updateManualSurfaceCalibration"}},
    Row {73, {"QvManualCalibrationInitiationOperation", "manualCalibrationInitiation"}},
    Row {74, {"QvGetSurfaceCalibrationInfoOperation", "getSurfaceCalibrationInfo"}},
    Row {79, {"QvGetMigrationStatusOperation", "deviceNeedsMigration"}},
    Row {81, {"QvMigrationResultOperation", "deviceResultMigration"}},
    Row {82, {"QvGetDeviceSerialNumberOperation", "deviceSerialNumber"}},
    Row {83, {"QvGenericIPCMessageOperation", "genericIPCMessage"}},
    Row {84, {"QvManualCalibrationInitiationOperation", "manualCalibrationInitiation"}},
    Row {85, {"QvManualCalibrationInitiationOperation", "manualCalibrationInitiation"}},
    Row {86, {"QvGetDeviceMacroKeysCoverInfoOperation", "deviceMacroKeysCoverInfo"}},
    Row {94, {"QvGetProfileLayersOperation", "getProfileLayers"}},
    Row {98, {"QvPrismelRGBUpdateOperation", "updateRGBLayers"}},
    Row {102, {"QvGetSidePanelConnectionOperation", "updateDeviceSidePadConnectionStatus"}},
};

// In the order of QvConfiguratorOperationFactory::Direct.
constexpr std::array<QvConfiguratorOperation::Kind, 8> kDirectOperations {{
    {"QvDeviceIsDisconnectedOperation", "deviceIsDisconnected"},
    {"QvAddOnStatusOperation", "setAddOnStatus"},
    {"QvGetInterDeviceSupportListOfAllPluginsOperation", "updateInterDeviceSupportListOfAllPlugins"},
    {"QvGetQuorvikMatListOperation", "updateQuorvikMatList"},
    {"QvGetImportDeviceListOperation", "updateImportDeviceList"},
    {"QvImportStatusOperation", "importStatusResult"},
    {"QvShowImportNotificationOperation", "showImportNotificationWindow"},
    {"QvGetDeviceEditionOperation", "updateDeviceEdition"},
}};

constexpr bool isSortedById()
{
    for (std::size_t i = 1; i < kOperations.size(); ++i)
        if (kOperations[i - 1].messageId >= kOperations[i].messageId)
            return false;
    return true;
}
static_assert(isSortedById(), "the operation table is looked up by binary search");

constexpr std::string_view callbackFor(qint32 messageId)
{
    for (const Row &row : kOperations)
        if (row.messageId == messageId)
            return row.kind.callback;
    return {};
}
// The engine's own ids for the messages it pushes here.
static_assert(callbackFor(EngineMessageIds::kPushAllDeviceSettings) == "loadSettings");
static_assert(callbackFor(EngineMessageIds::kPushActiveProfile) == "setActiveProfile");
static_assert(callbackFor(EngineMessageIds::kPushChangedProfile) == "updateProfile");
static_assert(callbackFor(EngineMessageIds::kPushDeviceAttached) == "refreshDevicePID");
static_assert(callbackFor(EngineMessageIds::kPushSurfaceCalibration) == "getSurfaceCalibrationInfo");
static_assert(callbackFor(EngineMessageIds::kPushMicLevel) == "genericIPCMessage");
static_assert(callbackFor(EngineMessageIds::kMigrationStatusAnswer) == "deviceResultMigration");
static_assert(callbackFor(EngineMessageIds::kGetProfilesOfAllDevices) == "updateAllProfilesOfAllDevices");
static_assert(callbackFor(EngineMessageIds::kStartNewCalibration) == "manualCalibrationInitiation");
static_assert(callbackFor(EngineMessageIds::kStopNewCalibration) == "manualCalibrationInitiation");
static_assert(callbackFor(EngineMessageIds::kPushLayerSaved).empty());
static_assert(callbackFor(EngineMessageIds::kPushLayerRemoved).empty());

} // namespace

std::optional<QvConfiguratorOperation::Kind> QvConfiguratorOperationFactory::kindForMessageId(qint64 messageId)
{
    const auto found = std::lower_bound(kOperations.begin(), kOperations.end(), messageId,
                                        [](const Row &row, qint64 id) { return row.messageId < id; });
    if (found == kOperations.end() || found->messageId != messageId)
        return std::nullopt;
    return found->kind;
}

std::unique_ptr<QvConfiguratorOperation>
QvConfiguratorOperationFactory::allocOperationWithCommand(const QVariant &command, const QVariantMap &data,
                                                          QvConfiguratorOperationDelegate *delegate,
                                                          const QVariant &param1)
{
    if (!QvNumberValue::isNumber(command))
        return nullptr;
    const auto kind = kindForMessageId(command.toLongLong());
    if (!kind)
        return nullptr;
    return std::make_unique<QvConfiguratorOperation>(*kind, data, delegate, param1);
}

std::unique_ptr<QvConfiguratorOperation>
QvConfiguratorOperationFactory::directOperation(Direct which, const QVariantMap &data,
                                                QvConfiguratorOperationDelegate *delegate)
{
    return std::make_unique<QvConfiguratorOperation>(kDirectOperations[std::size_t(which)], data, delegate);
}
