#include "engine/macros/QvProfileMacroController.h"

#include "engine/macros/MacroDetails.h"
#include "engine/macros/QvProfileMacroKeys.h"
#include "engine/macros/QvProfileMacroStorage.h"
#include "engine/storage/QvCacheOperation.h"
#include "engine/storage/QvCoreDataCache.h"
#include "engine/storage/QvCoreDataDevice.h"

#include <array>
#include <utility>

using namespace QvProfileMacroKeys;
using qv::QvCoreDataDevice;

namespace {

QString key(const char *name)
{
    return QLatin1String(name);
}

constexpr auto kPID = "PID";
constexpr auto kVID = "VID";
constexpr auto kDeviceType = "DeviceType";
constexpr auto kCanEditKeys = "CanEditKeys";
constexpr auto kLEDEffectList = "LEDEffectList";
constexpr auto kLighting = "Lighting";
constexpr auto kInterdeviceID = "Interdevice ID";

// Products stored under another product's name.
struct ProductRename
{
    const char *productString;
    const char *deviceName;
};
constexpr std::array kProductRenames{ProductRename{"Skarn Torrin V2", "Skarn Torrin"}};

std::optional<QVariantMap> present(std::optional<QVariantMap> map)
{
    return map && !map->isEmpty() ? map : std::nullopt;
}

} // namespace

QvProfileMacroController::QvProfileMacroController() = default;

QvProfileMacroController::~QvProfileMacroController()
{
    _profileCoreData.reset();
    _macroCoreData.reset();
    _interdeviceCoreData.reset();
}

QString QvProfileMacroController::deviceNameForProduct(const QString &productString)
{
    for (const ProductRename &rename : kProductRenames) {
        if (productString == QLatin1String(rename.productString))
            return QLatin1String(rename.deviceName);
    }
    return productString;
}

std::unique_ptr<QvProfileMacroController> QvProfileMacroController::initWithDefaultSettings(const QVariantMap &defaults)
{
    return initWithDefaultSettings(qv::QvCoreDataCache::sharedInstance(), defaults);
}

std::unique_ptr<QvProfileMacroController> QvProfileMacroController::initWithDefaultSettings(qv::QvCoreDataCache *cache,
                                                                                            const QVariantMap &defaults)
{
    std::unique_ptr<QvProfileMacroController> controller(new QvProfileMacroController());
    const QVariantMap settings = defaults.value(key(kDeviceSettings)).toMap();
    const QVariantMap defaultProfile = defaults.value(key(kProfiles)).toList().value(0).toMap();
    const QString productString = settings.value(key(kProductString)).toString();

    controller->_profileCoreData = QvCoreDataDevice::initWithDevice(
        cache, deviceNameForProduct(productString), quint16(settings.value(key(kPID)).toLongLong()),
        quint16(settings.value(key(kVID)).toLongLong()), settings.value(key(kDeviceType)).toString(), defaultProfile);
    controller->_macroCoreData = QvCoreDataDevice::initWithDevice(cache, QString(), 0, 0, QString(), {});
    controller->_interdeviceCoreData = QvCoreDataDevice::initWithDevice(cache, QString(), 0, 0, QString(), {});
    controller->_productName = productString;
    return controller;
}

void QvProfileMacroController::setDelegate(std::shared_ptr<qv::QvCoreDataDeviceProtocol> delegate)
{
    if (!delegate)
        return;
    _delegate = std::move(delegate);
    if (_profileCoreData)
        _profileCoreData->setDelegate(_delegate.get());
    if (_macroCoreData)
        _macroCoreData->setDelegate(_delegate.get());
}

// Reads.

std::optional<QVariantMap> QvProfileMacroController::getDefaultProfileSettings() const
{
    return _profileCoreData ? present(_profileCoreData->getDefaultProfile()) : std::nullopt;
}

QVariantMap QvProfileMacroController::getProductInfoSettings() const
{
    QVariantMap info;
    if (const auto settings = getProductDescriptionInfo())
        info.insert(key(kDeviceSettings), *settings);
    if (const auto profiles = getAllProfilesWithSettings(); profiles && !profiles->isEmpty())
        info.insert(key(kProfiles), *profiles);
    if (const auto macros = getAllMacros(); macros && !macros->isEmpty())
        info.insert(key(kMacros), *macros);
    return info;
}

std::optional<QVariantMap> QvProfileMacroController::getProductDescriptionInfo() const
{
    return _profileCoreData ? _profileCoreData->getDeviceSettings() : std::nullopt;
}

