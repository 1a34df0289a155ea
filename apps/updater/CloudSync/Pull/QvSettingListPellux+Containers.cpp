// The interpreter's containers: settings lists into structured items, store
// changes, devices leaving and coming back, and the status menu's entries.
#include "apps/updater/Sync/QvSettingListPellux.h"

#include "apps/updater/Sync/QvSettingsListDelegate.h"
#include "platform/foundation/PropertyList.h"

#include <QFileInfo>

namespace qv::updater {

namespace {

const QString kName = QStringLiteral("Name");
const QString kData = QStringLiteral("Data");
const QString kSave = QStringLiteral("SaveTimestamp");
const QString kMacros = QStringLiteral("Macros");
const QString kInterDevice = QStringLiteral("InterDevice");
const QString kProgramData = QStringLiteral("ProgramData");

// The cloud entry with its document read into "Data"; empty when nothing is left.
template <class Reader>
QVariantMap structuredItem(const QVariantMap &entry, Reader read)
{
    QVariantMap item = entry;
    item.remove(kData);
    const QVariantMap data = read(entry.value(kData).toString());
    if (!data.isEmpty())
        item.insert(kData, data);
    return item;
}

} // namespace

QvSettingListPellux::QvSettingListPellux(QvSettingsListDelegate *delegate, QString menuTemplatePath)
    : _delegate(delegate), _menuTemplatePath(std::move(menuTemplatePath))
{
    loadMenuTemplate();
}

void QvSettingListPellux::loadMenuTemplate()
{
    if (!_statusMenuTemplateDict.isEmpty() || _menuTemplatePath.isEmpty() || !QFileInfo::exists(_menuTemplatePath))
        return;
    _statusMenuTemplateDict = PropertyList::readFile(_menuTemplatePath).toMap();
}

void QvSettingListPellux::raiseTimestamp(const QVariant &saveTimestamp)
{
    if (!_delegate || !saveTimestamp.isValid())
        return;
    const qint64 value = saveTimestamp.toString().toLongLong();
    if (double(value) > _delegate->currentTimeStamp())
        _delegate->assingCurrentTimeStamp(double(value));
}

QVariantMap QvSettingListPellux::structuredDictForContentsKeyofMacro(const QVariantMap &contents)
{
    QVariantMap result;
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        const QVariantMap entry = it.value().toMap();
        raiseTimestamp(entry.value(kSave));
        const QVariantMap item = structuredItem(entry, &QvSettingListPellux::parseXMLDataToMacroDict);
        if (!item.isEmpty())
            result.insert(it.key(), item);
    }
    return result;
}

QVariantMap QvSettingListPellux::structuredDictForContentsKeyofInterDevice(const QVariantMap &contents)
{
    QVariantMap result;
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        const QVariantMap entry = it.value().toMap();
        raiseTimestamp(entry.value(kSave));
        const QVariantMap item = structuredItem(entry, &QvSettingListPellux::parseXMLDataToInterDeviceDict);
        if (!item.isEmpty())
            result.insert(it.key(), item);
    }
    return result;
}

QVariantMap QvSettingListPellux::structuredDictForContentsKeyofProfile(const QVariantMap &contents,
                                                                       const QString &product)
{
    QVariantMap result;
    const bool renamed = product == QLatin1String("Skarn 2012");
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        const QVariantMap entry = it.value().toMap();
        raiseTimestamp(entry.value(kSave));
        const QString name = entry.value(kName).toString();
        const QVariantMap item = structuredItem(entry, [&](const QString &xml) {
            return renamed ? convertProfileXMLToDict(xml, name) : convertProfileXMLToDict(xml);
        });
        if (!item.isEmpty())
            result.insert(it.key(), item);
    }
    return result;
}

QVariantMap QvSettingListPellux::structuredDictForCalibrationMatData(const QVariantMap &contents, const QString &)
{
    const QString key = QStringLiteral("CustomCalibration.xml");
    if (!contents.contains(key))
        return {};
    const QVariantMap entry = contents.value(key).toMap();
    raiseTimestamp(entry.value(kSave));
    QVariantMap item = structuredItem(entry, &QvSettingListPellux::convertCalibrationXMLToDict);
    item.remove(kSave);
    return item;
}

