// Usage statistics: one record per application, kept under a device's
// edition and layout, which are made with the first statistics saved for
// them and never removed here. Editions and layouts are integers; in the
// dictionaries they key, they are written in decimal.
#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"
#include "plugins/core-storage/Classes/Interface/QvCoreDataChangeCode.h"

#include <QSet>

namespace qv {
namespace {

const QString kDeviceName = QLatin1String(kCoreDataDeviceNameKey);
const QString kEdition = QLatin1String(kCoreDataEditionKey);
const QString kLayout = QLatin1String(kCoreDataLayoutKey);
const QString kApplicationName = QLatin1String(kCoreDataApplicationNameKey);

struct Triple
{
    QString deviceName;
    int edition;
    int layout;
};

bool isDictionary(const QVariant &details)
{
    return details.typeId() == QMetaType::QVariantMap || details.typeId() == QMetaType::QVariantHash;
}

std::optional<int> integer(const QVariant &value)
{
    bool ok = false;
    const int n = value.toInt(&ok);
    if (!value.isValid() || !ok)
        return std::nullopt;
    return n;
}

QList<Triple> triplesOf(const QVariantMap &deviceList)
{
    QList<Triple> triples;
    for (auto device = deviceList.cbegin(); device != deviceList.cend(); ++device) {
        const QVariantMap editions = device.value().toMap();
        for (auto edition = editions.cbegin(); edition != editions.cend(); ++edition) {
            for (const QVariant &layout : edition.value().toList())
                triples.append({device.key(), edition.key().toInt(), layout.toInt()});
        }
    }
    return triples;
}

} // namespace

int QvCoreDataUser::saveDataStats(const QVariant &details, const QString &deviceName, int edition, int layout)
{
    if (!canServe() || deviceName.isNull())
        return CoreDataResultInvalid;
    // The device is looked up and added in the same locked operation as the
    // statistics, so that two processes saving for a new device at once
    // cannot both find it missing and one of them fail on adding it.
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        QvEntityRecords devices;
        if (_coreDataUtility->getDevicesWithPredicate(deviceRecord(deviceName), devices, &context)
            != CoreDataResultDone) {
            // Announced as a device added.
            const int rc = addCoreDevice(QVariantMap{{kDeviceName, deviceName}}, context, changes);
            if (rc != CoreDataResultDone)
                return rc;
        }
        return saveCoreDataStats(details, deviceName, edition, layout, context, changes);
    });
}

int QvCoreDataUser::saveCoreDataStats(const QVariant &details, const QString &deviceName, int edition, int layout,
                                      QvCoreDataContext &context, Changes &changes)
{
    if (!canServe() || !isDictionary(details))
        return CoreDataResultNotSaved;
    const QvPredicate editionRecord = ofDevice(QString(), deviceName) && QvPredicate::equals(kEdition, edition);
    const QvPredicate layoutRecord = ofDevice(QStringLiteral("edition."), deviceName)
        && QvPredicate::equals(QStringLiteral("edition.edition"), edition) && QvPredicate::equals(kLayout, layout);
    bool hasEdition = _coreDataUtility->isDeviceEditionPresent(editionRecord, &context);
    if (!hasEdition) {
        hasEdition = _coreDataUtility->addDeviceEdition(deviceRecord(deviceName), QVariantMap{{kEdition, edition}},
                                                        &context)
            == CoreDataResultDone;
    }
    if (hasEdition && !_coreDataUtility->isDeviceLayoutPresent(layoutRecord, &context))
        (void)_coreDataUtility->addDeviceLayout(editionRecord, QVariantMap{{kLayout, layout}}, &context);

    const QVariant applicationName = details.toMap().value(kApplicationName);
    const QvPredicate statsRecord = ofDevice(QStringLiteral("devicelayout.edition."), deviceName)
        && QvPredicate::equals(QStringLiteral("devicelayout.edition.edition"), edition)
        && QvPredicate::equals(QStringLiteral("devicelayout.layout"), layout)
        && QvPredicate::equals(QStringLiteral("applicationName"), applicationName);
    if (_coreDataUtility->updateDataStatsWithPredicate(statsRecord, details, &context) != CoreDataResultDone) {
        const int rc = _coreDataUtility->addDataStats(layoutRecord, details, &context);
        if (rc != CoreDataResultDone)
            return rc;
    }
    changes << change(CoreDataChangeDataStatsSaved, {{kDeviceName, deviceName},
                                                     {kEdition, edition},
                                                     {kLayout, layout},
                                                     {kApplicationName, applicationName}});
    return CoreDataResultDone;
}

std::optional<QVariantMap> QvCoreDataUser::getDataStatsForAppName(const QString &applicationName,
                                                                  const QString &deviceName, int edition, int layout)
{
    if (applicationName.isNull() || deviceName.isNull())
        return std::nullopt;
    return readFirst(fetchWith(&QvCoreDataPrimitives::getDataStatsWithPredicate,
                               ofDevice(QStringLiteral("devicelayout.edition."), deviceName)
                                   && QvPredicate::equals(QStringLiteral("devicelayout.edition.edition"), edition)
                                   && QvPredicate::equals(QStringLiteral("devicelayout.layout"), layout)
                                   && QvPredicate::equals(QStringLiteral("applicationName"), applicationName)));
}

