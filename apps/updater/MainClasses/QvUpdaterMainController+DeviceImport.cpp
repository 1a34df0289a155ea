// The import of another device's settings from the user's cloud account:
// the list of the user's other cloud devices of one type (answered with
// operation 8), and the import of one of them into the device being edited
// (answered with operation 11): its profiles converted for the target, the
// account's macros they play (asked for in a second list, stored as copies
// that the profiles play) and the lighting the target accepts. Every request
// gets an answer. Main thread, where the migration service's client delivers.
#include "Common/QvVendorID.h"
#include "apps/updater/MainClasses/QvControllerImportStore.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvDevicePluginsPlistUtilities.h"
#include "apps/updater/Sync/QvImportLighting.h"
#include "apps/updater/Sync/QvOfflineService.h"
#include "apps/updater/Sync/QvSettingListPellux.h"
#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"

#include <QLoggingCategory>

#include <algorithm>

namespace qv::updater {

Q_LOGGING_CATEGORY(lcDeviceImport, "qv.updater.import")

namespace {

const QString kDeviceType = QStringLiteral("DEVICE_TYPE");
const QString kDevicePID = QStringLiteral("DEVICE_PID");
const QString kForAppID = QStringLiteral("ForAppID");
const QString kContents = QStringLiteral("Contents");
const QString kData = QStringLiteral("Data");
const QString kPath = QStringLiteral("Path");
const QString kName = QStringLiteral("Name");
const QString kOdlName = QStringLiteral("odlname");
const QString kXml = QStringLiteral(".xml");

struct TypeTag
{
    const char *deviceType;
    const char *tag;
};
constexpr TypeTag kTypeTags[] = {{"mouse", "1101"}, {"Keyboard", "1102"}, {"Keypad", "1103"}, {"Headset", "1305"}};

QString typeForTag(int tag)
{
    for (const TypeTag &row : kTypeTags)
        if (QString::fromLatin1(row.tag).toInt() == tag)
            return QString::fromLatin1(row.deviceType);
    return {};
}

QString withoutXml(QString name)
{
    name.remove(kXml);
    return name;
}

QString decimalText(const QVariant &value)
{
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    return ok ? QString::number(number) : QString();
}

// The store name of the running import's target for a cloud list of it, or
// why the list cannot be imported (the target empty then).
struct ListForTarget
{
    QString target;
    QString reason;
};

ListForTarget listForTarget(const QvMigrationService *service, const QVariantMap &request, bool store,
                            const QVariantMap &reply, const QString &list)
{
    const QString target =
        service ? service->getSupportedProductNameForPID(decimalText(request.value(QStringLiteral("ImportToDevicePID"))))
                : QString();
    if (target.isEmpty() || !store)
        return {{}, QStringLiteral("the receiving device is not known")};
    if (reply.value(QStringLiteral("Status")).toInt() != 0)
        return {{}, QStringLiteral("the cloud did not answer the %1").arg(list)};
    return {target, {}};
}

int kindRank(const QVariant &item)
{
    switch (QvSettingsXMLUtilities::xmlTypeFromPath(item.toMap().value(kPath))) {
    case QvSettingsXMLUtilities::kTypeMacros: return 0;
    case QvSettingsXMLUtilities::kTypeProfiles: return 1;
    case QvSettingsXMLUtilities::kTypeRGBLayers: return 2;
    default: return 3;
    }
}

} // namespace

void QvUpdaterMainController::getImportDeviceListActionFromConfigurator(const QVariantMap &request)
{
    const bool offline = offlineService() && offlineService()->offlineMode();
    if (!_isOnline || !_isLogin || offline || !migrationService()) {
        notifyUIForDeviceList({});
        return;
    }
    const QString asking = request.value(kDevicePID).toString();
    if (request.contains(kDevicePID))
        mDeviceListRequestInfoFromUI.insert(asking, request);
    QVariantMap copy = request;
    const QString type = request.value(kDeviceType).toString();
    for (const TypeTag &row : kTypeTags) {
        if (type != QLatin1String(row.deviceType))
            continue;
        // A headset is listed only where its product has profiles.
        const bool headset = type == QLatin1String("Headset");
        if (!headset
            || (request.contains(kDevicePID) && delegate()
                && delegate()->isProfilesHavingForDevice(request.value(kDevicePID).toInt())))
            copy.insert(kForAppID, QString::fromLatin1(row.tag));
    }
    if (!copy.contains(kForAppID)) {
        // No list is kept for this type: the configurator hears so at once.
        mDeviceListRequestInfoFromUI.remove(asking);
        notifyUIForDeviceList({});
        return;
    }
    copy.insert(QStringLiteral("ID"), _userID);
    copy.insert(QStringLiteral("Token"), _loginToken);
    migrationService()->getDeviceListFromPelluxWithInfo(copy);
}

void QvUpdaterMainController::importDeviceListFromReply(const QVariantMap &reply)
{
    const QString type = typeForTag(reply.value(kForAppID).toInt());
    QVariantList devices;
    QStringList marked;
    const QVariantMap contents = reply.value(kContents).toMap();
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        const QVariantMap info = deviceInfo().infoForProductName(it.key());
        if (info.isEmpty())
            continue;
        QString name = QvDeviceInfo::displayProductName(info.value(QStringLiteral("name")).toString());
        if (const QString newer = deviceInfo().newNameForProductName(name); !newer.isEmpty())
            name = newer;
        if (info.value(QStringLiteral("type")).toString() != type)
            continue;
        const QVariantMap entry {{QStringLiteral("name"), name}, {QStringLiteral("PID"), info.value(QStringLiteral("pid"))}};
        if (mDeviceListRequestInfoFromUI.isEmpty()) {
            if (!devices.contains(entry))
                devices.append(entry);
            continue;
        }
        const qint64 pid = info.value(QStringLiteral("pid")).toLongLong();
        const qint64 paired = info.value(QStringLiteral("pairedPID")).toLongLong();
        for (auto asked = mDeviceListRequestInfoFromUI.cbegin(); asked != mDeviceListRequestInfoFromUI.cend(); ++asked) {
            const QVariantMap request = asked.value().toMap();
            const qint64 asking = request.value(kDevicePID).toLongLong();
            // The asking device itself and its pair are not offered to it.
            if (request.value(kDeviceType).toString() == type
                && (asking == pid || (info.contains(QStringLiteral("pairedPID")) && asking == paired))) {
                marked.append(asked.key());
                continue;
            }
            if (!devices.contains(entry))
                devices.append(entry);
        }
    }
    // Forgotten only after the whole reply: the asking device and its pair
    // both stay off the list, whichever the reply names first.
    for (const QString &key : std::as_const(marked))
        mDeviceListRequestInfoFromUI.remove(key);
    notifyUIForDeviceList(devices);
}

