// Profile and settings operations: the store, the device object's copy and
// the device kept in step. The store is written before the device is told.
#include "engine/manager/QvProductDeviceManager.h"

#include "engine/devices/QvDevice.h"
#include "engine/manager/QvDeviceSettingsController.h"
#include "engine/manager/QvSettingArguments.h"

#include <QVariantList>

namespace {

constexpr int kClassID = 1;
constexpr char kProfiles[] = "Profiles";
constexpr char kProfileID[] = "ProfileID";
constexpr char kProfileName[] = "ProfileName";
constexpr char kReturnDictionary[] = "ReturnDictionary";
constexpr char kButtons[] = "Buttons";
constexpr char kKeys[] = "Keys";
constexpr char kQvKeys[] = "QvKeys";
constexpr char kKeymap[] = "Keymap";
constexpr char kKeymapID[] = "KeymapID";
constexpr char kSidePanel[] = "SidePanel";
constexpr char kSidePanelId[] = "SidePanelId";
constexpr char kLighting[] = "Lighting";
constexpr char kLEDEffectList[] = "LEDEffectList";
constexpr char kLEDID[] = "LEDID";
constexpr char kNeedToUpdateDevice[] = "NeedToUpdateDevice";
constexpr char kAcceleration[] = "Acceleration";
constexpr char kAccelerationOn[] = "AccelerationOn";
constexpr char kKeyList[] = "KeyList";
constexpr char kCustom[] = "Custom";
constexpr const char *kDeviceWideKeys[] = {"PowerSaver",   "BatteryCriticalLevel", "BrightnessBattery",
                                           "FollowWiredBrightness", "DockedChargingEffect",
                                           "MouseOrientationCurr"};

enum Operation : int {
    kApply = 0,
    kAdd = 3,
    kUpdate = 4,
    kDelete = 5,
    kSetActive = 6,
    kReplaceAll = 9,
    kReadSettings = 10,
    kReadOnBoardProfiles = 11,
    kReadProfileIDList = 12,
    kReadActiveProfile = 13,
    kReadProfileNames = 14,
    kStoreCommonSettings = 16,
    kApplyTemporarily = 17,
    kRestoreDefaults = 18,
    kCustomKeyColours = 19,
    kUpdateBrightness = 20,
    kUpdateGameLogo = 21,
    kUpdateSensitivity = 22,
};

constexpr int kFailed = -1;

QvDeviceInterface *deviceAt(const QVariantList &items, qsizetype index)
{
    return index < items.size() ? QvSettingArguments::deviceFrom(items.at(index)) : nullptr;
}

bool flagAt(const QVariantList &items, qsizetype index)
{
    return index < items.size() && items.at(index).toBool();
}

QVariantMap mapAt(const QVariantList &items, qsizetype index)
{
    return index < items.size() ? items.at(index).toMap() : QVariantMap();
}

// On-board profile numbers are 1 to 7; anything else is no on-board profile.
int onBoardNumber(const QVariant &profileID)
{
    bool ok = false;
    const int number = profileID.toInt(&ok);
    return ok ? number : 0;
}

bool hasEntries(const QVariant &value)
{
    return value.isValid() && !value.toMap().isEmpty();
}

} // namespace

QVariant QvProductDeviceManager::profileResult(int status) const
{
    if (status != 0 || !mProfileMacroController)
        return {};
    return mProfileMacroController->getProductInfoSettings();
}

void QvProductDeviceManager::pushChangedProfile(const QVariantMap &profile) const
{
    push(kChangedProfilePush, {{QLatin1String(kProductID), int(_productID)}, {QLatin1String(kReturnDictionary), profile}});
}

