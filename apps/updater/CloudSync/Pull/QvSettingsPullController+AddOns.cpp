// The pull side of the game add-on's settings: the queries of its lists by
// "ForAppID", the account steps that follow an account item, the removal of
// items the cloud should no longer hold, and the add-on calls of the
// interpreter passed on to the updater core.
#include "apps/updater/CloudSync/Pull/QvSettingsPullController.h"

#include "apps/updater/QvWoWAddOnSyncer.h"
#include "platform/foundation/MainQueue.h"

#include <utility>

namespace qv::updater {

namespace {

const QString kContents = QStringLiteral("Contents");
const QString kForAppID = QStringLiteral("ForAppID");
const QString kName = QStringLiteral("Name");
const QString kPath = QStringLiteral("Path");
const QString kAccount = QStringLiteral("AddOn-SyncAccountName");
constexpr int kPostGetList = 2;
constexpr int kPostDelete = 3;

// Where a query looks: the record's generic pull path, or every path that
// ends with the record's specific path.
enum class Where { GenericPull, EndsWithSpecific };
// Whether the cloud client decodes the items' data from Base64 (absent: it does).
enum class Decode { Absent, Yes, No };

struct AddOnQuery
{
    int appId;
    const char *nameKey; // the record's key of the item name; null: "END"
    Where where;
    Decode decode;
};

constexpr AddOnQuery kAddOnQueries[] = {
    {1200, "xmlaccount", Where::GenericPull, Decode::Absent},
    {1201, "xmltick", Where::GenericPull, Decode::Yes},
    {1202, "xmllua", Where::GenericPull, Decode::No},
    {1203, "xmltick", Where::EndsWithSpecific, Decode::Yes},
    {1204, "xmllua", Where::EndsWithSpecific, Decode::No},
    {1206, nullptr, Where::EndsWithSpecific, Decode::No},
    {1207, "xmlaccount", Where::GenericPull, Decode::Absent},
    {1208, "xmltick", Where::EndsWithSpecific, Decode::Yes},
    {1209, "xmllua", Where::EndsWithSpecific, Decode::No},
    {1210, nullptr, Where::EndsWithSpecific, Decode::No},
};

// The queries that follow an account item, in sending order.
constexpr int kAccountStep[] = {1201, 1202, 1203, 1204, 1206};
constexpr int kMigratedAccountStep[] = {1201, 1202, 1208, 1209, 1210};

// The lists of the items that earlier versions kept under the generic path,
// and the lists of an account's own items, which are taken after them.
constexpr bool isLeftoverList(int appId)
{
    return appId == 1201 || appId == 1202;
}
constexpr bool isAccountList(int appId)
{
    return appId == 1203 || appId == 1204 || appId == 1208 || appId == 1209;
}

constexpr const AddOnQuery *findQuery(int appId)
{
    for (const AddOnQuery &query : kAddOnQueries)
        if (query.appId == appId)
            return &query;
    return nullptr;
}

static_assert(findQuery(1205) == nullptr && findQuery(1206)->nameKey == nullptr);

// The first record with an account whose account item the list holds at
// the record's generic path; empty when none.
QVariantMap recordListedIn(const QVariantList &records, const QVariantMap &contents)
{
    for (const QVariant &value : records) {
        const QVariantMap record = value.toMap();
        if (!record.contains(kAccount))
            continue;
        const QString item = record.value(QStringLiteral("xmlaccount")).toString();
        if (!item.isEmpty() && contents.contains(item)
            && contents.value(item).toMap().value(kPath).toString()
                   == record.value(QStringLiteral("pelluxgenericpath")).toString())
            return record;
    }
    return {};
}

} // namespace

bool QvSettingsPullController::isAddOnReply(const QVariantMap &reply)
{
    const int app = reply.value(kForAppID).toInt();
    return findQuery(app) != nullptr;
}

QVariantMap QvSettingsPullController::addOnQuery(int appId, const QVariantMap &record)
{
    const AddOnQuery *query = findQuery(appId);
    if (!query)
        return {};
    QString path;
    if (query->where == Where::GenericPull) {
        path = record.value(QStringLiteral("pelluxgenericpathpull")).toString();
    } else {
        const QString specific = QvWoWAddOnSyncer::specificPath(record);
        if (!specific.isEmpty())
            path = u'%' + specific;
    }
    const QString name = query->nameKey ? record.value(QLatin1String(query->nameKey)).toString()
                                        : QStringLiteral("END");
    if (path.isEmpty() || name.isEmpty())
        return {};
    QVariantMap request {{kPath, path}, {kName, name}, {kForAppID, QString::number(appId)}};
    if (query->decode != Decode::Absent)
        request.insert(QStringLiteral("ShouldDecodeAddonData"), query->decode == Decode::Yes);
    return request;
}

void QvSettingsPullController::runPullAddOnDataFromServer()
{
    if (_didPullAddOnRun)
        return;
    // A reply an earlier pull never got no longer holds anything back: the
    // account lists that waited for it are taken now.
    _addOnRepliesAwaited = 0;
    _leftoverListsAwaited = 0;
    _deferredAddOnEnds.clear();
    for (const QVariantMap &reply : std::exchange(_heldAddOnReplies, {}))
        newSettingListData(reply);
    pullProductAddOnAcctDataFromServer();
}

bool QvSettingsPullController::holdsBackAddOnReply(const QVariantMap &reply) const
{
    return _leftoverListsAwaited > 0 && isAccountList(reply.value(kForAppID).toInt());
}

void QvSettingsPullController::addOnReplyHandled(int appId)
{
    if (isLeftoverList(appId) && _leftoverListsAwaited > 0 && --_leftoverListsAwaited == 0) {
        // Their turn has come; a non-empty one is taken on a later turn of
        // the main queue and still counts as awaited until then.
        for (const QVariantMap &reply : std::exchange(_heldAddOnReplies, {}))
            newSettingListData(reply);
    }
    if (_addOnRepliesAwaited > 0)
        --_addOnRepliesAwaited;
    if (_addOnRepliesAwaited > 0)
        return;
    const QList<int> ends = std::exchange(_deferredAddOnEnds, {});
    for (const int end : ends)
        endAddOnPull(end);
}

void QvSettingsPullController::endAddOnPull(int appId)
{
    if (!_delegate)
        return;
    if (appId == 1200 || appId == 1206) {
        _delegate->updateAddOnDeviceLoader();
        _delegate->finalizeAddOnQuery();
    } else {
        _delegate->finalizeAddOnMigration();
    }
}

void QvSettingsPullController::pullProductAddOnAcctDataFromServer()
{
    const QVariantList products = _productsArray();
    if (products.isEmpty())
        return;
    QVariantMap byComponent;
    for (const QVariant &product : products) {
        const QString productId = QString::number(product.toMap().value(QStringLiteral("Device Product ID")).toLongLong());
        if (const std::optional<QVariantMap> record = QvWoWAddOnSyncer::addOnDictFromPID(productId);
            record && !record->isEmpty())
            byComponent.insert(record->value(QStringLiteral("compname")).toString(), *record);
        if (std::optional<QVariantMap> older = QvWoWAddOnSyncer::oldAddOnDictFromPID(productId);
            older && !older->isEmpty()) {
            older->insert(kForAppID, QStringLiteral("1207"));
            addToMigrateAddOns(*older);
            byComponent.insert(older->value(QStringLiteral("compname")).toString(), *older);
        }
    }
    for (const QVariant &value : std::as_const(byComponent)) {
        const QVariantMap record = value.toMap();
        const QVariantMap query = addOnQuery(record.value(kForAppID, QStringLiteral("1200")).toInt(), record);
        if (query.isEmpty())
            continue;
        // Marked only once a pull goes out, so that a pull with nothing to
        // ask leaves the next one free to start.
        _didPullAddOnRun = true;
        pullProductAddOnDataFromServerUsingSettings(query);
    }
}

void QvSettingsPullController::pullProductAddOnBasedOnSettingsListData(const QVariantMap &reply)
{
    const QVariantMap record = recordListedIn(localAddOns(), reply.value(kContents).toMap());
    if (record.isEmpty())
        return;
    _didPullAddOnRun = true;
    for (const int appId : kAccountStep)
        pullProductAddOnDataFromServerUsingSettings(addOnQuery(appId, record));
}

void QvSettingsPullController::pullProductMigratedAddOnBasedOnSettingsListData(const QVariantMap &reply)
{
    const QVariantMap record = recordListedIn(toMigrateAddOns(), reply.value(kContents).toMap());
    if (record.isEmpty())
        return;
    for (const int appId : kMigratedAccountStep)
        pullProductAddOnDataFromServerUsingSettings(addOnQuery(appId, record));
}

void QvSettingsPullController::pullProductAddOnDataFromServerUsingSettings(const QVariantMap &query)
{
    if (!query.contains(kPath) || !query.contains(kName) || !query.contains(kForAppID))
        return;
    QVariantMap request = query;
    request.insert(QStringLiteral("ProductName"), QStringLiteral("Pellux"));
    request.insert(QStringLiteral("Version"), QString());
    ++_addOnRepliesAwaited;
    const QString appId = query.value(kForAppID).toString();
    if (isLeftoverList(appId.toInt()))
        ++_leftoverListsAwaited;
    enqueuePost(request, kPostGetList, Kind::AddOn, false, appId);
}

void QvSettingsPullController::removeProductAddOnBasedOnSettingsListData(const QVariantMap &reply)
{
    for (const QVariant &value : reply.value(kContents).toMap()) {
        const QVariantMap item = value.toMap();
        if (!item.contains(kName) || !item.contains(kPath))
            continue;
        enqueuePost({{kPath, item.value(kPath)},
                     {kName, item.value(kName)},
                     {QStringLiteral("ProductName"), QStringLiteral("Pellux")},
                     {QStringLiteral("Version"), QString()}},
                    kPostDelete, Kind::Other, false, {});
    }
}

void QvSettingsPullController::addOnItemWork(const QVariantMap &reply)
{
    switch (reply.value(kForAppID).toInt()) {
    case 1200:
        _didPullAddOnRun = false;
        pullProductAddOnBasedOnSettingsListData(reply);
        break;
    case 1201:
    case 1202: removeProductAddOnBasedOnSettingsListData(reply); break;
    case 1206: _didPullAddOnRun = false; break;
    case 1207: pullProductMigratedAddOnBasedOnSettingsListData(reply); break;
    default: break;
    }
}

void QvSettingsPullController::getAddOnStatusInfo()
{
    qv::MainQueue::sync([this] { _interpreter.postAddOnStatusInfo(); });
}

// ---- The interpreter's add-on calls --------------------------------------------

QVariantList QvSettingsPullController::localAddOns()
{
    return _delegate ? _delegate->localAddOns() : QVariantList {};
}

QVariantList QvSettingsPullController::toMigrateAddOns()
{
    return _delegate ? _delegate->toMigrateAddOns() : QVariantList {};
}

QVariantList QvSettingsPullController::supportedAddOns()
{
    return QvWoWAddOnSyncer::supportedAddOns();
}

void QvSettingsPullController::addToLocalAddOns(const QVariantMap &record)
{
    if (_delegate)
        _delegate->addToLocalAddOns(record);
}

void QvSettingsPullController::addToMigrateAddOns(const QVariantMap &record)
{
    if (_delegate)
        _delegate->addToMigrateAddOns(record);
}

void QvSettingsPullController::updateAddOnDataWithAddOn(const QVariantMap &record)
{
    if (_delegate)
        _delegate->updateAddOnDataWithAddOn(record);
}

void QvSettingsPullController::updateAddOnWithMigrateAddOn(const QVariantMap &record)
{
    if (_delegate)
        _delegate->updateAddOnWithMigrateAddOn(record);
}

void QvSettingsPullController::postPelluxUIResponse(int operation, const QVariantMap &keys)
{
    if (_delegate)
        _delegate->postPelluxUIResponse(operation, keys);
}

} // namespace qv::updater
