#include "plugins/core-storage/Classes/Classes/QvCoreDataPrimitives.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataContext.h"
#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"

#include <string_view>

namespace qv {
namespace {

struct ProfileKind
{
    std::string_view deviceType;
    std::string_view entity;
};

// In this order; the first entry also serves a missing device type.
constexpr ProfileKind kProfileKinds[] = {
    {"Keyboard", "KeyboardProfile"},
    {"Keypad", "KeyboardProfile"},
    {"Mouse", "MouseProfile"},
    {"Headset", "AudioProfile"},
    {"Microphone", "MicrophoneProfile"},
    {"Mousemat", "MousematProfile"},
};

const QvEntityInfo *entity(QStringView name)
{
    return QvEntityModel::shared().entity(name);
}

bool isDictionary(const QVariant &details)
{
    return details.typeId() == QMetaType::QVariantMap || details.typeId() == QMetaType::QVariantHash;
}

} // namespace

const QvEntityInfo *QvCoreDataPrimitives::profileEntityForDeviceType(const QString &deviceType)
{
    for (const ProfileKind &kind : kProfileKinds) {
        const QString type = QString::fromLatin1(kind.deviceType.data(), qsizetype(kind.deviceType.size()));
        if (deviceType.isNull() || deviceType.compare(type, Qt::CaseInsensitive) == 0)
            return entity(QString::fromLatin1(kind.entity.data(), qsizetype(kind.entity.size())));
    }
    return nullptr;
}

// --- the kinds of primitive ---------------------------------------------

int QvCoreDataPrimitives::lookUp(const QvEntityInfo *e, const QvPredicate &predicate, QvEntityRecords &found,
                                 QvCoreDataContext *context)
{
    if (!e || !context)
        return CoreDataResultNotFound;
    std::lock_guard lock(_localLock);
    QvCoreDataContext::Step step(*context);
    auto records = context->fetch(*e, predicate);
    if (!records || !step.finish())
        return CoreDataResultNotFound; // the out-value stays as the caller set it
    if (records->isEmpty()) {
        found.clear();
        return CoreDataResultNotFound;
    }
    found = *records;
    return CoreDataResultDone;
}

int QvCoreDataPrimitives::insert(const QvEntityInfo *e, const QVariant &details, QvCoreDataContext *context)
{
    if (!isDictionary(details) || !e || !context)
        return CoreDataResultNotSaved;
    std::lock_guard lock(_localLock);
    QvCoreDataContext::Step step(*context);
    const QvEntityRecord record = QvEntityRecord::insertWithDetails(*context, *e, details);
    if (!record.isValid() || !step.finish())
        return CoreDataResultNotSaved;
    return CoreDataResultDone;
}

int QvCoreDataPrimitives::insertForUser(const QvEntityInfo *e, const QString &userEntity, const QString &relationship,
                                        const QVariant &details, const QString &userName, QvCoreDataContext *context)
{
    if (!isDictionary(details) || !e || !context)
        return CoreDataResultNotSaved;
    const QvEntityInfo *owner = entity(userEntity);
    QvEntityRecords users;
    const int found = lookUp(owner, QvPredicate::equals(QStringLiteral("Username"), userName), users, context);
    if (found != CoreDataResultDone)
        return found;
    const QvRelationshipInfo *rel = owner->relationship(relationship);
    if (!rel || !e->isKindOf(rel->target))
        return CoreDataResultNotSaved;
    std::lock_guard lock(_localLock);
    QvCoreDataContext::Step step(*context);
    const QvEntityRecord record =
        QvEntityRecord::insertWithDetails(*context, *e, details, rel->link, users.first().pk());
    if (!record.isValid() || !step.finish())
        return CoreDataResultNotSaved;
    return CoreDataResultDone;
}

int QvCoreDataPrimitives::insertForOwner(const QvEntityInfo *e, const QString &ownerEntity, const QString &relationship,
                                         const QvPredicate &ownerPredicate, const QVariant &details,
                                         QvCoreDataContext *context)
{
    if (!isDictionary(details) || !context)
        return CoreDataResultNotSaved;
    const QvEntityInfo *owner = entity(ownerEntity);
    const QvRelationshipInfo *rel = owner ? owner->relationship(relationship) : nullptr;
    if (!rel)
        return CoreDataResultNotSaved;
    std::lock_guard lock(_localLock);
    QvCoreDataContext::Step step(*context);
    const auto owners = context->fetch(*owner, ownerPredicate);
    if (!owners || owners->isEmpty())
        return CoreDataResultNotSaved;
    if (!e || !e->isKindOf(rel->target))
        return CoreDataResultNotSaved; // e.g. a device type without a profile kind
    const QvEntityRecord &first = owners->first();
    if (!rel->isToMany()) {
        // A to-one owner relationship holds one record: the new one replaces it.
        const auto current = context->children(first, *rel);
        if (!current || (!current->isEmpty() && !context->remove(*current)))
            return CoreDataResultNotSaved;
    }
    const QvEntityRecord record = QvEntityRecord::insertWithDetails(*context, *e, details, rel->link, first.pk());
    if (!record.isValid() || !step.finish())
        return CoreDataResultNotSaved;
    return CoreDataResultDone;
}

int QvCoreDataPrimitives::update(const QvEntityInfo *e, const QvPredicate &predicate, const QVariant &details,
                                 UpdateKind kind, QvCoreDataContext *context)
{
    if (!e || !context)
        return CoreDataResultNotFound;
    std::lock_guard lock(_localLock);
    QvCoreDataContext::Step step(*context);
    const auto records = context->fetch(*e, predicate);
    if (!records || records->isEmpty())
        return CoreDataResultNotFound;
    if (kind == UpdateKind::ExactlyOne && records->size() != 1)
        return CoreDataResultNotFound; // nothing changed
    (void)records->first().setDictionaryDetails(details);
    if (!step.finish())
        return CoreDataResultNotFound;
    return CoreDataResultDone;
}

int QvCoreDataPrimitives::remove(const QvEntityInfo *e, const QvPredicate &predicate, QvCoreDataContext *context)
{
    if (predicate.isNull())
        return CoreDataResultNoPredicate;
    if (!e || !context)
        return CoreDataResultNotFound;
    std::lock_guard lock(_localLock);
    QvCoreDataContext::Step step(*context);
    const auto records = context->fetch(*e, predicate);
    if (!records || records->isEmpty())
        return CoreDataResultNotFound;
    if (!context->remove(*records) || !step.finish())
        return CoreDataResultNotFound;
    return CoreDataResultDone;
}

bool QvCoreDataPrimitives::present(const QvEntityInfo *e, const QvPredicate &predicate, QvCoreDataContext *context)
{
    if (!e || !context)
        return false;
    std::lock_guard lock(_localLock);
    QvCoreDataContext::Step step(*context);
    const auto records = context->fetch(*e, predicate);
    return step.finish() && records && !records->isEmpty();
}

// --- component groups ----------------------------------------------------

int QvCoreDataPrimitives::getComponentGroupWithPredicate(const QvPredicate &predicate, QvEntityRecords &groupsFound,
                                                         QvCoreDataContext *context)
{
    return lookUp(entity(u"ComponentGroup"), predicate, groupsFound, context);
}

int QvCoreDataPrimitives::addComponentGroupWithDetails(const QVariant &details, QvCoreDataContext *context)
{
    return insert(entity(u"ComponentGroup"), details, context);
}

int QvCoreDataPrimitives::updateComponentGroupWithPredicate(const QvPredicate &predicate, const QVariant &details,
                                                            QvCoreDataContext *context)
{
    return update(entity(u"ComponentGroup"), predicate, details, UpdateKind::ExactlyOne, context);
}

int QvCoreDataPrimitives::removeComponentGroupWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"ComponentGroup"), predicate, context);
}