int QvSettingListPellux::createSettingListArray(const QVariantMap &items, const QString &product)
{
    QVariantList list;
    for (const QVariant &value : items) {
        const QVariantMap item = value.toMap();
        QVariantMap entry {{kName, item.value(kName)}, {QStringLiteral("Path"), item.value(QStringLiteral("Path"))}};
        if (item.contains(kSave))
            entry.insert(kSave, item.value(kSave));
        list.append(entry);
    }
    _settingListQuickAccess.insert(product, list);
    return 0;
}

int QvSettingListPellux::interPretPelluxData(const QVariantMap &reply, const QString &product, bool isProfile)
{
    if (reply.value(QStringLiteral("Status")).toInt() != 0 || !reply.contains(QStringLiteral("Contents")))
        return 0;
    const QVariantMap contents = reply.value(QStringLiteral("Contents")).toMap();
    if (product == kMacros || product == kInterDevice) {
        const QVariantMap items = product == kMacros ? structuredDictForContentsKeyofMacro(contents)
                                                     : structuredDictForContentsKeyofInterDevice(contents);
        _allSettingsDictionary.insert(product, items);
        createSettingListArray(contents, product);
    } else if (product == kProgramData) {
        readAddOnStatus(reply);
        createSettingListArray(contents, product);
    } else if (!isProfile) {
        const QVariantMap calibration = structuredDictForCalibrationMatData(contents, product);
        if (calibration.contains(kData) && _delegate)
            _delegate->postManualCalibrationData({{kData, calibration.value(kData)},
                                                  {QStringLiteral("ProductName"), product}},
                                                 product);
    } else {
        const QVariantMap items = structuredDictForContentsKeyofProfile(contents, product);
        if (!_allSettingsDictionary.contains(product)) {
            _allSettingsDictionary.insert(product, items);
            createSettingListArray(contents, product);
        } else {
            QVariantMap held = _allSettingsDictionary.value(product).toMap();
            for (auto it = items.cbegin(); it != items.cend(); ++it) {
                const qint64 old = held.value(it.key()).toMap().value(kSave).toString().toLongLong();
                const qint64 now = it.value().toMap().value(kSave).toString().toLongLong();
                if (old < now)
                    held.insert(it.key(), it.value());
            }
            _allSettingsDictionary.insert(product, held);
            createSettingListArray(held, product);
        }
    }
    return 0;
}

void QvSettingListPellux::fixPelluxProfileDataWithRGBLayers(const QVariantMap &rgb, const QString &product)
{
    QVariantMap profiles = _allSettingsDictionary.value(product).toMap();
    const QVariantMap tiers = rgb.value(QStringLiteral("RGBTiers")).toMap();
    if (profiles.isEmpty() || tiers.isEmpty())
        return;
    for (auto tier = tiers.cbegin(); tier != tiers.cend(); ++tier) {
        const QString profileName = tier.value().toMap().value(QStringLiteral("UUID")).toString() + ".xml";
        if (!profiles.contains(profileName))
            continue;
        QString tierUUID = tier.key();
        if (tierUUID.endsWith(QLatin1String(".xml")))
            tierUUID.chop(4);
        QVariantMap profile = profiles.value(profileName).toMap();
        QVariantMap data = profile.value(kData).toMap();
        QVariantList effects = data.value(QStringLiteral("LEDEffectList")).toList();
        for (QVariant &effect : effects) {
            QVariantMap outer = effect.toMap();
            if (!outer.contains(QStringLiteral("LEDEffectList")))
                continue;
            QVariantList inner = outer.value(QStringLiteral("LEDEffectList")).toList();
            for (QVariant &element : inner) {
                QVariantMap e = element.toMap();
                if (e.value(QStringLiteral("Effect")).toString() == QLatin1String("CUSTOM")) {
                    e.insert(QStringLiteral("UUID"), tierUUID);
                    element = e;
                }
            }
            outer.insert(QStringLiteral("LEDEffectList"), inner);
            effect = outer;
        }
        if (data.contains(QStringLiteral("LEDEffectList")))
            data.insert(QStringLiteral("LEDEffectList"), effects);
        if (data.contains(QStringLiteral("LEDList"))
            && data.value(QStringLiteral("LEDRGBMode")).toString() == QLatin1String("ADVANCED")) {
            QVariantList leds = data.value(QStringLiteral("LEDList")).toList();
            for (QVariant &led : leds) {
                QVariantMap l = led.toMap();
                if (l.contains(QStringLiteral("Effect"))) {
                    l.insert(QStringLiteral("Effect"), QStringLiteral("CUSTOM"));
                    led = l;
                }
            }
            data.insert(QStringLiteral("LEDList"), leds);
            data.remove(QStringLiteral("LEDRGBMode"));
        }
        profile.insert(kData, data);
        profiles.insert(profileName, profile);
    }
    _allSettingsDictionary.insert(product, profiles);
}

