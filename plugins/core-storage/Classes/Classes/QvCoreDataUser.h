#pragma once
// The service object of one cloud user, bound to the user's name. Made by
// the storage object for the active user and shared with the clients that
// obtain it; valid until invalidated, then for good. Any thread may call it;
// each operation works in a context of its own. Every locked write runs a
// body (named with "Core") in one context under the context lock; the
// changes a body announces are queued and posted in order once its context
// is saved, so a failed or undone write announces nothing.
//
// The operations are spread over QvCoreDataUser*.cpp by item kind.

#include "plugins/core-storage/Classes/Interface/QvCoreDataDelegate.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataUserProtocol.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataPrimitives.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>

namespace qv {

class QvCoreDataContext;
class QvCoreDataUtility;

class QvCoreDataUser : public QvCoreDataUserProtocol
{
    struct Passkey
    {
    };

public:
    // A valid object bound to the "Username" of the user's details, on that
    // engine; none without a name or an engine.
    static std::shared_ptr<QvCoreDataUser> initWithUserInfo(const QVariantMap &userInfo,
                                                            QvCoreDataUtility *coreDataUtility);
    QvCoreDataUser(Passkey, const QString &username, QvCoreDataUtility *coreDataUtility);

    QString username() const override { return _username; }
    // The full check: the user exists and is active; invalidates the object
    // otherwise.
    bool isValid() override;
    void invalidate() { _isValid = false; }
    // The flag alone, without a look-up.
    bool isMarkedValid() const { return _isValid; }

    // Kept, not owned and not called: the storage object's delegate.
    void setDelegate(QvCoreDataDelegate *delegate) { _delegate = delegate; }
    QvCoreDataDelegate *delegate() const { return _delegate; }

    int getStatus() override;
    void setStatus(int status) override;
    // The device's "DeviceType"; none when it has none or no such device.
    std::optional<QString> getDeviceTypeForDevice(const QString &deviceName);

    std::optional<QVariantList> macros() override;
    std::optional<QVariantMap> macroWithUUID(const QString &uuid) override;
    std::optional<QStringList> macrosConnectedWithProfiles(const QStringList &profileUUIDs,
                                                           const QString &deviceName) override;
    [[nodiscard]] int updateMacroWithUUID(const QString &uuid, const QVariant &details) override;
    [[nodiscard]] int addMacro(const QVariant &details) override;
    [[nodiscard]] int removeMacro(const QString &uuid) override;

    std::optional<QVariantList> interDeviceFunctions() override;
    std::optional<QVariantMap> interDeviceFunctionWithUUID(const QString &uuid) override;
    [[nodiscard]] int updateInterDeviceFunctionWithUUID(const QString &uuid, const QVariant &details) override;
    [[nodiscard]] int addInterDeviceFunction(const QVariant &details) override;
    [[nodiscard]] int removeInterDeviceFunction(const QString &uuid) override;

    std::optional<QVariantList> settingListForDevice(const QString &deviceName) override;
    std::optional<QVariantMap> settingListWithName(const QString &name, const QString &deviceName) override;
    [[nodiscard]] int updateSettingList(const QVariantList &entries, const QString &deviceName) override;
    [[nodiscard]] int updateSettingListWithName(const QString &name, const QVariant &details,
                                                const QString &deviceName) override;
    [[nodiscard]] int addSettingList(const QVariant &details, const QString &deviceName) override;
    [[nodiscard]] int saveSettingList(const QVariantList &entries, const QString &deviceName) override;
    [[nodiscard]] int removeSettingList(const QString &name, const QString &deviceName) override;

    std::optional<QVariantList> devices() override;
    std::optional<QVariantMap> deviceWithName(const QString &deviceName) override;
    [[nodiscard]] int updateDeviceWithName(const QString &deviceName, const QVariant &details) override;
    [[nodiscard]] int addDevice(const QVariant &details) override;
    [[nodiscard]] int removeDeviceWithName(const QString &deviceName) override;

    [[nodiscard]] int setProfileActive(bool active, const QString &uuid, const QString &deviceName) override;
    std::optional<QVariantList> profilesForDevice(const QString &deviceName) override;
    std::optional<QVariantMap> profileWithUUID(const QString &uuid, const QString &deviceName) override;
    std::optional<QStringList> profilesConnectedWithProfiles(const QStringList &profileUUIDs,
                                                             const QString &deviceName) override;
    [[nodiscard]] int updateProfiles(const QVariantList &profiles, const QString &deviceName) override;
    [[nodiscard]] int updateProfileWithUUID(const QString &uuid, const QVariant &details,
                                            const QString &deviceName) override;
    [[nodiscard]] int addProfile(const QVariant &details, const QString &deviceName) override;
    [[nodiscard]] int removeProfile(const QString &uuid, const QString &deviceName) override;

