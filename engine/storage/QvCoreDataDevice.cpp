#include "engine/storage/QvCoreDataDevice.h"

#include "engine/storage/QvCacheOperation.h"
#include "engine/storage/QvCoreDataCache.h"

namespace qv {
namespace {

const QString kLighting = QStringLiteral("Lighting");
const QString kProfileID = QStringLiteral("ProfileID");
const QString kActive = QStringLiteral("Active");
const QString kActiveProfile = QStringLiteral("ActiveProfile");
const QString kProfileOSDOn = QStringLiteral("ProfileOSDOn");

} // namespace

std::unique_ptr<QvCoreDataDevice> QvCoreDataDevice::initWithDevice(const QString &deviceName, quint16 pid,
                                                                   quint16 vid, const QString &deviceType,
                                                                   const QVariantMap &defaultProfile)
{
    return initWithDevice(QvCoreDataCache::sharedInstance(), deviceName, pid, vid, deviceType, defaultProfile);
}

std::unique_ptr<QvCoreDataDevice> QvCoreDataDevice::initWithDevice(QvCoreDataCache *cache, const QString &deviceName,
                                                                   quint16 pid, quint16 vid,
                                                                   const QString &deviceType,
                                                                   const QVariantMap &defaultProfile)
{
    if (!cache)
        return nullptr;
    std::unique_ptr<QvCoreDataDevice> facade(new QvCoreDataDevice(cache));
    if (deviceName.isEmpty())
        return facade;
    facade->_deviceName = deviceName;
    facade->_pid = pid;
    facade->_vid = vid;
    facade->newLighting = defaultProfile.contains(kLighting);
    if (!deviceType.isEmpty() && !defaultProfile.isEmpty()) {
        facade->_deviceType = deviceType;
        facade->_defaultProfile = defaultProfile;
        // The store refuses a device it already holds.
        cache->addDevice(deviceName, pid, vid, deviceType);
        cache->setDefault(defaultProfile, deviceName);
    }
    return facade;
}

QvCoreDataDevice::~QvCoreDataDevice()
{
    _coreDataCache->removeDelegate(this);
    // A change being handled may still hold this facade.
    _coreDataCache->waitForChanges();
    _coreDataCache->waitforOperation();
}

void QvCoreDataDevice::setDelegate(QvCoreDataDeviceProtocol *delegate)
{
    _delegate = delegate;
    _coreDataCache->setDelegate(this, _deviceName ? *_deviceName : QvCoreDataCache::kMacrosGroup);
}

const QString *QvCoreDataDevice::device() const
{
    return _deviceName && !_deviceName->isEmpty() ? &*_deviceName : nullptr;
}

QVariantMap QvCoreDataDevice::merged(QVariantMap cached, const QVariantMap &details)
{
    for (auto it = details.begin(); it != details.end(); ++it)
        cached.insert(it.key(), it.value());
    return cached;
}

// Macros and inter-device functions: any facade.

std::optional<QVariantList> QvCoreDataDevice::getMacros() const
{
    return _coreDataCache->getMacros();
}

std::optional<QVariantMap> QvCoreDataDevice::getMacroWithUUID(const QString &uuid) const
{
    return _coreDataCache->getMacroWithMacroUUID(uuid);
}

std::optional<QVariantMap> QvCoreDataDevice::getMacrosInDictionary() const
{
    return _coreDataCache->getMacrosInDictionary();
}

int QvCoreDataDevice::addMacro(const QVariantMap &macro)
{
    return _coreDataCache->addMacro(macro, this);
}

int QvCoreDataDevice::updateMacroWithUUID(const QString &uuid, const QVariantMap &details)
{
    if (uuid.isEmpty() || details.isEmpty())
        return CacheResultFacadeRefused;
    const auto cached = _coreDataCache->getMacroWithMacroUUID(uuid);
    if (!cached)
        return CacheResultFacadeRefused;
    return _coreDataCache->updateMacro(merged(*cached, details), uuid, this);
}

int QvCoreDataDevice::deleteMacroWithUUID(const QString &uuid)
{
    return _coreDataCache->removeMacroWithUUID(uuid, this);
}

int QvCoreDataDevice::deleteAllMacros()
{
    return _coreDataCache->removeAllMacros(this);
}

std::optional<QVariantList> QvCoreDataDevice::getInterDeviceFunctions() const
{
    return _coreDataCache->getInterDeviceFunctions();
}

std::optional<QVariantMap> QvCoreDataDevice::getInterDeviceFunctionWithUUID(const QString &uuid) const
{
    return _coreDataCache->getInterDeviceFunctionWithUUID(uuid);
}

std::optional<QVariantMap> QvCoreDataDevice::getInterDeviceFunctionsInDictionary() const
{
    return _coreDataCache->getInterDeviceFunctionsInDictionary();
}

int QvCoreDataDevice::addInterDeviceFunction(const QVariantMap &function)
{
    return _coreDataCache->addInterDeviceFunction(function, this);
}

int QvCoreDataDevice::updateInterDeviceFunctionWithUUID(const QString &uuid, const QVariantMap &details)
{
    if (uuid.isEmpty() || details.isEmpty())
        return CacheResultFacadeRefused;
    const auto cached = _coreDataCache->getInterDeviceFunctionWithUUID(uuid);
    if (!cached)
        return CacheResultFacadeRefused;
    return _coreDataCache->updateInterDeviceFunction(merged(*cached, details), uuid, this);
}

int QvCoreDataDevice::deleteInterDeviceFunctionWithUUID(const QString &uuid)
{
    return _coreDataCache->removeInterDeviceFunctionWithUUID(uuid, this);
}

int QvCoreDataDevice::deleteAllInterDeviceFunctions()
{
    return _coreDataCache->removeAllInterDeviceFunctions(this);
}

// Profiles: the facade's device.

std::optional<QVariantList> QvCoreDataDevice::getProfiles() const
{
    const QString *name = device();
    return name ? _coreDataCache->getProfilesFromDevice(*name) : std::nullopt;
}

std::optional<QVariantMap> QvCoreDataDevice::getProfileWithUUID(const QString &uuid) const
{
    const QString *name = device();
    return name ? _coreDataCache->getProfileWithUUID(uuid, *name) : std::nullopt;
}

std::optional<QVariantMap> QvCoreDataDevice::getProfilesInDictionary() const
{
    const QString *name = device();
    return name ? _coreDataCache->getProfilesInDictionaryFromDevice(*name) : std::nullopt;
}

int QvCoreDataDevice::addProfile(const QVariantMap &profile)
{
    const QString *name = device();
    return name ? _coreDataCache->addProfile(profile, *name, this) : CacheResultFacadeRefused;
}

int QvCoreDataDevice::updateProfileWithUUID(const QString &uuid, const QVariantMap &details)
{
    const QString *name = device();
    if (!name || uuid.isEmpty() || details.isEmpty())
        return CacheResultFacadeRefused;
    const auto cached = _coreDataCache->getProfileWithUUID(uuid, *name);
    if (!cached)
        return CacheResultFacadeRefused;
    QVariantMap profile = merged(*cached, details);
    if (!newLighting)
        profile.remove(kLighting);
    return _coreDataCache->updateProfileWithUUID(uuid, profile, *name, this);
}

int QvCoreDataDevice::deleteProfileWithUUID(const QString &uuid)
{
    const QString *name = device();
    return name ? _coreDataCache->removeProfileWithUUID(uuid, *name, this) : CacheResultFacadeRefused;
}

int QvCoreDataDevice::deleteAllProfiles()
{
    const QString *name = device();
    return name ? _coreDataCache->removeAllProfilesFromDevice(*name, this) : CacheResultFacadeRefused;
}

// Lighting layers.

std::optional<QVariantList> QvCoreDataDevice::rgbLayersFromProfile(const QString &profileUUID) const
{
    const QString *name = device();
    if (!name || profileUUID.isEmpty())
        return std::nullopt;
    return _coreDataCache->rgbLayersFromDevice(*name, profileUUID);
}

std::optional<QVariantMap> QvCoreDataDevice::getRGBLayerWithUUID(const QString &uuid,
                                                                 const QString &profileUUID) const
{
    const QString *name = device();
    return name ? _coreDataCache->getRGBLayerWithUUID(uuid, *name, profileUUID) : std::nullopt;
}

std::optional<QVariantMap> QvCoreDataDevice::getRGBLayersFromProfile(const QString &profileUUID) const
{
    const QString *name = device();
    return name ? _coreDataCache->getRGBLayersFromProfile(profileUUID, *name) : std::nullopt;
}

int QvCoreDataDevice::saveRGBLayer(const QVariantMap &layer, const QString &profileUUID)
{
    const QString *name = device();
    return name ? _coreDataCache->saveRGBLayer(layer, *name, profileUUID, this) : CacheResultFacadeRefused;
}

int QvCoreDataDevice::saveRGBLayerList(const QVariantList &layers, const QString &profileUUID)
{
    const QString *name = device();
    return name ? _coreDataCache->saveRGBLayerList(layers, *name, profileUUID, this) : CacheResultFacadeRefused;
}

int QvCoreDataDevice::deleteRGBLayerWithUUID(const QString &uuid, const QString &profileUUID)
{
    const QString *name = device();
    return name ? _coreDataCache->removeRGBLayerWithUUID(uuid, *name, profileUUID, this) : CacheResultFacadeRefused;
}

// Calibration and mats.

std::optional<QVariantMap> QvCoreDataDevice::getCalibrationSettings() const
{
    const QString *name = device();
    return name ? _coreDataCache->getCalibrationSettings(*name) : std::nullopt;
}

int QvCoreDataDevice::updateCalibrationSettings(const QVariantMap &calibration)
{
    const QString *name = device();
    if (!name || calibration.isEmpty())
        return CacheResultFacadeRefused;
    return _coreDataCache->updateCalibrationSettings(calibration, *name, this);
}

std::optional<QVariantMap> QvCoreDataDevice::getLocalCalibrationSettings() const
{
    const QString *name = device();
    return name ? _coreDataCache->getLocalCalibrationSettings(*name) : std::nullopt;
}

int QvCoreDataDevice::updateLocalCalibrationSettings(const QVariantMap &calibration)
{
    const QString *name = device();
    if (!name || calibration.isEmpty())
        return CacheResultFacadeRefused;
    return _coreDataCache->updateLocalCalibrationSettings(calibration, *name, this);
}

std::optional<QVariantList> QvCoreDataDevice::getMats() const
{
    const QString *name = device();
    return name ? _coreDataCache->getMatsForDevice(*name) : std::nullopt;
}

int QvCoreDataDevice::addMat(const QVariantMap &mat)
{
    const QString *name = device();
    return name ? _coreDataCache->addMat(mat, *name, this) : CacheResultFacadeRefused;
}

int QvCoreDataDevice::updateMat(const QString &squal, const QVariantMap &mat)
{
    const QString *name = device();
    if (!name || squal.isEmpty() || mat.isEmpty())
        return CacheResultFacadeRefused;
    return _coreDataCache->updateMat(squal, mat, *name, this);
}

int QvCoreDataDevice::deleteMat(const QString &squal)
{
    const QString *name = device();
    return name ? _coreDataCache->removeMat(squal, *name, this) : CacheResultFacadeRefused;
}

std::optional<QVariantList> QvCoreDataDevice::getLocalMats() const
{
    const QString *name = device();
    return name ? _coreDataCache->getLocalMatsForDevice(*name) : std::nullopt;
}

int QvCoreDataDevice::addLocalMat(const QVariantMap &mat)
{
    const QString *name = device();
    return name ? _coreDataCache->addLocalMat(mat, *name, this) : CacheResultFacadeRefused;
}

int QvCoreDataDevice::updateLocalMat(const QString &squal, const QVariantMap &mat)
{
    const QString *name = device();
    if (!name || squal.isEmpty() || mat.isEmpty())
        return CacheResultFacadeRefused;
    return _coreDataCache->updateLocalMat(squal, mat, *name, this);
}

int QvCoreDataDevice::deleteLocalMat(const QString &squal)
{
    const QString *name = device();
    return name ? _coreDataCache->removeLocalMat(squal, *name, this) : CacheResultFacadeRefused;
}

// Device settings.

std::optional<QVariantMap> QvCoreDataDevice::getDeviceSettings() const
{
    const QString *name = device();
    return name ? _coreDataCache->getDeviceSettingsForDevice(*name) : std::nullopt;
}

int QvCoreDataDevice::updateDeviceSettings(const QVariantMap &settings)
{
    const QString *name = device();
    if (!name || settings.isEmpty())
        return CacheResultFacadeRefused;
    const auto cached = _coreDataCache->getDeviceSettingsForDevice(*name);
    // One cached profile written back with `key` set to `value`.
    const auto writeBack = [this, name](const QString &uuid, const QString &key, const QVariant &value) {
        auto profile = _coreDataCache->getProfileWithUUID(uuid, *name);
        if (!profile)
            return;
        profile->insert(key, value);
        (void)_coreDataCache->updateProfileWithUUID(uuid, *profile, *name, this);
    };

    const bool switched = settings.contains(kActiveProfile) && cached
                          && settings.value(kActiveProfile) != cached->value(kActiveProfile);
    if (switched)
        writeBack(cached->value(kActiveProfile).toString(), kActive, false);
    if (!cached || switched) {
        if (settings.contains(kActiveProfile))
            writeBack(settings.value(kActiveProfile).toString(), kActive, true);
    }
    if (settings.contains(kProfileOSDOn)
        && (!cached || settings.value(kProfileOSDOn) != cached->value(kProfileOSDOn))) {
        // Read after the "Active" write-backs, so those are kept.
        const QVariant osd = settings.value(kProfileOSDOn);
        for (const QVariant &profile : _coreDataCache->getProfilesFromDevice(*name).value_or(QVariantList())) {
            const QVariantMap map = profile.toMap();
            if (map.contains(kProfileID))
                writeBack(map.value(kProfileID).toString(), kProfileOSDOn, osd);
        }
    }
    (void)_coreDataCache->updateDeviceSettings(cached ? merged(*cached, settings) : settings, *name);
    return CacheResultDone;
}

} // namespace qv
