// Callbacks of the storage bridge: a download of the user's data (its end
// settles the device, the store and the configurator), changed profiles,
// macros, lighting layers and users. They arrive on the bridge's change
// queue.
#include "engine/manager/QvProductDeviceManager.h"

#include "Common/QvCoreUtility.h"
#include "Common/QvStringUUID.h"
#include "engine/devices/QvDevice.h"
#include "engine/manager/QvDeviceSettingsController.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/PropertyList.h"

#include <QFileInfo>
#include <QVariantList>

#include <chrono>

namespace {

using namespace std::chrono_literals;

constexpr char kProfileID[] = "ProfileID";
constexpr char kProfiles[] = "Profiles";
constexpr char kMacros[] = "Macros";
constexpr char kDeviceSettings[] = "DeviceSettings";
constexpr char kActiveProfile[] = "ActiveProfile";
constexpr char kIsDeviceWired[] = "IsDeviceWired";

constexpr int kAddProfileOperation = 3;
constexpr int kProductInfoQuery = 8;
constexpr int kReadLocalCalibration = 0;
constexpr int kApplyLocalCalibration = 1;
constexpr int kReadSynchronisedCalibration = 2;
constexpr auto kDefaultProfilesSettle = 500ms;

QString key(const char *name)
{
    return QLatin1String(name);
}

} // namespace

void QvProductDeviceManager::pelluxStartDownloading(bool started, const QString &deviceName)
{
    _userlogsout = false;
    if (started) {
        _profilesUpdated = false;
        _macrosUpdated = false;
        _downloading = true;
        return;
    }
    _downloading = false;
    settleDownload(deviceName);
}

void QvProductDeviceManager::createDeafultProfileForDevice(const QString &deviceName)
{
    settleDownload(deviceName);
}

void QvProductDeviceManager::profilesUpdatedWithUUID(const QString &uuid, int)
{
    _profilesUpdated = true;
    if (_downloading || !mProfileMacroController)
        return;
    const QVariantMap profile = mProfileMacroController->getProfileWithId(uuid).toMap();
    if (!profile.isEmpty())
        pushChangedProfile(profile);
    if (_device)
        _device->newProfiles(mProfileMacroController->getAllProfilesWithSettings());
}

void QvProductDeviceManager::rgblayerUpdated(const QString &layerUUID, const QString &profileUUID, int updateType)
{
    if (!mProfileMacroController)
        return;
    const QVariant layer = mProfileMacroController->getRGBLayerWithId(layerUUID, profileUUID);
    if (!layer.isValid())
        return;
    const int pid = int(ownProductID());
    if (updateType == qv::CoreDataUpdateRGBLayerSaved)
        push(kLayerSavedPush, {{key(kProductID), pid}, {key(kProfileID), profileUUID},
                               {QStringLiteral("ReturnDictionary"), layer}});
    else if (updateType == qv::CoreDataUpdateRGBLayerRemoved)
        push(kLayerRemovedPush, {{key(kProductID), pid}, {key(kProfileID), profileUUID},
                                 {QStringLiteral("uuid"), layerUUID}});
}

void QvProductDeviceManager::macrosUpdatedWithUUID(const QString &, int)
{
    // Handed on by the next download's end.
    _macrosUpdated = true;
}

void QvProductDeviceManager::userUpdateWithType(int updateType)
{
    if (!_device)
        return;
    if (updateType == qv::CoreDataUpdateActiveUserSwitched) {
        _device->setOTFLinkProgramState(true);
    } else if (updateType == qv::CoreDataUpdateUserRemoved) {
        _device->setOTFLinkProgramState(false);
        if (_deviceType == QLatin1String("Headset"))
            _resetAudioSettingsToDefaults();
    }
}