    std::optional<QVariantMap> calibrationListForDevice(const QString &deviceName) override;
    [[nodiscard]] int updateCalibrationListWithDetails(const QVariant &details, const QString &deviceName) override;

    [[nodiscard]] int saveDataStats(const QVariant &details, const QString &deviceName, int edition,
                                    int layout) override;
    std::optional<QVariantMap> getDataStatsForAppName(const QString &applicationName, const QString &deviceName,
                                                      int edition, int layout) override;
    std::optional<QVariantMap> getAllStats() override;
    std::optional<QVariantMap> getDeviceListWithEditionAndLayouts() override;
    std::optional<QStringList> getAllGames() override;
    [[nodiscard]] int removeDataStatsForAppname(const QString &applicationName) override;

    std::optional<QVariantMap> analyticsSettings() override;
    [[nodiscard]] int updateAnalyticsSettingsWithDetails(const QVariant &details) override;

    std::optional<QVariantList> getAllLocalStatus() override;
    std::optional<QVariantList> getLocalStatusForDevice(const QVariant &device) override;
    std::optional<QVariantMap> getLocalStatusForName(const QVariant &name, const QVariant &type) override;
    [[nodiscard]] int updateLocalStatusWithDetails(const QVariant &details) override;
    [[nodiscard]] int removeLocalStatusForName(const QVariant &name, const QVariant &type) override;

    std::optional<QVariantMap> getLocalSettingForName(const QString &name) override;
    [[nodiscard]] int updateLocalSettingWithDetails(const QVariant &details) override;
    [[nodiscard]] int removeLocalSettingForName(const QString &name) override;

    std::optional<QVariantMap> getSettingsForDevice(const QString &deviceName) override;
    [[nodiscard]] int updateSettings(const QVariant &details, const QString &deviceName) override;

    std::optional<QVariantMap> getTierListWithUUID(const QString &uuid, const QString &profileUUID,
                                                   const QString &deviceName) override;
    std::optional<QVariantList> getAllTierListsForProfile(const QString &profileUUID,
                                                          const QString &deviceName) override;
    std::optional<QVariantMap> getLayerSettingsWithUUID(const QString &uuid, const QString &profileUUID,
                                                        const QString &deviceName) override;
    std::optional<QVariantList> getAllLayerSettingsForProfile(const QString &profileUUID,
                                                              const QString &deviceName) override;
    [[nodiscard]] int saveTierList(const QVariant &details, const QString &profileUUID,
                                   const QString &deviceName) override;
    [[nodiscard]] int saveLayerSettings(const QVariant &details, const QString &profileUUID,
                                        const QString &deviceName) override;
    [[nodiscard]] int saveLayerSettingList(const QVariantList &layers, const QString &profileUUID,
                                           const QString &deviceName) override;
    void postLayerSettingListNotification(const QVariantList &layers, const QString &profileUUID,
                                          const QString &deviceName) override;
    [[nodiscard]] int removeLayerSettingsWithUUID(const QString &uuid, const QString &profileUUID,
                                                  const QString &deviceName) override;
    [[nodiscard]] int removeTierListWithUUID(const QString &uuid, const QString &profileUUID,
                                             const QString &deviceName) override;

private:
    // Changes a body announces, posted in order after its save.
    using Changes = QList<QVariantMap>;
    using Body = std::function<int(QvCoreDataContext &, Changes &)>;
    using Fetch = std::function<int(QvEntityRecords &, QvCoreDataContext &)>;
    using LookUp = int (QvCoreDataPrimitives::*)(const QvPredicate &, QvEntityRecords &, QvCoreDataContext *);

    // Under the context lock, in one context: saved when the body answers
    // 0, then its changes are posted; the body's code, or 3 when the save
    // failed.
    int performWrite(const Body &body);
    // The dictionary forms of what `fetch` finds (none when nothing); with
    // `reloadOnMiss`, a miss reloads the store first.
    std::optional<QVariantList> readList(const Fetch &fetch, bool reloadOnMiss = false);
    std::optional<QVariantMap> readFirst(const Fetch &fetch, bool reloadOnMiss = false);
    Fetch fetchWith(LookUp lookUp, const QvPredicate &predicate);
    // Valid and bound to a name: what every item operation needs first.
    bool canServe() const { return _isValid && !_username.isEmpty(); }
    // Announces a change ("change key" and item keys) to the other processes.
    void postChangeNotification(const QVariantMap &changes);
    // The change of `code` with the user's name and these item keys.
    QVariantMap change(int code, const QVariantMap &items) const;

    // Key paths, prefixed with the way from the record to the user.
    QvPredicate ofUser(const QString &path) const;
    QvPredicate ofDevice(const QString &path, const QString &deviceName) const;
    QvPredicate ofProfile(const QString &path, const QString &profileUUID, const QString &deviceName) const;
    QvPredicate userRecord() const;
    QvPredicate deviceRecord(const QString &deviceName) const;
    // The device's type within the operation's context; a null string (which
    // selects keyboard profiles) when it has none or there is no such device.
    QString deviceType(const QString &deviceName, QvCoreDataContext &context);