// --- users -----------------------------------------------------------------

int QvCoreDataPrimitives::getUsersWithPredicate(const QvPredicate &predicate, QvEntityRecords &usersFound,
                                                QvCoreDataContext *context)
{
    return lookUp(entity(u"User"), predicate, usersFound, context);
}

int QvCoreDataPrimitives::addUserWithDetails(const QVariant &details, QvCoreDataContext *context)
{
    return insert(entity(u"User"), details, context);
}

int QvCoreDataPrimitives::updateUserWithPredicate(const QvPredicate &predicate, const QVariant &userDetails,
                                                  QvCoreDataContext *context)
{
    return update(entity(u"User"), predicate, userDetails, UpdateKind::ExactlyOne, context);
}

int QvCoreDataPrimitives::removeUsersWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"User"), predicate, context);
}

int QvCoreDataPrimitives::getLocalUsersWithPredicate(const QvPredicate &predicate, QvEntityRecords &usersFound,
                                                     QvCoreDataContext *context)
{
    return lookUp(entity(u"LocalUser"), predicate, usersFound, context);
}

int QvCoreDataPrimitives::addLocalUserWithDetails(const QVariant &details, QvCoreDataContext *context)
{
    return insert(entity(u"LocalUser"), details, context);
}

int QvCoreDataPrimitives::updateLocalUserWithPredicate(const QvPredicate &predicate, const QVariant &userDetails,
                                                       QvCoreDataContext *context)
{
    return update(entity(u"LocalUser"), predicate, userDetails, UpdateKind::ExactlyOne, context);
}