void QvUpdaterMainController::importProfilesFromDevice(const QVariantMap &request)
{
    const bool offline = offlineService() && offlineService()->offlineMode();
    QvMigrationService *service = migrationService();
    if (!_isOnline || !_isLogin || offline || !service) {
        notifyUIForImportStatus(false);
        return;
    }
    _importWaitingForMacros.reset();
    const QString sourceId = decimalText(request.value(QStringLiteral("ImportFromDevicePID")));
    const QString source = service->getSupportedProductNameForPID(sourceId);
    const QString target =
        service->getSupportedProductNameForPID(decimalText(request.value(QStringLiteral("ImportToDevicePID"))));
    _mImportSettingsInformation = request;
    if (source.isEmpty() || target.isEmpty()) {
        qCWarning(lcDeviceImport) << "import refused: a device is not known" << sourceId;
        _mImportSettingsInformation.clear();
        notifyUIForImportStatus(false);
        return;
    }
    service->migrateProduct({{kName, source},
                             {QStringLiteral("PID"), sourceId},
                             {QStringLiteral("ForProductName"), target},
                             {QStringLiteral("VID"), QString::number(QvVendorID::value())},
                             {QStringLiteral("ID"), _userID},
                             {QStringLiteral("Token"), _loginToken},
                             {kForAppID, QStringLiteral("1106")}});
}