std::optional<QString> QvProfileMacroController::getActiveProfileUUID() const
{
    const auto settings = getProductDescriptionInfo();
    if (!settings || !settings->contains(key(kActiveProfile)))
        return std::nullopt;
    return settings->value(key(kActiveProfile)).toString();
}

std::optional<QVariantMap> QvProfileMacroController::getActiveProfileSettings() const
{
    const auto uuid = getActiveProfileUUID();
    return uuid ? getProfileWithId(*uuid) : std::nullopt;
}

std::optional<QVariantList> QvProfileMacroController::getAllProfilesWithSettings() const
{
    return _profileCoreData ? _profileCoreData->getProfiles() : std::nullopt;
}

std::optional<QVariantMap> QvProfileMacroController::getProfileWithId(const QString &uuid) const
{
    return _profileCoreData ? _profileCoreData->getProfileWithUUID(uuid) : std::nullopt;
}

std::optional<QVariantList> QvProfileMacroController::getInterdeviceFunctions() const
{
    return _interdeviceCoreData ? _interdeviceCoreData->getInterDeviceFunctions() : std::nullopt;
}

std::optional<QVariantMap> QvProfileMacroController::getLocalCalibrationSettings() const
{
    return _profileCoreData ? _profileCoreData->getLocalCalibrationSettings() : std::nullopt;
}

std::optional<QVariantMap> QvProfileMacroController::getCalibrationSettings() const
{
    return _profileCoreData ? _profileCoreData->getCalibrationSettings() : std::nullopt;
}

std::optional<QVariantList> QvProfileMacroController::rgbLayersFromProfile(const QString &profileUUID) const
{
    return _profileCoreData ? _profileCoreData->rgbLayersFromProfile(profileUUID) : std::nullopt;
}

std::optional<QVariantMap> QvProfileMacroController::getRGBLayersFromProfile(const QString &profileUUID) const
{
    return _profileCoreData ? _profileCoreData->getRGBLayersFromProfile(profileUUID) : std::nullopt;
}

std::optional<QVariantMap> QvProfileMacroController::getRGBLayerWithId(const QString &layerUUID,
                                                                       const QString &profileUUID) const
{
    return _profileCoreData ? _profileCoreData->getRGBLayerWithUUID(layerUUID, profileUUID) : std::nullopt;
}

namespace {

std::optional<QVariantMap> ledEffectsOf(const std::optional<QVariantMap> &profile)
{
    if (!profile || !profile->contains(key(kLEDEffectList)))
        return std::nullopt;
    return QVariantMap{{key(kLEDEffectList), profile->value(key(kLEDEffectList))}};
}

} // namespace

std::optional<QVariantMap> QvProfileMacroController::getLEDEffectsOfProfileWith(const QString &profileUUID) const
{
    return ledEffectsOf(getProfileWithId(profileUUID));
}

std::optional<QVariantMap> QvProfileMacroController::getLEDEffectsOfDefaultProfile() const
{
    return ledEffectsOf(getDefaultProfileSettings());
}

std::optional<QVariantList> QvProfileMacroController::getLightingOfProfileWith(const QString &profileUUID) const
{
    const auto profile = getProfileWithId(profileUUID);
    if (!profile || !profile->contains(key(kLighting)))
        return std::nullopt;
    return profile->value(key(kLighting)).toList();
}

// Profiles.

int QvProfileMacroController::addNewProfileWithData(const QVariantList &data)
{
    const QVariantMap profile = data.value(0).toMap();
    if (profile.isEmpty())
        return kMissing;
    if (!_profileCoreData)
        return qv::CacheResultFacadeRefused;
    const int result = _profileCoreData->addProfile(profile);
    const auto canEditKeys = profile.constFind(key(kCanEditKeys));
    if (canEditKeys == profile.constEnd() || canEditKeys->toBool())
        (void)setAsActiveProfileWithData({profile.value(key(kProfileID))});
    return result;
}

int QvProfileMacroController::removeProfileWithData(const QVariantList &data)
{
    const QString uuid = data.value(0).toString();
    if (uuid.isEmpty())
        return kMissing;
    return _profileCoreData ? _profileCoreData->deleteProfileWithUUID(uuid) : qv::CacheResultFacadeRefused;
}

