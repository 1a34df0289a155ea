// The user's macros, inter-device functions and devices: one family of
// list, one-item, add, update and removal, told apart by a row each.
#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"

#include <algorithm>

namespace qv {
namespace {

using P = QvCoreDataPrimitives;

struct ItemKind
{
    int (P::*lookUp)(const QvPredicate &, QvEntityRecords &, QvCoreDataContext *);
    int (P::*add)(const QVariant &, const QString &, QvCoreDataContext *);
    int (P::*update)(const QvPredicate &, const QVariant &, QvCoreDataContext *);
    int (P::*remove)(const QvPredicate &, QvCoreDataContext *);
    const char *key; // the key field, and the item key of its changes
    int added, updated, removed;
};

constexpr ItemKind kMacro = {&P::getMacrosWithPredicate, &P::addMacroWithDetails, &P::updateMacroWithPredicate,
                             &P::removeMacrosWithPredicate, kCoreDataUUIDKey, CoreDataChangeMacroAdded,
                             CoreDataChangeMacroUpdated, CoreDataChangeMacroRemoved};
constexpr ItemKind kInterDevice = {&P::getInterDeviceFunctionsWithPredicate, &P::addInterDeviceFunctionWithDetails,
                                   &P::updateInterDeviceFunctionWithPredicate,
                                   &P::removeInterDeviceFunctionsWithPredicate, kCoreDataUUIDKey,
                                   CoreDataChangeInterDeviceFunctionAdded, CoreDataChangeInterDeviceFunctionUpdated,
                                   CoreDataChangeInterDeviceFunctionRemoved};
constexpr ItemKind kDevice = {&P::getDevicesWithPredicate, &P::addDeviceWithDetails, &P::updateDeviceWithPredicate,
                              &P::removeDeviceWithPredicate, kCoreDataDeviceNameKey, CoreDataChangeDeviceAdded,
                              CoreDataChangeDeviceUpdated, CoreDataChangeDeviceRemoved};

bool isDictionary(const QVariant &details)
{
    return details.typeId() == QMetaType::QVariantMap || details.typeId() == QMetaType::QVariantHash;
}

// The user's item of that key.
QvPredicate item(const QString &username, const ItemKind &kind, const QString &key)
{
    return QvPredicate::equals(QStringLiteral("user.Username"), username)
        && QvPredicate::equals(QLatin1String(kind.key), key);
}

int addItem(QvCoreDataUtility &store, const ItemKind &kind, const QString &username, const QVariant &details,
            QvCoreDataContext &context, QString &key)
{
    if (!isDictionary(details))
        return CoreDataResultInvalid;
    const QVariant value = details.toMap().value(QLatin1String(kind.key));
    if (value.typeId() != QMetaType::QString)
        return CoreDataResultInvalid;
    key = value.toString();
    QvEntityRecords existing;
    if ((store.*kind.lookUp)(item(username, kind, key), existing, &context) == CoreDataResultDone)
        return CoreDataResultExists; // keys are unique per user
    return (store.*kind.add)(details, username, &context);
}

int updateItem(QvCoreDataUtility &store, const ItemKind &kind, const QString &username, const QString &key,
               const QVariant &details, QvCoreDataContext &context)
{
    if (!isDictionary(details))
        return CoreDataResultNotSaved;
    if (key.isNull())
        return CoreDataResultNotFound;
    return (store.*kind.update)(item(username, kind, key), details, &context);
}

int removeItem(QvCoreDataUtility &store, const ItemKind &kind, const QString &username, const QString &key,
               QvCoreDataContext &context)
{
    if (key.isNull())
        return CoreDataResultInvalid;
    return (store.*kind.remove)(item(username, kind, key), &context);
}

double sequenceOf(const QVariant &details)
{
    bool ok = false;
    const double sequence = details.toMap().value(QStringLiteral("Sequence")).toDouble(&ok);
    return ok ? sequence : 0;
}

} // namespace

// --- macros --------------------------------------------------------------------

std::optional<QVariantList> QvCoreDataUser::macros()
{
    std::optional<QVariantList> found = readList(fetchWith(kMacro.lookUp, ofUser(QString())), true);
    if (found) {
        std::stable_sort(found->begin(), found->end(),
                         [](const QVariant &a, const QVariant &b) { return sequenceOf(a) < sequenceOf(b); });
    }
    return found;
}

std::optional<QVariantMap> QvCoreDataUser::macroWithUUID(const QString &uuid)
{
    return readFirst(fetchWith(kMacro.lookUp, item(_username, kMacro, uuid)), true);
}

int QvCoreDataUser::updateMacroWithUUID(const QString &uuid, const QVariant &details)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return updateCoreMacroWithUUID(uuid, details, context, changes);
    });
}

int QvCoreDataUser::updateCoreMacroWithUUID(const QString &uuid, const QVariant &details, QvCoreDataContext &context,
                                            Changes &changes)
{
    if (!canServe())
        return CoreDataResultNotSaved;
    const int rc = updateItem(*_coreDataUtility, kMacro, _username, uuid, details, context);
    if (rc == CoreDataResultDone)
        changes << change(kMacro.updated, {{QLatin1String(kCoreDataUUIDKey), uuid}});
    return rc;
}

int QvCoreDataUser::addMacro(const QVariant &details)
{
    return performWrite(
        [&](QvCoreDataContext &context, Changes &changes) { return addCoreMacro(details, context, changes); });
}

int QvCoreDataUser::addCoreMacro(const QVariant &details, QvCoreDataContext &context, Changes &changes)
{
    if (!canServe())
        return CoreDataResultInvalid;
    QString uuid;
    const int rc = addItem(*_coreDataUtility, kMacro, _username, details, context, uuid);
    if (rc == CoreDataResultDone)
        changes << change(kMacro.added, {{QLatin1String(kCoreDataUUIDKey), uuid}});
    return rc;
}