std::optional<QVariantMap> QvCoreDataUser::getDeviceListWithEditionAndLayouts()
{
    const std::optional<QVariantList> devices = this->devices();
    if (!devices)
        return std::nullopt;
    QVariantMap list;
    bool named = false;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        for (const QVariant &device : *devices) {
            const QVariant name = device.toMap().value(kDeviceName);
            if (name.typeId() != QMetaType::QString)
                continue;
            named = true;
            const QString deviceName = name.toString();
            QVariantMap editions;
            QvEntityRecords editionRecords;
            if (_coreDataUtility->getDeviceEditionsWithPredicate(ofDevice(QString(), deviceName), editionRecords,
                                                                 &context)
                == CoreDataResultDone) {
                for (const QvEntityRecord &record : std::as_const(editionRecords)) {
                    const std::optional<int> edition = integer(record.value(kEdition));
                    if (!edition)
                        continue;
                    QVariantList layouts;
                    QvEntityRecords layoutRecords;
                    if (_coreDataUtility->getDeviceLayoutsWithPredicate(
                            ofDevice(QStringLiteral("edition."), deviceName)
                                && QvPredicate::equals(QStringLiteral("edition.edition"), *edition),
                            layoutRecords, &context)
                        == CoreDataResultDone) {
                        for (const QvEntityRecord &layoutRecord : std::as_const(layoutRecords)) {
                            if (const std::optional<int> layout = integer(layoutRecord.value(kLayout)))
                                layouts << *layout;
                        }
                    }
                    editions.insert(QString::number(*edition), layouts);
                }
            }
            list.insert(deviceName, editions);
        }
        return CoreDataResultDone;
    });
    if (!named)
        return std::nullopt;
    return list;
}

std::optional<QVariantMap> QvCoreDataUser::getAllStats()
{
    const std::optional<QVariantMap> deviceList = getDeviceListWithEditionAndLayouts();
    if (!deviceList)
        return std::nullopt;
    QVariantMap all;
    (void)_coreDataUtility->performReadOperation([&](QvCoreDataContext &context) {
        for (auto device = deviceList->cbegin(); device != deviceList->cend(); ++device) {
            QVariantMap editions;
            const QVariantMap editionLayouts = device.value().toMap();
            for (auto edition = editionLayouts.cbegin(); edition != editionLayouts.cend(); ++edition) {
                QVariantMap layouts;
                for (const QVariant &layout : edition.value().toList()) {
                    QvEntityRecords records;
                    const QvPredicate ofLayout = ofDevice(QStringLiteral("devicelayout.edition."), device.key())
                        && QvPredicate::equals(QStringLiteral("devicelayout.edition.edition"), edition.key().toInt())
                        && QvPredicate::equals(QStringLiteral("devicelayout.layout"), layout.toInt());
                    if (_coreDataUtility->getDataStatsWithPredicate(ofLayout, records, &context)
                        != CoreDataResultDone)
                        continue;
                    QVariantList stats;
                    for (const QvEntityRecord &record : std::as_const(records))
                        stats << record.getDictionaryDetails();
                    layouts.insert(QString::number(layout.toInt()), stats);
                }
                editions.insert(edition.key(), layouts);
            }
            all.insert(device.key(), editions);
        }
        return CoreDataResultDone;
    });
    return all;
}

std::optional<QStringList> QvCoreDataUser::getAllGames()
{
    const std::optional<QVariantList> stats = readList(fetchWith(
        &QvCoreDataPrimitives::getDataStatsWithPredicate, ofUser(QStringLiteral("devicelayout.edition.device."))));
    if (!stats)
        return std::nullopt;
    QStringList games;
    QSet<QString> seen;
    for (const QVariant &record : *stats) {
        const QVariant name = record.toMap().value(kApplicationName);
        if (name.typeId() == QMetaType::QString && !seen.contains(name.toString())) {
            seen.insert(name.toString());
            games << name.toString();
        }
    }
    if (games.isEmpty())
        return std::nullopt;
    return games;
}

int QvCoreDataUser::removeDataStatsForAppname(const QString &applicationName)
{
    return performWrite([&](QvCoreDataContext &context, Changes &changes) {
        return removeCoreDataStatsForAppname(applicationName, context, changes);
    });
}

// Answers 0 when any layout had statistics of the application to remove.
int QvCoreDataUser::removeCoreDataStatsForAppname(const QString &applicationName, QvCoreDataContext &context,
                                                  Changes &changes)
{
    if (!canServe() || applicationName.isNull())
        return CoreDataResultInvalid;
    // Read under the lock that the removals hold.
    QList<Triple> triples;
    {
        const std::optional<QVariantMap> deviceList = getDeviceListWithEditionAndLayouts();
        if (deviceList)
            triples = triplesOf(*deviceList);
    }
    if (triples.isEmpty())
        return CoreDataResultInvalid;
    bool removed = false;
    for (const Triple &t : std::as_const(triples)) {
        const QvPredicate records = ofDevice(QStringLiteral("devicelayout.edition."), t.deviceName)
            && QvPredicate::equals(QStringLiteral("devicelayout.edition.edition"), t.edition)
            && QvPredicate::equals(QStringLiteral("devicelayout.layout"), t.layout)
            && QvPredicate::equals(QStringLiteral("applicationName"), applicationName);
        if (_coreDataUtility->removeDataStatsWithPredicate(records, &context) != CoreDataResultDone)
            continue;
        removed = true;
        changes << change(CoreDataChangeDataStatsRemoved, {{kDeviceName, t.deviceName},
                                                           {kEdition, t.edition},
                                                           {kLayout, t.layout},
                                                           {kApplicationName, applicationName}});
    }
    return removed ? CoreDataResultDone : CoreDataResultNotFound;
}

} // namespace qv
