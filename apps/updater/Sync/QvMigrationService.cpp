#include "apps/updater/Sync/QvMigrationService.h"

#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/Sync/QvOfflineService.h"
#include "apps/updater/UtilityClasses/QvStringUUID.h"
#include "apps/updater/UtilityClasses/QvUpdaterResources.h"
#include "platform/foundation/PropertyList.h"

namespace qv::updater {

namespace {

const QString kName = QStringLiteral("Name");
const QString kPath = QStringLiteral("Path");
const QString kData = QStringLiteral("Data");
const QString kProduct = QStringLiteral("Product");
const QString kContents = QStringLiteral("Contents");
const QString kUUID = QStringLiteral("UUID");
const QString kForAppID = QStringLiteral("ForAppID");
const QString kForProductName = QStringLiteral("ForProductName");
const QString kOperation = QStringLiteral("Operation");
const QString kMacroMatchingKeys = QStringLiteral("MacroMatchingKeys");
const QString kConvertedMacros = QStringLiteral("ConvertedMacros");
const QString kMacros = QStringLiteral("Macros");
const QString kInterDevice = QStringLiteral("InterDevice");
const QString kXml = QStringLiteral(".xml");

// Cloud request codes of the client.
constexpr int kSettingsListRequest = 14;
constexpr int kDevicesListRequest = 22;
constexpr int kLogoutOperation = 18;

QString withoutXml(QString name)
{
    return name.remove(kXml);
}

QString profilePath(const QString &product)
{
    return QStringLiteral("Devices\\%1\\Profiles").arg(product);
}

// A request of the service's client with the keys given: answered on the
// migration channel, for the account of the info's "ID" and "Token".
QVariantMap migrationRequest(const QVariantMap &info, QVariantMap keys)
{
    keys.insert(QStringLiteral("ProductName"), QStringLiteral("Pellux"));
    keys.insert(QStringLiteral("Version"), QString());
    keys.insert(QStringLiteral("ForMigration"), true);
    keys.insert(QStringLiteral("ID"), info.value(QStringLiteral("ID")));
    keys.insert(QStringLiteral("Token"), info.value(QStringLiteral("Token")));
    return keys;
}

// An element that names a mapped item by "UUID" names its new UUID.
QVariant remapped(const QVariant &element, const QVariantMap &matchedUUIDs)
{
    if (element.typeId() != QMetaType::QVariantMap)
        return element;
    QVariantMap map = element.toMap();
    const QString uuid = map.value(kUUID).toString();
    if (!map.contains(kUUID) || !matchedUUIDs.contains(uuid))
        return element;
    map.insert(kUUID, matchedUUIDs.value(uuid));
    return map;
}

QVariantList remappedList(const QVariant &list, const QVariantMap &matchedUUIDs)
{
    QVariantList out;
    for (const QVariant &element : list.toList())
        out.append(remapped(element, matchedUUIDs));
    return out;
}

using ListEdit = std::function<QVariantList(const QVariant &list)>;

// The assignment lists of every element of container[itemsKey], edited where present.
void editItems(QVariantMap &data, const QString &containerKey, const QString &itemsKey, const ListEdit &edit)
{
    if (!data.contains(containerKey))
        return;
    QVariantMap container = data.value(containerKey).toMap();
    QVariantList items;
    for (const QVariant &value : container.value(itemsKey).toList()) {
        if (value.typeId() != QMetaType::QVariantMap) {
            items.append(value);
            continue;
        }
        QVariantMap item = value.toMap();
        for (const char *list : {"ButtonList", "KeyList", "DpadButtonsList", "DpadDirectionalList"})
            if (item.contains(QLatin1String(list)))
                item.insert(QLatin1String(list), edit(item.value(QLatin1String(list))));
        items.append(item);
    }
    container.insert(itemsKey, items);
    data.insert(containerKey, container);
}

// Every list of assignment elements of a profile, handed to edit and written
// back: "ButtonList" and "KeyList" (an absent one as an empty list), each
// page's "DKMList", and the lists of the keymap and side-panel items.
void editAssignmentLists(QVariantMap &data, const ListEdit &edit)
{
    for (const QString &list : {QStringLiteral("ButtonList"), QStringLiteral("KeyList")})
        data.insert(list, edit(data.value(list)));
    QVariantList pages;
    for (const QVariant &value : data.value(QStringLiteral("Page")).toList()) {
        QVariantMap page = value.toMap();
        if (page.contains(QStringLiteral("DKMList")))
            page.insert(QStringLiteral("DKMList"), edit(page.value(QStringLiteral("DKMList"))));
        pages.append(value.typeId() == QMetaType::QVariantMap ? QVariant(page) : value);
    }
    data.insert(QStringLiteral("Page"), pages);
    editItems(data, QStringLiteral("Keymap"), QStringLiteral("KeymapItem"), edit);
    editItems(data, QStringLiteral("SidePanel"), QStringLiteral("SidePanelItem"), edit);
}

} // namespace

QvMigrationService::QvMigrationService(QvMigrationServiceProtocol *delegate)
    : QvMigrationService(delegate, Parts {})
{
}

QvMigrationService::QvMigrationService(QvMigrationServiceProtocol *delegate, Parts parts)
    : _delegate(delegate)
    , _deviceInfo(parts.deviceInfo)
{
    mStorageSDKInterface = parts.makeCloudClient ? parts.makeCloudClient() : QvUpdaterCloudClient::migrationClient();
    if (mStorageSDKInterface)
        mStorageSDKInterface->SetDelegate(this);
    const QString rules = parts.rulesPath.isEmpty() ? QvUpdaterResources::path(QStringLiteral("migration.plist"))
                                                    : parts.rulesPath;
    // A missing or unreadable file gives no rules.
    migrationDict = PropertyList::readFile(rules).toMap();
}

QvMigrationService::~QvMigrationService()
{
    _delegate = nullptr;
    if (mStorageSDKInterface)
        mStorageSDKInterface->SetDelegate(nullptr);
}

const QvDeviceInfo &QvMigrationService::deviceInfo() const
{
    return _deviceInfo ? *_deviceInfo : QvDeviceInfo::sharedDeviceInfo();
}

bool QvMigrationService::hasAutoMigrateSupportForProductName(const QString &productName) const
{
    return !productName.isEmpty() && migrationDict.contains(productName);
}

bool QvMigrationService::hasAutoMigrateSupportForPID(const QVariant &productId) const
{
    return hasAutoMigrateSupportForProductName(getSupportedProductNameForPID(productId));
}

QVariantList QvMigrationService::supportedOldProductsForProduct(const QString &productName) const
{
    if (productName.isEmpty())
        return {};
    return migrationDict.value(productName).toMap().value(QStringLiteral("Supported")).toList();
}

QStringList QvMigrationService::supportedProducts() const
{
    return migrationDict.keys();
}

void QvMigrationService::checkMigrationForProduct(const QVariantMap &info)
{
    getSettingsListFromPelluxForProduct(info);
}

void QvMigrationService::migrateProduct(const QVariantMap &info)
{
    getSettingsListFromPelluxForProduct(info);
}

bool QvMigrationService::maySend(const QVariantMap &info) const
{
    if (!_delegate || !_delegate->isConnected() || !mStorageSDKInterface)
        return false;
    if (QvOfflineService *offline = _delegate->offlineService(); offline && offline->offlineMode())
        return false;
    return info.contains(QStringLiteral("ID")) && info.contains(QStringLiteral("Token"));
}

void QvMigrationService::getSettingsListFromPelluxForProduct(const QVariantMap &info)
{
    if (!maySend(info))
        return;
    const QString name = info.value(kName).toString();
    QVariantMap request = migrationRequest(
        info, {{kPath, QStringLiteral("%%1%").arg(profilePath(name))}, {kForProductName, info.value(kForProductName, name)}});
    if (info.contains(kForAppID))
        request.insert(kForAppID, info.value(kForAppID));
    mStorageSDKInterface->sendRequest(request, kSettingsListRequest);
}

void QvMigrationService::getMacroListFromPelluxWithInfo(const QVariantMap &info)
{
    if (!maySend(info))
        return;
    mStorageSDKInterface->sendRequest(
        migrationRequest(info, {{kPath, kMacros}, {kName, QString()}, {kForAppID, info.value(kForAppID)}}),
        kSettingsListRequest);
}

void QvMigrationService::getDeviceListFromPelluxWithInfo(const QVariantMap &info)
{
    if (!maySend(info))
        return;
    mStorageSDKInterface->sendRequest(
        migrationRequest(info, {{kForAppID, info.value(kForAppID, QStringLiteral("1100"))}}), kDevicesListRequest);
}

QString QvMigrationService::getPIDForSupportedProductName(const QString &productName) const
{
    return deviceInfo().getPIDForProductName(productName);
}

QString QvMigrationService::getSupportedProductNameForPID(const QVariant &productId) const
{
    bool number = false;
    const qint64 id = productId.toLongLong(&number);
    return number ? deviceInfo().getCoreDataNameForPID(id, 0) : QString();
}

QString QvMigrationService::getDeviceTypeForProductName(const QString &productName) const
{
    return deviceInfo().getDeviceTypeForProductName(productName);
}

QString QvMigrationService::getProductName(const QVariantMap &reply)
{
    const QVariantMap contents = reply.value(kContents).toMap();
    if (contents.isEmpty())
        return QStringLiteral("");
    const QString path = contents.cbegin().value().toMap().value(kPath).toString();
    if (path == kMacros || path == kInterDevice)
        return path;
    const QStringList parts = path.split(QLatin1Char('\\'));
    return parts.size() > 1 ? parts.at(1) : QStringLiteral("");
}

std::optional<QVariantMap> QvMigrationService::migratedProfileDict(const QVariantMap &item,
                                                                   const QVariantMap &matchedUUIDs)
{
    if (!item.contains(kName))
        return std::nullopt;
    const QString uuid = matchedUUIDs.value(withoutXml(item.value(kName).toString())).toString();
    QVariantMap out = item;
    if (item.contains(kData)) {
        QVariantMap data = item.value(kData).toMap();
        data.insert(QStringLiteral("Application"), QVariantMap());
        data.insert(QStringLiteral("Autoswitch"), false);
        editAssignmentLists(data, [&](const QVariant &list) { return remappedList(list, matchedUUIDs); });
        // An item the map does not name keeps its own UUID and name.
        if (!uuid.isEmpty())
            data.insert(kUUID, uuid);
        out.insert(kData, data);
    }
    if (!uuid.isEmpty())
        out.insert(kName, uuid + kXml);
    return out;
}

std::optional<QVariantMap> QvMigrationService::migratedMacroDict(const QVariantMap &item, const QVariantMap &matchedUUIDs)
{
    if (!item.contains(kName))
        return std::nullopt;
    const QString uuid = matchedUUIDs.value(withoutXml(item.value(kName).toString())).toString();
    if (uuid.isEmpty())
        return item;
    QVariantMap out = item;
    if (item.contains(kData)) {
        QVariantMap data = item.value(kData).toMap();
        data.insert(kUUID, uuid);
        out.insert(kData, data);
    }
    out.insert(kName, uuid + kXml);
    return out;
}

QStringList QvMigrationService::macrosUsedByProfile(const QVariantMap &data)
{
    QStringList used;
    QVariantMap walked = data;
    editAssignmentLists(walked, [&](const QVariant &list) {
        for (const QVariant &element : list.toList()) {
            const QVariantMap assignment = element.toMap();
            const QVariant uuid = assignment.value(kUUID);
            if (assignment.value(QStringLiteral("Assignment")).toString() == QLatin1String("MACRO")
                && uuid.typeId() == QMetaType::QString && !uuid.toString().isEmpty() && !used.contains(uuid.toString()))
                used.append(uuid.toString());
        }
        return list.toList();
    });
    return used;
}

QVariantMap QvMigrationService::convertedProfileDict(const QVariantMap &item) const
{
    const QString product = item.value(kProduct).toString();
    const QVariant rule = product.isEmpty() ? QVariant() : migrationDict.value(product);
    if (rule.typeId() != QMetaType::QVariantMap)
        return item;
    const QVariant overwrite = rule.toMap().value(QStringLiteral("Overwrite"));
    if (overwrite.typeId() != QMetaType::QVariantMap)
        return item;
    QVariantMap data = item.value(kData).toMap();
    const QVariantMap values = overwrite.toMap();
    // Only keys the profile holds are replaced; none is added.
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (data.contains(it.key()))
            data.insert(it.key(), it.value());
    QVariantMap out = item;
    out.insert(kData, data);
    return out;
}

QVariantMap QvMigrationService::migratedProfileDictForPosting(const QVariantMap &request)
{
    const QString product = getProductName(request);
    const QString target = request.value(kForProductName).toString();
    if (product.isEmpty())
        return {};
    const QVariantMap items = mSettingsListPellux.structuredDictForContentsKeyofProfile(request.value(kContents).toMap(),
                                                                                        product);
    if (items.isEmpty())
        return {};
    QVariantMap matchedUUIDs;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        matchedUUIDs.insert(withoutXml(it.key()), QvStringUUID::UUIDString());
    matchedUUIDs.insert(request.value(kMacroMatchingKeys).toMap());
    QVariantMap converted;
    for (const QVariant &value : items) {
        std::optional<QVariantMap> item = migratedProfileDict(value.toMap(), matchedUUIDs);
        if (!item)
            continue;
        item->insert(kPath, profilePath(target));
        item->insert(kProduct, target);
        const QVariantMap done = convertedProfileDict(*item);
        converted.insert(done.value(kName).toString(), done);
    }
    return converted;
}

QVariantMap QvMigrationService::migratedMacroDictForPosting(const QVariantMap &request)
{
    const QVariantMap items = mSettingsListPellux.structuredDictForContentsKeyofMacro(request.value(kContents).toMap());
    QVariantMap result {{kConvertedMacros, QVariantMap()}};
    if (items.isEmpty())
        return result;
    QVariantMap matchedUUIDs;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        matchedUUIDs.insert(withoutXml(it.key()), QvStringUUID::UUIDString());
    QVariantMap converted;
    for (const QVariant &value : items) {
        std::optional<QVariantMap> item = migratedMacroDict(value.toMap(), matchedUUIDs);
        if (!item)
            continue;
        item->insert(kPath, kMacros);
        item->insert(kProduct, kMacros);
        converted.insert(item->value(kName).toString(), *item);
    }
    result.insert(kMacroMatchingKeys, matchedUUIDs);
    result.insert(kConvertedMacros, converted);
    return result;
}

QVariantMap QvMigrationService::profileDictFromXMLProfiles(const QStringList &profiles, const QString &product)
{
    QVariantMap contents;
    for (const QString &document : profiles) {
        const QVariantMap data = QvSettingListPellux::convertProfileXMLToDict(document);
        const QString name = data.value(kUUID).toString() + kXml;
        contents.insert(name, QVariantMap {{kData, data}, {kPath, profilePath(product)}, {kName, name}});
    }
    return {{kContents, contents}, {kForProductName, product}};
}

void QvMigrationService::didReceiveResponse(const QVariantMap &reply)
{
    if (!_delegate)
        return;
    const bool hasOperation = reply.contains(kOperation);
    const int operation = reply.value(kOperation).toInt();
    if (!reply.contains(QStringLiteral("Server-Status")) && hasOperation && operation != kLogoutOperation)
        _delegate->handleServerReachabilityCaseWithStatus(true, reply);
    if (!hasOperation)
        return;
    if (operation == kDevicesListRequest) {
        _delegate->processMigrationServiceResponse(reply);
        return;
    }
    if (operation != kSettingsListRequest)
        return;
    switch (reply.value(kForAppID).toInt()) {
    case 1106: _delegate->processImportProfilesFromDeviceResponse(reply); break;
    case 1107: _delegate->processImportMacrosFromDeviceResponse(reply); break;
    case 1001:
        _delegate->processMigrationServiceResponse({{kForAppID, reply.value(kForAppID)},
                                                    {kContents, migratedProfileDictForPosting(reply)},
                                                    {kForProductName, reply.value(kForProductName)}});
        break;
    case 1000: _delegate->processMigrationServiceResponse(reply); break;
    default: break;
    }
}

} // namespace qv::updater