int QvCoreDataPrimitives::removeLocalUsersWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"LocalUser"), predicate, context);
}

// --- macros and inter-device functions ------------------------------------

int QvCoreDataPrimitives::getMacrosWithPredicate(const QvPredicate &predicate, QvEntityRecords &macrosFound,
                                                 QvCoreDataContext *context)
{
    return lookUp(entity(u"Macro"), predicate, macrosFound, context);
}

int QvCoreDataPrimitives::addMacroWithDetails(const QVariant &details, const QString &toUser, QvCoreDataContext *context)
{
    return insertForUser(entity(u"Macro"), QStringLiteral("User"), QStringLiteral("macro"), details, toUser, context);
}

int QvCoreDataPrimitives::updateMacroWithPredicate(const QvPredicate &predicate, const QVariant &macroDetails,
                                                   QvCoreDataContext *context)
{
    return update(entity(u"Macro"), predicate, macroDetails, UpdateKind::ExactlyOne, context);
}

int QvCoreDataPrimitives::removeMacrosWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"Macro"), predicate, context);
}

int QvCoreDataPrimitives::getInterDeviceFunctionsWithPredicate(const QvPredicate &predicate,
                                                               QvEntityRecords &functionsFound,
                                                               QvCoreDataContext *context)
{
    return lookUp(entity(u"InterDevice"), predicate, functionsFound, context);
}

int QvCoreDataPrimitives::addInterDeviceFunctionWithDetails(const QVariant &details, const QString &toUser,
                                                            QvCoreDataContext *context)
{
    return insertForUser(entity(u"InterDevice"), QStringLiteral("User"), QStringLiteral("InterDevice"), details,
                         toUser, context);
}

int QvCoreDataPrimitives::updateInterDeviceFunctionWithPredicate(const QvPredicate &predicate,
                                                                 const QVariant &functionDetails,
                                                                 QvCoreDataContext *context)
{
    return update(entity(u"InterDevice"), predicate, functionDetails, UpdateKind::ExactlyOne, context);
}

int QvCoreDataPrimitives::removeInterDeviceFunctionsWithPredicate(const QvPredicate &predicate,
                                                                  QvCoreDataContext *context)
{
    return remove(entity(u"InterDevice"), predicate, context);
}

// --- devices ---------------------------------------------------------------

int QvCoreDataPrimitives::getDevicesWithPredicate(const QvPredicate &predicate, QvEntityRecords &devicesFound,
                                                  QvCoreDataContext *context)
{
    return lookUp(entity(u"Device"), predicate, devicesFound, context);
}

int QvCoreDataPrimitives::addDeviceWithDetails(const QVariant &details, const QString &toUser, QvCoreDataContext *context)
{
    return insertForUser(entity(u"Device"), QStringLiteral("User"), QStringLiteral("device"), details, toUser, context);
}

int QvCoreDataPrimitives::addLocalDeviceWithDetails(const QVariant &details, const QString &toUser,
                                                    QvCoreDataContext *context)
{
    return insertForUser(entity(u"Device"), QStringLiteral("LocalUser"), QStringLiteral("device"), details, toUser,
                         context);
}

int QvCoreDataPrimitives::updateDeviceWithPredicate(const QvPredicate &predicate, const QVariant &details,
                                                    QvCoreDataContext *context)
{
    return update(entity(u"Device"), predicate, details, UpdateKind::ExactlyOne, context);
}