QVariant QvProductDeviceManager::manageDeviceProfilesAndSettingsWithData(const QVariant &data, int operation)
{
    if (!mProfileMacroController || !mDeviceSettingsController || !_device)
        return {};
    const QVariantList items = data.toList();
    switch (operation) {
    case kApply:
        return profileResult(applyProfile(items));
    case kAdd:
        return profileResult(addProfile(items));
    case kUpdate:
    case kUpdateBrightness:
    case kUpdateGameLogo:
    case kUpdateSensitivity:
        return profileResult(updateProfile(items, operation));
    case kDelete:
        return profileResult(deleteProfile(items));
    case kSetActive:
        return profileResult(setActiveProfile(items));
    case kReplaceAll:
        return profileResult(replaceAllProfiles(items));
    case kReadSettings:
    case kReadOnBoardProfiles:
    case kReadProfileIDList:
    case kReadActiveProfile:
    case kReadProfileNames:
    case kStoreCommonSettings:
        return profileResult(readOnDevice(items, operation));
    case kApplyTemporarily:
        return profileResult(applyTemporarily(items));
    case kRestoreDefaults:
        restoreDefaults();
        return profileResult(0);
    case kCustomKeyColours:
        setCustomKeyColours(items);
        return profileResult(0);
    default:
        return {};
    }
}

int QvProductDeviceManager::variantOperation(int operation, const QVariantMap &settings, QvDeviceInterface *device)
{
    switch (operation) {
    case kUpdateBrightness:
        return mDeviceSettingsController->setDeviceBrightnessSettings(settings, kClassID, device);
    case kUpdateGameLogo:
        return mDeviceSettingsController->setGameLogoStatus(settings, kClassID, device);
    case kUpdateSensitivity:
        return mDeviceSettingsController->setDeviceDPISettings(settings, kClassID, device);
    default:
        return mDeviceSettingsController->setDeviceSettings(settings, kClassID, device);
    }
}

int QvProductDeviceManager::applyProfile(const QVariantList &items)
{
    QvDeviceInterface *device = deviceAt(items, 2);
    if (items.size() < 3 || !device)
        return kFailed;
    _device->newSettings(mProfileMacroController->getProductInfoSettings());
    if (flagAt(items, 3))
        return 0;
    return mDeviceSettingsController->setDeviceSettings(mapAt(items, 1), kClassID, device);
}

int QvProductDeviceManager::addProfile(const QVariantList &items)
{
    QvDeviceInterface *device = deviceAt(items, 1);
    if (items.size() < 2 || !device || items.at(0).typeId() != QMetaType::QVariantMap)
        return kFailed;
    const QVariantMap profile = items.at(0).toMap();
    const QString name = profile.value(QLatin1String(kProfileName)).toString();
    if (const int status = mProfileMacroController->addNewProfileWithData(items); status != 0)
        return status;
    _device->newSettings(mProfileMacroController->getProductInfoSettings());
    if (flagAt(items, 2)) {
        const int number = onBoardNumber(profile.value(QLatin1String(kProfileID)));
        if (mDeviceSettingsController->setAddNewProfileToDevice(device, number) == 0)
            (void)mDeviceSettingsController->setProfileNameToDevice(device, number, name);
    }
    return mDeviceSettingsController->setDeviceSettings(profile, kClassID, device);
}

