#pragma once
// The engine's client of the configuration store. It loads the store
// bundle, binds the active and the local user's objects, offers one
// operation per kind of stored data, and owns the conversions between the
// engine's dictionaries and the store's record details, with the running
// order numbers ("Sequence") they stamp (profiles counted per device) and
// the device settings that reading a device's profiles collects. Data
// operations are not thread-safe: the storage cache's single worker calls
// them. coreDataChange() arrives on the main thread and only marks the
// counters for a reset that the worker applies.

#include "engine/storage/QvCoreDataControllerProtocol.h"
#include "engine/storage/QvMacroConverter.h"
#include "engine/storage/QvProfileLightingConverter.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataDelegate.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataStorageProtocol.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <utility>

namespace qv {

class QvCoreDataController : public QvCoreDataDelegate
{
public:
    // Layers per store call of a layer list save.
    static constexpr int kLayerSaveChunk = 30;
    static constexpr const char *kTolvane2013 = "Tolvane 2013";

    QvCoreDataController() = default;
    ~QvCoreDataController() override;
    QvCoreDataController(const QvCoreDataController &) = delete;
    QvCoreDataController &operator=(const QvCoreDataController &) = delete;

    // The store details of an engine profile, numbered with the next profile
    // "Sequence"; none for none. `tierListFileUUIDs` receives the tier lists
    // to save for its layered effects, {ProfileID: {LED key: uuid}}, and is
    // left alone when there are none.
    [[nodiscard]] std::optional<QVariantMap> parsedProfileToCoreData(const std::optional<QVariantMap> &profile,
                                                                     const QString &deviceName,
                                                                     std::optional<QVariantMap> &tierListFileUUIDs);
    // The engine profile of stored details; none for none. Raises the
    // profile counter and fills the device settings.
    [[nodiscard]] std::optional<QVariantMap> parsedProfileFromCoreData(const std::optional<QVariantMap> &details,
                                                                       const QString &deviceName);

    [[nodiscard]] std::optional<QVariantMap> parsedMacroToCoreData(const std::optional<QVariantMap> &macro);
    [[nodiscard]] std::optional<QVariantMap> parsedMacroFromCoreData(const std::optional<QVariantMap> &details);

    // The stored tier lists of a device's profile, each {"uuid", "tiers"}.
    // A StoreClientResultCode; without a store, StoreClientResultNoStore.
    [[nodiscard]] virtual int getTierLists(QVariantList &tierLists, const QString &deviceName,
                                           const QString &profileUUID);

    // The profile counter of one device.
    [[nodiscard]] quint64 profileSequence(const QString &deviceName) const;
    // Reset before a device's profiles are read and when the user changes.
    void setProfileSequence(const QString &deviceName, quint64 value) { _profileSequence[deviceName] = value; }
    [[nodiscard]] quint64 macroSequence() const { return _macroConverter.macroSequence(); }
    void setMacroSequence(quint64 value) { _macroConverter.setMacroSequence(value); }

    // "ActiveProfile", "ProfileOSDOn" and "PollingRate" of the profiles
    // read; none until a profile has been read.
    [[nodiscard]] const std::optional<QVariantMap> &deviceSettings() const { return _deviceSettings; }
    // The device-setting refresh starts over with an empty dictionary.
    void setDeviceSettings(std::optional<QVariantMap> settings) { _deviceSettings = std::move(settings); }

    // Store client: lifecycle and users. Results are StoreClientResultCode.
    // The bundle at the mapped store path: 0, or 4 without bundle or store.
    [[nodiscard]] int loadCoreData();
    // A storage object the caller reached itself (a process that links the
    // store); 4 for none.
    [[nodiscard]] int loadCoreData(std::shared_ptr<QvCoreDataStorageProtocol> storage);
    void unloadCoreData();
    [[nodiscard]] bool isLoaded() const { return _corestorage != nullptr; }
    // Not owned; the cache.
    void setDelegate(QvCoreDataControllerProtocol *delegate) { _delegate = delegate; }
    void coreDataChange(int change, const QVariantMap &changes) override;
    [[nodiscard]] int checkCoreData();
    [[nodiscard]] int checkLocalCoreData();

