// The store client: loading the store, binding the users, and the data
// operations of the active and the local user.
#include "engine/storage/QvCoreDataController.h"

#include "engine/storage/QvButtonLayoutConverter.h"
#include "engine/storage/QvCalibrationConverter.h"
#include "engine/storage/QvInterDeviceConverter.h"
#include "engine/storage/QvStoreClientResultCode.h"
#include "engine/storage/QvStorageKeys.h"
#include "engine/storage/layerdoc/QvCoreDataFormatter.h"
#include <QUuid>
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"

namespace qv {
namespace {

const QString kDeviceName = QStringLiteral("DeviceName");
const QString kPID = QStringLiteral("PID");
const QString kVID = QStringLiteral("VID");
const QString kDeviceType = QStringLiteral("DeviceType");
const QString kProductString = QStringLiteral("ProductString");
const QString kProfileID = QStringLiteral("ProfileID");
const QString kItemUuid = QStringLiteral("uuid");

int folded(int storeResult)
{
    return storeResult == 0 ? StoreClientResultDone : StoreClientResultFailed;
}

// Adds what a device's settings take from its store record.
void addRecordSettings(QVariantMap &settings, const QVariantMap &record)
{
    for (const QString &key : {kPID, kVID, kDeviceType}) {
        if (record.contains(key))
            settings.insert(key, record.value(key));
    }
    if (record.contains(kDeviceName))
        settings.insert(kProductString, record.value(kDeviceName));
}

QVariantMap deviceDetails(const QString &deviceName, quint16 pid, quint16 vid, const QString &deviceType)
{
    return {{kDeviceName, deviceName}, {kPID, int(pid)}, {kVID, int(vid)}, {kDeviceType, deviceType}};
}

} // namespace

QvCoreDataController::~QvCoreDataController()
{
    unloadCoreData();
}

int QvCoreDataController::loadCoreData()
{
    return loadCoreData(QvCoreStorageLoader::sharedQvCoreDataStorage());
}

int QvCoreDataController::loadCoreData(std::shared_ptr<QvCoreDataStorageProtocol> storage)
{
    if (!storage)
        return StoreClientResultNoStore;
    unloadCoreData();
    _corestorage = std::move(storage);
    _corestorage->setDelegate(this);
    return StoreClientResultDone;
}

void QvCoreDataController::unloadCoreData()
{
    if (_corestorage) {
        // The storage object outlives this client; it must not call back.
        _corestorage->setDelegate(nullptr);
        if (_currentUser)
            (void)_corestorage->deleteUserObject(_currentUser);
        if (_currentLocalUser)
            (void)_corestorage->deleteLocalUserObject(_currentLocalUser);
    }
    _currentUser.reset();
    _currentLocalUser.reset();
    _corestorage.reset();
    _currentUserName.clear();
}

void QvCoreDataController::coreDataChange(int change, const QVariantMap &changes)
{
    if (change == CoreDataChangeActiveUserSwitched)
        _sequenceResetPending = true;
    if (_delegate)
        _delegate->coreDataChange(change, changes);
}

void QvCoreDataController::applyPendingReset()
{
    if (_sequenceResetPending.exchange(false)) {
        _macroConverter.setMacroSequence(0);
        _profileSequence.clear();
    }
}

QvCoreDataController::FillScope::FillScope(QvCoreDataController &controller) : _controller(controller)
{
    ++_controller._fillDepth;
}

QvCoreDataController::FillScope::~FillScope()
{
    if (--_controller._fillDepth == 0) {
        _controller._userValidatedInFill = false;
        _controller._localUserValidatedInFill = false;
    }
}

int QvCoreDataController::checkCoreData()
{
    applyPendingReset();
    _currentUserName.clear();
    if (!_corestorage)
        return StoreClientResultNoStore;
    if (_currentUser && !_userValidatedInFill && !_currentUser->isValid()) {
        (void)_corestorage->deleteUserObject(_currentUser);
        _currentUser.reset();
    }
    if (!_currentUser)
        _currentUser = _corestorage->getActiveUserObject();
    if (!_currentUser)
        return StoreClientResultNoUser;
    _currentUserName = _currentUser->username();
    _userValidatedInFill = _fillDepth > 0;
    return StoreClientResultDone;
}

int QvCoreDataController::checkLocalCoreData()
{
    if (!_corestorage || checkCoreData() != StoreClientResultDone)
        return StoreClientResultNoStore;
    if (_currentLocalUser && (_localUserValidatedInFill || _currentLocalUser->isValid())
        && _currentLocalUser->username() == _currentUserName) {
        _localUserValidatedInFill = _fillDepth > 0;
        return StoreClientResultDone;
    }
    if (_currentLocalUser) {
        (void)_corestorage->deleteLocalUserObject(_currentLocalUser);
        _currentLocalUser.reset();
    }
    // Naming the one local user after the active user keeps its devices and
    // calibration; it is never removed first.
    (void)_corestorage->createNewLocalUser(_currentUserName);
    _currentLocalUser = _corestorage->getLocalUserObject();
    if (!_currentLocalUser || _currentLocalUser->username() != _currentUserName)
        return StoreClientResultNoUser;
    _localUserValidatedInFill = _fillDepth > 0;
    return StoreClientResultDone;
}

// Macros and inter-device functions.

int QvCoreDataController::getMacros(std::optional<QVariantList> &macros)
{
    if (const int check = checkCoreData())
        return check;
    const std::optional<QVariantList> stored = _currentUser->macros();
    if (!stored)
        return StoreClientResultNotFound;
    _macroConverter.setMacroSequence(0);
    QVariantList converted;
    for (const QVariant &details : *stored) {
        if (auto macro = _macroConverter.parsedMacroFromCoreData(details.toMap()))
            converted.append(*macro);
    }
    if (converted.isEmpty()) {
        macros.reset();
        return StoreClientResultNotFound;
    }
    macros = std::move(converted);
    return StoreClientResultDone;
}

int QvCoreDataController::getMacroWithUUID(const QString &uuid, std::optional<QVariantMap> &macro)
{
    if (const int check = checkCoreData())
        return check;
    const auto stored = _currentUser->macroWithUUID(uuid);
    if (!stored)
        return StoreClientResultNotFound;
    macro = _macroConverter.parsedMacroFromCoreData(stored);
    return macro ? StoreClientResultDone : StoreClientResultNotFound;
}

int QvCoreDataController::addMacro(const QVariantMap &macro)
{
    if (const int check = checkCoreData())
        return check;
    const auto details = _macroConverter.parsedMacroToCoreData(macro);
    return folded(_currentUser->addMacro(details ? QVariant(*details) : QVariant()));
}

int QvCoreDataController::updateMacroWithUUID(const QString &uuid, const QVariantMap &macro)
{
    if (const int check = checkCoreData())
        return check;
    const auto details = _macroConverter.parsedMacroToCoreData(macro);
    return folded(_currentUser->updateMacroWithUUID(uuid, details ? QVariant(*details) : QVariant()));
}

int QvCoreDataController::deleteMacroWithUUID(const QString &uuid)
{
    if (const int check = checkCoreData())
        return check;
    return folded(_currentUser->removeMacro(uuid));
}

int QvCoreDataController::getInterDeviceFunctions(std::optional<QVariantList> &functions)
{
    if (const int check = checkCoreData())
        return check;
    const std::optional<QVariantList> stored = _currentUser->interDeviceFunctions();
    if (!stored)
        return StoreClientResultNotFound;
    QVariantList converted;
    for (const QVariant &details : *stored) {
        if (auto function = QvInterDeviceConverter::parsedInterDeviceFromCoreData(details.toMap()))
            converted.append(*function);
    }
    if (converted.isEmpty()) {
        functions.reset();
        return StoreClientResultNotFound;
    }
    functions = std::move(converted);
    return StoreClientResultDone;
}

int QvCoreDataController::getInterDeviceFunctionWithUUID(const QString &uuid, std::optional<QVariantMap> &function)
{
    if (const int check = checkCoreData())
        return check;
    const auto stored = _currentUser->interDeviceFunctionWithUUID(uuid);
    if (!stored)
        return StoreClientResultNotFound;
    function = QvInterDeviceConverter::parsedInterDeviceFromCoreData(stored);
    return function ? StoreClientResultDone : StoreClientResultNotFound;
}

int QvCoreDataController::addInterDeviceFunction(const QVariantMap &function)
{
    if (const int check = checkCoreData())
        return check;
    const auto details = QvInterDeviceConverter::parsedInterDeviceToCoreData(function);
    return folded(_currentUser->addInterDeviceFunction(details ? QVariant(*details) : QVariant()));
}

int QvCoreDataController::updateInterDeviceFunctionWithUUID(const QString &uuid, const QVariantMap &function)
{
    if (const int check = checkCoreData())
        return check;
    const auto details = QvInterDeviceConverter::parsedInterDeviceToCoreData(function);
    return folded(_currentUser->updateInterDeviceFunctionWithUUID(uuid, details ? QVariant(*details) : QVariant()));
}

int QvCoreDataController::deleteInterDeviceFunctionWithUUID(const QString &uuid)
{
    if (const int check = checkCoreData())
        return check;
    return folded(_currentUser->removeInterDeviceFunction(uuid));
}

// Profiles.

std::optional<QVariantMap> QvCoreDataController::profileFromStore(const QVariantMap &details,
                                                                  const QString &deviceName)
{
    auto profile = parsedProfileFromCoreData(details, deviceName);
    if (profile && deviceName == QLatin1String(kTolvane2013))
        profile = QvButtonLayoutConverter::tolvane2013FromCoreData(profile);
    return profile;
}

int QvCoreDataController::getProfiles(std::optional<QVariantList> &profiles, const QString &deviceName)
{
    if (const int check = checkCoreData())
        return check;
    const std::optional<QVariantList> stored = _currentUser->profilesForDevice(deviceName);
    if (!stored)
        return StoreClientResultNotFound;
    _profileSequence[deviceName] = 0;
    QVariantList converted;
    for (const QVariant &details : *stored) {
        if (auto profile = profileFromStore(details.toMap(), deviceName))
            converted.append(*profile);
    }
    if (converted.isEmpty()) {
        profiles.reset();
        return StoreClientResultNotFound;
    }
    profiles = std::move(converted);
    return StoreClientResultDone;
}

int QvCoreDataController::getProfileWithUUID(const QString &uuid, std::optional<QVariantMap> &profile,
                                             const QString &deviceName)
{
    if (const int check = checkCoreData())
        return check;
    const auto stored = _currentUser->profileWithUUID(uuid, deviceName);
    if (!stored)
        return StoreClientResultNotFound;
    profile = profileFromStore(*stored, deviceName);
    return profile ? StoreClientResultDone : StoreClientResultNotFound;
}

int QvCoreDataController::writeProfile(const std::optional<QString> &uuid, const QVariantMap &profile,
                                       const QString &deviceName)
{
    if (const int check = checkCoreData())
        return check;
    const bool tolvane = deviceName == QLatin1String(kTolvane2013);
    const QVariantMap engineForm = tolvane ? QvButtonLayoutConverter::tolvane2013ToCoreData(profile) : profile;
    std::optional<QVariantMap> tierListFileUUIDs;
    const auto details = parsedProfileToCoreData(engineForm, deviceName, tierListFileUUIDs);
    const QVariant stored = details ? QVariant(*details) : QVariant();
    const int result = uuid ? _currentUser->updateProfileWithUUID(*uuid, stored, deviceName)
                            : _currentUser->addProfile(stored, deviceName);
    // Tier lists belong to a stored profile only.
    if (result == 0)
        updateTierList(engineForm, deviceName, tierListFileUUIDs);
    return folded(result);
}

int QvCoreDataController::addProfile(const QVariantMap &profile, const QString &deviceName)
{
    return writeProfile(std::nullopt, profile, deviceName);
}

int QvCoreDataController::updateProfileWithUUID(const QString &uuid, const QVariantMap &profile,
                                                const QString &deviceName)
{
    return writeProfile(uuid, profile, deviceName);
}

int QvCoreDataController::deleteProfileWithUUID(const QString &uuid, const QString &deviceName)
{
    if (const int check = checkCoreData())
        return check;
    QVariantList tierLists;
    if (getTierLists(tierLists, deviceName, uuid) == StoreClientResultDone) {
        for (const QVariant &tierList : std::as_const(tierLists)) {
            const QString tierUuid = tierList.toMap().value(kItemUuid).toString();
            if (!tierUuid.isEmpty())
                (void)removeTierListWithUUID(tierUuid, uuid, deviceName);
        }
    }
    return folded(_currentUser->removeProfile(uuid, deviceName));
}

// Lighting layers and tier lists.

std::optional<QVariantMap> QvCoreDataController::parsedRGBLayerSettingsToCoreData(
    const std::optional<QVariantMap> &layer)
{
    return QvCoreDataFormatter::convertRGBLayerDictionaryToCoreData(layer,
                                                                  QvCoreDataFormatter::GroupRandomField::Random);
}

std::optional<QVariantMap> QvCoreDataController::parsedRGBLayerSettingsFromCoreData(
    const std::optional<QVariantMap> &details)
{
    return QvCoreDataFormatter::convertCoreDataToRGBLayerDictionary(details,
                                                                  QvCoreDataFormatter::GroupRandomField::Random);
}

void QvCoreDataController::updateTierList(const QVariantMap &profile, const QString &deviceName,
                                          const std::optional<QVariantMap> &tiersFileUUIDs)
{
    const QString profileID = profile.value(storagekey::profileID).toString();
    if (deviceName.isEmpty() || !tiersFileUUIDs || !tiersFileUUIDs->contains(profileID) ||
        !profile.contains(storagekey::ledEffectList))
        return;
    const QVariantMap chosen = tiersFileUUIDs->value(profileID).toMap();
    const QVariantMap entries = profile.value(storagekey::ledEffectList).toMap();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const QVariantMap effects = it.value().toMap();
        if (!effects.contains(QStringLiteral("AdvanceRGB")))
            continue;
        QString tierUuid = chosen.value(it.key()).toString();
        if (tierUuid.isEmpty()) {
            // The stored lists come unordered; take the smallest uuid so the
            // same list is picked every time.
            QVariantList stored;
            if (getTierLists(stored, deviceName, profileID) == StoreClientResultDone) {
                for (const QVariant &list : std::as_const(stored)) {
                    const QString candidate = list.toMap().value(kItemUuid).toString();
                    if (!candidate.isEmpty() && (tierUuid.isEmpty() || candidate < tierUuid))
                        tierUuid = candidate;
                }
            }
            if (tierUuid.isEmpty())
                tierUuid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        }
        const QVariantMap advance = effects.value(QStringLiteral("AdvanceRGB")).toMap();
        if (!advance.contains(QStringLiteral("AdvanceRGBLayers")))
            continue;
        QVariantList tiers;
        const QVariantList layers = advance.value(QStringLiteral("AdvanceRGBLayers")).toList();
        for (qsizetype level = 0; level < layers.size(); ++level) {
            tiers.append(QVariantMap{{QStringLiteral("level"), static_cast<int>(level)},
                                     {QStringLiteral("UUID"), layers.at(level).toString()}});
        }
        if (!tiers.isEmpty())
            (void)saveTierList(QVariantMap{{kItemUuid, tierUuid}, {QStringLiteral("tiers"), tiers}}, deviceName,
                               profileID);
    }
}