int QvCoreDataPrimitives::removeDeviceWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"Device"), predicate, context);
}

int QvCoreDataPrimitives::getSettingListWithPredicate(const QvPredicate &predicate, QvEntityRecords &listFound,
                                                      QvCoreDataContext *context)
{
    return lookUp(entity(u"SettingList"), predicate, listFound, context);
}

int QvCoreDataPrimitives::addSettingListWithDetails(const QVariant &details, const QvPredicate &usingPredicate,
                                                    QvCoreDataContext *context)
{
    return insertForOwner(entity(u"SettingList"), QStringLiteral("Device"), QStringLiteral("settinglist"),
                          usingPredicate, details, context);
}

int QvCoreDataPrimitives::updateSettingListWithPredicate(const QvPredicate &predicate, const QVariant &listDetails,
                                                         QvCoreDataContext *context)
{
    return update(entity(u"SettingList"), predicate, listDetails, UpdateKind::ExactlyOne, context);
}

int QvCoreDataPrimitives::removeSettingListWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"SettingList"), predicate, context);
}

int QvCoreDataPrimitives::getCalibrationListWithPredicate(const QvPredicate &predicate,
                                                          QvEntityRecords &calibrationListFound,
                                                          QvCoreDataContext *context)
{
    return lookUp(entity(u"CalibrationList"), predicate, calibrationListFound, context);
}

int QvCoreDataPrimitives::createCalibrationList(const QvPredicate &devicePredicate,
                                                const QVariant &calibrationListDetails, QvCoreDataContext *context)
{
    return insertForOwner(entity(u"CalibrationList"), QStringLiteral("Device"), QStringLiteral("CalibrationList"),
                          devicePredicate, calibrationListDetails, context);
}

int QvCoreDataPrimitives::updateCalibrationListWithPredicate(const QvPredicate &predicate,
                                                             const QVariant &calibrationListDetails,
                                                             QvCoreDataContext *context)
{
    return update(entity(u"CalibrationList"), predicate, calibrationListDetails, UpdateKind::First, context);
}

int QvCoreDataPrimitives::getSettingsWithPredicate(const QvPredicate &predicate, QvEntityRecords &settingsFound,
                                                   QvCoreDataContext *context)
{
    return lookUp(entity(u"Settings"), predicate, settingsFound, context);
}

int QvCoreDataPrimitives::createSettings(const QvPredicate &devicePredicate, const QVariant &settingsDetails,
                                         QvCoreDataContext *context)
{
    return insertForOwner(entity(u"Settings"), QStringLiteral("Device"), QStringLiteral("settings"), devicePredicate,
                          settingsDetails, context);
}

int QvCoreDataPrimitives::updateSettingsWithPredicate(const QvPredicate &predicate, const QVariant &settingsDetails,
                                                      QvCoreDataContext *context)
{
    return update(entity(u"Settings"), predicate, settingsDetails, UpdateKind::First, context);
}

// --- profiles --------------------------------------------------------------

int QvCoreDataPrimitives::getProfileWithPredicate(const QvPredicate &predicate, const QString &devType,
                                                  QvEntityRecords &profilesFound, QvCoreDataContext *context)
{
    const QvEntityInfo *kind = profileEntityForDeviceType(devType);
    if (!kind)
        return CoreDataResultNotFound;
    return lookUp(kind, predicate, profilesFound, context);
}

int QvCoreDataPrimitives::addProfileWithDetails(const QVariant &details, const QString &devType,
                                                const QvPredicate &usingPredicate, QvCoreDataContext *context)
{
    return insertForOwner(profileEntityForDeviceType(devType), QStringLiteral("Device"), QStringLiteral("profile"),
                          usingPredicate, details, context);
}

int QvCoreDataPrimitives::updateProfileWithPredicate(const QvPredicate &predicate, const QString &devType,
                                                     const QVariant &profileDetails, QvCoreDataContext *context)
{
    const QvEntityInfo *kind = profileEntityForDeviceType(devType);
    if (!kind)
        return CoreDataResultNotFound;
    return update(kind, predicate, profileDetails, UpdateKind::ExactlyOne, context);
}

int QvCoreDataPrimitives::removeProfileWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"Profile"), predicate, context);
}

