// The single records of a device (calibration list, settings) and of the
// user (analytics settings, local update status, local settings): each is
// updated when it exists and made otherwise.
#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"

namespace qv {
namespace {

using P = QvCoreDataPrimitives;

const QString kDeviceName = QLatin1String(kCoreDataDeviceNameKey);

bool isDictionary(const QVariant &details)
{
    return details.typeId() == QMetaType::QVariantMap || details.typeId() == QMetaType::QVariantHash;
}

// Updates the first record found, or makes one under the owner.
using Write = int (P::*)(const QvPredicate &, const QVariant &, QvCoreDataContext *);

int updateOrCreate(QvCoreDataUtility &store, Write update, Write create,
                   const QvPredicate &record, const QvPredicate &owner, const QVariant &details,
                   QvCoreDataContext &context)
{
    if ((store.*update)(record, details, &context) == CoreDataResultDone)
        return CoreDataResultDone;
    return (store.*create)(owner, details, &context);
}

} // namespace

// --- calibration list ------------------------------------------------------------

std::optional<QVariantMap> QvCoreDataUser::calibrationListForDevice(const QString &deviceName)
{
    return readFirst(fetchWith(&P::getCalibrationListWithPredicate, ofDevice(QString(), deviceName)));
}

int QvCoreDataUser::updateCalibrationListWithDetails(const QVariant &details, const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return updateCoreCalibrationListWithDetails(details, deviceName, context, changes);
    });
}

int QvCoreDataUser::updateCoreCalibrationListWithDetails(const QVariant &details, const QString &deviceName,
                                                         QvCoreDataContext &context, Changes &changes)
{
    if (!canServe() || !isDictionary(details) || deviceName.isNull())
        return CoreDataResultNotSaved;
    const int rc = updateOrCreate(*_coreDataUtility, &P::updateCalibrationListWithPredicate, &P::createCalibrationList,
                                  ofDevice(QString(), deviceName), deviceRecord(deviceName), details, context);
    if (rc == CoreDataResultDone)
        changes << change(CoreDataChangeCalibrationListSaved, {{kDeviceName, deviceName}});
    return rc;
}

// --- device settings -------------------------------------------------------------

std::optional<QVariantMap> QvCoreDataUser::getSettingsForDevice(const QString &deviceName)
{
    return readFirst(fetchWith(&P::getSettingsWithPredicate, ofDevice(QString(), deviceName)));
}

int QvCoreDataUser::updateSettings(const QVariant &details, const QString &deviceName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return updateCoreSettings(details, deviceName, context, changes);
    });
}

int QvCoreDataUser::updateCoreSettings(const QVariant &details, const QString &deviceName,
                                       QvCoreDataContext &context, Changes &changes)
{
    if (!canServe() || !isDictionary(details) || deviceName.isNull())
        return CoreDataResultNotSaved;
    const int rc = updateOrCreate(*_coreDataUtility, &P::updateSettingsWithPredicate, &P::createSettings,
                                  ofDevice(QString(), deviceName), deviceRecord(deviceName), details, context);
    if (rc == CoreDataResultDone)
        changes << change(CoreDataChangeDeviceSettingsSaved, {{kDeviceName, deviceName}});
    return rc;
}

// --- analytics settings ----------------------------------------------------------

std::optional<QVariantMap> QvCoreDataUser::analyticsSettings()
{
    return readFirst(fetchWith(&P::getAnalyticsSettingsWithPredicate, ofUser(QString())));
}

int QvCoreDataUser::updateAnalyticsSettingsWithDetails(const QVariant &details)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return updateCoreAnalyticsSettingsWithDetails(details, context, changes);
    });
}

int QvCoreDataUser::updateCoreAnalyticsSettingsWithDetails(const QVariant &details, QvCoreDataContext &context,
                                                           Changes &changes)
{
    if (!canServe() || !isDictionary(details))
        return CoreDataResultNotSaved;
    const int rc = updateOrCreate(*_coreDataUtility, &P::updateAnalyticsSettingsWithPredicate,
                                  &P::createAnalyticsSettings, ofUser(QString()), userRecord(), details, context);
    if (rc == CoreDataResultDone)
        changes << change(CoreDataChangeAnalyticsSettingsSaved, {});
    return rc;
}

// --- local update status ---------------------------------------------------------

