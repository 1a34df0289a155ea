// The store bridge's item builders: a queued or replayed change becomes the
// cloud item of the store's current state (or, while the session cannot
// send, the record that replays it later) and goes to the delegate's
// routing. Main thread.
#include "apps/updater/MainClasses/QvCoreDataController.h"

#include "apps/updater/Sync/QvOfflineService.h"
#include "apps/updater/UtilityClasses/QvSettingsXMLUtilities.h"

namespace qv::updater {
namespace {

using Paths = QvSettingsXMLUtilities;

const QString kUUID = QStringLiteral("UUID");
const QString kItemUuid = QStringLiteral("uuid");
const QString kDeviceName = QStringLiteral("DeviceName");
const QString kLayerFiles = QStringLiteral("layerFiles");
const QString kName = QStringLiteral("Name");
const QString kPath = QStringLiteral("Path");
const QString kProduct = QStringLiteral("Product");
const QString kProductName = QStringLiteral("ProductName");
const QString kContents = QStringLiteral("Contents");
const QString kOriginalSize = QStringLiteral("OriginalSize");
const QString kVersion = QStringLiteral("Version");
const QString kData = QStringLiteral("Data");
const QString kOfflineType = QStringLiteral("Offline post type");
const QString kCalibration = QStringLiteral("Calibration");
const QString kPellux = QStringLiteral("Pellux");

// The change types the routing takes.
enum ChangeType : int { ChangeMacro = 0, ChangeProfile = 1, ChangeDeletion = 3, ChangeInterDevice = 9,
                        ChangeCalibration = 13, ChangeTier = 22, ChangeLayer = 23 };

// The cloud item of a settings file; none when a path part was refused.
QVariantMap cloudItem(const QString &name, const QString &path, const QString &product)
{
    if (name.isEmpty() || path.isEmpty())
        return {};
    return {{kName, name}, {kOriginalSize, 0}, {kPath, path}, {kProduct, product}, {kVersion, QString()}};
}

// The item with its document; none when no document was made.
QVariantMap withContents(QVariantMap item, const std::optional<QString> &contents)
{
    if (item.isEmpty() || !contents)
        return {};
    item.insert(kContents, *contents);
    return item;
}

QVariantMap layerRecord(const QVariantMap &record, int offlineType)
{
    return {{kItemUuid, record.value(kItemUuid)}, {kUUID, record.value(kUUID)},
            {kDeviceName, record.value(kDeviceName)}, {kOfflineType, offlineType}};
}

struct Needs
{
    bool uuid;       // "UUID"
    bool device;     // "DeviceName"
    bool itemUuid;   // "uuid"
    bool layerFiles; // "layerFiles"
};

struct BuilderRow
{
    int code;
    Needs needs;
    void (*build)(QvCoreDataController &, const QVariantMap &);
};

QString text(const QVariantMap &record, const QString &key)
{
    return record.value(key).toString();
}

// The change codes (of the store and of the kept offline records) and the
// builder that posts each.
constexpr BuilderRow kBuilders[] = {
    {3, {true, false, false, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getMacroFromCDToPost(text(r, kUUID)); }},
    {4, {true, false, false, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getMacroToDelete(text(r, kUUID)); }},
    {5, {true, false, false, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getMacroFromCDToPost(text(r, kUUID)); }},
    {9, {true, true, false, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getProfileFromCDToPost(text(r, kUUID), text(r, kDeviceName)); }},
    {10, {true, true, false, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getProfileToDelete(text(r, kUUID), text(r, kDeviceName)); }},
    {11, {true, true, false, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getProfileFromCDToPost(text(r, kUUID), text(r, kDeviceName)); }},
    {14, {true, false, false, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getInterDeviceFromCDToPost(text(r, kUUID)); }},
    {15, {true, false, false, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getInterDeviceToDelete(text(r, kUUID)); }},
    {16, {true, false, false, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getInterDeviceFromCDToPost(text(r, kUUID)); }},
    {17, {false, true, false, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getCalibrationListForDevice(text(r, kDeviceName)); }},
    {22, {true, true, true, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getTierListToPost(r); }},
    {23, {true, true, true, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getRGBLayerToPost(r); }},
    {24, {true, true, true, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getRGBLayerToDelete(r); }},
    {25, {true, true, true, false}, [](QvCoreDataController &b, const QVariantMap &r) { b.getTierListToDelete(r); }},
    {26, {true, true, false, true}, [](QvCoreDataController &b, const QVariantMap &r) { b.getRGBLayerListToPost(r); }},
};

bool has(const QVariantMap &record, const QString &key)
{
    const QVariant value = record.value(key);
    return value.isValid() && !(value.typeId() == QMetaType::QString && value.toString().isEmpty());
}

} // namespace

bool QvCoreDataController::buildForChangeCode(int code, const QVariantMap &record)
{
    for (const BuilderRow &row : kBuilders) {
        if (row.code != code)
            continue;
        if ((row.needs.uuid && !has(record, kUUID)) || (row.needs.device && !has(record, kDeviceName))
            || (row.needs.itemUuid && !has(record, kItemUuid)) || (row.needs.layerFiles && !has(record, kLayerFiles)))
            return false;
        row.build(*this, record);
        return true;
    }
    return false;
}

bool QvCoreDataController::isSessionOffline()
{
    return !_coreMetaDataDelegate || !_coreMetaDataDelegate->isConnected() || (_offline && _offline->offlineMode());
}

void QvCoreDataController::route(const QVariantMap &item, const QVariantMap &settings, int changeType)
{
    if (!item.isEmpty() && _coreMetaDataDelegate)
        (void)_coreMetaDataDelegate->dataChangesFromCoreData(item, settings, {}, changeType);
}

QVariantMap QvCoreDataController::pushMacroDataToPellux(const QVariantMap &macro)
{
    const QString uuid = macro.value(kUUID).toString();
    if (uuid.isEmpty())
        return {};
    QVariantMap item = withContents(cloudItem(Paths::itemName(uuid), Paths::macroPath(), Paths::macroPath()),
                                    createXMLForMacro(macro));
    if (!item.isEmpty())
        item.insert(kProductName, kPellux);
    return item;
}

QVariantMap QvCoreDataController::constructDictForInterDev(const QVariantMap &function)
{
    const QString uuid = function.value(kUUID).toString();
    if (uuid.isEmpty())
        return {};
    QVariantMap item = withContents(
        cloudItem(Paths::itemName(uuid), Paths::interDevicePath(), Paths::interDevicePath()),
        createXMLForInterDevice(function));
    if (!item.isEmpty())
        item.insert(kProductName, kPellux);
    return item;
}

void QvCoreDataController::getMacroFromCDToPost(const QString &uuid)
{
    if (uuid.isEmpty() || !userData())
        return;
    const QVariantMap macro = getMacroUUID(uuid);
    if (macro.isEmpty())
        return;
    if (isSessionOffline())
        route({{kUUID, uuid}, {kOfflineType, 3}}, {}, ChangeMacro);
    else
        route(pushMacroDataToPellux(macro), {}, ChangeMacro);
}

void QvCoreDataController::getMacroToDelete(const QString &uuid)
{
    if (uuid.isEmpty() || !userData())
        return;
    if (isSessionOffline())
        route({{kUUID, uuid}, {kOfflineType, 4}}, {}, ChangeDeletion);
    else
        route(cloudItem(Paths::itemName(uuid), Paths::macroPath(), Paths::macroPath()), {}, ChangeDeletion);
}

void QvCoreDataController::getInterDeviceFromCDToPost(const QString &uuid)
{
    const auto user = userData();
    if (uuid.isEmpty() || !user)
        return;
    // One read: a function that is gone posts nothing.
    const QVariantMap function = user->interDeviceFunctionWithUUID(uuid).value_or(QVariantMap {});
    if (function.isEmpty())
        return;
    if (isSessionOffline())
        route({{kUUID, uuid}, {kOfflineType, 14}}, {}, ChangeInterDevice);
    else
        route(constructDictForInterDev(function), {}, ChangeInterDevice);
}

void QvCoreDataController::getInterDeviceToDelete(const QString &uuid)
{
    if (uuid.isEmpty() || !userData())
        return;
    if (isSessionOffline())
        route({{kUUID, uuid}, {kOfflineType, 15}}, {}, ChangeDeletion);
    else
        route(cloudItem(Paths::itemName(uuid), Paths::interDevicePath(), Paths::interDevicePath()), {},
              ChangeDeletion);
}

void QvCoreDataController::getProfileFromCDToPost(const QString &uuid, const QString &device)
{
    if (uuid.isEmpty() || !userData())
        return;
    const QVariantMap profile = getProfileUUID(uuid, device);
    if (profile.isEmpty())
        return;
    const QString name = Paths::itemName(uuid);
    const QString path = Paths::profilePath(device);
    if (name.isEmpty() || path.isEmpty())
        return;
    const QVariantMap settings {{name, QVariantMap {{kData, profile}, {kName, name}, {kPath, path}, {kProduct, device}}}};
    if (isSessionOffline())
        route({{kUUID, uuid}, {kDeviceName, device}, {kOfflineType, 9}, {kVersion, QString()}}, settings,
              ChangeProfile);
    else
        route(withContents(cloudItem(name, path, device), convertProfileDictToXML(profile)), settings, ChangeProfile);
}

void QvCoreDataController::getProfileToDelete(const QString &uuid, const QString &device)
{
    if (uuid.isEmpty() || !userData())
        return;
    const QString name = Paths::itemName(uuid);
    const QString path = Paths::profilePath(device);
    if (name.isEmpty() || path.isEmpty())
        return;
    const QVariantMap settings {{name, QVariantMap {{kName, name}, {kPath, path}, {kProduct, device}}}};
    if (isSessionOffline())
        route({{kUUID, uuid}, {kDeviceName, device}, {kOfflineType, 10}}, settings, ChangeDeletion);
    else
        route(cloudItem(name, path, device), settings, ChangeDeletion);
}

void QvCoreDataController::getCalibrationListForDevice(const QString &device)
{
    const auto user = userData();
    if (device.isEmpty() || !user)
        return;
    const QVariantMap list = user->calibrationListForDevice(device).value_or(QVariantMap {});
    if (list.value(kCalibration).toList().isEmpty())
        return;
    // Kept while offline under the queue's key, and replayed as a calibration change.
    if (isSessionOffline())
        route({{kDeviceName, device}, {kName, Paths::calibrationName()}, {kOfflineType, 17}}, {}, ChangeCalibration);
    else
        route(withContents(cloudItem(Paths::calibrationName(), Paths::calibrationPath(device), device),
                           convertCalibrationDictToXML(list)),
              {}, ChangeCalibration);
}

void QvCoreDataController::getTierListToPost(const QVariantMap &record)
{
    const auto user = userData();
    const QString uuid = text(record, kItemUuid);
    const QString profile = text(record, kUUID);
    const QString device = text(record, kDeviceName);
    if (uuid.isEmpty() || !user)
        return;
    QVariantMap tierList = user->getTierListWithUUID(uuid, profile, device).value_or(QVariantMap {});
    if (tierList.isEmpty())
        return;
    if (isSessionOffline()) {
        QVariantMap offline = layerRecord(record, 22);
        offline.insert(kVersion, QString());
        route(offline, {}, ChangeTier);
        return;
    }
    tierList.remove(kItemUuid);
    const QVariantMap fields = _deviceFields ? _deviceFields(device) : QVariantMap {};
    for (const char *key : {"PID", "DeviceType", "Version"}) {
        if (fields.contains(QLatin1String(key)))
            tierList.insert(QLatin1String(key), fields.value(QLatin1String(key)));
    }
    route(withContents(cloudItem(Paths::itemName(uuid), Paths::layerPath(device, profile), device),
                       createXMLForTierList(tierList)),
          {}, ChangeTier);
}

void QvCoreDataController::getTierListToDelete(const QVariantMap &record)
{
    const QString uuid = text(record, kItemUuid);
    if (uuid.isEmpty() || !userData())
        return;
    if (isSessionOffline())
        route(layerRecord(record, 25), {}, ChangeDeletion);
    else
        route(cloudItem(Paths::itemName(uuid), Paths::layerPath(text(record, kDeviceName), text(record, kUUID)),
                        text(record, kDeviceName)),
              {}, ChangeDeletion);
}

void QvCoreDataController::getRGBLayerToPost(const QVariantMap &record)
{
    const QString uuid = text(record, kItemUuid);
    const QString profile = text(record, kUUID);
    const QString device = text(record, kDeviceName);
    if (uuid.isEmpty() || !userData())
        return;
    const QVariantMap layer = getRGBLayerWithUUID(uuid, profile, device);
    if (!layer.isEmpty())
        postRGBLayer({{kData, layer}, {kDeviceName, device}, {kUUID, profile}});
}

void QvCoreDataController::postRGBLayer(const QVariantMap &given)
{
    QVariantMap layer = given.value(kData).toMap();
    const QString uuid = layer.value(kItemUuid).toString();
    const QString profile = text(given, kUUID);
    const QString device = text(given, kDeviceName);
    if (uuid.isEmpty() || !userData())
        return;
    if (isSessionOffline()) {
        QVariantMap offline = layerRecord({{kItemUuid, uuid}, {kUUID, profile}, {kDeviceName, device}}, 23);
        offline.insert(kVersion, QString());
        route(offline, {}, ChangeLayer);
        return;
    }
    layer.remove(kItemUuid);
    route(withContents(cloudItem(Paths::itemName(uuid), Paths::layerPath(device, profile), device),
                       createXMLForRGBLayer(layer)),
          {}, ChangeLayer);
}

void QvCoreDataController::getRGBLayerToDelete(const QVariantMap &record)
{
    const QString uuid = text(record, kItemUuid);
    if (uuid.isEmpty() || !userData())
        return;
    if (isSessionOffline())
        route(layerRecord(record, 24), {}, ChangeDeletion);
    else
        route(cloudItem(Paths::itemName(uuid), Paths::layerPath(text(record, kDeviceName), text(record, kUUID)),
                        text(record, kDeviceName)),
              {}, ChangeDeletion);
}

void QvCoreDataController::getRGBLayerListToPost(const QVariantMap &record)
{
    const auto user = userData();
    const QString profile = text(record, kUUID);
    const QString device = text(record, kDeviceName);
    if (!user || profile.isEmpty())
        return;
    // One read of the profile's layers; listed layers that are gone are skipped.
    const QVariantList layers = user->getAllLayerSettingsForProfile(profile, device).value_or(QVariantList {});
    if (layers.isEmpty())
        return;
    for (const QVariant &wanted : record.value(kLayerFiles).toList()) {
        for (const QVariant &layer : layers) {
            if (layer.toMap().value(kItemUuid) == wanted) {
                postRGBLayer({{kData, layer}, {kDeviceName, device}, {kUUID, profile}});
                break;
            }
        }
    }
}

} // namespace qv::updater