int QvCoreDataController::getAllLayerSettings(std::optional<QVariantList> &layers, const QString &deviceName,
                                              const QString &profileUUID)
{
    if (const int check = checkCoreData())
        return check;
    const auto stored = _currentUser->getAllLayerSettingsForProfile(profileUUID, deviceName);
    if (!stored)
        return StoreClientResultNotFound;
    QVariantList converted;
    for (const QVariant &details : *stored) {
        if (auto layer = parsedRGBLayerSettingsFromCoreData(details.toMap()))
            converted.append(*layer);
    }
    if (converted.isEmpty()) {
        layers.reset();
        return StoreClientResultNotFound;
    }
    layers = std::move(converted);
    return StoreClientResultDone;
}

int QvCoreDataController::getLayerSettings(std::optional<QVariantMap> &layer, const QString &uuid,
                                           const QString &deviceName, const QString &profileUUID)
{
    if (const int check = checkCoreData())
        return check;
    const auto stored = _currentUser->getLayerSettingsWithUUID(uuid, profileUUID, deviceName);
    if (!stored)
        return StoreClientResultNotFound;
    layer = parsedRGBLayerSettingsFromCoreData(stored);
    return layer ? StoreClientResultDone : StoreClientResultNotFound;
}

int QvCoreDataController::saveLayerSettings(const QVariantMap &layer, const QString &deviceName,
                                            const QString &profileUUID)
{
    if (const int check = checkCoreData())
        return check;
    const auto details = parsedRGBLayerSettingsToCoreData(layer);
    return folded(_currentUser->saveLayerSettings(details ? QVariant(*details) : QVariant(), profileUUID, deviceName));
}