int QvCoreDataPrimitives::getAssingmentsWithPredicate(const QvPredicate &predicate, const QString &entityName,
                                                      QvEntityRecords &assignmentsFound, QvCoreDataContext *context)
{
    const QvEntityInfo *e = entity(entityName);
    const QvEntityInfo *base = entity(u"AssignmentParameters");
    if (!e || !base || !e->isKindOf(base))
        return CoreDataResultNotFound;
    return lookUp(e, predicate, assignmentsFound, context);
}

// --- tier lists and layers ----------------------------------------------

int QvCoreDataPrimitives::getTiersFileWithPredicate(const QvPredicate &predicate, QvEntityRecords &tiersFileFound,
                                                    QvCoreDataContext *context)
{
    return lookUp(entity(u"TiersFile"), predicate, tiersFileFound, context);
}

int QvCoreDataPrimitives::createTiersFile(const QvPredicate &profilePredicate, const QVariant &tiersFileDetails,
                                          QvCoreDataContext *context)
{
    return insertForOwner(entity(u"TiersFile"), QStringLiteral("Profile"), QStringLiteral("tierFiles"),
                          profilePredicate, tiersFileDetails, context);
}

int QvCoreDataPrimitives::updateTiersFileWithPredicate(const QvPredicate &predicate, const QVariant &tiersFileDetails,
                                                       QvCoreDataContext *context)
{
    return update(entity(u"TiersFile"), predicate, tiersFileDetails, UpdateKind::First, context);
}

int QvCoreDataPrimitives::removeTiersFile(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"TiersFile"), predicate, context);
}

int QvCoreDataPrimitives::getLayerFileWithPredicate(const QvPredicate &predicate, QvEntityRecords &layerFilesFound,
                                                    QvCoreDataContext *context)
{
    return lookUp(entity(u"LayerFile"), predicate, layerFilesFound, context);
}

int QvCoreDataPrimitives::createLayerFile(const QvPredicate &profilePredicate, const QVariant &layerFileDetails,
                                          QvCoreDataContext *context)
{
    return insertForOwner(entity(u"LayerFile"), QStringLiteral("Profile"), QStringLiteral("layerFiles"),
                          profilePredicate, layerFileDetails, context);
}

int QvCoreDataPrimitives::updateLayerFileWithPredicate(const QvPredicate &predicate, const QVariant &layerFileDetails,
                                                       QvCoreDataContext *context)
{
    return update(entity(u"LayerFile"), predicate, layerFileDetails, UpdateKind::First, context);
}

int QvCoreDataPrimitives::removeLayerFile(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"LayerFile"), predicate, context);
}

// --- usage statistics ------------------------------------------------------

int QvCoreDataPrimitives::getDeviceEditionsWithPredicate(const QvPredicate &predicate, QvEntityRecords &editionsFound,
                                                         QvCoreDataContext *context)
{
    return lookUp(entity(u"DeviceEditionSpecific"), predicate, editionsFound, context);
}

bool QvCoreDataPrimitives::isDeviceEditionPresent(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return present(entity(u"DeviceEditionSpecific"), predicate, context);
}

int QvCoreDataPrimitives::addDeviceEdition(const QvPredicate &devicePredicate, const QVariant &edition,
                                           QvCoreDataContext *context)
{
    return insertForOwner(entity(u"DeviceEditionSpecific"), QStringLiteral("Device"), QStringLiteral("editions"),
                          devicePredicate, edition, context);
}

int QvCoreDataPrimitives::getDeviceLayoutsWithPredicate(const QvPredicate &predicate, QvEntityRecords &layoutsFound,
                                                        QvCoreDataContext *context)
{
    return lookUp(entity(u"DeviceLayoutSpecific"), predicate, layoutsFound, context);
}

bool QvCoreDataPrimitives::isDeviceLayoutPresent(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return present(entity(u"DeviceLayoutSpecific"), predicate, context);
}

int QvCoreDataPrimitives::addDeviceLayout(const QvPredicate &editionPredicate, const QVariant &layout,
                                          QvCoreDataContext *context)
{
    return insertForOwner(entity(u"DeviceLayoutSpecific"), QStringLiteral("DeviceEditionSpecific"),
                          QStringLiteral("layouts"), editionPredicate, layout, context);
}