void QvUpdaterMainController::processImportProfilesFromDeviceResponse(const QVariantMap &reply)
{
    // A reply whose request was replaced or ended has no one to answer.
    if (_mImportSettingsInformation.isEmpty())
        return;
    QvMigrationService *service = migrationService();
    const ListForTarget answered = listForTarget(service, _mImportSettingsInformation, coreDataController() != nullptr,
                                                 reply, QStringLiteral("settings list"));
    if (answered.target.isEmpty())
        return endImportFromDevice(false, answered.reason);

    // The macros the profiles play are the account's, filed apart from the
    // device: they come with a second list.
    const QVariantMap contents = reply.value(kContents).toMap();
    QStringList macros;
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        const QVariantMap item = it.value().toMap();
        if (QvSettingsXMLUtilities::xmlTypeFromPath(item.value(kPath)) != QvSettingsXMLUtilities::kTypeProfiles)
            continue;
        const QVariantMap profile = QvSettingListPellux::convertProfileXMLToDict(item.value(kData).toString());
        for (const QString &uuid : QvMigrationService::macrosUsedByProfile(profile))
            if (!macros.contains(uuid) && !contents.contains(uuid + kXml))
                macros.append(uuid);
    }
    if (macros.isEmpty())
        return storeImportFromDevice(contents, answered.target);
    const bool offline = offlineService() && offlineService()->offlineMode();
    if (!_isOnline || !_isLogin || offline)
        return endImportFromDevice(false, QStringLiteral("the macros of the profiles cannot be asked for offline"));
    _importWaitingForMacros = ImportWaitingForMacros {_mImportSettingsInformation, contents, macros};
    service->getMacroListFromPelluxWithInfo(
        {{QStringLiteral("ID"), _userID}, {QStringLiteral("Token"), _loginToken}, {kForAppID, QStringLiteral("1107")}});
}

void QvUpdaterMainController::processImportMacrosFromDeviceResponse(const QVariantMap &reply)
{
    // Only the list of the import that is still running is used.
    if (!_importWaitingForMacros || _mImportSettingsInformation.isEmpty()
        || _importWaitingForMacros->request != _mImportSettingsInformation)
        return;
    ImportWaitingForMacros waiting = std::move(*_importWaitingForMacros);
    _importWaitingForMacros.reset();
    const ListForTarget answered = listForTarget(migrationService(), _mImportSettingsInformation,
                                                 coreDataController() != nullptr, reply, QStringLiteral("macro list"));
    if (answered.target.isEmpty())
        return endImportFromDevice(false, answered.reason);
    // Every macro a profile plays is there and reads, or nothing is stored:
    // a profile would otherwise play a macro that is not there.
    const QVariantMap cloudMacros = reply.value(kContents).toMap();
    for (const QString &uuid : std::as_const(waiting.macros)) {
        const QString name = uuid + kXml;
        const QVariant data = cloudMacros.value(name).toMap().value(kData);
        if (data.typeId() != QMetaType::QString || QvSettingListPellux::parseXMLDataToMacroDict(data.toString()).isEmpty())
            return endImportFromDevice(false, QStringLiteral("the cloud has no readable macro %1 that a profile plays").arg(uuid));
        waiting.contents.insert(name, QVariantMap {{kData, data}, {kPath, QStringLiteral("Macros")}, {kName, name}});
    }
    storeImportFromDevice(waiting.contents, answered.target);
}

void QvUpdaterMainController::endImportFromDevice(bool status, const QString &reason)
{
    if (!status)
        qCWarning(lcDeviceImport).noquote() << "import from another device:" << reason;
    _mImportSettingsInformation.clear();
    _importWaitingForMacros.reset();
    notifyUIForImportStatus(status);
}