int QvSettingListPellux::addUpdateAllSettingsDictFromCD(const QVariantMap &items, const QString &device)
{
    if (items.isEmpty())
        return 2;
    QVariantMap held = _allSettingsDictionary.value(device).toMap();
    for (const QVariant &value : items) {
        const QVariantMap item = value.toMap();
        held.insert(item.value(kName).toString(), item);
    }
    _allSettingsDictionary.insert(device, held);
    return 0;
}

int QvSettingListPellux::deleteAllSettingsDictFromCD(const QVariantMap &items, const QString &device)
{
    if (items.isEmpty())
        return 2;
    QVariantMap held = _allSettingsDictionary.value(device).toMap();
    for (const QVariant &value : items)
        held.remove(value.toMap().value(kName).toString());
    _allSettingsDictionary.insert(device, held);
    return 0;
}

void QvSettingListPellux::resetDataSyncContainer()
{
    _allSettingsDictionary.clear();
    _settingListQuickAccess.clear();
}

void QvSettingListPellux::removeDeviceInContainerWithDict(const QVariantMap &device)
{
    const QString name = device.value(QStringLiteral("Device String")).toString();
    const int pid = device.value(QStringLiteral("Device Product ID")).toInt();
    if (_allSettingsDictionary.contains(name)) {
        if (_delegate && _delegate->hasOfflineData()) {
            QVariantMap parked = device;
            parked.insert(QStringLiteral("OFFLINE_DATA"), _allSettingsDictionary.value(name));
            _offlineSettingsDict.insert(QString::number(pid), parked);
        }
        _allSettingsDictionary.remove(name);
    }
    _settingListQuickAccess.remove(name);
    _profilesPerDevicesDict.remove(QString::number(pid));
}

void QvSettingListPellux::removeDeviceInContainer(const QString &device)
{
    if (_allSettingsDictionary.contains(device)) {
        if (_delegate && _delegate->hasOfflineData())
            _offlineSettingsDict.insert(device, QVariantMap {{QStringLiteral("Device String"), device},
                                                             {QStringLiteral("OFFLINE_DATA"),
                                                              _allSettingsDictionary.value(device)}});
        _allSettingsDictionary.remove(device);
    }
    _settingListQuickAccess.remove(device);
    _profilesPerDevicesDict.remove(device);
}

int QvSettingListPellux::backOfflineToAllSettingsDict(const QString &productId)
{
    if (!_offlineSettingsDict.contains(productId))
        return 0;
    const QVariantMap parked = _offlineSettingsDict.take(productId).toMap();
    _allSettingsDictionary.insert(parked.value(QStringLiteral("Device String")).toString(),
                                  parked.value(QStringLiteral("OFFLINE_DATA")));
    return 0;
}

QVariantMap QvSettingListPellux::isOfflineDataExist(quint16 productId) const
{
    return _offlineSettingsDict.value(QString::number(productId)).toMap();
}

int QvSettingListPellux::backLocalToAllSettings(const QVariantMap &devices)
{
    for (auto it = devices.cbegin(); it != devices.cend(); ++it) {
        _allSettingsDictionary.insert(it.key(), it.value());
        createSettingListArray(it.value().toMap(), it.key());
    }
    return 0;
}