int QvProductDeviceManager::updateProfile(const QVariantList &items, int operation)
{
    QvDeviceInterface *device = deviceAt(items, 2);
    if (items.size() < 3 || !device)
        return kFailed;
    const QVariant profileID = items.at(0);
    const QVariantMap settings = items.at(1).toMap();
    QVariantMap working = settings;
    const bool deviceOnly = flagAt(items, 4);

    // Only the buttons that differ from the stored ones go to the device.
    const QVariantMap info = mProfileMacroController->getProductInfoSettings();
    if (settings.contains(QLatin1String(kButtons)) && info.contains(QLatin1String(kProfiles))) {
        for (const QVariant &stored : info.value(QLatin1String(kProfiles)).toList()) {
            const QVariantMap profile = stored.toMap();
            if (profile.value(QLatin1String(kProfileID)) != profileID)
                continue;
            if (profile.contains(QLatin1String(kButtons))) {
                const QVariantMap storedButtons = profile.value(QLatin1String(kButtons)).toMap();
                const QVariantMap newButtons = settings.value(QLatin1String(kButtons)).toMap();
                QVariantMap changed;
                for (auto it = newButtons.cbegin(); it != newButtons.cend(); ++it) {
                    if (!storedButtons.contains(it.key())
                        || storedButtons.value(it.key()).toMap() != it.value().toMap())
                        changed.insert(it.key(), it.value());
                }
                if (!changed.isEmpty())
                    working.insert(QLatin1String(kButtons), changed);
            }
            break;
        }
    }

    // Device-wide keys go to every other profile.
    QVariantMap deviceWide;
    for (const char *key : kDeviceWideKeys) {
        if (settings.contains(QLatin1String(key)))
            deviceWide.insert(QLatin1String(key), settings.value(QLatin1String(key)));
    }
    if (!deviceWide.isEmpty()) {
        const bool pushes = operation == kUpdate || operation == kUpdateSensitivity;
        for (const QVariant &stored : mProfileMacroController->getAllProfilesWithSettings()) {
            const QVariant otherID = stored.toMap().value(QLatin1String(kProfileID));
            if (otherID == profileID)
                continue;
            QVariantMap copy = deviceWide;
            if (!deviceOnly)
                (void)mProfileMacroController->updateSettingsWithData({otherID, copy});
            copy.insert(QLatin1String(kProfileID), otherID);
            if (pushes)
                pushChangedProfile(copy);
        }
    }

    // Lighting completed from the stored profile.
    const bool hasLighting = settings.contains(QLatin1String(kLighting));
    const bool hasEffects = settings.contains(QLatin1String(kLEDEffectList));
    if (hasLighting && !hasEffects) {
        const QVariantMap defaults = mProfileMacroController->getLEDEffectsOfDefaultProfile().toMap();
        const QVariantMap stored = mProfileMacroController->getLEDEffectsOfProfileWith(profileID).toMap();
        if (defaults.contains(QLatin1String(kLEDEffectList)) && stored.contains(QLatin1String(kLEDEffectList))) {
            const QVariantMap list = stored.value(QLatin1String(kLEDEffectList)).toMap();
            for (const QVariant &entry : settings.value(QLatin1String(kLighting)).toList()) {
                const QVariantMap led = entry.toMap();
                if (led.contains(QLatin1String(kLEDID))
                    && list.contains(QString::number(led.value(QLatin1String(kLEDID)).toLongLong()))) {
                    working.insert(stored);
                    break;
                }
            }
        }
    } else if (hasEffects && !hasLighting) {
        const QVariantList lighting = mProfileMacroController->getLightingOfProfileWith(profileID).toList();
        const QVariantMap list = settings.value(QLatin1String(kLEDEffectList)).toMap();
        for (const QVariant &entry : lighting) {
            const QVariantMap led = entry.toMap();
            if (led.contains(QLatin1String(kLEDID))
                && list.contains(QString::number(led.value(QLatin1String(kLEDID)).toLongLong()))) {
                working.insert(QLatin1String(kLighting), lighting);
                break;
            }
        }
    }

    int status = deviceOnly ? 0 : mProfileMacroController->updateSettingsWithData(items);
    if (status != 0)
        return status;
    _device->newSettings(mProfileMacroController->getProductInfoSettings());
    if (flagAt(items, 3)) {
        if (settings.value(QLatin1String(kNeedToUpdateDevice)).toBool())
            (void)variantOperation(operation, working, device);
        if (settings.contains(QLatin1String(kProfileName)))
            status = mDeviceSettingsController->setProfileNameToDevice(
                device, onBoardNumber(profileID), settings.value(QLatin1String(kProfileName)).toString());
        return status;
    }
    if (_services.commandQueue)
        _services.commandQueue->resetCommandsForDevice(device);
    return variantOperation(operation, working, device);
}

int QvProductDeviceManager::deleteProfile(const QVariantList &items)
{
    QvDeviceInterface *device = deviceAt(items, 1);
    if (items.size() < 2 || !device)
        return kFailed;
    // The device is told only once the store has let the profile go.
    const int status = mProfileMacroController->removeProfileWithData(items);
    if (status == 0 && flagAt(items, 2))
        (void)mDeviceSettingsController->setDeleteProfileToDevice(device, onBoardNumber(items.at(0)));
    return status;
}