int QvCoreDataPrimitives::getDataStatsWithPredicate(const QvPredicate &predicate, QvEntityRecords &dataStatsFound,
                                                    QvCoreDataContext *context)
{
    return lookUp(entity(u"DTApplication"), predicate, dataStatsFound, context);
}

int QvCoreDataPrimitives::addDataStats(const QvPredicate &layoutPredicate, const QVariant &dataStats,
                                       QvCoreDataContext *context)
{
    return insertForOwner(entity(u"DTApplication"), QStringLiteral("DeviceLayoutSpecific"),
                          QStringLiteral("dtapplicationlist"), layoutPredicate, dataStats, context);
}

int QvCoreDataPrimitives::updateDataStatsWithPredicate(const QvPredicate &predicate, const QVariant &dataStatsDetails,
                                                       QvCoreDataContext *context)
{
    return update(entity(u"DTApplication"), predicate, dataStatsDetails, UpdateKind::First, context);
}

int QvCoreDataPrimitives::removeDataStatsWithPredicate(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"DTApplication"), predicate, context);
}

// --- records of a user ---------------------------------------------------

int QvCoreDataPrimitives::getAnalyticsSettingsWithPredicate(const QvPredicate &predicate,
                                                            QvEntityRecords &analyticsSettingsFound,
                                                            QvCoreDataContext *context)
{
    return lookUp(entity(u"AnalyticsSettings"), predicate, analyticsSettingsFound, context);
}

int QvCoreDataPrimitives::createAnalyticsSettings(const QvPredicate &userPredicate, const QVariant &details,
                                                  QvCoreDataContext *context)
{
    return insertForOwner(entity(u"AnalyticsSettings"), QStringLiteral("User"), QStringLiteral("analyticssetting"),
                          userPredicate, details, context);
}

int QvCoreDataPrimitives::updateAnalyticsSettingsWithPredicate(const QvPredicate &predicate, const QVariant &details,
                                                               QvCoreDataContext *context)
{
    return update(entity(u"AnalyticsSettings"), predicate, details, UpdateKind::First, context);
}

int QvCoreDataPrimitives::getLocalUpdateStatusWithPredicate(const QvPredicate &predicate,
                                                            QvEntityRecords &localUpdateStatusFound,
                                                            QvCoreDataContext *context)
{
    return lookUp(entity(u"LocalUpdateStatus"), predicate, localUpdateStatusFound, context);
}

int QvCoreDataPrimitives::createLocalUpdateStatus(const QvPredicate &userPredicate, const QVariant &details,
                                                  QvCoreDataContext *context)
{
    return insertForOwner(entity(u"LocalUpdateStatus"), QStringLiteral("User"), QStringLiteral("localupdatestatus"),
                          userPredicate, details, context);
}

int QvCoreDataPrimitives::updateLocalUpdateStatusWithPredicate(const QvPredicate &predicate, const QVariant &details,
                                                               QvCoreDataContext *context)
{
    return update(entity(u"LocalUpdateStatus"), predicate, details, UpdateKind::First, context);
}

int QvCoreDataPrimitives::removeLocalUpdateStatus(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"LocalUpdateStatus"), predicate, context);
}

int QvCoreDataPrimitives::getLocalSettingsListWithPredicate(const QvPredicate &predicate,
                                                            QvEntityRecords &localSettingsListFound,
                                                            QvCoreDataContext *context)
{
    return lookUp(entity(u"LocalSettingsList"), predicate, localSettingsListFound, context);
}

int QvCoreDataPrimitives::createLocalSetting(const QvPredicate &userPredicate, const QVariant &details,
                                             QvCoreDataContext *context)
{
    return insertForOwner(entity(u"LocalSettingsList"), QStringLiteral("User"), QStringLiteral("localsettingslist"),
                          userPredicate, details, context);
}

int QvCoreDataPrimitives::updateLocalSettingWithPredicate(const QvPredicate &predicate, const QVariant &details,
                                                          QvCoreDataContext *context)
{
    return update(entity(u"LocalSettingsList"), predicate, details, UpdateKind::First, context);
}

int QvCoreDataPrimitives::removeLocalSetting(const QvPredicate &predicate, QvCoreDataContext *context)
{
    return remove(entity(u"LocalSettingsList"), predicate, context);
}

} // namespace qv
