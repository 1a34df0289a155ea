#pragma once
// The store engine's per-entity building blocks: look-up by predicate,
// insert from EntityDetails attached to its owner, update, removal and
// presence. Each works in the caller's working context and changes only
// that: it never saves, notifies or takes a cross-process lock. Each runs
// under the engine's in-process lock and as one step of the context, so a
// failing primitive leaves the context as it found it. Results are
// CoreDataResultCode values. Callable from any thread, each with the context
// of its own operation.

#include "plugins/core-storage/Classes/Classes/QvCoreDataResultCode.h"
#include "plugins/core-storage/Classes/Classes/QvPredicate.h"
#include "plugins/core-storage/Classes/Entities/QvEntityRecord.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <mutex>

namespace qv {

class QvCoreDataContext;
struct QvEntityInfo;

using QvEntityRecords = QList<QvEntityRecord>;

class QvCoreDataPrimitives
{
public:
    // The profile entity of a device type, compared without regard to case:
    // "Keyboard" and "Keypad" KeyboardProfile, "Mouse" MouseProfile, "Headset"
    // AudioProfile, "Microphone" MicrophoneProfile, "Mousemat"
    // MousematProfile. A null type counts as the first entry; any other type
    // has none.
    static const QvEntityInfo *profileEntityForDeviceType(const QString &deviceType);

    // Component groups.
    [[nodiscard]] int getComponentGroupWithPredicate(const QvPredicate &predicate, QvEntityRecords &groupsFound, QvCoreDataContext *context);
    [[nodiscard]] int addComponentGroupWithDetails(const QVariant &details, QvCoreDataContext *context);
    [[nodiscard]] int updateComponentGroupWithPredicate(const QvPredicate &predicate, const QVariant &details, QvCoreDataContext *context);
    [[nodiscard]] int removeComponentGroupWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context);

