// Tier lists and lighting layers of a device's profile, each keyed by its
// "uuid" within the profile. A new one is made under the profile of that
// UUID on that very device, so the look-ups by device find it.
#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"

namespace qv {
namespace {

using P = QvCoreDataPrimitives;

const QString kItemUuid = QLatin1String(kCoreDataItemUuidKey);
const QString kUUID = QLatin1String(kCoreDataUUIDKey);
const QString kDeviceName = QLatin1String(kCoreDataDeviceNameKey);

bool isDictionary(const QVariant &details)
{
    return details.typeId() == QMetaType::QVariantMap || details.typeId() == QMetaType::QVariantHash;
}

std::optional<QString> uuidOf(const QVariant &details)
{
    if (!isDictionary(details))
        return std::nullopt;
    const QVariant uuid = details.toMap().value(kItemUuid);
    if (uuid.typeId() != QMetaType::QString)
        return std::nullopt;
    return uuid.toString();
}

} // namespace

std::optional<QVariantMap> QvCoreDataUser::getTierListWithUUID(const QString &uuid, const QString &profileUUID,
                                                               const QString &deviceName)
{
    if (uuid.isNull() || profileUUID.isNull() || deviceName.isNull())
        return std::nullopt;
    return readFirst(fetchWith(&P::getTiersFileWithPredicate,
                               ofProfile(QString(), profileUUID, deviceName) && QvPredicate::equals(kItemUuid, uuid)));
}

std::optional<QVariantList> QvCoreDataUser::getAllTierListsForProfile(const QString &profileUUID,
                                                                      const QString &deviceName)
{
    if (profileUUID.isNull() || deviceName.isNull())
        return std::nullopt;
    return readList(fetchWith(&P::getTiersFileWithPredicate, ofProfile(QString(), profileUUID, deviceName)));
}

std::optional<QVariantMap> QvCoreDataUser::getLayerSettingsWithUUID(const QString &uuid, const QString &profileUUID,
                                                                    const QString &deviceName)
{
    if (uuid.isNull() || profileUUID.isNull() || deviceName.isNull())
        return std::nullopt;
    return readFirst(fetchWith(&P::getLayerFileWithPredicate,
                               ofProfile(QString(), profileUUID, deviceName) && QvPredicate::equals(kItemUuid, uuid)));
}

std::optional<QVariantList> QvCoreDataUser::getAllLayerSettingsForProfile(const QString &profileUUID,
                                                                          const QString &deviceName)
{
    if (profileUUID.isNull() || deviceName.isNull())
        return std::nullopt;
    return readList(fetchWith(&P::getLayerFileWithPredicate, ofProfile(QString(), profileUUID, deviceName)));
}

// --- saving --------------------------------------------------------------------

int QvCoreDataUser::saveTierList(const QVariant &details, const QString &profileUUID, const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return saveCoreTierList(details, profileUUID, deviceName, context, changes);
    });
}

int QvCoreDataUser::saveCoreTierList(const QVariant &details, const QString &profileUUID, const QString &deviceName,
                                     QvCoreDataContext &context, Changes &changes)
{
    const std::optional<QString> uuid = uuidOf(details);
    if (!canServe() || !uuid || profileUUID.isNull() || deviceName.isNull())
        return CoreDataResultNotSaved;
    const QvPredicate owner = ofDevice(QString(), deviceName) && QvPredicate::equals(kUUID, profileUUID);
    int rc = _coreDataUtility->updateTiersFileWithPredicate(
        ofProfile(QString(), profileUUID, deviceName) && QvPredicate::equals(kItemUuid, *uuid), details, &context);
    if (rc != CoreDataResultDone)
        rc = _coreDataUtility->createTiersFile(owner, details, &context);
    if (rc == CoreDataResultDone) {
        changes << change(CoreDataChangeTierListSaved,
                          {{kUUID, profileUUID}, {kDeviceName, deviceName}, {kItemUuid, *uuid}});
    }
    return rc;
}

int QvCoreDataUser::saveLayerSettings(const QVariant &details, const QString &profileUUID, const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return saveCoreLayerSettings(details, profileUUID, deviceName, context, changes);
    });
}

int QvCoreDataUser::saveCoreLayerSettings(const QVariant &details, const QString &profileUUID,
                                          const QString &deviceName, QvCoreDataContext &context, Changes &changes)
{
    if (!canServe() || !uuidOf(details) || profileUUID.isNull() || deviceName.isNull())
        return CoreDataResultNotSaved;
    const int rc = saveLayer(details, profileUUID, deviceName, context);
    if (rc == CoreDataResultDone) {
        changes << change(CoreDataChangeLayerSettingsSaved,
                          {{kUUID, profileUUID}, {kDeviceName, deviceName}, {kItemUuid, *uuidOf(details)}});
    }
    return rc;
}