    // While one is open, the user objects are validated by the first check
    // only: a fill reads one user's data throughout, and a user switch
    // meanwhile queues a fill of its own. Scopes nest; on the worker.
    class FillScope
    {
    public:
        explicit FillScope(QvCoreDataController &controller);
        ~FillScope();
        FillScope(const FillScope &) = delete;
        FillScope &operator=(const FillScope &) = delete;

    private:
        QvCoreDataController &_controller;
    };
    [[nodiscard]] const QString &currentUserName() const { return _currentUserName; }

    // Macros and inter-device functions (engine form).
    [[nodiscard]] int getMacros(std::optional<QVariantList> &macros);
    [[nodiscard]] int getMacroWithUUID(const QString &uuid, std::optional<QVariantMap> &macro);
    [[nodiscard]] int addMacro(const QVariantMap &macro);
    [[nodiscard]] int updateMacroWithUUID(const QString &uuid, const QVariantMap &macro);
    [[nodiscard]] int deleteMacroWithUUID(const QString &uuid);
    [[nodiscard]] int getInterDeviceFunctions(std::optional<QVariantList> &functions);
    [[nodiscard]] int getInterDeviceFunctionWithUUID(const QString &uuid, std::optional<QVariantMap> &function);
    [[nodiscard]] int addInterDeviceFunction(const QVariantMap &function);
    [[nodiscard]] int updateInterDeviceFunctionWithUUID(const QString &uuid, const QVariantMap &function);
    [[nodiscard]] int deleteInterDeviceFunctionWithUUID(const QString &uuid);

    // Profiles of a device (engine form).
    [[nodiscard]] int getProfiles(std::optional<QVariantList> &profiles, const QString &deviceName);
    [[nodiscard]] int getProfileWithUUID(const QString &uuid, std::optional<QVariantMap> &profile,
                                         const QString &deviceName);
    [[nodiscard]] int addProfile(const QVariantMap &profile, const QString &deviceName);
    [[nodiscard]] int updateProfileWithUUID(const QString &uuid, const QVariantMap &profile,
                                            const QString &deviceName);
    [[nodiscard]] int deleteProfileWithUUID(const QString &uuid, const QString &deviceName);

    // Lighting layers and tier lists of a device's profile.
    [[nodiscard]] int getAllLayerSettings(std::optional<QVariantList> &layers, const QString &deviceName,
                                          const QString &profileUUID);
    [[nodiscard]] int getLayerSettings(std::optional<QVariantMap> &layer, const QString &uuid,
                                       const QString &deviceName, const QString &profileUUID);
    [[nodiscard]] int saveLayerSettings(const QVariantMap &layer, const QString &deviceName,
                                        const QString &profileUUID);
    [[nodiscard]] int saveLayerSettingList(const QVariantList &layers, const QString &deviceName,
                                           const QString &profileUUID);
    [[nodiscard]] int deleteLayerSettings(const QString &uuid, const QString &deviceName, const QString &profileUUID);
    [[nodiscard]] int saveTierList(const QVariantMap &tierList, const QString &deviceName,
                                   const QString &profileUUID);
    [[nodiscard]] int removeTierListWithUUID(const QString &uuid, const QString &profileUUID,
                                             const QString &deviceName);