QVariantMap QvSettingListPellux::formedPerDevicesProfilePlusActiveDict()
{
    loadMenuTemplate();
    _profilesPerDevicesDict.clear();
    const QVariantMap lut = _statusMenuTemplateDict.value(QStringLiteral("lut")).toMap();
    const QVariantMap supported = lut.value(QStringLiteral("supported")).toMap();
    const QVariantList havingProfiles = lut.value(QStringLiteral("having profiles")).toList();
    const QVariantMap types = _statusMenuTemplateDict.value(QStringLiteral("type")).toMap();
    QVariantMap result;
    for (auto product = _allSettingsDictionary.cbegin(); product != _allSettingsDictionary.cend(); ++product) {
        if (product.key() == kMacros || product.key() == kInterDevice)
            continue;
        QVariantMap entry;
        int pid = 0;
        const QVariantMap items = product.value().toMap();
        for (const QVariant &value : items) {
            const QVariantMap data = value.toMap().value(kData).toMap();
            if (data.isEmpty())
                continue;
            const QVariantMap device = data.value(QStringLiteral("Device")).toMap();
            if (device.contains(QStringLiteral("PID")))
                pid = device.value(QStringLiteral("PID")).toInt();
            const QString id = QString::number(pid);
            const QString uuid = data.value(QStringLiteral("UUID")).toString();
            bool listed = false;
            for (const QVariant &having : havingProfiles)
                listed = listed || having.toString() == id;
            if (device.value(QStringLiteral("DeviceType")).toString() == QLatin1String("Headset")
                && !_statusMenuTemplateDict.isEmpty() && supported.contains(id) && !listed) {
                const QVariantMap type = types.value(supported.value(id).toString()).toMap();
                if (type.isEmpty())
                    continue;
                QVariantList filled = type.value(QStringLiteral("items")).toList();
                for (QVariant &templateItem : filled) {
                    QVariantMap t = templateItem.toMap();
                    const QString function = t.value(QStringLiteral("function")).toString();
                    if (data.contains(function))
                        t.insert(QStringLiteral("value"), data.value(function));
                    templateItem = t;
                }
                entry.insert(QStringLiteral("items"), filled);
                entry.insert(QStringLiteral("UUID"), uuid);
                break;
            }
            const QString title = data.value(QStringLiteral("ProfileName")).toString();
            if (!uuid.isEmpty() && data.contains(QStringLiteral("ProfileName")))
                entry.insert(uuid, title);
            if (data.value(QStringLiteral("Active")).toBool())
                entry.insert(QStringLiteral("Active"), uuid);
        }
        if (entry.isEmpty())
            continue;
        const QString id = QString::number(pid);
        entry.insert(QStringLiteral("PID"), id);
        QString display = pid != 0 && _delegate ? _delegate->displayNameForPID(pid) : QString();
        if (display.isEmpty() && _delegate)
            display = _delegate->displayNameForDevice(product.key());
        entry.insert(QStringLiteral("ProductName"), display);
        result.insert(id, entry);
        _profilesPerDevicesDict.insert(id, entry);
    }
    return result;
}

QVariantMap QvSettingListPellux::getProfileDict(const QString &uuid, const QString &device) const
{
    return _allSettingsDictionary.value(device).toMap().value(uuid + ".xml").toMap();
}

int QvSettingListPellux::switchProfile(const QString &uuid, const QString &device, bool active)
{
    if (!_allSettingsDictionary.contains(device))
        return 2;
    QVariantMap items = _allSettingsDictionary.value(device).toMap();
    const QString name = uuid + ".xml";
    if (!items.contains(name))
        return 2;
    QVariantMap item = items.value(name).toMap();
    QVariantMap data = item.value(kData).toMap();
    data.insert(QStringLiteral("Active"), active);
    item.insert(kData, data);
    items.insert(name, item);
    _allSettingsDictionary.insert(device, items);
    return 0;
}

int QvSettingListPellux::switchProfileToActive(const QString &uuid, const QString &device)
{
    return switchProfile(uuid, device, true);
}

int QvSettingListPellux::switchProfileToInactive(const QString &uuid, const QString &device)
{
    return switchProfile(uuid, device, false);
}

int QvSettingListPellux::setActiveProfile(const QString &uuid, const QString &productId)
{
    if (!_profilesPerDevicesDict.contains(productId))
        return 2;
    QVariantMap entry = _profilesPerDevicesDict.value(productId).toMap();
    entry.insert(QStringLiteral("Active"), uuid);
    _profilesPerDevicesDict.insert(productId, entry);
    return 0;
}

QString QvSettingListPellux::activeProfileUUIDForDevicePIDString(const QString &productId) const
{
    return _profilesPerDevicesDict.value(productId).toMap().value(QStringLiteral("Active")).toString();
}

} // namespace qv::updater