void QvUpdaterMainController::storeImportFromDevice(const QVariantMap &contents, const QString &target)
{
    QvMigrationService *service = migrationService();
    const QString targetId = decimalText(_mImportSettingsInformation.value(QStringLiteral("ImportToDevicePID")));
    QStringList keys = contents.keys();
    std::stable_sort(keys.begin(), keys.end(), [&](const QString &a, const QString &b) {
        return kindRank(contents.value(a)) < kindRank(contents.value(b));
    });

    QvControllerImportStore sink(*this);
    QvImportLighting rules(QvImportLighting::kFromDevice, deviceInfo(),
                           QvDevicePluginsPlistUtilities::sharedDevicePluginsPlistUtilities(), targetId, target);
    // First pass: the lighting decision and the exclusion list.
    for (const QString &key : std::as_const(keys)) {
        const QVariantMap item = contents.value(key).toMap();
        if (QvSettingsXMLUtilities::xmlTypeFromPath(item.value(kPath)) != QvSettingsXMLUtilities::kTypeRGBLayers)
            continue;
        rules.noteSourceLighting();
        const QString document = item.value(kData).toString();
        const int type = QvSettingsXMLUtilities::typeOfRGBXML(document);
        if (type == QvSettingsXMLUtilities::kTierList) {
            rules.setSourceId(deviceInfo().getPIDForProductName(QvSettingsXMLUtilities::deviceNameFromXMLPath(item.value(kPath))));
            rules.decideFromTierList(document);
        } else if (type == QvSettingsXMLUtilities::kLayer) {
            (void)rules.passesEffectTest(document, withoutXml(key));
        }
    }

    int refused = 0;
    bool lightingStored = true;
    QVariantMap macros;
    bool macrosDone = false;
    QVariantMap macroMap;
    QVariantMap pending;
    QMap<QString, QString> newProfileOf; // old UUID -> new UUID
    QMap<QString, QVariantMap> layerItems;
    bool batchOpen = false;
    const auto storeMacros = [&] {
        if (macrosDone)
            return;
        macrosDone = true;
        const QvImportStore::StoredMacros stored = sink.storeConvertedMacros(*service, macros, target);
        macroMap = stored.macroMap;
        refused += stored.refused;
    };
    const auto storeProfiles = [&] {
        if (pending.isEmpty())
            return;
        QVariantMap converted = service->migratedProfileDictForPosting(
            {{kContents, pending}, {QStringLiteral("ForProductName"), target}, {QStringLiteral("MacroMatchingKeys"), macroMap}});
        refused += int(pending.size() - converted.size());
        for (auto it = converted.begin(); it != converted.end(); ++it) {
            const QVariantMap item = rules.adaptedProfile(it.value().toMap());
            it.value() = item;
            newProfileOf.insert(withoutXml(item.value(kOdlName).toString()), withoutXml(item.value(kName).toString()));
        }
        refused += sink.storeProfiles(converted, target);
        pending.clear();
    };
    // Second pass: macros, then profiles, then their lighting.
    for (const QString &key : std::as_const(keys)) {
        const QVariantMap item = contents.value(key).toMap();
        const int kind = QvSettingsXMLUtilities::xmlTypeFromPath(item.value(kPath));
        if (kind == QvSettingsXMLUtilities::kTypeMacros) {
            if (item.value(kData).typeId() == QMetaType::QString && !item.value(kData).toString().isEmpty())
                macros.insert(key, QVariantMap {{kData, item.value(kData)}, {kPath, QStringLiteral("Macros")}, {kName, key}});
            continue;
        }
        storeMacros();
        if (kind == QvSettingsXMLUtilities::kTypeProfiles) {
            pending.insert(key, QVariantMap {{kData, item.value(kData)},
                                             {kPath, QvSettingsXMLUtilities::profilePath(target)},
                                             {kName, key},
                                             {kOdlName, key}});
            continue;
        }
        if (kind != QvSettingsXMLUtilities::kTypeRGBLayers || !rules.layersAccepted())
            continue;
        storeProfiles();
        const QString profile =
            newProfileOf.value(QvSettingsXMLUtilities::profileUUIDFromRGBLayerPath(item.value(kPath)));
        if (profile.isEmpty())
            continue;
        if (!batchOpen) {
            callCDBatchUpdateStartForDevice(target);
            batchOpen = true;
        }
        const QString document = item.value(kData).toString();
        const QVariant saved = item.value(QStringLiteral("SaveTimestamp"));
        if (QvSettingsXMLUtilities::typeOfRGBXML(document) == QvSettingsXMLUtilities::kTierList) {
            lightingStored &= rules.storeTierList(rules.tierList(document, withoutXml(key)), profile, key, saved, sink);
        } else if (const std::optional<QVariantMap> layer = rules.importedLayer(document, withoutXml(key))) {
            layerItems[profile].insert(key, rules.layerItem(*layer, profile, key, saved));
        }
    }
    storeMacros();
    if (!layerItems.isEmpty())
        lightingStored &= rules.storeLayerList(layerItems, {}, sink);
    if (batchOpen)
        callCDBatchUpdateEndForDevice(target);
    storeProfiles();
    if (refused > 0)
        return endImportFromDevice(false, QStringLiteral("the store refused %1 items").arg(refused));
    if (!lightingStored)
        return endImportFromDevice(false, QStringLiteral("the store refused the lighting of an imported profile"));
    endImportFromDevice(true);
}

} // namespace qv::updater