    // Devices, device settings and calibration lists.
    [[nodiscard]] std::optional<QStringList> getDeviceNames();
    // The active user's device records in store order; nothing when the
    // check fails or the store answers none.
    [[nodiscard]] std::optional<QVariantList> getDevices();
    // The "DeviceName" of each record that has one, in order.
    [[nodiscard]] static QStringList deviceNames(const QVariantList &devices);
    // Each named record under its name; of two with one name the first, as
    // the store's look-up by name finds it.
    [[nodiscard]] static QHash<QString, QVariantMap> devicesByName(const QVariantList &devices);
    [[nodiscard]] int addDevice(const QString &deviceName, quint16 pid, quint16 vid, const QString &deviceType);
    [[nodiscard]] int removeDevice(const QString &deviceName);
    // Rebuilds the device settings from the store's device record and the
    // device's profiles.
    void refreshDeviceSettingForDevice(const QString &deviceName);
    [[nodiscard]] int getDeviceSettingForDevice(const QString &deviceName, std::optional<QVariantMap> &setting);
    // getProfiles and getDeviceSettingForDevice in one, with one read of
    // the profiles: answers the profiles' result; the settings are set
    // whenever the user check passes.
    [[nodiscard]] int getProfilesAndDeviceSetting(const QString &deviceName, std::optional<QVariantList> &profiles,
                                                  std::optional<QVariantMap> &setting);
    // The same for a device whose store record the caller has read already
    // (nothing: the store has none).
    [[nodiscard]] int getProfilesAndDeviceSetting(const QString &deviceName, const std::optional<QVariantMap> &record,
                                                  std::optional<QVariantList> &profiles,
                                                  std::optional<QVariantMap> &setting);
    [[nodiscard]] int updateDeviceSettingForDevice(const QString &deviceName, const QVariantMap &setting);
    [[nodiscard]] int getCalibrationListForDevice(const QString &deviceName, std::optional<QVariantMap> &list);
    [[nodiscard]] int updateCalibrationListForDevice(const QString &deviceName, const QVariantMap &list);
    [[nodiscard]] int getLocalCalibrationListForDevice(const QString &deviceName, std::optional<QVariantMap> &list);
    [[nodiscard]] int updateLocalCalibrationListForDevice(const QString &deviceName, const QVariantMap &list);
    [[nodiscard]] int addLocalDevice(const QString &deviceName, quint16 pid, quint16 vid, const QString &deviceType);
    [[nodiscard]] int removeLocalDevice(const QString &deviceName);
    // Whether the local user holds a device record of that name.
    [[nodiscard]] bool hasLocalDevice(const QString &deviceName);

protected:
    // Lighting-layer conversion and the tier-list update after a profile
    // write; the lighting-layer document code provides them. Until then no
    // layer converts and no tier list is written.
    [[nodiscard]] virtual std::optional<QVariantMap> parsedRGBLayerSettingsToCoreData(
        const std::optional<QVariantMap> &layer);
    [[nodiscard]] virtual std::optional<QVariantMap> parsedRGBLayerSettingsFromCoreData(
        const std::optional<QVariantMap> &details);
    virtual void updateTierList(const QVariantMap &profile, const QString &deviceName,
                                const std::optional<QVariantMap> &tiersFileUUIDs);

private:
    [[nodiscard]] QvTierListLookup tierListLookup();
    // Applies a reset marked by a user switch; on the worker.
    void applyPendingReset();
    [[nodiscard]] int writeProfile(const std::optional<QString> &uuid, const QVariantMap &profile,
                                   const QString &deviceName);
    [[nodiscard]] std::optional<QVariantMap> profileFromStore(const QVariantMap &details, const QString &deviceName);

    std::shared_ptr<QvCoreDataUserProtocol> _currentUser;
    std::shared_ptr<QvCoreDataLocalUserProtocol> _currentLocalUser;
    std::shared_ptr<QvCoreDataStorageProtocol> _corestorage;
    QvCoreDataControllerProtocol *_delegate = nullptr;
    QvMacroConverter _macroConverter;
    std::map<QString, quint64> _profileSequence;
    std::optional<QVariantMap> _deviceSettings;
    QString _currentUserName;
    std::atomic<bool> _sequenceResetPending{false};
    // Open fill scopes, and which user objects a check of the outermost one
    // has validated.
    int _fillDepth = 0;
    bool _userValidatedInFill = false;
    bool _localUserValidatedInFill = false;
};

} // namespace qv