int QvProfileMacroController::setAsActiveProfileWithData(const QVariantList &data)
{
    const QString uuid = data.value(0).toString();
    if (uuid.isEmpty())
        return kMissing;
    if (!_profileCoreData)
        return qv::CacheResultFacadeRefused;
    QVariantMap settings = _profileCoreData->getDeviceSettings().value_or(QVariantMap());
    settings.insert(key(kActiveProfile), uuid);
    return _profileCoreData->updateDeviceSettings(settings);
}

int QvProfileMacroController::updateSettingsWithData(const QVariantList &data)
{
    const QString uuid = data.value(0).toString();
    const QVariantMap details = data.value(1).toMap();
    if (uuid.isEmpty() || details.isEmpty())
        return kMissing;
    return _profileCoreData ? _profileCoreData->updateProfileWithUUID(uuid, details) : qv::CacheResultFacadeRefused;
}

int QvProfileMacroController::updateAllProfilesWithData(const QVariantList &data)
{
    if (data.isEmpty() || data.at(0).typeId() != QMetaType::QVariantList)
        return kMissing;
    return updateAllProfilesWithNewProfiles(data.at(0).toList());
}

int QvProfileMacroController::updateAllProfilesWithNewProfiles(const QVariantList &profiles)
{
    if (!_profileCoreData)
        return qv::CacheResultFacadeRefused;
    (void)_profileCoreData->deleteAllProfiles();
    int result = qv::CacheResultDone;
    for (const QVariant &profile : profiles)
        result = _profileCoreData->addProfile(profile.toMap());
    return result;
}

int QvProfileMacroController::updateCommonSettingsWithData(const QVariantList &data)
{
    const QVariantMap settings = data.value(0).toMap();
    if (settings.isEmpty())
        return kMissing;
    return QvProfileMacroStorage::updateProfileWithProfileID(0, settings, _productName) ? 0 : kMissing;
}

int QvProfileMacroController::updateButtonsWithData(const QVariantList &data)
{
    bool ok = false;
    const qint64 index = data.value(0).toLongLong(&ok);
    const QVariantMap buttons = data.value(1).toMap();
    if (!ok || buttons.isEmpty())
        return kMissing;
    return QvProfileMacroStorage::updateButtonsInProfileID(index, buttons, _productName) ? 0 : kMissing;
}

int QvProfileMacroController::setAsActiveProfileWithID(qint64 index)
{
    return QvProfileMacroStorage::setAsActiveProfile(index, _productName) ? 0 : kMissing;
}

// Inter-device functions, calibration, lighting layers.

int QvProfileMacroController::addInterdeviceWithData(const QVariantMap &function)
{
    if (function.isEmpty())
        return kMissing;
    return _interdeviceCoreData ? _interdeviceCoreData->addInterDeviceFunction(function)
                                : qv::CacheResultFacadeRefused;
}

int QvProfileMacroController::deleteInterdeviceWithId(const QString &uuid)
{
    if (uuid.isEmpty())
        return kMissing;
    return _interdeviceCoreData ? _interdeviceCoreData->deleteInterDeviceFunctionWithUUID(uuid)
                                : qv::CacheResultFacadeRefused;
}

int QvProfileMacroController::updateInterdeviceWithData(const QVariantMap &function)
{
    if (function.isEmpty())
        return kMissing;
    return _interdeviceCoreData ? _interdeviceCoreData->updateInterDeviceFunctionWithUUID(
                                      function.value(key(kInterdeviceID)).toString(), function)
                                : qv::CacheResultFacadeRefused;
}

int QvProfileMacroController::updateLocalCalibrationSettingsWithData(const QVariantMap &settings)
{
    if (settings.isEmpty())
        return kMissing;
    return _profileCoreData ? _profileCoreData->updateLocalCalibrationSettings(settings)
                            : qv::CacheResultFacadeRefused;
}

int QvProfileMacroController::updateCalibrationSettingsWithData(const QVariantMap &settings)
{
    if (settings.isEmpty())
        return kMissing;
    return _profileCoreData ? _profileCoreData->updateCalibrationSettings(settings) : qv::CacheResultFacadeRefused;
}

int QvProfileMacroController::updateRGBLayerList(const QVariantList &layers, const QString &profileUUID)
{
    return _profileCoreData ? _profileCoreData->saveRGBLayerList(layers, profileUUID) : qv::CacheResultFacadeRefused;
}

int QvProfileMacroController::deleteRGBLayerWithId(const QString &layerUUID, const QString &profileUUID)
{
    return _profileCoreData ? _profileCoreData->deleteRGBLayerWithUUID(layerUUID, profileUUID)
                            : qv::CacheResultFacadeRefused;
}