int QvCoreDataController::saveLayerSettingList(const QVariantList &layers, const QString &deviceName,
                                               const QString &profileUUID)
{
    if (const int check = checkCoreData())
        return check;
    if (layers.isEmpty())
        return StoreClientResultFailed;
    QVariantList saved;
    bool allSaved = true;
    for (qsizetype start = 0; start < layers.size(); start += kLayerSaveChunk) {
        QVariantList chunk;
        for (qsizetype i = start; i < std::min<qsizetype>(start + kLayerSaveChunk, layers.size()); ++i) {
            if (auto details = parsedRGBLayerSettingsToCoreData(layers.at(i).toMap()))
                chunk.append(*details);
        }
        // Only what the store took is announced; any refused chunk fails the save.
        if (_currentUser->saveLayerSettingList(chunk, profileUUID, deviceName) == 0)
            saved += chunk;
        else
            allSaved = false;
    }
    if (!saved.isEmpty())
        _currentUser->postLayerSettingListNotification(saved, profileUUID, deviceName);
    return allSaved ? StoreClientResultDone : StoreClientResultFailed;
}

int QvCoreDataController::deleteLayerSettings(const QString &uuid, const QString &deviceName,
                                              const QString &profileUUID)
{
    if (const int check = checkCoreData())
        return check;
    return folded(_currentUser->removeLayerSettingsWithUUID(uuid, profileUUID, deviceName));
}

