// The store bridge: reads for the posting side, the cloud's items written
// into the store, and the settings lists that record what was saved when.
#include "apps/updater/MainClasses/QvCoreDataController.h"

#include <QDateTime>

#include <cmath>

namespace qv::updater {
namespace {

const QString kName = QStringLiteral("Name");
const QString kPath = QStringLiteral("Path");
const QString kSaveTimestamp = QStringLiteral("SaveTimestamp");
const QString kProduct = QStringLiteral("Product");
const QString kProductName = QStringLiteral("ProductName");
const QString kData = QStringLiteral("Data");
const QString kUUID = QStringLiteral("UUID");
const QString kCalibration = QStringLiteral("Calibration");

bool isEmpty(const QVariantMap &value) { return value.isEmpty(); }
bool isEmpty(const QVariantList &value) { return value.isEmpty(); }
bool isEmpty(const QStringList &value) { return value.isEmpty(); }

} // namespace

template<typename Read>
auto QvCoreDataController::withRetries(Read read) -> decltype(read())
{
    // A miss makes the store reload, so the next try can see what another
    // process has just saved.
    decltype(read()) answer;
    for (int attempt = 0; attempt < kReadTries; ++attempt) {
        answer = read();
        if (!isEmpty(answer))
            break;
    }
    return answer;
}

QVariantList QvCoreDataController::profilesForDevice(const QString &device)
{
    const auto user = userData();
    return user ? user->profilesForDevice(device).value_or(QVariantList {}) : QVariantList {};
}

int QvCoreDataController::getProfileCountForDevice(const QString &device)
{
    return int(profilesForDevice(device).size());
}

QVariantMap QvCoreDataController::getDeviceDict(const QString &device)
{
    const auto user = userData();
    return user ? user->deviceWithName(device).value_or(QVariantMap {}) : QVariantMap {};
}

QVariantList QvCoreDataController::settingListForDevice(const QString &device)
{
    const auto user = userData();
    return user ? user->settingListForDevice(device).value_or(QVariantList {}) : QVariantList {};
}

QVariantMap QvCoreDataController::getRGBLayerWithUUID(const QString &uuid, const QString &profile,
                                                      const QString &device)
{
    const auto user = userData();
    return user ? user->getLayerSettingsWithUUID(uuid, profile, device).value_or(QVariantMap {}) : QVariantMap {};
}

QVariantList QvCoreDataController::getRGBTierListsForProfile(const QString &profile, const QString &device)
{
    const auto user = userData();
    return user ? user->getAllTierListsForProfile(profile, device).value_or(QVariantList {}) : QVariantList {};
}

QVariantMap QvCoreDataController::getProfileUUID(const QString &uuid, const QString &device)
{
    return withRetries([&] {
        const auto user = userData();
        return user ? user->profileWithUUID(uuid, device).value_or(QVariantMap {}) : QVariantMap {};
    });
}

QVariantMap QvCoreDataController::getMacroUUID(const QString &uuid)
{
    return withRetries([&] {
        const auto user = userData();
        return user ? user->macroWithUUID(uuid).value_or(QVariantMap {}) : QVariantMap {};
    });
}

QStringList QvCoreDataController::getMacrosConnectedWithProfiles(const QStringList &profiles, const QString &device)
{
    return withRetries([&] {
        const auto user = userData();
        return user ? user->macrosConnectedWithProfiles(profiles, device).value_or(QStringList {}) : QStringList {};
    });
}

QStringList QvCoreDataController::getProfilesConnectedWithProfiles(const QStringList &profiles, const QString &device)
{
    return withRetries([&] {
        const auto user = userData();
        return user ? user->profilesConnectedWithProfiles(profiles, device).value_or(QStringList {}) : QStringList {};
    });
}

QVariantList QvCoreDataController::getRGBLayersWithProfileUUID(const QString &profile, const QString &device)
{
    return withRetries([&] {
        const auto user = userData();
        return user ? user->getAllLayerSettingsForProfile(profile, device).value_or(QVariantList {}) : QVariantList {};
    });
}

std::optional<QVariantMap> QvCoreDataController::settingEntry(const QVariantMap &setting) const
{
    if (!setting.contains(kName) || !setting.contains(kPath))
        return std::nullopt;
    double saved = 0;
    if (setting.contains(kSaveTimestamp)) {
        saved = setting.value(kSaveTimestamp).toDouble();
    } else {
        // The cloud's clock: the local one minus the offset (local - cloud),
        // sign kept, so that the entry compares with the cloud's own times.
        const double offset = _coreMetaDataDelegate ? _coreMetaDataDelegate->deltaTimestamp() : 0.0;
        saved = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0 - offset;
    }
    return QVariantMap {{kName, setting.value(kName)}, {kPath, setting.value(kPath)}, {kSaveTimestamp, saved}};
}

int QvCoreDataController::updateSettingListWithSetting(const QVariantMap &setting, const QString &device)
{
    const std::optional<QVariantMap> entry = settingEntry(setting);
    if (!entry)
        return 0;
    const auto user = userData();
    // The store keeps lists per stored device: the device comes first.
    if (!user || ensureDevice(*user, device) != 0)
        return 2;
    if (user->addSettingList(*entry, device) == 0)
        return 0;
    return user->updateSettingListWithName(entry->value(kName).toString(), *entry, device) == 0 ? 0 : 2;
}

int QvCoreDataController::updateSettingListWithSettingList(const QVariantList &settings, const QString &device)
{
    QVariantList entries;
    for (const QVariant &setting : settings) {
        if (const std::optional<QVariantMap> entry = settingEntry(setting.toMap()))
            entries.append(*entry);
    }
    const auto user = userData();
    if (!entries.isEmpty() && user && ensureDevice(*user, device) == 0)
        (void)user->saveSettingList(entries, device);
    return 0;
}

int QvCoreDataController::removeSettingFromSettingList(const QVariantMap &setting, const QString &device)
{
    const auto user = userData();
    if (user && setting.contains(kName))
        (void)user->removeSettingList(setting.value(kName).toString(), device);
    return 0;
}

int QvCoreDataController::pushToCoreData(const QVariantMap &item, int postType)
{
    switch (postType) {
    case StorePostMacro: return pushMacroSettingsToCoreData(item);
    case StorePostProfile: return pushProfileSettingToCoreData(item);
    case StorePostInterDevice: return pushInterDeviceDictToCoreData(item);
    case StorePostCalibration: return pushCalibrationDataToCoreData(item);
    case StorePostRGBTier: return pushRGBTierDataToCoreData(item);
    case StorePostRGBLayer: return pushRGBLayerDataToCoreData(item);
    case StorePostRGBLayerList: return pushRGBLayerListToCoreData(item);
    default: return 0;
    }
}

int QvCoreDataController::pushAccountItem(const QVariantMap &item, bool macro)
{
    const QVariantMap data = item.value(kData).toMap();
    const QString uuid = data.value(kUUID).toString();
    if (uuid.isEmpty())
        return 0;
    const auto user = userData();
    if (!user)
        return 2;
    const bool stored = macro ? (user->addMacro(data) == 0 || user->updateMacroWithUUID(uuid, data) == 0)
                              : (user->addInterDeviceFunction(data) == 0
                                 || user->updateInterDeviceFunctionWithUUID(uuid, data) == 0);
    // No entry for an item that is not in the store: the next comparison
    // fetches it again.
    if (!stored)
        return 2;
    QVariantMap entry = settingEntry(item).value_or(QVariantMap {{kName, item.value(kName)}, {kPath, item.value(kPath)}});
    entry.insert(kSaveTimestamp, std::trunc(entry.value(kSaveTimestamp).toDouble()));
    const QString device = item.value(kProduct).toString();
    if (ensureDevice(*user, device) != 0)
        return 2;
    // An entry that is there already is left as it is.
    const int added = user->addSettingList(entry, device);
    return added == 0 || added == 4 ? 0 : 2;
}

int QvCoreDataController::pushMacroSettingsToCoreData(const QVariantMap &item)
{
    return pushAccountItem(item, /*macro=*/true);
}

int QvCoreDataController::pushInterDeviceDictToCoreData(const QVariantMap &item)
{
    return pushAccountItem(item, /*macro=*/false);
}

int QvCoreDataController::pushProfileSettingToCoreData(const QVariantMap &item)
{
    const QVariantMap data = item.value(kData).toMap();
    if (data.isEmpty())
        return 2;
    const QString uuid = data.value(kUUID).toString();
    if (uuid.isEmpty())
        return 0;
    const auto user = userData();
    if (!user)
        return 2;
    const QString device = item.value(kProduct).toString();
    if (user->addProfile(data, device) != 0 && user->updateProfileWithUUID(uuid, data, device) != 0)
        return 2;
    return updateSettingListWithSetting(item, device);
}

int QvCoreDataController::pushCalibrationDataToCoreData(const QVariantMap &item)
{
    const QVariantList calibrations = item.value(kData).toMap().value(kCalibration).toList();
    const QString device = item.value(kProductName).toString();
    if (calibrations.isEmpty() || device.isEmpty())
        return 0;
    const auto user = userData();
    if (!user)
        return 2;
    QVariantMap list = user->calibrationListForDevice(device).value_or(QVariantMap {});
    list.insert(kCalibration, calibrations);
    return user->updateCalibrationListWithDetails(list, device) == 0 ? 0 : 2;
}

int QvCoreDataController::pushProfileRecord(const QVariantMap &item, bool tierList)
{
    const auto user = userData();
    if (!user || !item.contains(kUUID) || !item.contains(kData) || !item.contains(kProduct))
        return 0;
    const QString device = item.value(kProduct).toString();
    const QString profile = item.value(kUUID).toString();
    const int saved = tierList ? user->saveTierList(item.value(kData), profile, device)
                               : user->saveLayerSettings(item.value(kData), profile, device);
    // No entry for a record the store did not keep.
    if (saved != 0)
        return 2;
    return updateSettingListWithSetting(item, device);
}

int QvCoreDataController::pushRGBTierDataToCoreData(const QVariantMap &item)
{
    return pushProfileRecord(item, /*tierList=*/true);
}

int QvCoreDataController::pushRGBLayerDataToCoreData(const QVariantMap &item)
{
    return pushProfileRecord(item, /*tierList=*/false);
}

int QvCoreDataController::pushRGBLayerListToCoreData(const QVariantMap &item)
{
    const auto user = userData();
    if (!user || !item.contains(kData) || !item.contains(kProduct))
        return 0;
    const QString device = item.value(kProduct).toString();
    const QVariantMap profiles = item.value(kData).toMap();
    int result = 0;
    for (auto profile = profiles.cbegin(); profile != profiles.cend(); ++profile)
        result = pushRGBLayerListToCoreData(profile.value().toMap().values(), profile.key(), device);
    return result;
}

QList<QVariantList> QvCoreDataController::layerChunks(const QVariantList &items)
{
    QList<QVariantList> chunks;
    for (qsizetype start = 0; start < items.size(); start += kLayerChunk)
        chunks.append(items.mid(start, kLayerChunk));
    return chunks;
}

int QvCoreDataController::pushRGBLayerListToCoreData(const QVariantList &items, const QString &profile,
                                                     const QString &device)
{
    const auto user = userData();
    if (!user || items.isEmpty())
        return 0;
    QVariantList saved;
    bool allSaved = true;
    for (const QVariantList &chunk : layerChunks(items)) {
        QVariantList layers;
        for (const QVariant &layerItem : chunk) {
            const QVariantMap fields = layerItem.toMap();
            if (fields.contains(kData))
                layers.append(fields.value(kData));
        }
        if (layers.isEmpty())
            continue;
        if (user->saveLayerSettingList(layers, profile, device) == 0)
            saved.append(layers);
        else
            allSaved = false;
    }
    // A chunk that failed leaves every entry unwritten, so that the next
    // comparison fetches the list again.
    if (allSaved)
        (void)updateSettingListWithSettingList(items, device);
    // The other processes learn of the whole list at once.
    if (!saved.isEmpty())
        user->postLayerSettingListNotification(saved, profile, device);
    return allSaved ? 0 : 2;
}

} // namespace qv::updater
