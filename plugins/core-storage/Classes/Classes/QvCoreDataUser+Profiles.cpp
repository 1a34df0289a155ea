// A device's profiles (records of the kind its "DeviceType" names), the
// replacement of all of them in one save, and the reference look-ups: which
// macros and profiles the given profiles use through their assignments.
#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"

#include <QSet>

#include <algorithm>

namespace qv {
namespace {

const QString kUUID = QLatin1String(kCoreDataUUIDKey);
const QString kDeviceName = QLatin1String(kCoreDataDeviceNameKey);

bool isDictionary(const QVariant &details)
{
    return details.typeId() == QMetaType::QVariantMap || details.typeId() == QMetaType::QVariantHash;
}

double sequenceOf(const QVariant &details)
{
    bool ok = false;
    const double sequence = details.toMap().value(QStringLiteral("Sequence")).toDouble(&ok);
    return ok ? sequence : 0;
}

// Where an assignment record reaches the profile that holds it.
struct AssignmentPath
{
    const char *entity;
    const char *profile; // key path prefix up to the profile, with its point
};

constexpr AssignmentPath kAssignmentPaths[] = {
    {"Key", "profile."},
    {"Button", "profile."},
    {"DKM", "dkmpage.profile."},
    {"Key", "KeymapItem.Keymap.profile."},
    {"Button", "KeymapItem.Keymap.profile."},
};

} // namespace

std::optional<QVariantList> QvCoreDataUser::profilesForDevice(const QString &deviceName)
{
    std::optional<QVariantList> found = readList(
        [&](QvEntityRecords &records, QvCoreDataContext &context) {
            return _coreDataUtility->getProfileWithPredicate(ofDevice(QString(), deviceName),
                                                             deviceType(deviceName, context), records, &context);
        },
        true);
    if (found) {
        std::stable_sort(found->begin(), found->end(),
                         [](const QVariant &a, const QVariant &b) { return sequenceOf(a) < sequenceOf(b); });
    }
    return found;
}

std::optional<QVariantMap> QvCoreDataUser::profileWithUUID(const QString &uuid, const QString &deviceName)
{
    return readFirst(
        [&](QvEntityRecords &records, QvCoreDataContext &context) {
            return _coreDataUtility->getProfileWithPredicate(
                ofDevice(QString(), deviceName) && QvPredicate::equals(kUUID, uuid), deviceType(deviceName, context),
                records, &context);
        },
        true);
}

int QvCoreDataUser::setProfileActive(bool active, const QString &uuid, const QString &deviceName)
{
    if (!canServe())
        return CoreDataResultNotSaved;
    QVariantMap details = profileWithUUID(uuid, deviceName).value_or(QVariantMap());
    details.insert(QStringLiteral("Active"), active);
    return updateProfileWithUUID(uuid, details, deviceName);
}

int QvCoreDataUser::updateProfiles(const QVariantList &profiles, const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return updateCoreProfiles(profiles, deviceName, context, changes);
    });
}

int QvCoreDataUser::updateCoreProfiles(const QVariantList &profiles, const QString &deviceName,
                                       QvCoreDataContext &context, Changes &changes)
{
    // An empty list would leave the device without profiles: refused, and
    // the profiles it has stay.
    if (!canServe() || deviceName.isNull() || profiles.isEmpty())
        return CoreDataResultNotSaved;
    QvEntityRecords current;
    const QvPredicate ofThisDevice = ofDevice(QString(), deviceName);
    if (_coreDataUtility->getProfileWithPredicate(ofThisDevice, deviceType(deviceName, context), current, &context)
        == CoreDataResultDone) {
        QStringList uuids;
        for (const QvEntityRecord &profile : std::as_const(current)) {
            const QVariant uuid = profile.value(kUUID);
            if (uuid.typeId() == QMetaType::QString && !uuids.contains(uuid.toString()))
                uuids << uuid.toString();
        }
        for (const QString &uuid : std::as_const(uuids)) {
            const int rc = removeCoreProfile(uuid, deviceName, context, changes);
            if (rc != CoreDataResultDone)
                return rc;
        }
        // Whatever is left (profiles without a UUID) goes too.
        (void)_coreDataUtility->removeProfileWithPredicate(ofThisDevice, &context);
    }
    for (const QVariant &profile : profiles) {
        const int rc = addCoreProfile(profile, deviceName, context, changes);
        if (rc != CoreDataResultDone)
            return rc; // nothing is saved: the device keeps its old profiles
    }
    changes << change(CoreDataChangeProfileUpdated, {{kDeviceName, deviceName}});
    return CoreDataResultDone;
}

int QvCoreDataUser::updateProfileWithUUID(const QString &uuid, const QVariant &details, const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return updateCoreProfileWithUUID(uuid, details, deviceName, context, changes);
    });
}

