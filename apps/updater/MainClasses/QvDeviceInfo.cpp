#include "apps/updater/MainClasses/QvDeviceInfo.h"

#include "apps/updater/MainClasses/QvDeviceInfoKeys.h"
#include "apps/updater/UtilityClasses/QvUpdaterResources.h"
#include "platform/foundation/PropertyList.h"

#include <QRegularExpression>

#include <array>
#include <optional>
#include <span>

namespace qv::updater {

namespace Keys = DeviceInfoKeys;

namespace {

constexpr auto kDeviceTableFile = "devicelist.plist";
constexpr auto kLayerTableFile = "prismel-layer-compatibility.plist";
constexpr auto kExclusionListFile = "names-manipulation-excluded-devices.plist";


// Name parts that the name forms take away; the first one a name contains
// decides, and it goes with the blank in front of it.
constexpr std::array<QLatin1String, 8> kDisplayRemovals {{
    QLatin1String("Gaming Dock"), QLatin1String("Charging Dock"), QLatin1String("RGB Dock"),
    QLatin1String("RGB BTLE"), QLatin1String("Dock"), QLatin1String("Wireless"), QLatin1String("LC"),
    QLatin1String("Lite"),
}};
constexpr std::array<QLatin1String, 6> kInternalRemovals {{
    QLatin1String("Gaming Dock"), QLatin1String("Charging Dock"), QLatin1String("Dock"),
    QLatin1String("Wireless"), QLatin1String("LC"), QLatin1String("BTLE"),
}};
constexpr std::array<QLatin1String, 5> kStoreRemovals {{
    QLatin1String("Gaming Dock"), QLatin1String("Charging Dock"), QLatin1String("Dock"),
    QLatin1String("Wireless"), QLatin1String("LC"),
}};

// Product names whose suffixes stay as they are in a name form.
constexpr QLatin1String kSkarnTorrinV2RGB {"Skarn Torrin V2 RGB"};
constexpr QLatin1String kSkarnTorrinV2 {"Skarn Torrin V2"};
constexpr QLatin1String kFrennicV2 {"Frennic V2"};
constexpr QLatin1String kSkarnTorrin {"Skarn Torrin"};
constexpr QLatin1String kSkarnTorrinJoined {"SkarnTorrin"};
constexpr std::array<QLatin1String, 3> kDisplayKept {{kSkarnTorrinV2RGB, kSkarnTorrinV2, kFrennicV2}};
constexpr std::array<QLatin1String, 2> kStoreKept {{kSkarnTorrinV2RGB, kFrennicV2}};

constexpr QLatin1String kV2 {"V2"};
constexpr QLatin1String kRGB {"RGB"};
constexpr QLatin1String kBTLE {"BTLE"};

// Types whose products need no HID driver.
constexpr std::array<QLatin1String, 4> kTypesWithoutDriver {{
    Keys::kTypeMicrophone, Keys::kTypeHeadset, Keys::kTypeMousemat, Keys::kTypeUSBHub,
}};

template<std::size_t N>
bool isOneOf(const QString &text, const std::array<QLatin1String, N> &list)
{
    for (const QLatin1String &item : list) {
        if (text == item)
            return true;
    }
    return false;
}

// Takes away " <part>" for the first part the name contains; false when it
// contains none.
bool removeFirstPart(QString &name, std::span<const QLatin1String> parts)
{
    for (const QLatin1String &part : parts) {
        if (name.contains(part)) {
            name.remove(u' ' + QString(part));
            return true;
        }
    }
    return false;
}

QString withoutSuffix(QString name, QLatin1String suffix)
{
    return name.remove(u' ' + QString(suffix));
}

QString joinedNameFixed(const QString &name)
{
    return name == kSkarnTorrinJoined ? QString(kSkarnTorrin) : name;
}

QString withoutMakerPrefix(QString name)
{
    return name.remove(Keys::kMakerPrefix);
}

QString displayFormWith(const QString &name, const QStringList &excluded)
{
    if (name.isNull())
        return {};
    QString result = name;
    if (!removeFirstPart(result, kDisplayRemovals)) {
        if (isOneOf(name, kDisplayKept))
            return name;
        if (name.contains(kV2)) {
            if (!excluded.contains(name))
                result = withoutSuffix(result, kV2);
        } else if (name.contains(kRGB)) {
            result = withoutSuffix(result, kRGB);
        }
    }
    return joinedNameFixed(result);
}

QString internalFormOf(const QString &name)
{
    if (name.isNull())
        return {};
    QString result = withoutMakerPrefix(name);
    removeFirstPart(result, kInternalRemovals);
    return joinedNameFixed(result);
}

QString storeFormWith(const QString &name, const QStringList &excluded)
{
    if (name.isNull())
        return {};
    QString result = withoutMakerPrefix(name);
    if (!removeFirstPart(result, kStoreRemovals)) {
        if (result == kSkarnTorrinV2)
            return kSkarnTorrin;
        if (isOneOf(result, kStoreKept))
            return result;
        if (result.contains(kV2)) {
            if (!excluded.contains(result))
                result = withoutSuffix(result, kV2);
        } else if (result.contains(kBTLE)) {
            result = withoutSuffix(result, kBTLE);
        }
    }
    return joinedNameFixed(result);
}

// The product ids a text names: each run of digits, read whole.
QList<qint64> productIdsIn(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("[0-9]+"));
    QList<qint64> ids;
    for (auto it = digits.globalMatch(text); it.hasNext();)
        ids.append(it.next().captured().toLongLong());
    return ids;
}

bool isDictionary(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QVariantMap;
}

QString stringValue(const QVariantMap &map, QLatin1String key)
{
    const QVariant value = map.value(key);
    return value.metaType().id() == QMetaType::QString ? value.toString() : QString();
}

// The record a lookup returns: a copy with the keys callers rely on.
QVariantMap completedRecord(const QVariantMap &stored, const QString &pidText, const QString &type)
{
    QVariantMap record = stored;
    record.insert(Keys::kPID, pidText);
    record.insert(Keys::kType, type);
    if (!record.contains(Keys::kBootloaderPID))
        record.insert(Keys::kBootloaderPID, pidText);
    if (!record.contains(Keys::kUseEditionResources))
        record.insert(Keys::kUseEditionResources, false);
    if (!record.contains(Keys::kSkipHIDInstall))
        record.insert(Keys::kSkipHIDInstall, false);
    if (!record.contains(Keys::kUseKextValidation))
        record.insert(Keys::kUseKextValidation, true);
    return record;
}

QVariant readTable(const QString &folder, const char *file)
{
    return qv::PropertyList::readFile(folder + u'/' + QLatin1String(file));
}

} // namespace