    // Users and the local user.
    [[nodiscard]] int getUsersWithPredicate(const QvPredicate &predicate, QvEntityRecords &usersFound, QvCoreDataContext *context);
    [[nodiscard]] int addUserWithDetails(const QVariant &details, QvCoreDataContext *context);
    [[nodiscard]] int updateUserWithPredicate(const QvPredicate &predicate, const QVariant &userDetails, QvCoreDataContext *context);
    [[nodiscard]] int removeUsersWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context);
    [[nodiscard]] int getLocalUsersWithPredicate(const QvPredicate &predicate, QvEntityRecords &usersFound, QvCoreDataContext *context);
    [[nodiscard]] int addLocalUserWithDetails(const QVariant &details, QvCoreDataContext *context);
    [[nodiscard]] int updateLocalUserWithPredicate(const QvPredicate &predicate, const QVariant &userDetails, QvCoreDataContext *context);
    [[nodiscard]] int removeLocalUsersWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context);

    // Macros and inter-device functions of a user (found by its "Username").
    [[nodiscard]] int getMacrosWithPredicate(const QvPredicate &predicate, QvEntityRecords &macrosFound, QvCoreDataContext *context);
    [[nodiscard]] int addMacroWithDetails(const QVariant &details, const QString &toUser, QvCoreDataContext *context);
    [[nodiscard]] int updateMacroWithPredicate(const QvPredicate &predicate, const QVariant &macroDetails, QvCoreDataContext *context);
    [[nodiscard]] int removeMacrosWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context);
    [[nodiscard]] int getInterDeviceFunctionsWithPredicate(const QvPredicate &predicate, QvEntityRecords &functionsFound, QvCoreDataContext *context);
    [[nodiscard]] int addInterDeviceFunctionWithDetails(const QVariant &details, const QString &toUser, QvCoreDataContext *context);
    [[nodiscard]] int updateInterDeviceFunctionWithPredicate(const QvPredicate &predicate, const QVariant &functionDetails, QvCoreDataContext *context);
    [[nodiscard]] int removeInterDeviceFunctionsWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context);

    // Devices and what hangs off them.
    [[nodiscard]] int getDevicesWithPredicate(const QvPredicate &predicate, QvEntityRecords &devicesFound, QvCoreDataContext *context);
    [[nodiscard]] int addDeviceWithDetails(const QVariant &details, const QString &toUser, QvCoreDataContext *context);
    [[nodiscard]] int addLocalDeviceWithDetails(const QVariant &details, const QString &toUser, QvCoreDataContext *context);
    [[nodiscard]] int updateDeviceWithPredicate(const QvPredicate &predicate, const QVariant &details, QvCoreDataContext *context);
    [[nodiscard]] int removeDeviceWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context);
    [[nodiscard]] int getSettingListWithPredicate(const QvPredicate &predicate, QvEntityRecords &listFound, QvCoreDataContext *context);
    [[nodiscard]] int addSettingListWithDetails(const QVariant &details, const QvPredicate &usingPredicate, QvCoreDataContext *context);
    [[nodiscard]] int updateSettingListWithPredicate(const QvPredicate &predicate, const QVariant &listDetails, QvCoreDataContext *context);
    [[nodiscard]] int removeSettingListWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context);
    [[nodiscard]] int getCalibrationListWithPredicate(const QvPredicate &predicate, QvEntityRecords &calibrationListFound, QvCoreDataContext *context);
    [[nodiscard]] int createCalibrationList(const QvPredicate &devicePredicate, const QVariant &calibrationListDetails, QvCoreDataContext *context);
    [[nodiscard]] int updateCalibrationListWithPredicate(const QvPredicate &predicate, const QVariant &calibrationListDetails, QvCoreDataContext *context);
    [[nodiscard]] int getSettingsWithPredicate(const QvPredicate &predicate, QvEntityRecords &settingsFound, QvCoreDataContext *context);
    [[nodiscard]] int createSettings(const QvPredicate &devicePredicate, const QVariant &settingsDetails, QvCoreDataContext *context);
    [[nodiscard]] int updateSettingsWithPredicate(const QvPredicate &predicate, const QVariant &settingsDetails, QvCoreDataContext *context);

    // Profiles; the kind comes from the device type.
    [[nodiscard]] int getProfileWithPredicate(const QvPredicate &predicate, const QString &devType, QvEntityRecords &profilesFound, QvCoreDataContext *context);
    [[nodiscard]] int addProfileWithDetails(const QVariant &details, const QString &devType, const QvPredicate &usingPredicate, QvCoreDataContext *context);
    [[nodiscard]] int updateProfileWithPredicate(const QvPredicate &predicate, const QString &devType, const QVariant &profileDetails, QvCoreDataContext *context);
    // Removes profiles of every kind.
    [[nodiscard]] int removeProfileWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context);
    // Assignment records of the named entity ("Key", "Button", "DKM", ...).
    [[nodiscard]] int getAssingmentsWithPredicate(const QvPredicate &predicate, const QString &entityName, QvEntityRecords &assignmentsFound, QvCoreDataContext *context);

    // Tier lists and lighting layers of a profile.
    [[nodiscard]] int getTiersFileWithPredicate(const QvPredicate &predicate, QvEntityRecords &tiersFileFound, QvCoreDataContext *context);
    [[nodiscard]] int createTiersFile(const QvPredicate &profilePredicate, const QVariant &tiersFileDetails, QvCoreDataContext *context);
    [[nodiscard]] int updateTiersFileWithPredicate(const QvPredicate &predicate, const QVariant &tiersFileDetails, QvCoreDataContext *context);
    [[nodiscard]] int removeTiersFile(const QvPredicate &predicate, QvCoreDataContext *context);
    [[nodiscard]] int getLayerFileWithPredicate(const QvPredicate &predicate, QvEntityRecords &layerFilesFound, QvCoreDataContext *context);
    [[nodiscard]] int createLayerFile(const QvPredicate &profilePredicate, const QVariant &layerFileDetails, QvCoreDataContext *context);
    [[nodiscard]] int updateLayerFileWithPredicate(const QvPredicate &predicate, const QVariant &layerFileDetails, QvCoreDataContext *context);
    [[nodiscard]] int removeLayerFile(const QvPredicate &predicate, QvCoreDataContext *context);

    // Usage statistics: device editions, layouts and application records.
    [[nodiscard]] int getDeviceEditionsWithPredicate(const QvPredicate &predicate, QvEntityRecords &editionsFound, QvCoreDataContext *context);
    [[nodiscard]] bool isDeviceEditionPresent(const QvPredicate &predicate, QvCoreDataContext *context);
    [[nodiscard]] int addDeviceEdition(const QvPredicate &devicePredicate, const QVariant &edition, QvCoreDataContext *context);
    [[nodiscard]] int getDeviceLayoutsWithPredicate(const QvPredicate &predicate, QvEntityRecords &layoutsFound, QvCoreDataContext *context);
    [[nodiscard]] bool isDeviceLayoutPresent(const QvPredicate &predicate, QvCoreDataContext *context);
    [[nodiscard]] int addDeviceLayout(const QvPredicate &editionPredicate, const QVariant &layout, QvCoreDataContext *context);
    [[nodiscard]] int getDataStatsWithPredicate(const QvPredicate &predicate, QvEntityRecords &dataStatsFound, QvCoreDataContext *context);
    [[nodiscard]] int addDataStats(const QvPredicate &layoutPredicate, const QVariant &dataStats, QvCoreDataContext *context);
    [[nodiscard]] int updateDataStatsWithPredicate(const QvPredicate &predicate, const QVariant &dataStatsDetails, QvCoreDataContext *context);
    [[nodiscard]] int removeDataStatsWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context);

    // Records of a user found by predicate.
    [[nodiscard]] int getAnalyticsSettingsWithPredicate(const QvPredicate &predicate, QvEntityRecords &analyticsSettingsFound, QvCoreDataContext *context);
    [[nodiscard]] int createAnalyticsSettings(const QvPredicate &userPredicate, const QVariant &details, QvCoreDataContext *context);
    [[nodiscard]] int updateAnalyticsSettingsWithPredicate(const QvPredicate &predicate, const QVariant &details, QvCoreDataContext *context);
    [[nodiscard]] int getLocalUpdateStatusWithPredicate(const QvPredicate &predicate, QvEntityRecords &localUpdateStatusFound, QvCoreDataContext *context);
    [[nodiscard]] int createLocalUpdateStatus(const QvPredicate &userPredicate, const QVariant &details, QvCoreDataContext *context);
    [[nodiscard]] int updateLocalUpdateStatusWithPredicate(const QvPredicate &predicate, const QVariant &details, QvCoreDataContext *context);
    [[nodiscard]] int removeLocalUpdateStatus(const QvPredicate &predicate, QvCoreDataContext *context);
    [[nodiscard]] int getLocalSettingsListWithPredicate(const QvPredicate &predicate, QvEntityRecords &localSettingsListFound, QvCoreDataContext *context);
    [[nodiscard]] int createLocalSetting(const QvPredicate &userPredicate, const QVariant &details, QvCoreDataContext *context);
    [[nodiscard]] int updateLocalSettingWithPredicate(const QvPredicate &predicate, const QVariant &details, QvCoreDataContext *context);
    [[nodiscard]] int removeLocalSetting(const QvPredicate &predicate, QvCoreDataContext *context);

