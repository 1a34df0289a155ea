// The cache's lighting-layer, device, device-setting, calibration-list and
// mouse-mat operations. As for the other collections, a write changes memory
// and queues its store write in one step under the guard.
#include "engine/storage/QvCoreDataCache.h"

#include "engine/storage/QvCacheMaps.h"

namespace qv {
namespace {

using namespace cachekey;
using namespace cachemaps;

const QString kMats = QStringLiteral("Mats");
const QString kSQUAL = QStringLiteral("SQUAL");

// The index of the first mat whose "SQUAL" is `squal`, or -1.
qsizetype matIndex(const QVariantList &mats, const QString &squal)
{
    for (qsizetype i = 0; i < mats.size(); ++i) {
        const QVariantMap mat = mats.at(i).toMap();
        if (mat.contains(kSQUAL) && mat.value(kSQUAL).toString() == squal)
            return i;
    }
    return -1;
}

} // namespace

// Lighting layers.

std::optional<QVariantList> QvCoreDataCache::rgbLayersFromDevice(const QString &deviceName,
                                                                 const QString &profileUUID) const
{
    std::lock_guard lock(_mutex);
    return values(entry(entry(_rgblayers, deviceName), profileUUID));
}

std::optional<QVariantMap> QvCoreDataCache::getRGBLayersFromProfile(const QString &profileUUID,
                                                                    const QString &deviceName) const
{
    std::lock_guard lock(_mutex);
    return entry(entry(_rgblayers, deviceName), profileUUID);
}

std::optional<QVariantMap> QvCoreDataCache::getRGBLayerWithUUID(const QString &uuid, const QString &deviceName,
                                                                const QString &profileUUID) const
{
    std::lock_guard lock(_mutex);
    return entry(entry(entry(_rgblayers, deviceName), profileUUID), uuid);
}

int QvCoreDataCache::saveRGBLayer(const QVariantMap &layer, const QString &deviceName, const QString &profileUUID,
                                  QvCoreDataCacheProtocol *delegate)
{
    const QString uuid = layer.value(kLayerUuid).toString();
    if (uuid.isEmpty() || deviceName.isEmpty() || profileUUID.isEmpty())
        return CacheResultRefused;
    std::lock_guard lock(_mutex);
    QVariantMap deviceLayers = entry(_rgblayers, deviceName).value_or(QVariantMap());
    QVariantMap profileLayers = deviceLayers.value(profileUUID).toMap();
    profileLayers.insert(uuid, layer);
    deviceLayers.insert(profileUUID, profileLayers);
    setEntry(_rgblayers, deviceName, deviceLayers);
    queueWrite({{operationId, CacheOperationSaveRGBLayer},
                  {details, layer},
                  {profileUuid, profileUUID},
                  {device, deviceName}},
                 delegate);
    return CacheResultDone;
}

int QvCoreDataCache::saveRGBLayerList(const QVariantList &layers, const QString &deviceName,
                                      const QString &profileUUID, QvCoreDataCacheProtocol *delegate)
{
    if (layers.isEmpty() || deviceName.isEmpty() || profileUUID.isEmpty())
        return CacheResultRefused;
    std::lock_guard lock(_mutex);
    QVariantMap deviceLayers = entry(_rgblayers, deviceName).value_or(QVariantMap());
    QVariantMap profileLayers = deviceLayers.value(profileUUID).toMap();
    for (const QVariant &item : layers) {
        const QVariantMap layer = item.toMap();
        const QString uuid = layer.value(kLayerUuid).toString();
        if (!uuid.isEmpty())
            profileLayers.insert(uuid, layer);
    }
    deviceLayers.insert(profileUUID, profileLayers);
    setEntry(_rgblayers, deviceName, deviceLayers);
    queueWrite({{operationId, CacheOperationSaveRGBLayerList},
                  {details, layers},
                  {profileUuid, profileUUID},
                  {device, deviceName}},
                 delegate);
    return CacheResultDone;
}

int QvCoreDataCache::removeRGBLayerWithUUID(const QString &uuid, const QString &deviceName,
                                            const QString &profileUUID, QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    auto deviceLayers = entry(_rgblayers, deviceName);
    auto profileLayers = entry(deviceLayers, profileUUID);
    if (uuid.isEmpty() || !profileLayers || !profileLayers->contains(uuid))
        return CacheResultRefused;
    profileLayers->remove(uuid);
    deviceLayers->insert(profileUUID, *profileLayers);
    setEntry(_rgblayers, deviceName, deviceLayers);
    queueWrite({{operationId, CacheOperationDeleteRGBLayer},
                  {rgbLayerUuid, uuid},
                  {profileUuid, profileUUID},
                  {device, deviceName}},
                 delegate);
    return CacheResultDone;
}

// Device settings and device records.

std::optional<QVariantMap> QvCoreDataCache::getDeviceSettingsForDevice(const QString &deviceName) const
{
    return getDeviceSetting(deviceName);
}

int QvCoreDataCache::updateDeviceSettings(const QVariantMap &settings, const QString &deviceName)
{
    if (settings.isEmpty() || deviceName.isEmpty())
        return CacheResultRefused;
    std::lock_guard lock(_mutex);
    setEntry(_deviceSettings, deviceName, settings);
    return CacheResultDone;
}

void QvCoreDataCache::addDevice(const QString &deviceName, quint16 pid, quint16 vid, const QString &deviceType)
{
    if (deviceName.isEmpty())
        return;
    addOperation({{operationId, CacheOperationAddDevice},
                  {device, deviceName},
                  {cachekey::pid, int(pid)},
                  {cachekey::vid, int(vid)},
                  {type, deviceType}},
                 nullptr);
}

void QvCoreDataCache::removeDevice(const QString &deviceName)
{
    if (deviceName.isEmpty())
        return;
    addOperation({{operationId, CacheOperationRemoveDevice}, {device, deviceName}}, nullptr);
}

// Calibration lists and mats.

int QvCoreDataCache::storeCalibration(std::optional<QVariantMap> &lists, int operation,
                                      const QVariantMap &calibration, const QString &deviceName,
                                      QvCoreDataCacheProtocol *delegate)
{
    setEntry(lists, deviceName, calibration);
    queueWrite({{operationId, operation}, {details, calibration}, {device, deviceName}}, delegate);
    return CacheResultDone;
}

int QvCoreDataCache::changeMat(std::optional<QVariantMap> &lists, int operation, MatChange change,
                               const QString &squal, const QVariantMap &mat, const QString &deviceName,
                               QvCoreDataCacheProtocol *delegate)
{
    if (deviceName.isEmpty() || (change != MatChange::Remove && mat.isEmpty()))
        return CacheResultRefused;
    QVariantMap calibration = entry(lists, deviceName).value_or(QVariantMap());
    QVariantList mats = calibration.value(kMats).toList();
    if (change == MatChange::Add) {
        // A mat without "SQUAL" is always a new one.
        const qsizetype at = mat.contains(kSQUAL) ? matIndex(mats, mat.value(kSQUAL).toString()) : -1;
        if (at < 0)
            mats.append(mat);
        else
            mats[at] = mat;
    } else {
        const qsizetype at = matIndex(mats, squal);
        if (at < 0)
            return CacheResultRefused;
        if (change == MatChange::Update)
            mats[at] = mat;
        else
            mats.removeAt(at);
    }
    calibration.insert(kMats, mats);
    return storeCalibration(lists, operation, calibration, deviceName, delegate);
}

std::optional<QVariantMap> QvCoreDataCache::getCalibrationSettings(const QString &deviceName) const
{
    return getCalibrationList(deviceName);
}

int QvCoreDataCache::updateCalibrationSettings(const QVariantMap &calibration, const QString &deviceName,
                                               QvCoreDataCacheProtocol *delegate)
{
    if (calibration.isEmpty() || deviceName.isEmpty())
        return CacheResultRefused;
    std::lock_guard lock(_mutex);
    return storeCalibration(_calibrationList, CacheOperationUpdateCalibrationList, calibration, deviceName, delegate);
}

std::optional<QVariantList> QvCoreDataCache::getMatsForDevice(const QString &deviceName) const
{
    std::lock_guard lock(_mutex);
    const auto calibration = entry(_calibrationList, deviceName);
    if (!calibration || !calibration->contains(kMats))
        return std::nullopt;
    return calibration->value(kMats).toList();
}

int QvCoreDataCache::addMat(const QVariantMap &mat, const QString &deviceName, QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return changeMat(_calibrationList, CacheOperationUpdateCalibrationList, MatChange::Add, {}, mat, deviceName,
                     delegate);
}

int QvCoreDataCache::updateMat(const QString &squal, const QVariantMap &mat, const QString &deviceName,
                               QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return changeMat(_calibrationList, CacheOperationUpdateCalibrationList, MatChange::Update, squal, mat, deviceName,
                     delegate);
}

int QvCoreDataCache::removeMat(const QString &squal, const QString &deviceName, QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return changeMat(_calibrationList, CacheOperationUpdateCalibrationList, MatChange::Remove, squal, {}, deviceName,
                     delegate);
}

std::optional<QVariantMap> QvCoreDataCache::getLocalCalibrationSettings(const QString &deviceName) const
{
    return getLocalCalibrationList(deviceName);
}

int QvCoreDataCache::updateLocalCalibrationSettings(const QVariantMap &calibration, const QString &deviceName,
                                                    QvCoreDataCacheProtocol *delegate)
{
    if (calibration.isEmpty() || deviceName.isEmpty())
        return CacheResultRefused;
    std::lock_guard lock(_mutex);
    return storeCalibration(_calibrationListLocal, CacheOperationUpdateLocalCalibrationList, calibration, deviceName,
                            delegate);
}

std::optional<QVariantList> QvCoreDataCache::getLocalMatsForDevice(const QString &deviceName) const
{
    std::lock_guard lock(_mutex);
    const auto calibration = entry(_calibrationListLocal, deviceName);
    if (!calibration || !calibration->contains(kMats))
        return std::nullopt;
    return calibration->value(kMats).toList();
}

int QvCoreDataCache::addLocalMat(const QVariantMap &mat, const QString &deviceName,
                                 QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return changeMat(_calibrationListLocal, CacheOperationUpdateLocalCalibrationList, MatChange::Add, {}, mat,
                     deviceName, delegate);
}

int QvCoreDataCache::updateLocalMat(const QString &squal, const QVariantMap &mat, const QString &deviceName,
                                    QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return changeMat(_calibrationListLocal, CacheOperationUpdateLocalCalibrationList, MatChange::Update, squal, mat,
                     deviceName, delegate);
}

int QvCoreDataCache::removeLocalMat(const QString &squal, const QString &deviceName,
                                    QvCoreDataCacheProtocol *delegate)
{
    std::lock_guard lock(_mutex);
    return changeMat(_calibrationListLocal, CacheOperationUpdateLocalCalibrationList, MatChange::Remove, squal, {},
                     deviceName, delegate);
}

} // namespace qv