std::optional<QVariantList> QvCoreDataUser::getAllLocalStatus()
{
    return readList(fetchWith(&P::getLocalUpdateStatusWithPredicate, ofUser(QString())));
}

std::optional<QVariantList> QvCoreDataUser::getLocalStatusForDevice(const QVariant &device)
{
    if (!device.isValid())
        return std::nullopt;
    return readList(fetchWith(&P::getLocalUpdateStatusWithPredicate,
                              ofUser(QString()) && QvPredicate::equals(QStringLiteral("device"), device)));
}

std::optional<QVariantMap> QvCoreDataUser::getLocalStatusForName(const QVariant &name, const QVariant &type)
{
    if (!name.isValid() || !type.isValid())
        return std::nullopt;
    return readFirst(fetchWith(&P::getLocalUpdateStatusWithPredicate,
                               ofUser(QString()) && QvPredicate::equals(QStringLiteral("name"), name)
                                   && QvPredicate::equals(QStringLiteral("type"), type)));
}

int QvCoreDataUser::updateLocalStatusWithDetails(const QVariant &details)
{
    return performWrite(
        [&](QvCoreDataContext &context, Changes &) { return updateCoreLocalStatusWithDetails(details, context); });
}

int QvCoreDataUser::updateCoreLocalStatusWithDetails(const QVariant &details, QvCoreDataContext &context)
{
    if (!canServe() || !isDictionary(details))
        return CoreDataResultNotSaved;
    const QVariantMap map = details.toMap();
    const QvPredicate record = ofUser(QString())
        && QvPredicate::equals(QStringLiteral("name"), map.value(QStringLiteral("name")))
        && QvPredicate::equals(QStringLiteral("type"), map.value(QStringLiteral("type")));
    return updateOrCreate(*_coreDataUtility, &P::updateLocalUpdateStatusWithPredicate, &P::createLocalUpdateStatus,
                          record, userRecord(), details, context);
}

int QvCoreDataUser::removeLocalStatusForName(const QVariant &name, const QVariant &type)
{
    return performWrite(
        [&](QvCoreDataContext &context, Changes &) { return removeCoreLocalStatusForName(name, type, context); });
}

int QvCoreDataUser::removeCoreLocalStatusForName(const QVariant &name, const QVariant &type,
                                                 QvCoreDataContext &context)
{
    if (!canServe() || !name.isValid() || !type.isValid())
        return CoreDataResultInvalid;
    return _coreDataUtility->removeLocalUpdateStatus(ofUser(QString())
                                                         && QvPredicate::equals(QStringLiteral("name"), name)
                                                         && QvPredicate::equals(QStringLiteral("type"), type),
                                                     &context);
}

// --- local settings ------------------------------------------------------------

std::optional<QVariantMap> QvCoreDataUser::getLocalSettingForName(const QString &name)
{
    if (name.isNull())
        return std::nullopt;
    return readFirst(fetchWith(&P::getLocalSettingsListWithPredicate,
                               ofUser(QString()) && QvPredicate::equals(QStringLiteral("name"), name)));
}

int QvCoreDataUser::updateLocalSettingWithDetails(const QVariant &details)
{
    return performWrite(
        [&](QvCoreDataContext &context, Changes &) { return updateCoreLocalSettingWithDetails(details, context); });
}

int QvCoreDataUser::updateCoreLocalSettingWithDetails(const QVariant &details, QvCoreDataContext &context)
{
    if (!canServe() || !isDictionary(details))
        return CoreDataResultNotSaved;
    const QvPredicate record = ofUser(QString())
        && QvPredicate::equals(QStringLiteral("name"), details.toMap().value(QStringLiteral("Name")));
    return updateOrCreate(*_coreDataUtility, &P::updateLocalSettingWithPredicate, &P::createLocalSetting, record,
                          userRecord(), details, context);
}

int QvCoreDataUser::removeLocalSettingForName(const QString &name)
{
    return performWrite(
        [&](QvCoreDataContext &context, Changes &) { return removeCoreLocalSettingForName(name, context); });
}

int QvCoreDataUser::removeCoreLocalSettingForName(const QString &name, QvCoreDataContext &context)
{
    if (!canServe() || name.isNull())
        return CoreDataResultInvalid;
    return _coreDataUtility->removeLocalSetting(
        ofUser(QString()) && QvPredicate::equals(QStringLiteral("name"), name), &context);
}

} // namespace qv