int QvCoreDataUser::removeMacro(const QString &uuid)
{
    return performWrite(
        [&](QvCoreDataContext &context, Changes &changes) { return removeCoreMacro(uuid, context, changes); });
}

int QvCoreDataUser::removeCoreMacro(const QString &uuid, QvCoreDataContext &context, Changes &changes)
{
    if (!canServe())
        return CoreDataResultInvalid;
    const int rc = removeItem(*_coreDataUtility, kMacro, _username, uuid, context);
    if (rc == CoreDataResultDone)
        changes << change(kMacro.removed, {{QLatin1String(kCoreDataUUIDKey), uuid}});
    return rc;
}

// --- inter-device functions ------------------------------------------------------

std::optional<QVariantList> QvCoreDataUser::interDeviceFunctions()
{
    return readList(fetchWith(kInterDevice.lookUp, ofUser(QString())));
}

std::optional<QVariantMap> QvCoreDataUser::interDeviceFunctionWithUUID(const QString &uuid)
{
    return readFirst(fetchWith(kInterDevice.lookUp, item(_username, kInterDevice, uuid)));
}

int QvCoreDataUser::updateInterDeviceFunctionWithUUID(const QString &uuid, const QVariant &details)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return updateCoreInterDeviceFunctionWithUUID(uuid, details, context, changes);
    });
}

int QvCoreDataUser::updateCoreInterDeviceFunctionWithUUID(const QString &uuid, const QVariant &details,
                                                          QvCoreDataContext &context, Changes &changes)
{
    if (!canServe())
        return CoreDataResultNotSaved;
    const int rc = updateItem(*_coreDataUtility, kInterDevice, _username, uuid, details, context);
    if (rc == CoreDataResultDone)
        changes << change(kInterDevice.updated, {{QLatin1String(kCoreDataUUIDKey), uuid}});
    return rc;
}

int QvCoreDataUser::addInterDeviceFunction(const QVariant &details)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return addCoreInterDeviceFunction(details, context, changes);
    });
}

int QvCoreDataUser::addCoreInterDeviceFunction(const QVariant &details, QvCoreDataContext &context, Changes &changes)
{
    if (!canServe())
        return CoreDataResultInvalid;
    QString uuid;
    const int rc = addItem(*_coreDataUtility, kInterDevice, _username, details, context, uuid);
    if (rc == CoreDataResultDone)
        changes << change(kInterDevice.added, {{QLatin1String(kCoreDataUUIDKey), uuid}});
    return rc;
}

int QvCoreDataUser::removeInterDeviceFunction(const QString &uuid)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return removeCoreInterDeviceFunction(uuid, context, changes);
    });
}

int QvCoreDataUser::removeCoreInterDeviceFunction(const QString &uuid, QvCoreDataContext &context, Changes &changes)
{
    if (!canServe())
        return CoreDataResultInvalid;
    const int rc = removeItem(*_coreDataUtility, kInterDevice, _username, uuid, context);
    if (rc == CoreDataResultDone)
        changes << change(kInterDevice.removed, {{QLatin1String(kCoreDataUUIDKey), uuid}});
    return rc;
}

// --- devices -------------------------------------------------------------------

std::optional<QVariantList> QvCoreDataUser::devices()
{
    return readList(fetchWith(kDevice.lookUp, ofUser(QString())));
}

std::optional<QVariantMap> QvCoreDataUser::deviceWithName(const QString &deviceName)
{
    return readFirst(fetchWith(kDevice.lookUp, item(_username, kDevice, deviceName)));
}

int QvCoreDataUser::updateDeviceWithName(const QString &deviceName, const QVariant &details)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return updateCoreDeviceWithName(deviceName, details, context, changes);
    });
}

int QvCoreDataUser::updateCoreDeviceWithName(const QString &deviceName, const QVariant &details,
                                             QvCoreDataContext &context, Changes &changes)
{
    if (!canServe())
        return CoreDataResultNotSaved;
    const int rc = updateItem(*_coreDataUtility, kDevice, _username, deviceName, details, context);
    if (rc == CoreDataResultDone)
        changes << change(kDevice.updated, {{QLatin1String(kCoreDataDeviceNameKey), deviceName}});
    return rc;
}

int QvCoreDataUser::addDevice(const QVariant &details)
{
    return performWrite(
        [&](QvCoreDataContext &context, Changes &changes) { return addCoreDevice(details, context, changes); });
}

int QvCoreDataUser::addCoreDevice(const QVariant &details, QvCoreDataContext &context, Changes &changes)
{
    if (!canServe())
        return CoreDataResultInvalid;
    QString name;
    const int rc = addItem(*_coreDataUtility, kDevice, _username, details, context, name);
    if (rc == CoreDataResultDone)
        changes << change(kDevice.added, {{QLatin1String(kCoreDataDeviceNameKey), name}});
    return rc;
}

int QvCoreDataUser::removeDeviceWithName(const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return removeCoreDeviceWithName(deviceName, context, changes);
    });
}

int QvCoreDataUser::removeCoreDeviceWithName(const QString &deviceName, QvCoreDataContext &context, Changes &changes)
{
    if (!canServe())
        return CoreDataResultInvalid;
    const int rc = removeItem(*_coreDataUtility, kDevice, _username, deviceName, context);
    if (rc == CoreDataResultDone)
        changes << change(kDevice.removed, {{QLatin1String(kCoreDataDeviceNameKey), deviceName}});
    return rc;
}

} // namespace qv