    // Bodies of the locked writes.
    int updateCoreMacroWithUUID(const QString &uuid, const QVariant &details, QvCoreDataContext &context,
                                Changes &changes);
    int addCoreMacro(const QVariant &details, QvCoreDataContext &context, Changes &changes);
    int removeCoreMacro(const QString &uuid, QvCoreDataContext &context, Changes &changes);
    int updateCoreInterDeviceFunctionWithUUID(const QString &uuid, const QVariant &details,
                                              QvCoreDataContext &context, Changes &changes);
    int addCoreInterDeviceFunction(const QVariant &details, QvCoreDataContext &context, Changes &changes);
    int removeCoreInterDeviceFunction(const QString &uuid, QvCoreDataContext &context, Changes &changes);
    int updateCoreDeviceWithName(const QString &deviceName, const QVariant &details, QvCoreDataContext &context,
                                 Changes &changes);
    int addCoreDevice(const QVariant &details, QvCoreDataContext &context, Changes &changes);
    int removeCoreDeviceWithName(const QString &deviceName, QvCoreDataContext &context, Changes &changes);

    int updateCoreSettingList(const QVariantList &entries, const QString &deviceName, QvCoreDataContext &context);
    int updateCoreSettingListWithName(const QString &name, const QVariant &details, const QString &deviceName,
                                      QvCoreDataContext &context);
    int addCoreSettingList(const QVariant &details, const QString &deviceName, QvCoreDataContext &context);
    int saveCoreSettingList(const QVariantList &entries, const QString &deviceName, QvCoreDataContext &context);
    int removeCoreSettingList(const QString &name, const QString &deviceName, QvCoreDataContext &context);

    int updateCoreProfiles(const QVariantList &profiles, const QString &deviceName, QvCoreDataContext &context,
                           Changes &changes);
    int updateCoreProfileWithUUID(const QString &uuid, const QVariant &details, const QString &deviceName,
                                  QvCoreDataContext &context, Changes &changes);
    int addCoreProfile(const QVariant &details, const QString &deviceName, QvCoreDataContext &context,
                       Changes &changes);
    int removeCoreProfile(const QString &uuid, const QString &deviceName, QvCoreDataContext &context,
                          Changes &changes);
    std::optional<QStringList> connectedAssignments(const QStringList &profileUUIDs, const QString &deviceName,
                                                    const QString &assignment);

    int updateCoreCalibrationListWithDetails(const QVariant &details, const QString &deviceName,
                                             QvCoreDataContext &context, Changes &changes);
    int updateCoreAnalyticsSettingsWithDetails(const QVariant &details, QvCoreDataContext &context,
                                               Changes &changes);
    int updateCoreLocalStatusWithDetails(const QVariant &details, QvCoreDataContext &context);
    int removeCoreLocalStatusForName(const QVariant &name, const QVariant &type, QvCoreDataContext &context);
    int updateCoreLocalSettingWithDetails(const QVariant &details, QvCoreDataContext &context);
    int removeCoreLocalSettingForName(const QString &name, QvCoreDataContext &context);
    int updateCoreSettings(const QVariant &details, const QString &deviceName, QvCoreDataContext &context,
                           Changes &changes);

    int saveCoreDataStats(const QVariant &details, const QString &deviceName, int edition, int layout,
                          QvCoreDataContext &context, Changes &changes);
    int removeCoreDataStatsForAppname(const QString &applicationName, QvCoreDataContext &context, Changes &changes);

    int saveCoreTierList(const QVariant &details, const QString &profileUUID, const QString &deviceName,
                         QvCoreDataContext &context, Changes &changes);
    int saveCoreLayerSettings(const QVariant &details, const QString &profileUUID, const QString &deviceName,
                              QvCoreDataContext &context, Changes &changes);
    int saveCoreLayerSettingList(const QVariantList &layers, const QString &profileUUID, const QString &deviceName,
                                 QvCoreDataContext &context);
    int removeCoreLayerSettings(const QString &uuid, const QString &profileUUID, const QString &deviceName,
                                QvCoreDataContext &context, Changes &changes);
    int removeCoreTierList(const QString &uuid, const QString &profileUUID, const QString &deviceName,
                           QvCoreDataContext &context, Changes &changes);
    // Saves one layer of the profile: updated when it exists, else made.
    int saveLayer(const QVariant &details, const QString &profileUUID, const QString &deviceName,
                  QvCoreDataContext &context);

    std::atomic<bool> _isValid{true};
    const QString _username;
    QvCoreDataUtility *const _coreDataUtility;
    std::atomic<QvCoreDataDelegate *> _delegate{nullptr};
};

} // namespace qv