int QvCoreDataController::getTierLists(QVariantList &tierLists, const QString &deviceName,
                                       const QString &profileUUID)
{
    if (const int check = checkCoreData())
        return check;
    const auto stored = _currentUser->getAllTierListsForProfile(profileUUID, deviceName);
    if (!stored || stored->isEmpty())
        return StoreClientResultNotFound;
    tierLists = *stored;
    return StoreClientResultDone;
}

int QvCoreDataController::saveTierList(const QVariantMap &tierList, const QString &deviceName,
                                       const QString &profileUUID)
{
    if (const int check = checkCoreData())
        return check;
    return folded(_currentUser->saveTierList(tierList, profileUUID, deviceName));
}

int QvCoreDataController::removeTierListWithUUID(const QString &uuid, const QString &profileUUID,
                                                 const QString &deviceName)
{
    if (const int check = checkCoreData())
        return check;
    return folded(_currentUser->removeTierListWithUUID(uuid, profileUUID, deviceName));
}

// Devices, device settings and calibration lists.

std::optional<QStringList> QvCoreDataController::getDeviceNames()
{
    const std::optional<QVariantList> devices = getDevices();
    if (!devices)
        return std::nullopt;
    QStringList names = deviceNames(*devices);
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

std::optional<QVariantList> QvCoreDataController::getDevices()
{
    if (checkCoreData())
        return std::nullopt;
    return _currentUser->devices();
}

QStringList QvCoreDataController::deviceNames(const QVariantList &devices)
{
    QStringList names;
    for (const QVariant &device : devices) {
        const QString name = device.toMap().value(kDeviceName).toString();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

QHash<QString, QVariantMap> QvCoreDataController::devicesByName(const QVariantList &devices)
{
    QHash<QString, QVariantMap> records;
    for (const QVariant &device : devices) {
        const QVariantMap record = device.toMap();
        const QString name = record.value(kDeviceName).toString();
        if (!name.isEmpty() && !records.contains(name))
            records.insert(name, record);
    }
    return records;
}

int QvCoreDataController::addDevice(const QString &deviceName, quint16 pid, quint16 vid, const QString &deviceType)
{
    if (const int check = checkCoreData())
        return check;
    return folded(_currentUser->addDevice(deviceDetails(deviceName, pid, vid, deviceType)));
}

int QvCoreDataController::removeDevice(const QString &deviceName)
{
    if (const int check = checkCoreData())
        return check;
    return folded(_currentUser->removeDeviceWithName(deviceName));
}

void QvCoreDataController::refreshDeviceSettingForDevice(const QString &deviceName)
{
    const auto record = checkCoreData() == StoreClientResultDone ? _currentUser->deviceWithName(deviceName)
                                                                  : std::nullopt;
    _deviceSettings = QVariantMap();
    if (!record)
        return;
    if (record->contains(kDeviceName)) {
        std::optional<QVariantList> profiles;
        (void)getProfiles(profiles, deviceName);
    }
    addRecordSettings(*_deviceSettings, *record);
}

int QvCoreDataController::getProfilesAndDeviceSetting(const QString &deviceName, std::optional<QVariantList> &profiles,
                                                      std::optional<QVariantMap> &setting)
{
    if (const int check = checkCoreData())
        return check;
    return getProfilesAndDeviceSetting(deviceName, _currentUser->deviceWithName(deviceName), profiles, setting);
}

int QvCoreDataController::getProfilesAndDeviceSetting(const QString &deviceName,
                                                      const std::optional<QVariantMap> &record,
                                                      std::optional<QVariantList> &profiles,
                                                      std::optional<QVariantMap> &setting)
{
    if (const int check = checkCoreData())
        return check;
    // The settings are rebuilt from this one read of the profiles: their
    // conversion notes the active profile and the device-wide values.
    _deviceSettings = QVariantMap();
    const int read = getProfiles(profiles, deviceName);
    if (!record || !record->contains(kDeviceName))
        _deviceSettings = QVariantMap();
    if (record)
        addRecordSettings(*_deviceSettings, *record);
    setting = *_deviceSettings;
    return read;
}

int QvCoreDataController::getDeviceSettingForDevice(const QString &deviceName, std::optional<QVariantMap> &setting)
{
    if (const int check = checkCoreData())
        return check;
    refreshDeviceSettingForDevice(deviceName);
    if (!_deviceSettings)
        return StoreClientResultNoDeviceSettings;
    setting = *_deviceSettings;
    return StoreClientResultDone;
}

int QvCoreDataController::updateDeviceSettingForDevice(const QString &, const QVariantMap &)
{
    return checkCoreData();
}

int QvCoreDataController::getCalibrationListForDevice(const QString &deviceName, std::optional<QVariantMap> &list)
{
    if (const int check = checkCoreData())
        return check;
    const auto stored = _currentUser->calibrationListForDevice(deviceName);
    if (!stored)
        return StoreClientResultNotFound;
    list = QvCalibrationConverter::parsedCalibrationListFromCoreData(stored, false);
    return list ? StoreClientResultDone : StoreClientResultNotFound;
}

int QvCoreDataController::updateCalibrationListForDevice(const QString &deviceName, const QVariantMap &list)
{
    if (const int check = checkCoreData())
        return check;
    const auto details = QvCalibrationConverter::parsedCalibrationListToCoreData(list, false);
    return folded(_currentUser->updateCalibrationListWithDetails(details ? QVariant(*details) : QVariant(),
                                                                 deviceName));
}

int QvCoreDataController::getLocalCalibrationListForDevice(const QString &deviceName,
                                                           std::optional<QVariantMap> &list)
{
    if (const int check = checkLocalCoreData())
        return check;
    const auto stored = _currentLocalUser->calibrationListForDevice(deviceName);
    if (!stored)
        return StoreClientResultNotFound;
    list = QvCalibrationConverter::parsedCalibrationListFromCoreData(stored, true);
    return list ? StoreClientResultDone : StoreClientResultNotFound;
}

int QvCoreDataController::updateLocalCalibrationListForDevice(const QString &deviceName, const QVariantMap &list)
{
    if (const int check = checkLocalCoreData())
        return check;
    const auto details = QvCalibrationConverter::parsedCalibrationListToCoreData(list, true);
    const QVariant stored = details ? QVariant(*details) : QVariant();
    if (_currentLocalUser->updateCalibrationListWithDetails(stored, deviceName) == 0)
        return StoreClientResultDone;
    if (addLocalDevice(deviceName, 0, 0, QString()) != StoreClientResultDone)
        return StoreClientResultFailed;
    return folded(_currentLocalUser->updateCalibrationListWithDetails(stored, deviceName));
}

int QvCoreDataController::addLocalDevice(const QString &deviceName, quint16 pid, quint16 vid,
                                         const QString &deviceType)
{
    if (const int check = checkLocalCoreData())
        return check;
    return folded(_currentLocalUser->addDevice(deviceDetails(deviceName, pid, vid, deviceType)));
}

int QvCoreDataController::removeLocalDevice(const QString &deviceName)
{
    if (const int check = checkLocalCoreData())
        return check;
    return folded(_currentLocalUser->removeDeviceWithName(deviceName));
}

} // namespace qv
