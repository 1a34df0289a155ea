#pragma once
// The service object of the active cloud user, as the storage object hands it
// out. Shared between the storage object and the clients that obtained it;
// once invalid it stays invalid and refuses every operation: reads answer
// none, writes 3 or 5. Every operation reads or changes only the records of
// the bound user. Records travel in their dictionary form (EntityDetails);
// results are CoreDataResultCode values. Writes hold the store's context
// lock, save, and then announce their change code to the other processes; a
// write whose save fails answers 3 and announces nothing. Any thread may call.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace qv {

class QvCoreDataUserProtocol
{
public:
    virtual ~QvCoreDataUserProtocol() = default;

    // The bound user name.
    virtual QString username() const = 0;
    // The user's status; 1 when the user record is not found.
    virtual int getStatus() = 0;
    virtual void setStatus(int status) = 0;

    // Macros, sorted by "Sequence"; none when there are none.
    virtual std::optional<QVariantList> macros() = 0;
    virtual std::optional<QVariantMap> macroWithUUID(const QString &uuid) = 0;
    // The macros (or profiles) that the given profiles of the device use
    // through keys, buttons, paged keys and key-map items: each UUID once;
    // none when there are none.
    virtual std::optional<QStringList> macrosConnectedWithProfiles(const QStringList &profileUUIDs,
                                                                   const QString &deviceName) = 0;
    // 0; 3 no details; 6 not exactly one match. Announces 5.
    [[nodiscard]] virtual int updateMacroWithUUID(const QString &uuid, const QVariant &details) = 0;
    // 0; 5 no "UUID"; 4 exists. Announces 3.
    [[nodiscard]] virtual int addMacro(const QVariant &details) = 0;
    // 0; 5 no uuid; 6 not found. Announces 4.
    [[nodiscard]] virtual int removeMacro(const QString &uuid) = 0;

    // Inter-device functions, as macros; announce 16, 14 and 15.
    virtual std::optional<QVariantList> interDeviceFunctions() = 0;
    virtual std::optional<QVariantMap> interDeviceFunctionWithUUID(const QString &uuid) = 0;
    [[nodiscard]] virtual int updateInterDeviceFunctionWithUUID(const QString &uuid, const QVariant &details) = 0;
    [[nodiscard]] virtual int addInterDeviceFunction(const QVariant &details) = 0;
    [[nodiscard]] virtual int removeInterDeviceFunction(const QString &uuid) = 0;

    // A device's setting list; "Name" is unique per device. Nothing is
    // announced.
    virtual std::optional<QVariantList> settingListForDevice(const QString &deviceName) = 0;
    virtual std::optional<QVariantMap> settingListWithName(const QString &name, const QString &deviceName) = 0;
    // Replaces the device's entries, all or nothing: 0; 3 no or an empty
    // array; else the failing add's result and the old entries stay.
    [[nodiscard]] virtual int updateSettingList(const QVariantList &entries, const QString &deviceName) = 0;
    [[nodiscard]] virtual int updateSettingListWithName(const QString &name, const QVariant &details,
                                                        const QString &deviceName) = 0;
    // 0; 5 no "Name"; 4 exists; 3 no such device.
    [[nodiscard]] virtual int addSettingList(const QVariant &details, const QString &deviceName) = 0;
    // Adds every entry whose "Name" the device does not have yet, all or
    // nothing: 0; 5 an empty array or no entry with a "Name"; else the
    // failing add's result and nothing is added.
    [[nodiscard]] virtual int saveSettingList(const QVariantList &entries, const QString &deviceName) = 0;
    [[nodiscard]] virtual int removeSettingList(const QString &name, const QString &deviceName) = 0;

    // Devices; announce 2, 0 and 1.
    virtual std::optional<QVariantList> devices() = 0;
    virtual std::optional<QVariantMap> deviceWithName(const QString &deviceName) = 0;
    [[nodiscard]] virtual int updateDeviceWithName(const QString &deviceName, const QVariant &details) = 0;
    [[nodiscard]] virtual int addDevice(const QVariant &details) = 0;
    [[nodiscard]] virtual int removeDeviceWithName(const QString &deviceName) = 0;

    // Profiles of a device, of the kind its "DeviceType" names.
    // Sets "Active" through updateProfileWithUUID: 0; 3; 6 no such profile.
    [[nodiscard]] virtual int setProfileActive(bool active, const QString &uuid, const QString &deviceName) = 0;
    // Sorted by "Sequence"; none when there are none.
    virtual std::optional<QVariantList> profilesForDevice(const QString &deviceName) = 0;
    virtual std::optional<QVariantMap> profileWithUUID(const QString &uuid, const QString &deviceName) = 0;
    virtual std::optional<QStringList> profilesConnectedWithProfiles(const QStringList &profileUUIDs,
                                                                     const QString &deviceName) = 0;
    // Replaces the device's profiles, all or nothing: 0, announcing 10 per
    // old profile, 9 per new one, then 11 without "UUID"; 3 no or an empty
    // array; else the failing add's result, the old profiles stay and
    // nothing is announced.
    [[nodiscard]] virtual int updateProfiles(const QVariantList &profiles, const QString &deviceName) = 0;
    [[nodiscard]] virtual int updateProfileWithUUID(const QString &uuid, const QVariant &details,
                                                    const QString &deviceName) = 0;
    [[nodiscard]] virtual int addProfile(const QVariant &details, const QString &deviceName) = 0;
    [[nodiscard]] virtual int removeProfile(const QString &uuid, const QString &deviceName) = 0;