// Fills "Buttons", "Keys" and "QvKeys" left empty from the key map element
// that "KeymapID" names; false when nothing was filled in.
bool QvProductDeviceManager::completeFromDefault(QVariantMap &profile) const
{
    bool completed = false;
    const QVariantList keymap = profile.value(QLatin1String(kKeymap)).toList();
    for (const char *key : {kButtons, kKeys, kQvKeys}) {
        if (!_defaultProfile.contains(QLatin1String(key)) || hasEntries(profile.value(QLatin1String(key)))
            || !profile.contains(QLatin1String(kKeymapID)))
            continue;
        bool ok = false;
        const qsizetype index = profile.value(QLatin1String(kKeymapID)).toLongLong(&ok);
        if (!ok || index < 0 || index >= keymap.size())
            continue;
        profile.insert(QLatin1String(key), keymap.at(index).toMap().value(QLatin1String(key)));
        completed = true;
    }
    return completed;
}

int QvProductDeviceManager::setActiveProfile(const QVariantList &items)
{
    QvDeviceInterface *device = deviceAt(items, 2);
    if (items.size() < 3 || !device)
        return kFailed;
    const QVariant profileID = items.at(0);
    const QVariantMap profile = items.at(1).toMap();

    const auto firstElementReplaced = [](QVariantList list, const QVariantMap &first) {
        if (list.isEmpty())
            list.append(first);
        else
            list[0] = first;
        return list;
    };

    if (_defaultProfile.contains(QLatin1String(kKeymap))) {
        QVariantMap completed = profile;
        bool done = false;
        if (!profile.contains(QLatin1String(kKeymap))) {
            QVariantMap first;
            for (const char *key : {kButtons, kKeys, kQvKeys}) {
                if (profile.contains(QLatin1String(key)))
                    first.insert(QLatin1String(key), profile.value(QLatin1String(key)));
            }
            completed.insert(QLatin1String(kKeymap),
                             firstElementReplaced(_defaultProfile.value(QLatin1String(kKeymap)).toList(), first));
            completed.insert(QLatin1String(kKeymapID), 0);
            done = true;
        }
        done = completeFromDefault(completed) || done;
        if (done) {
            (void)mProfileMacroController->updateSettingsWithData({profileID, completed});
            pushChangedProfile(completed);
        }
    }

    if (_defaultProfile.contains(QLatin1String(kSidePanel))) {
        QVariantMap completed = profile;
        bool done = false;
        if (!profile.contains(QLatin1String(kSidePanel))) {
            QVariantMap first;
            if (profile.contains(QLatin1String(kKeys)))
                first.insert(QLatin1String(kKeys), profile.value(QLatin1String(kKeys)));
            completed.insert(QLatin1String(kSidePanel),
                             firstElementReplaced(_defaultProfile.value(QLatin1String(kSidePanel)).toList(), first));
            completed.insert(QLatin1String(kSidePanelId), 0);
            done = true;
        }
        done = completeFromDefault(completed) || done;
        if (done) {
            (void)mProfileMacroController->updateSettingsWithData({profileID, completed});
            pushChangedProfile(completed);
        }
    }

    if (const int status = mProfileMacroController->setAsActiveProfileWithData(items); status != 0)
        return status;
    _device->newSettings(mProfileMacroController->getProductInfoSettings());
    if (!flagAt(items, 3)) {
        if (_services.commandQueue)
            _services.commandQueue->resetCommandsForDevice(device);
        return mDeviceSettingsController->setDeviceSettings(profile, kClassID, device);
    }
    if (const int status = mDeviceSettingsController->setActiveProfileToDevice(device, onBoardNumber(profileID));
        status != 0)
        return status;
    (void)mDeviceSettingsController->setDeviceSettings(
        {{QLatin1String(kAcceleration), profile.value(QLatin1String(kAcceleration)).toInt()},
         {QLatin1String(kAccelerationOn), profile.value(QLatin1String(kAccelerationOn)).toBool()}},
        kClassID, device);
    return 0;
}

int QvProductDeviceManager::replaceAllProfiles(const QVariantList &items)
{
    QvDeviceInterface *device = deviceAt(items, 1);
    if (items.size() < 2 || !device || items.at(0).typeId() != QMetaType::QVariantList)
        return kFailed;
    const int status = mProfileMacroController->updateAllProfilesWithData(items);
    if (status == 0)
        _device->newSettings(mProfileMacroController->getProductInfoSettings());
    for (const QVariant &entry : items.at(0).toList()) {
        const QVariantMap profile = entry.toMap();
        if (profile.contains(QLatin1String(kButtons)))
            (void)mDeviceSettingsController->setDeviceSettings(
                {{QLatin1String(kButtons), profile.value(QLatin1String(kButtons))}}, kClassID, device);
    }
    return status;
}