const QvDeviceInfo &QvDeviceInfo::sharedDeviceInfo()
{
    static const QvDeviceInfo shared(QvUpdaterResources::folder());
    return shared;
}

QvDeviceInfo::QvDeviceInfo(const QString &resourceFolder)
{
    if (const QVariant devices = readTable(resourceFolder, kDeviceTableFile); isDictionary(devices))
        _qvDevicesData = devices.toMap();
    if (const QVariant layers = readTable(resourceFolder, kLayerTableFile); isDictionary(layers))
        _qvImportDevicesData = layers.toMap();
    const QVariant excluded = readTable(resourceFolder, kExclusionListFile);
    if (excluded.metaType().id() == QMetaType::QVariantList) {
        for (const QVariant &name : excluded.toList()) {
            if (name.metaType().id() == QMetaType::QString)
                _namesManipulationExcludedDevices.append(name.toString());
        }
    }
}

QString QvDeviceInfo::displayProductName(const QString &name)
{
    return sharedDeviceInfo().displayForm(name);
}

QString QvDeviceInfo::internalProductName(const QString &name)
{
    return internalFormOf(name);
}

QString QvDeviceInfo::coreDataProductName(const QString &name)
{
    return sharedDeviceInfo().storeForm(name);
}

QString QvDeviceInfo::displayForm(const QString &name) const
{
    return displayFormWith(name, _namesManipulationExcludedDevices);
}

QString QvDeviceInfo::storeForm(const QString &name) const
{
    return storeFormWith(name, _namesManipulationExcludedDevices);
}

QvDeviceInfo::Found QvDeviceInfo::findPID(qint64 pid) const
{
    const QString key = QString::number(pid);
    for (auto type = _qvDevicesData.cbegin(); type != _qvDevicesData.cend(); ++type) {
        const QVariant record = type.value().toMap().value(key);
        if (isDictionary(record))
            return {true, record.toMap(), type.key()};
    }
    return {};
}

QVariantMap QvDeviceInfo::infoForPID(qint64 pid) const
{
    const Found found = findPID(pid);
    if (!found.known)
        return {};
    return completedRecord(found.record, QString::number(pid), found.type);
}

QVariantMap QvDeviceInfo::infoForProductName(const QString &name) const
{
    if (name.isEmpty())
        return {};
    const QString wanted = internalFormOf(name);
    for (auto type = _qvDevicesData.cbegin(); type != _qvDevicesData.cend(); ++type) {
        const QVariantMap products = type.value().toMap();
        for (auto product = products.cbegin(); product != products.cend(); ++product) {
            if (!isDictionary(product.value()))
                continue;
            const QVariantMap record = product.value().toMap();
            const QString storeName = stringValue(record, Keys::kCoreDataName);
            if (internalFormOf(stringValue(record, Keys::kName)) == wanted
                || (!storeName.isNull() && storeName == wanted))
                return completedRecord(record, product.key(), type.key());
        }
    }
    return {};
}

QString QvDeviceInfo::getPIDForProductName(const QString &name) const
{
    return stringValue(infoForProductName(name), Keys::kPID);
}

