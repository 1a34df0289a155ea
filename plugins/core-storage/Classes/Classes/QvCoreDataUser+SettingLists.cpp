// A device's setting list: entries unique by "Name" per device. Nothing of
// it is announced. The operations on several entries run in one save, so
// they change all the entries or none.
#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"

namespace qv {
namespace {

const QString kName = QStringLiteral("Name");

bool isDictionary(const QVariant &details)
{
    return details.typeId() == QMetaType::QVariantMap || details.typeId() == QMetaType::QVariantHash;
}

std::optional<QString> nameOf(const QVariant &entry)
{
    if (!isDictionary(entry))
        return std::nullopt;
    const QVariant name = entry.toMap().value(kName);
    if (name.typeId() != QMetaType::QString)
        return std::nullopt;
    return name.toString();
}

} // namespace

std::optional<QVariantList> QvCoreDataUser::settingListForDevice(const QString &deviceName)
{
    return readList(fetchWith(&QvCoreDataPrimitives::getSettingListWithPredicate, ofDevice(QString(), deviceName)));
}

std::optional<QVariantMap> QvCoreDataUser::settingListWithName(const QString &name, const QString &deviceName)
{
    return readFirst(fetchWith(&QvCoreDataPrimitives::getSettingListWithPredicate,
                               ofDevice(QString(), deviceName) && QvPredicate::equals(kName, name)));
}

int QvCoreDataUser::updateSettingList(const QVariantList &entries, const QString &deviceName)
{
    return performWrite(
        [&](QvCoreDataContext &context, Changes &) { return updateCoreSettingList(entries, deviceName, context); });
}

int QvCoreDataUser::updateCoreSettingList(const QVariantList &entries, const QString &deviceName,
                                          QvCoreDataContext &context)
{
    // An empty list would only empty the device's list: refused, and the
    // entries it has stay.
    if (!canServe() || deviceName.isNull() || entries.isEmpty())
        return CoreDataResultNotSaved;
    (void)_coreDataUtility->removeSettingListWithPredicate(ofDevice(QString(), deviceName), &context); // 6: none
    for (const QVariant &entry : entries) {
        const int rc = addCoreSettingList(entry, deviceName, context);
        if (rc != CoreDataResultDone)
            return rc; // nothing is saved: the old entries stay
    }
    return CoreDataResultDone;
}

int QvCoreDataUser::updateSettingListWithName(const QString &name, const QVariant &details, const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &) {
        return updateCoreSettingListWithName(name, details, deviceName, context);
    });
}

int QvCoreDataUser::updateCoreSettingListWithName(const QString &name, const QVariant &details,
                                                  const QString &deviceName, QvCoreDataContext &context)
{
    if (!canServe() || !isDictionary(details))
        return CoreDataResultNotSaved;
    if (name.isNull() || deviceName.isNull())
        return CoreDataResultNotFound;
    return _coreDataUtility->updateSettingListWithPredicate(
        ofDevice(QString(), deviceName) && QvPredicate::equals(kName, name), details, &context);
}

int QvCoreDataUser::addSettingList(const QVariant &details, const QString &deviceName)
{
    return performWrite(
        [&](QvCoreDataContext &context, Changes &) { return addCoreSettingList(details, deviceName, context); });
}

int QvCoreDataUser::addCoreSettingList(const QVariant &details, const QString &deviceName, QvCoreDataContext &context)
{
    const std::optional<QString> name = nameOf(details);
    if (!canServe() || !name || deviceName.isNull())
        return CoreDataResultInvalid;
    QvEntityRecords existing;
    const QvPredicate entry = ofDevice(QString(), deviceName) && QvPredicate::equals(kName, *name);
    if (_coreDataUtility->getSettingListWithPredicate(entry, existing, &context) == CoreDataResultDone)
        return CoreDataResultExists;
    return _coreDataUtility->addSettingListWithDetails(details, deviceRecord(deviceName), &context);
}

int QvCoreDataUser::saveSettingList(const QVariantList &entries, const QString &deviceName)
{
    return performWrite(
        [&](QvCoreDataContext &context, Changes &) { return saveCoreSettingList(entries, deviceName, context); });
}

// Adds the entries whose Name the device does not have yet; an entry that
// is there already stays as it is. Any add that fails fails the whole call.
int QvCoreDataUser::saveCoreSettingList(const QVariantList &entries, const QString &deviceName,
                                        QvCoreDataContext &context)
{
    if (!canServe() || deviceName.isNull() || entries.isEmpty())
        return CoreDataResultInvalid;
    bool named = false;
    for (const QVariant &entry : entries) {
        if (!nameOf(entry))
            continue; // passed over
        named = true;
        const int rc = addCoreSettingList(entry, deviceName, context);
        if (rc == CoreDataResultExists)
            continue;
        if (rc != CoreDataResultDone)
            return rc; // nothing of the call is saved
    }
    return named ? CoreDataResultDone : CoreDataResultInvalid;
}

int QvCoreDataUser::removeSettingList(const QString &name, const QString &deviceName)
{
    return performWrite(
        [&](QvCoreDataContext &context, Changes &) { return removeCoreSettingList(name, deviceName, context); });
}

int QvCoreDataUser::removeCoreSettingList(const QString &name, const QString &deviceName, QvCoreDataContext &context)
{
    if (!canServe() || name.isNull() || deviceName.isNull())
        return CoreDataResultInvalid;
    return _coreDataUtility->removeSettingListWithPredicate(
        ofDevice(QString(), deviceName) && QvPredicate::equals(kName, name), &context);
}

} // namespace qv