int QvCoreDataUser::updateCoreProfileWithUUID(const QString &uuid, const QVariant &details,
                                              const QString &deviceName, QvCoreDataContext &context,
                                              Changes &changes)
{
    if (!canServe() || !isDictionary(details))
        return CoreDataResultNotSaved;
    if (uuid.isNull() || deviceName.isNull())
        return CoreDataResultNotFound;
    const int rc = _coreDataUtility->updateProfileWithPredicate(
        ofDevice(QString(), deviceName) && QvPredicate::equals(kUUID, uuid), deviceType(deviceName, context), details,
        &context);
    if (rc == CoreDataResultDone)
        changes << change(CoreDataChangeProfileUpdated, {{kUUID, uuid}, {kDeviceName, deviceName}});
    return rc;
}

int QvCoreDataUser::addProfile(const QVariant &details, const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return addCoreProfile(details, deviceName, context, changes);
    });
}

int QvCoreDataUser::addCoreProfile(const QVariant &details, const QString &deviceName, QvCoreDataContext &context,
                                   Changes &changes)
{
    if (!canServe() || !isDictionary(details) || deviceName.isNull())
        return CoreDataResultInvalid;
    const QVariant uuid = details.toMap().value(kUUID);
    if (uuid.typeId() != QMetaType::QString)
        return CoreDataResultInvalid;
    const QString type = deviceType(deviceName, context);
    QvEntityRecords existing;
    if (_coreDataUtility->getProfileWithPredicate(ofDevice(QString(), deviceName) && QvPredicate::equals(kUUID, uuid),
                                                  type, existing, &context)
        == CoreDataResultDone)
        return CoreDataResultExists;
    const int rc = _coreDataUtility->addProfileWithDetails(details, type, deviceRecord(deviceName), &context);
    if (rc == CoreDataResultDone)
        changes << change(CoreDataChangeProfileAdded, {{kUUID, uuid}, {kDeviceName, deviceName}});
    return rc;
}

int QvCoreDataUser::removeProfile(const QString &uuid, const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return removeCoreProfile(uuid, deviceName, context, changes);
    });
}

int QvCoreDataUser::removeCoreProfile(const QString &uuid, const QString &deviceName, QvCoreDataContext &context,
                                      Changes &changes)
{
    if (!canServe() || uuid.isNull() || deviceName.isNull())
        return CoreDataResultInvalid;
    // Profiles of every kind.
    const int rc = _coreDataUtility->removeProfileWithPredicate(
        ofDevice(QString(), deviceName) && QvPredicate::equals(kUUID, uuid), &context);
    if (rc == CoreDataResultDone)
        changes << change(CoreDataChangeProfileRemoved, {{kUUID, uuid}, {kDeviceName, deviceName}});
    return rc;
}

// --- reference look-ups ----------------------------------------------------------

std::optional<QStringList> QvCoreDataUser::macrosConnectedWithProfiles(const QStringList &profileUUIDs,
                                                                       const QString &deviceName)
{
    return connectedAssignments(profileUUIDs, deviceName, QStringLiteral("MACRO"));
}

std::optional<QStringList> QvCoreDataUser::profilesConnectedWithProfiles(const QStringList &profileUUIDs,
                                                                         const QString &deviceName)
{
    return connectedAssignments(profileUUIDs, deviceName, QStringLiteral("PROFILE"));
}

// One indexed query per way from an assignment to its profile: the store's
// indexes on the user's name, the device's name and the profile's UUID lead
// to the few profiles named, and their links to their assignments.
std::optional<QStringList> QvCoreDataUser::connectedAssignments(const QStringList &profileUUIDs,
                                                                const QString &deviceName, const QString &assignment)
{
    if (!canServe() || deviceName.isNull())
        return std::nullopt;
    QVariantList uuids;
    for (const QString &uuid : profileUUIDs)
        uuids << uuid;
    QStringList found;
    QSet<QString> seen;
    bool any = false;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        for (const AssignmentPath &path : kAssignmentPaths) {
            const QString profile = QLatin1String(path.profile);
            const QvPredicate predicate = ofDevice(profile, deviceName)
                && QvPredicate::in(profile + kUUID, uuids)
                && QvPredicate::equals(QStringLiteral("Assignment"), assignment);
            QvEntityRecords records;
            if (_coreDataUtility->getAssingmentsWithPredicate(predicate, QLatin1String(path.entity), records,
                                                              &context)
                != CoreDataResultDone)
                continue;
            any = true;
            for (const QvEntityRecord &record : std::as_const(records)) {
                const QVariant uuid = record.value(kUUID);
                if (uuid.typeId() != QMetaType::QString || seen.contains(uuid.toString()))
                    continue;
                seen.insert(uuid.toString());
                found << uuid.toString();
            }
        }
        return CoreDataResultDone;
    });
    // Records found, but none with a UUID: an empty list.
    if (!any)
        return std::nullopt;
    return found;
}

} // namespace qv
