// The facade's translation of the cache's callbacks (store change codes and
// write completions) into its delegate's device-level callbacks.
#include "engine/storage/QvCoreDataDevice.h"

#include "engine/storage/QvCacheOperation.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"

#include <optional>

namespace qv {
namespace {

struct UpdateTypeFor
{
    int change;
    int updateType;
};

constexpr UpdateTypeFor kMacroUpdates[] = {
    {CoreDataChangeMacroAdded, CoreDataUpdateMacroAdded},
    {CoreDataChangeMacroUpdated, CoreDataUpdateMacroUpdated},
    {CoreDataChangeMacroRemoved, CoreDataUpdateMacroRemoved},
};
constexpr UpdateTypeFor kInterDeviceUpdates[] = {
    {CoreDataChangeInterDeviceFunctionAdded, CoreDataUpdateInterDeviceAdded},
    {CoreDataChangeInterDeviceFunctionUpdated, CoreDataUpdateInterDeviceUpdated},
    {CoreDataChangeInterDeviceFunctionRemoved, CoreDataUpdateInterDeviceRemoved},
};
constexpr UpdateTypeFor kProfileUpdates[] = {
    {CoreDataChangeProfileAdded, CoreDataUpdateProfileAdded},
    {CoreDataChangeProfileUpdated, CoreDataUpdateProfileUpdated},
    {CoreDataChangeProfileRemoved, CoreDataUpdateProfileRemoved},
};
constexpr UpdateTypeFor kCalibrationUpdates[] = {
    {CoreDataChangeCalibrationListSaved, CoreDataUpdateCalibrationListUpdated},
};
constexpr UpdateTypeFor kLayerUpdates[] = {
    {CoreDataChangeLayerSettingsSaved, CoreDataUpdateRGBLayerSaved},
    {CoreDataChangeLayerSettingsRemoved, CoreDataUpdateRGBLayerRemoved},
};
constexpr UpdateTypeFor kUserUpdates[] = {
    {CoreDataChangeUserRemoved, CoreDataUpdateUserRemoved},
    {CoreDataChangeActiveUserSwitched, CoreDataUpdateActiveUserSwitched},
};

template <std::size_t N>
std::optional<int> updateType(const UpdateTypeFor (&table)[N], int change)
{
    for (const UpdateTypeFor &row : table) {
        if (row.change == change)
            return row.updateType;
    }
    return std::nullopt;
}

constexpr int kStatusSuccess = 0;
constexpr int kStatusFailure = 255;

} // namespace

void QvCoreDataDevice::coreDataChanged(const QVariantMap &completion)
{
    QvCoreDataDeviceProtocol *delegate = _delegate;
    if (!delegate || !completion.contains(cachekey::result))
        return;
    bool number = false;
    const int result = completion.value(cachekey::result).toInt(&number);
    const int status = number && result == 0 ? kStatusSuccess : kStatusFailure;
    const QVariantMap operation = completion.value(cachekey::operation).toMap();
    const int operationId = operation.value(cachekey::operationId).toInt();
    delegate->coreDataStatusReceived(operationId, status);
}

void QvCoreDataDevice::batchUpdateStarted(bool started)
{
    if (QvCoreDataDeviceProtocol *delegate = _delegate)
        delegate->pelluxStartDownloading(started, _deviceName.value_or(QString()));
}

void QvCoreDataDevice::deviceChange(const QString &, int change)
{
    QvCoreDataDeviceProtocol *delegate = _delegate;
    if (delegate && change == CoreDataChangeDeviceRemoved)
        delegate->deviceDataRemoved();
}

void QvCoreDataDevice::macroChangeUUID(const QString &uuid, int change)
{
    QvCoreDataDeviceProtocol *delegate = _delegate;
    if (const auto type = updateType(kMacroUpdates, change); delegate && type)
        delegate->macrosUpdatedWithUUID(uuid, *type);
}

void QvCoreDataDevice::interDeviceChangeUUID(const QString &uuid, int change)
{
    QvCoreDataDeviceProtocol *delegate = _delegate;
    if (const auto type = updateType(kInterDeviceUpdates, change); delegate && type)
        delegate->interDeviceUpdatedWithUUID(uuid, *type);
}

void QvCoreDataDevice::profileChageUUID(const QString &uuid, const QString &, int change)
{
    QvCoreDataDeviceProtocol *delegate = _delegate;
    if (const auto type = updateType(kProfileUpdates, change); delegate && type)
        delegate->profilesUpdatedWithUUID(uuid, *type);
}

void QvCoreDataDevice::calibrationListChageForDevice(const QString &, int change)
{
    QvCoreDataDeviceProtocol *delegate = _delegate;
    if (const auto type = updateType(kCalibrationUpdates, change); delegate && type)
        delegate->calibrationListUpdatedWithType(*type);
}

void QvCoreDataDevice::rgblayerChange(const QString &layerUUID, const QString &, const QString &profileUUID,
                                      int change)
{
    QvCoreDataDeviceProtocol *delegate = _delegate;
    if (!device())
        return;
    if (const auto type = updateType(kLayerUpdates, change); delegate && type)
        delegate->rgblayerUpdated(layerUUID, profileUUID, *type);
}

void QvCoreDataDevice::userChange(int change)
{
    QvCoreDataDeviceProtocol *delegate = _delegate;
    if (const auto type = updateType(kUserUpdates, change); delegate && type)
        delegate->userUpdateWithType(*type);
}

} // namespace qv