QString QvDeviceInfo::getDeviceTypeForProductName(const QString &name) const
{
    return stringValue(infoForProductName(name), Keys::kType);
}

QString QvDeviceInfo::getDeviceTypeForPID(qint64 pid) const
{
    return findPID(pid).type;
}

QVariant QvDeviceInfo::getPairedPIDForPID(qint64 pid) const
{
    return findPID(pid).record.value(Keys::kPairedPID);
}

QVariant QvDeviceInfo::getRelatedDeviceForPID(qint64 pid) const
{
    return findPID(pid).record.value(Keys::kRelatedDevicePID);
}

QString QvDeviceInfo::newNameForProductName(const QString &name) const
{
    return stringValue(infoForProductName(name), Keys::kNewNameForBaseProduct);
}

bool QvDeviceInfo::skipQuorvikHIDInstallForPID(qint64 pid) const
{
    return findPID(pid).record.value(Keys::kSkipHIDInstall).toBool();
}

bool QvDeviceInfo::isLightingsOnlyDevice(qint64 pid) const
{
    return findPID(pid).record.value(Keys::kLightingsOnlyDevice).toBool();
}

bool QvDeviceInfo::isEditionSupported(qint64 editionID, qint64 pid) const
{
    return !editionRecord(findPID(pid).record, editionID).isEmpty();
}

QVariantMap QvDeviceInfo::editionRecord(const QVariantMap &record, qint64 editionID) const
{
    const QVariant edition = record.value(QString::number(editionID));
    return isDictionary(edition) ? edition.toMap() : QVariantMap();
}

QString QvDeviceInfo::getDisplayNameForPID(qint64 pid, qint64 editionID) const
{
    const Found found = findPID(pid);
    if (!found.known)
        return {};
    const QVariantMap edition = editionRecord(found.record, editionID);
    const QVariantMap &source = edition.isEmpty() ? found.record : edition;
    const QString name = displayForm(stringValue(source, Keys::kName));
    const bool keepAsIs =
        edition.value(Keys::kWillOverrideName).toBool() || found.record.value(Keys::kWillOverrideName).toBool();
    if (keepAsIs || name.isNull())
        return name;
    return Keys::kMakerPrefix + name;
}

std::optional<QString> QvDeviceInfo::editionName(qint64 pid, qint64 editionID, QLatin1String key) const
{
    const Found found = findPID(pid);
    if (!found.known)
        return std::nullopt;
    const QVariantMap edition = editionRecord(found.record, editionID);
    const QVariantMap &source = edition.isEmpty() ? found.record : edition;
    if (source.contains(key))
        return stringValue(source, key);
    return stringValue(found.record, Keys::kName);
}

QString QvDeviceInfo::getInternalNameForPID(qint64 pid, qint64 editionID) const
{
    const std::optional<QString> name = editionName(pid, editionID, Keys::kInternalName);
    return name ? internalFormOf(*name) : QString();
}

QString QvDeviceInfo::getCoreDataNameForPID(qint64 pid, qint64 editionID) const
{
    const std::optional<QString> name = editionName(pid, editionID, Keys::kCoreDataName);
    return name ? storeForm(*name) : QString();
}

QString QvDeviceInfo::getNameToUseForUpdateForPID(qint64 pid, qint64 editionID) const
{
    const Found found = findPID(pid);
    const QVariantMap edition = editionRecord(found.record, editionID);
    return stringValue(edition.isEmpty() ? found.record : edition, Keys::kNameToCheckUpdate);
}

bool QvDeviceInfo::layerListAnswer(const QString &listKey, qint64 device, qint64 fromDevice) const
{
    const QVariantMap list = _qvImportDevicesData.value(listKey).toMap();
    for (auto entry = list.cbegin(); entry != list.cend(); ++entry) {
        if (!productIdsIn(entry.key()).contains(device))
            continue;
        // The first entry naming the device decides.
        for (const QVariant &text : entry.value().toList()) {
            if (productIdsIn(text.toString()).contains(fromDevice))
                return true;
        }
        return false;
    }
    return false;
}

bool QvDeviceInfo::deviceShouldAcceptLayersFromDevice(qint64 device, qint64 fromDevice) const
{
    return layerListAnswer(Keys::kLayerCompatibleList, device, fromDevice);
}

bool QvDeviceInfo::deviceShouldExcemptLayerVersionCheckFromDevice(qint64 device, qint64 fromDevice) const
{
    return layerListAnswer(Keys::kLayerVersionCheckExceptionList, device, fromDevice);
}

bool QvDeviceInfo::isThisNamesManipulationExcludedDevice(const QString &name) const
{
    return !name.isNull() && _namesManipulationExcludedDevices.contains(name);
}

bool QvDeviceInfo::isDeviceRequiredDriverSupport(qint64 pid) const
{
    const Found found = findPID(pid);
    return found.known && !isOneOf(found.type, kTypesWithoutDriver);
}

} // namespace qv::updater