protected:
    QvCoreDataPrimitives() = default;
    ~QvCoreDataPrimitives() = default;

    // Serialises the engine's own steps and every primitive within the
    // process; not recursive.
    std::mutex _localLock;

private:
    enum class UpdateKind { ExactlyOne, First };

    int lookUp(const QvEntityInfo *entity, const QvPredicate &predicate, QvEntityRecords &found, QvCoreDataContext *context);
    int insert(const QvEntityInfo *entity, const QVariant &details, QvCoreDataContext *context);
    int insertForUser(const QvEntityInfo *entity, const QString &userEntity, const QString &relationship,
                      const QVariant &details, const QString &userName, QvCoreDataContext *context);
    int insertForOwner(const QvEntityInfo *entity, const QString &ownerEntity, const QString &relationship,
                       const QvPredicate &ownerPredicate, const QVariant &details, QvCoreDataContext *context);
    int update(const QvEntityInfo *entity, const QvPredicate &predicate, const QVariant &details, UpdateKind kind,
               QvCoreDataContext *context);
    int remove(const QvEntityInfo *entity, const QvPredicate &predicate, QvCoreDataContext *context);
    bool present(const QvEntityInfo *entity, const QvPredicate &predicate, QvCoreDataContext *context);
};

} // namespace qv