int QvCoreDataUser::saveLayer(const QVariant &details, const QString &profileUUID, const QString &deviceName,
                              QvCoreDataContext &context)
{
    const QvPredicate layer =
        ofProfile(QString(), profileUUID, deviceName) && QvPredicate::equals(kItemUuid, *uuidOf(details));
    if (_coreDataUtility->updateLayerFileWithPredicate(layer, details, &context) == CoreDataResultDone)
        return CoreDataResultDone;
    return _coreDataUtility->createLayerFile(ofDevice(QString(), deviceName) && QvPredicate::equals(kUUID, profileUUID),
                                             details, &context);
}

int QvCoreDataUser::saveLayerSettingList(const QVariantList &layers, const QString &profileUUID,
                                         const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &) {
        return saveCoreLayerSettingList(layers, profileUUID, deviceName, context);
    });
}

// All the layers in one save, or none of them: a layer that cannot be saved
// fails the whole list.
int QvCoreDataUser::saveCoreLayerSettingList(const QVariantList &layers, const QString &profileUUID,
                                             const QString &deviceName, QvCoreDataContext &context)
{
    if (!canServe() || profileUUID.isNull() || deviceName.isNull() || layers.isEmpty())
        return CoreDataResultNotSaved;
    bool any = false;
    for (const QVariant &layer : layers) {
        if (!uuidOf(layer))
            continue; // passed over
        any = true;
        const int rc = saveLayer(layer, profileUUID, deviceName, context);
        if (rc != CoreDataResultDone)
            return rc;
    }
    return any ? CoreDataResultDone : CoreDataResultNotSaved;
}

void QvCoreDataUser::postLayerSettingListNotification(const QVariantList &layers, const QString &profileUUID,
                                                      const QString &deviceName)
{
    if (!canServe() || profileUUID.isNull() || deviceName.isNull())
        return;
    QVariantList uuids;
    for (const QVariant &layer : layers) {
        if (const std::optional<QString> uuid = uuidOf(layer))
            uuids << *uuid;
    }
    if (uuids.isEmpty())
        return;
    postChangeNotification(change(CoreDataChangeLayerSettingListSaved,
                                  {{kUUID, profileUUID},
                                   {kDeviceName, deviceName},
                                   {QLatin1String(kCoreDataLayerFilesKey), uuids}}));
}

// --- removal -------------------------------------------------------------------

int QvCoreDataUser::removeLayerSettingsWithUUID(const QString &uuid, const QString &profileUUID,
                                                const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return removeCoreLayerSettings(uuid, profileUUID, deviceName, context, changes);
    });
}

int QvCoreDataUser::removeCoreLayerSettings(const QString &uuid, const QString &profileUUID,
                                            const QString &deviceName, QvCoreDataContext &context, Changes &changes)
{
    if (!canServe() || uuid.isNull() || profileUUID.isNull() || deviceName.isNull())
        return CoreDataResultInvalid;
    const int rc = _coreDataUtility->removeLayerFile(
        ofProfile(QString(), profileUUID, deviceName) && QvPredicate::equals(kItemUuid, uuid), &context);
    if (rc == CoreDataResultDone) {
        changes << change(CoreDataChangeLayerSettingsRemoved,
                          {{kUUID, profileUUID}, {kDeviceName, deviceName}, {kItemUuid, uuid}});
    }
    return rc;
}

int QvCoreDataUser::removeTierListWithUUID(const QString &uuid, const QString &profileUUID,
                                           const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return removeCoreTierList(uuid, profileUUID, deviceName, context, changes);
    });
}

int QvCoreDataUser::removeCoreTierList(const QString &uuid, const QString &profileUUID, const QString &deviceName,
                                       QvCoreDataContext &context, Changes &changes)
{
    if (!canServe() || uuid.isNull() || profileUUID.isNull() || deviceName.isNull())
        return CoreDataResultInvalid;
    const int rc = _coreDataUtility->removeTiersFile(
        ofProfile(QString(), profileUUID, deviceName) && QvPredicate::equals(kItemUuid, uuid), &context);
    if (rc == CoreDataResultDone) {
        changes << change(CoreDataChangeTierListRemoved,
                          {{kUUID, profileUUID}, {kDeviceName, deviceName}, {kItemUuid, uuid}});
    }
    return rc;
}

} // namespace qv
