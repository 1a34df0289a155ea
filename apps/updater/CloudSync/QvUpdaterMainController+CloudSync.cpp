// The main controller's side of the cloud sync: the routing of the items
// the store bridge builds, keeping unsent changes as offline data, the
// replies of refused uploads, the pulls after a replay and the question of
// which timestamp to keep.
#include "apps/updater/MainClasses/QvUpdaterMainController.h"

#include "apps/updater/CloudSync/QvUploadLedger.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"

#include <QDateTime>

namespace qv::updater {
namespace {

const QString kName = QStringLiteral("Name");
const QString kPath = QStringLiteral("Path");
const QString kServerStatus = QStringLiteral("Server-Status");
const QString kSettingStatus = QStringLiteral("Setting-Status");

bool isDeletion(int postType)
{
    return postType == 3;
}

} // namespace

qint32 QvUpdaterMainController::dataChangesFromCoreData(const QVariantMap &item, const QVariantMap &,
                                                        const QVariantList &, int changeType)
{
    if (!_isLogin)
        return 0;
    // The pull side's settings lists learn of these once it compares the
    // items with the cloud; until then the items are posted as built.
    switch (changeType) {
    case 0:
    case 1:
    case 9:
    case 13:
    case 22:
    case 23:
        if (!item.isEmpty())
            (void)postDataToPellux(item, changeType);
        break;
    case 3:
        if (!item.isEmpty())
            (void)postDataToPellux(item, 3);
        break;
    default: break;
    }
    return 0;
}

void QvUpdaterMainController::menuItemChangesFromCoreData(const QVariantMap &change, int changeType)
{
    // A profile saved or removed in the store: the pull side's in-memory
    // settings follow (on the main thread) and the status menu is rebuilt.
    if (!_isLogin || change.isEmpty() || !dataSyncController())
        return;
    const QString device = change.cbegin().value().toMap().value(QStringLiteral("Product")).toString();
    if (device.isEmpty())
        return;
    if (changeType == 3)
        dataSyncController()->deleteEntryChangesFromCDToAllSettingsDict(change, device);
    else
        dataSyncController()->addChangesFromCDToAllSettingsDict(change, device);
}

int QvUpdaterMainController::addOfflineData(const QVariantMap &record, int postType)
{
    QvOfflineService *offline = offlineService();
    if (!offline || _userName.isEmpty())
        return 0;
    QVariantMap kept = record;
    kept.remove(QStringLiteral("ID"));
    kept.remove(QStringLiteral("Token"));
    // The first kept change of an account makes its entry, so that the next
    // sign-in's conflict rule sees it.
    if (!offline->hasEntryForUser(_userName))
        offline->setLastOnlineDataTimeStamp(0, _userName);
    const double offset = offline->offlineTimeStampDeltaforUser(_userName);
    if (offset != 0) {
        // The cloud's clock: local minus (local - cloud), the sign kept.
        const double cloudNow = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - offset;
        if (cloudNow != 0)
            offline->setLogOffLastSyncTimeStamp(cloudNow, _userName);
    }
    if (isDeletion(postType)) {
        offline->addToDeletedOfflineData(kept, _userName);
        offline->removeFromOfflineData(kept, _userName);
    } else {
        // The replay posts the store's state: a kept deletion of the same
        // item must not follow this addition.
        offline->addToOfflineData(kept, _userName);
        offline->removeFromDeletedOfflineData(kept, _userName);
    }
    return 0;
}

bool QvUpdaterMainController::hasOffline()
{
    return _hasOffline || hasOfflineData();
}

void QvUpdaterMainController::settleSettingReply(const QVariantMap &reply)
{
    const std::optional<QvUploadLedger::Upload> upload =
        _uploadLedger->take(reply.value(kName).toString(), reply.value(kPath).toString());
    if (!upload)
        return;
    const bool refused = reply.contains(kServerStatus)
                      || (reply.contains(kSettingStatus) && reply.value(kSettingStatus).toString().trimmed() != u"0");
    if (!refused)
        return;
    const QString name = reply.value(kName).toString();
    if (QvCoreDataController *bridge = coreDataController(); bridge && upload->entryChanged) {
        if (upload->previousEntry)
            (void)bridge->updateSettingListWithSetting(*upload->previousEntry, upload->product);
        else
            (void)bridge->removeSettingFromSettingList({{kName, name}}, upload->product);
    }
    const QVariantMap record = QvUploadLedger::offlineRecordFor(name, reply.value(kPath).toString(), upload->postType);
    if (!record.isEmpty() && _isLogin) {
        _hasOffline = true;
        (void)addOfflineData(record, upload->postType);
    }
}

void QvUpdaterMainController::runQueryDevices()
{
    QvDataSyncMainController *pull = dataSyncController();
    if (!pull || pull->_productsArray().isEmpty() || _isProcessingOffline)
        return;
    (void)pull->runPullMacroDataFromServer();
    (void)pull->runPullProductDataFromServer();
    pull->runPullAddOnDataFromServer();
}

bool QvUpdaterMainController::compareTimestamps()
{
    const double cloud = dataSyncController() ? dataSyncController()->currentTimestamp() : 0;
    const double synced = offlineService() ? offlineService()->lastOnlineDataTimeStampforUser(_userName) : 0;
    return cloud != synced;
}

QString QvUpdaterMainController::timestampText(double seconds, const QLocale &locale)
{
    // The locale's order of day, month and year; the year is the calendar
    // year, never the week-based one.
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const auto at = [&](QChar letter) {
        const qsizetype index = shortDate.indexOf(letter);
        return index < 0 ? shortDate.size() : index;
    };
    struct Part
    {
        qsizetype at;
        QString format;
    };
    QList<Part> parts {{at(u'd'), QStringLiteral("d")}, {at(u'M'), QStringLiteral("MMM")},
                       {at(u'y'), QStringLiteral("yyyy")}};
    std::stable_sort(parts.begin(), parts.end(), [](const Part &a, const Part &b) { return a.at < b.at; });
    QString format = QStringLiteral("ddd");
    for (const Part &part : parts)
        format += u' ' + part.format;
    format += u' ' + locale.timeFormat(QLocale::ShortFormat);
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(qint64(seconds * 1000.0));
    return locale.toString(when, format);
}

void QvUpdaterMainController::postTimestampDiff(double localTimestamp)
{
    if (!notificationHandler())
        return;
    const double cloud = dataSyncController() ? dataSyncController()->currentTimestamp() : 0;
    const QLocale locale;
    const auto info = [&](double seconds) {
        return QVariantMap {{QStringLiteral("Timestamp String Value"), timestampText(seconds, locale)},
                            {QStringLiteral("Timestamp Status"), false}};
    };
    notificationHandler()->postTimestampDiffNotification(
        {{QStringLiteral("Cloud Timestamp Info"), info(cloud)}, {QStringLiteral("Local Timestamp Info"), info(localTimestamp)}});
}

void QvUpdaterMainController::postGetSettingsList(const QVariantMap &request)
{
    if (cloudClient())
        cloudClient()->sendRequest(request, 14);
}

QVariantMap QvUpdaterMainController::tierDeviceFields(const QString &device) const
{
    QVariantMap fields;
    const QVariantMap info = deviceInfo().infoForProductName(device);
    if (info.contains(QStringLiteral("bPID")))
        fields.insert(QStringLiteral("PID"), info.value(QStringLiteral("bPID")));
    if (info.contains(QStringLiteral("type")))
        fields.insert(QStringLiteral("DeviceType"), info.value(QStringLiteral("type")).toString().toUpper());
    // The tier document version comes with the device plug-in lists, which
    // are not read here: the key is left out.
    return fields;
}

} // namespace qv::updater
