// The store bridge's change intake: other processes' changes into the sync
// queue, the status menu's profile notices, and the consumer that hands the
// queued records to the item builders once the wait has ended.
#include "apps/updater/MainClasses/QvCoreDataController.h"

#include "apps/updater/Sync/QvDataSyncService.h"
#include "apps/updater/CloudSync/QvSyncRecordKey.h"
#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/SerialQueue.h"

namespace qv::updater {
namespace {

const QString kOperationKey = QStringLiteral("CoreData Operation Key");
const QString kOperationObject = QStringLiteral("CoreData Operation Object");
const QString kUsername = QStringLiteral("Username");
const QString kChangeKey = QStringLiteral("change key");
const QString kUUID = QStringLiteral("UUID");
const QString kItemUuid = QStringLiteral("uuid");
const QString kDeviceName = QStringLiteral("DeviceName");
const QString kName = QStringLiteral("Name");
const QString kPath = QStringLiteral("Path");
const QString kProduct = QStringLiteral("Product");
const QString kData = QStringLiteral("Data");
const QString kAdded = QStringLiteral("SYNC DATA ADDED");
const QString kDeleted = QStringLiteral("SYNC DATA DELETED");

enum class Intake { Addition, Deletion };
enum class MenuNotice { None, Added, Removed };

struct IntakeRow
{
    int code;
    Intake kind;
    MenuNotice menu;
};

// The store's change codes that are synchronised; every other code is dropped.
constexpr IntakeRow kIntake[] = {
    {3, Intake::Addition, MenuNotice::None},   {4, Intake::Deletion, MenuNotice::None},
    {5, Intake::Addition, MenuNotice::None},   {9, Intake::Addition, MenuNotice::Added},
    {10, Intake::Deletion, MenuNotice::Removed}, {11, Intake::Addition, MenuNotice::Added},
    {14, Intake::Addition, MenuNotice::None},  {15, Intake::Deletion, MenuNotice::None},
    {16, Intake::Addition, MenuNotice::None},  {17, Intake::Addition, MenuNotice::None},
    {22, Intake::Addition, MenuNotice::None},  {23, Intake::Addition, MenuNotice::None},
    {24, Intake::Deletion, MenuNotice::None},  {25, Intake::Deletion, MenuNotice::None},
    {26, Intake::Addition, MenuNotice::None},
};

const IntakeRow *intakeOf(int code)
{
    for (const IntakeRow &row : kIntake)
        if (row.code == code)
            return &row;
    return nullptr;
}

// {Name: {"Name", "Path", "Product"}} of a profile for the status menu.
QVariantMap menuEntry(const QString &uuid, const QString &device)
{
    return {{kName, QvSettingsXMLUtilities::itemName(uuid)},
            {kPath, QvSettingsXMLUtilities::profilePath(device)},
            {kProduct, device}};
}

} // namespace

void QvCoreDataController::coreDataChange(int change, const QVariantMap &changes)
{
    if (!_isOnline() || changes.isEmpty())
        return;
    addOperation({{kOperationKey, change}, {kOperationObject, changes}});
}

void QvCoreDataController::addOperation(const QVariantMap &operation)
{
    if (!_operationQ || operation.isEmpty())
        return;
    _operationQ->async([this, operation] { runOperationInMainThread(operation); });
}

void QvCoreDataController::runOperationInMainThread(const QVariantMap &operation)
{
    // Despite the name it stays on the intake queue.
    manageOperationFromCoreData(operation);
}

void QvCoreDataController::manageOperationFromCoreData(const QVariantMap &operation)
{
    QVariantMap record = operation.value(kOperationObject).toMap();
    const QString user = record.value(kUsername).toString();
    const IntakeRow *row = intakeOf(operation.value(kOperationKey).toInt());
    if (user.isEmpty() || !row || !_syncData)
        return;
    record.insert(kChangeKey, row->code);
    const QString uuid = record.value(kUUID).toString();
    const QString device = record.value(kDeviceName).toString();
    if (row->code == 17)
        record.insert(kName, QvSettingsXMLUtilities::calibrationName());
    if (row->code == 26) {
        // One record per profile, so that two profiles' lists both wait.
        if (uuid.isEmpty() || device.isEmpty())
            return;
        record.insert(kItemUuid, QvSyncRecordKey::layerListKey(device, uuid));
    }
    if (row->kind == Intake::Addition) {
        if (row->menu == MenuNotice::Added && !uuid.isEmpty())
            getProfileFromCDForMenuBar(uuid, device);
        _syncData->addToSyncData(record, user);
        // The builder posts the store's state: a removal before this save
        // must not follow it to the cloud.
        _syncData->removeFromDeletedSyncData(record, user);
    } else {
        if (row->menu == MenuNotice::Removed && !uuid.isEmpty())
            getProfileToDeleteForMenuBar(uuid, device);
        _syncData->addToDeletedSyncData(record, user);
        _syncData->removeFromSyncData(record, user);
    }
}

void QvCoreDataController::getProfileFromCDForMenuBar(const QString &uuid, const QString &device)
{
    if (uuid.isEmpty() || !_coreMetaDataDelegate || !userData())
        return;
    const QVariantMap profile = getProfileUUID(uuid, device);
    if (profile.isEmpty())
        return;
    QVariantMap entry = menuEntry(uuid, device);
    entry.insert(kData, profile);
    _coreMetaDataDelegate->menuItemChangesFromCoreData({{entry.value(kName).toString(), entry}}, 1);
}

void QvCoreDataController::getProfileToDeleteForMenuBar(const QString &uuid, const QString &device)
{
    if (uuid.isEmpty() || !_coreMetaDataDelegate || !userData())
        return;
    const QVariantMap entry = menuEntry(uuid, device);
    _coreMetaDataDelegate->menuItemChangesFromCoreData({{entry.value(kName).toString(), entry}}, 3);
}

void QvCoreDataController::runSyncDataConsumerThread()
{
    const QString user = activeUserName();
    if (_syncData && !user.isEmpty() && _syncData->userHasSyncData(user))
        runSyncDataConsumerThreadForUser(user);
}

void QvCoreDataController::runSyncDataConsumerThreadForUser(const QString &user)
{
    qv::MainQueue::async([this, user, alive = std::weak_ptr<int>(_alive)] {
        if (!alive.expired())
            dataSyncServiceDataConsumer(user);
    });
}

void QvCoreDataController::dataSyncServiceDataConsumer(const QString &user)
{
    if (user.isEmpty() || !_coreMetaDataDelegate || !_syncData)
        return;
    // Not connected: the records wait for a later expiry.
    if (!_coreMetaDataDelegate->isConnected())
        return;
    const QVariantMap entry = _syncData->syncData().value(user).toMap();
    if (entry.isEmpty()) {
        _coreMetaDataDelegate->doneOnProcessingSyncData(true);
        return;
    }
    // Additions first, each one posted before it leaves the queue.
    for (const QVariant &record : entry.value(kAdded).toMap()) {
        if (_isOnline())
            (void)postSyncDataToPellux(record.toMap());
        _syncData->removeConsumedSyncData(record.toMap(), user, /*deletion=*/false);
    }
    for (const QVariant &record : entry.value(kDeleted).toMap()) {
        if (_isOnline())
            (void)postSyncDataToPellux(record.toMap());
        _syncData->removeConsumedSyncData(record.toMap(), user, /*deletion=*/true);
    }
    _coreMetaDataDelegate->doneOnProcessingSyncData(true);
}

int QvCoreDataController::postSyncDataToPellux(const QVariantMap &record)
{
    const QVariantMap operation {{kOperationKey, record.value(kChangeKey)}, {kOperationObject, record}};
    qv::MainQueue::sync([this, &operation] { manageOperationForSyncData(operation); });
    return 0;
}

void QvCoreDataController::manageOperationForSyncData(const QVariantMap &operation)
{
    (void)buildForChangeCode(operation.value(kOperationKey).toInt(), operation.value(kOperationObject).toMap());
}

} // namespace qv::updater