int QvProductDeviceManager::readOnDevice(const QVariantList &items, int operation)
{
    QvDeviceInterface *device = deviceAt(items, 1);
    // A settings read starts a new fetch: its last button answer completes it.
    if (operation == kReadSettings)
        _isFetchingDone = false;
    if (operation == kStoreCommonSettings)
        return items.isEmpty() ? kFailed : mProfileMacroController->updateCommonSettingsWithData(items);
    if (items.size() < 2 || !device)
        return kFailed;
    switch (operation) {
    case kReadSettings: {
        const QVariantMap keys = items.at(0).toMap();
        return keys.isEmpty() ? kFailed : mDeviceSettingsController->getDeviceSettings(keys, kClassID, device);
    }
    case kReadOnBoardProfiles:
        if (const int status = mProfileMacroController->updateCommonSettingsWithData(items); status != 0)
            return status;
        return mDeviceSettingsController->getAllProfilesFromDevice(device);
    case kReadProfileIDList:
        return mDeviceSettingsController->getProfileIdListsFromDevice(device);
    case kReadActiveProfile:
        return mDeviceSettingsController->getActiveProfileFromDevice(device);
    case kReadProfileNames: {
        QVariantList ids;
        for (const QVariant &stored :
             mProfileMacroController->getProductInfoSettings().value(QLatin1String(kProfiles)).toList())
            ids.append(stored.toMap().value(QLatin1String(kProfileID)));
        return mDeviceSettingsController->getProfileNameBasedOnProfileID(ids, quint16(items.value(2).toInt()), device);
    }
    default:
        return kFailed;
    }
}

int QvProductDeviceManager::applyTemporarily(const QVariantList &items)
{
    QvDeviceInterface *device = deviceAt(items, 2);
    if (items.size() < 3 || !device)
        return kFailed;
    _device->newSettings(mProfileMacroController->getProductInfoSettings());
    return mDeviceSettingsController->setDeviceSettings(items.at(1).toMap(), kClassID, device);
}

void QvProductDeviceManager::restoreDefaults()
{
    _device->switchToDefaultSetting(true);
    if (manageSurfaceCalibrationWithDictionary({}, 0).isValid() && _device->isDeviceAttached()) {
        _lastCalibrationCommands = {{QStringLiteral("ProximitySensorState"), false}};
        setProximitySensorState(0);
    }
}

void QvProductDeviceManager::setCustomKeyColours(const QVariantList &items)
{
    QvDeviceInterface *device = deviceAt(items, 2);
    if (items.size() < 3 || !device || !items.at(0).isValid() || items.at(1).typeId() != QMetaType::QVariantMap)
        return;
    const QVariantMap request = items.at(1).toMap();
    // Without a zone the keys have nowhere to be filed: nothing is done.
    if (!request.contains(QLatin1String(kLEDID)))
        return;
    const QVariantMap keys = request.value(QLatin1String(kKeyList)).toMap();
    const QString zone = request.value(QLatin1String(kLEDID)).toString();

    QVariantMap effects = mProfileMacroController->getLEDEffectsOfProfileWith(items.at(0)).toMap();
    QVariantMap list = effects.value(QLatin1String(kLEDEffectList)).toMap();
    QVariantMap effect = list.value(zone).toMap();
    QVariantMap custom = effect.value(QLatin1String(kCustom)).toMap();
    QVariantMap keyList = custom.value(QLatin1String(kKeyList)).toMap();
    keyList.insert(keys);
    custom.insert(QLatin1String(kKeyList), keyList);
    effect.insert(QLatin1String(kCustom), custom);
    list.insert(zone, effect);
    effects.insert(QLatin1String(kLEDEffectList), list);

    QVariantList update = items;
    update[1] = effects;
    (void)mProfileMacroController->updateSettingsWithData(update);
    mDeviceSettingsController->setCustomRGBKeys(keys, device);
}