    // The device's calibration list; saving updates or makes it (17).
    virtual std::optional<QVariantMap> calibrationListForDevice(const QString &deviceName) = 0;
    [[nodiscard]] virtual int updateCalibrationListWithDetails(const QVariant &details, const QString &deviceName) = 0;

    // Usage statistics per device, edition, layout and "ApplicationName".
    // Adds the device first when the user has none of that name (0), then
    // saves the record (18): 0; 3 no details; else the failing step's code.
    [[nodiscard]] virtual int saveDataStats(const QVariant &details, const QString &deviceName, int edition,
                                            int layout) = 0;
    virtual std::optional<QVariantMap> getDataStatsForAppName(const QString &applicationName,
                                                              const QString &deviceName, int edition,
                                                              int layout) = 0;
    // {device name: {edition: {layout: [statistics]}}}, editions and layouts
    // as decimal keys.
    virtual std::optional<QVariantMap> getAllStats() = 0;
    // {device name: {edition: [layouts]}}, editions as decimal keys.
    virtual std::optional<QVariantMap> getDeviceListWithEditionAndLayouts() = 0;
    virtual std::optional<QStringList> getAllGames() = 0;
    // Removes the application's statistics everywhere, announcing 19 per
    // layout that had some: 0; 5 no device, edition and layout; 6 none had.
    [[nodiscard]] virtual int removeDataStatsForAppname(const QString &applicationName) = 0;

    // The user's analytics settings (20 when saved).
    virtual std::optional<QVariantMap> analyticsSettings() = 0;
    [[nodiscard]] virtual int updateAnalyticsSettingsWithDetails(const QVariant &details) = 0;

    // Local update status, keyed by "name" and "type"; nothing announced.
    virtual std::optional<QVariantList> getAllLocalStatus() = 0;
    virtual std::optional<QVariantList> getLocalStatusForDevice(const QVariant &device) = 0;
    virtual std::optional<QVariantMap> getLocalStatusForName(const QVariant &name, const QVariant &type) = 0;
    [[nodiscard]] virtual int updateLocalStatusWithDetails(const QVariant &details) = 0;
    [[nodiscard]] virtual int removeLocalStatusForName(const QVariant &name, const QVariant &type) = 0;

    // Local settings, keyed by "Name"; nothing announced.
    virtual std::optional<QVariantMap> getLocalSettingForName(const QString &name) = 0;
    [[nodiscard]] virtual int updateLocalSettingWithDetails(const QVariant &details) = 0;
    [[nodiscard]] virtual int removeLocalSettingForName(const QString &name) = 0;

    // The device's settings record (21 when saved).
    virtual std::optional<QVariantMap> getSettingsForDevice(const QString &deviceName) = 0;
    [[nodiscard]] virtual int updateSettings(const QVariant &details, const QString &deviceName) = 0;

    // Tier lists and lighting layers of a device's profile, keyed by "uuid".
    virtual std::optional<QVariantMap> getTierListWithUUID(const QString &uuid, const QString &profileUUID,
                                                           const QString &deviceName) = 0;
    virtual std::optional<QVariantList> getAllTierListsForProfile(const QString &profileUUID,
                                                                  const QString &deviceName) = 0;
    virtual std::optional<QVariantMap> getLayerSettingsWithUUID(const QString &uuid, const QString &profileUUID,
                                                                const QString &deviceName) = 0;
    virtual std::optional<QVariantList> getAllLayerSettingsForProfile(const QString &profileUUID,
                                                                      const QString &deviceName) = 0;
    // Updates the record of the details' "uuid" or makes it under that
    // profile of that device: 0 (22, 23); 3 a missing argument or no such
    // profile on the device.
    [[nodiscard]] virtual int saveTierList(const QVariant &details, const QString &profileUUID,
                                           const QString &deviceName) = 0;
    [[nodiscard]] virtual int saveLayerSettings(const QVariant &details, const QString &profileUUID,
                                                const QString &deviceName) = 0;
    // Saves every layer that has a "uuid" in one save, announcing nothing:
    // 0; 3 a missing argument, no layer with a "uuid", or the failing
    // layer's code and nothing is saved.
    [[nodiscard]] virtual int saveLayerSettingList(const QVariantList &layers, const QString &profileUUID,
                                                   const QString &deviceName) = 0;
    // Announces 26 with the layers' uuids; reads and writes nothing.
    virtual void postLayerSettingListNotification(const QVariantList &layers, const QString &profileUUID,
                                                  const QString &deviceName) = 0;
    // 0 (24, 25); 5 a missing argument; 6 not found.
    [[nodiscard]] virtual int removeLayerSettingsWithUUID(const QString &uuid, const QString &profileUUID,
                                                          const QString &deviceName) = 0;
    [[nodiscard]] virtual int removeTierListWithUUID(const QString &uuid, const QString &profileUUID,
                                                     const QString &deviceName) = 0;

    // True while the bound user exists and is the active one; looks it up.
    virtual bool isValid() = 0;
};

} // namespace qv