void QvProductDeviceManager::settleDownload(const QString &deviceName)
{
    if (!_device || !mProfileMacroController || !mDeviceSettingsController)
        return;
    _device->setEid(_edition);
    QVariantMap info = manageProfiles(kProductInfoQuery).toMap();
    QVariantMap all;

    // A user without profiles for this product gets the default ones.
    if (!deviceName.isEmpty() && info.value(key(kProfiles)).toList().isEmpty()) {
        if (_deviceSupportsVelmora1_0) {
            _dataNeedsMigration = true;
        } else {
            const auto add = [this](QVariantMap profile) {
                profile.insert(key(kIsDeviceWired), bool(_isDeviceWired));
                (void)manageDeviceProfilesAndSettingsWithData(QVariantList {profile, deviceArgument(), false},
                                                              kAddProfileOperation);
            };
            if (!_invertedDefaultProfile.isEmpty())
                add(_invertedDefaultProfile);
            if (_edition != 0) {
                // An edition of the product may bring a default profile of its own.
                const QString name = _device->productName();
                const QString path = QStringLiteral("%1/Quorvik/PlugIns/%2/Resources/%3/%4.plist")
                                         .arg(QvCoreUtility::getUserApplicationSupportPath(), name,
                                              QString::number(_edition), name);
                if (QFileInfo::exists(path)) {
                    const QVariantMap first = qv::PropertyList::readFile(path)
                                                  .toMap()
                                                  .value(QStringLiteral("Default Settings"))
                                                  .toMap()
                                                  .value(key(kProfiles))
                                                  .toList()
                                                  .value(0)
                                                  .toMap();
                    if (!first.isEmpty()) {
                        _defaultProfile = first;
                        _defaultProfile.insert(key(kProfileID), QvStringUUID::UUIDString());
                    }
                }
            }
            add(_defaultProfile);
            qv::Clock::current().sleepFor(kDefaultProfilesSettle);
            info = manageProfiles(kProductInfoQuery).toMap();
            for (const char *part : {kDeviceSettings, kProfiles, kMacros}) {
                if (info.contains(key(part)))
                    all.insert(key(part), info.value(key(part)));
            }
        }
    }

    if (info.contains(key(kProfiles))) {
        _profilesUpdated = false;
        _device->newProfiles(info.value(key(kProfiles)));
        all.insert(key(kProfiles), info.value(key(kProfiles)));
    }
    if (info.contains(key(kDeviceSettings))) {
        const QVariantMap deviceSettings = info.value(key(kDeviceSettings)).toMap();
        const QVariantList profiles = info.value(key(kProfiles)).toList();
        QString active = deviceSettings.value(key(kActiveProfile)).toString();
        if (!deviceSettings.contains(key(kActiveProfile)) && !profiles.isEmpty())
            active = profiles.first().toMap().value(key(kProfileID)).toString();
        const QString current =
            _device->settings().value(key(kDeviceSettings)).toMap().value(key(kActiveProfile)).toString();
        if (!active.isEmpty() && active != current)
            sendToEngine(kSetActiveProfileRequest, {{key(kProductID), int(ownProductID())},
                                                    {key(kProfileID), active},
                                                    {QStringLiteral("ResponseMsgPortName"), QString()},
                                                    {QStringLiteral("SelfInitiated"), true}});
        _device->newDeviceSetting(deviceSettings);
        QVariantMap profile = active.isEmpty() ? QVariantMap()
                                               : mProfileMacroController->getProfileWithId(active).toMap();
        if (!profile.isEmpty()) {
            profile.insert(key(kIsDeviceWired), bool(_isDeviceWired));
            (void)mDeviceSettingsController->setDeviceSettings(profile, 1, _device.get());
        }
        all.insert(key(kDeviceSettings), deviceSettings);
    }
    // Macro changes of the download are in this list: handed on once.
    _macrosUpdated = false;
    if (info.contains(key(kMacros))) {
        _device->newMacros(info.value(key(kMacros)));
        all.insert(key(kMacros), info.value(key(kMacros)));
    }
    const int pid = int(ownProductID());
    if (!all.isEmpty())
        push(kAllDeviceSettingsPush, {{key(kProductID), pid}, {key(kAllDevSettings), all}});
    sendToEngine(kProfilesOfAllDevicesRequest, {{key(kProductID), pid}});

    QVariantMap calibration;
    const QVariantMap local = manageSurfaceCalibrationWithDictionary(QVariant(), kReadLocalCalibration).toMap();
    if (!local.isEmpty()) {
        (void)manageSurfaceCalibrationWithDictionary(local, kApplyLocalCalibration);
        calibration.insert(local);
    }
    const QVariantMap synchronised =
        manageSurfaceCalibrationWithDictionary(QVariant(), kReadSynchronisedCalibration).toMap();
    if (synchronised.contains(QStringLiteral("Mats")))
        calibration.insert(QStringLiteral("Mats"), synchronised.value(QStringLiteral("Mats")));
    if (!calibration.isEmpty())
        push(kCalibrationInfoPush, {{key(kProductID), pid}, {QStringLiteral("SurfaceCalibrationInfo"), calibration}});
}
