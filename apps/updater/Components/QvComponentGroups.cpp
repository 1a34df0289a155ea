#include "apps/updater/Components/QvComponentGroups.h"

#include "apps/updater/Components/QvComponentVersion.h"
#include "apps/updater/Components/QvComponentsUpdateMgrDelegate.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QDir>
#include <QFileInfo>

namespace qv::updater {

namespace {

const QString kName = QStringLiteral("Name");
const QString kVersion = QStringLiteral("Version");
const QString kComponent = QStringLiteral("component");
const QString kBundleId = QStringLiteral("BundleID");
const QString kFlag = QStringLiteral("PELLUX_NEW_UPDATE_FLAG");
const QString kLatest = QStringLiteral("PELLUX_NEW_UPDATE_LATEST_VERSION");
const QString kVelmora = QStringLiteral("QuorvikVelmora");
const QString kVelmoraGroup = QStringLiteral("Quorvik Velmora");
const QString kHid = QStringLiteral("QuorvikHid");
const QString kFileSize = QStringLiteral("FileSize");
const QString kDownloadUrl = QStringLiteral("DownloadURL");

// The Info.plist of a bundle folder (Contents/Info.plist), empty when none.
QVariantMap bundleInfo(const QString &bundlePath)
{
    const QString path = bundlePath + QStringLiteral("/Contents/Info.plist");
    if (!QFileInfo(path).isFile())
        return {};
    return PropertyList::readFile(path).toMap();
}

QString bundleVersion(const QVariantMap &info)
{
    const QString version = info.value(QStringLiteral("Bundle version")).toString();
    return version.isEmpty() ? info.value(QStringLiteral("CFBundleVersion")).toString() : version;
}

} // namespace

QvComponentGroups::QvComponentGroups(QvComponentsUpdateMgrDelegate *delegate)
    : QvComponentGroups(delegate,
                        Places{Paths::updaterResources() + QStringLiteral("/QvComponentList"),
                               Paths::userApplicationSupport()})
{
}

QvComponentGroups::QvComponentGroups(QvComponentsUpdateMgrDelegate *delegate, Places places)
    : _delegate(delegate)
    , _places(std::move(places))
{
}

QVariantMap QvComponentGroups::getCoreComponentsDictPathAndName() const
{
    if (!QFileInfo(_places.componentList).isFile())
        return {};
    return PropertyList::readFile(_places.componentList).toMap();
}

bool QvComponentGroups::isACoreComponent(const QString &name) const
{
    return getCoreComponentsDictPathAndName().value(QStringLiteral("Core Components")).toMap().contains(name);
}

QVariantList QvComponentGroups::createQuorvikVelmoraCoreArray()
{
    const QVariantMap list = getCoreComponentsDictPathAndName();
    _installedVelmoraVersion.clear();
    const QVariantMap core = list.value(QStringLiteral("Core Components")).toMap();
    const QVariantMap identifiers = list.value(QStringLiteral("Core Components Bundle Identifier")).toMap();
    QVariantList records;
    for (auto it = core.cbegin(); it != core.cend(); ++it) {
        const QString &name = it.key();
        bool found = false;
        for (const QVariant &path : it.value().toList()) {
            const QVariantMap info = bundleInfo(path.toString());
            if (info.isEmpty())
                continue;
            found = true;
            const QString version = bundleVersion(info);
            const QString id = info.value(QStringLiteral("CFBundleIdentifier")).toString();
            if (!version.isEmpty() && !id.isEmpty())
                records.append(QVariantMap{{kBundleId, id}, {kVersion, version}, {kName, name}});
            if (name == kVelmora)
                _installedVelmoraVersion = version;
            break;
        }
        if (found)
            continue;
        if (name == kVelmora)
            _installedVelmoraVersion = QStringLiteral("0.0.0");
        if (identifiers.contains(name))
            records.append(QVariantMap{{kBundleId, identifiers.value(name)},
                                       {kVersion, QStringLiteral("0.0.0")},
                                       {kName, name}});
    }
    return records;
}

QVariantMap QvComponentGroups::registerCoreComponentsInstalled()
{
    const QVariantList records = createQuorvikVelmoraCoreArray();
    if (records.isEmpty())
        return {};
    QVariantMap group{{kComponent, records}, {kName, kVelmoraGroup}};
    if (_installedVelmoraVersion.isEmpty())
        group.insert(kVersion, QStringLiteral("1.0"));
    else if (const QString shortForm = QvComponentVersion::firstTwoParts(_installedVelmoraVersion);
             !shortForm.isEmpty())
        group.insert(kVersion, shortForm);
    return group;
}

QVariantList QvComponentGroups::registerProductPluginGroups() const
{
    QVariantList groups;
    const QDir plugIns(_places.applicationSupport + QStringLiteral("/Quorvik/PlugIns"));
    const auto products = plugIns.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &product : products) {
        const QDir folder(product.absoluteFilePath());
        QVariantList records;
        QString groupVersion;
        const auto items = folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo &item : items) {
            if (item.fileName() == QStringLiteral("Resources")) {
                const auto children = QDir(item.absoluteFilePath())
                                          .entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                         QDir::Name);
                for (const QFileInfo &child : children) {
                    const QString plist = child.absoluteFilePath() + QStringLiteral("/Info.plist");
                    if (QFileInfo(plist).size() <= 0)
                        continue;
                    const QVariantMap info = PropertyList::readFile(plist).toMap();
                    const QString version = info.value(QStringLiteral("CFBundleVersion")).toString();
                    const QString id = info.value(QStringLiteral("CFBundleIdentifier")).toString();
                    const QString bundleName = info.value(QStringLiteral("CFBundleName")).toString();
                    const QString productName = info.value(QStringLiteral("ProductName")).toString();
                    if (version.isEmpty() || id.isEmpty() || bundleName.isEmpty() || productName.isEmpty())
                        continue;
                    const QVariantMap record{{kBundleId, id}, {kVersion, version}, {kName, bundleName}};
                    QString configurator = productName;
                    configurator.remove(QStringLiteral("Quorvik "));
                    configurator += QStringLiteral("Configurator.bundle");
                    if (folder.exists(configurator))
                        records.append(record);
                    else
                        groups.append(QVariantMap{{kComponent, QVariantList{record}},
                                                  {kVersion, version},
                                                  {kName, productName}});
                }
                continue;
            }
            const QVariantMap info = bundleInfo(item.absoluteFilePath());
            const QString version = bundleVersion(info);
            const QString id = info.value(QStringLiteral("CFBundleIdentifier")).toString();
            if (version.isEmpty() || id.isEmpty())
                continue;
            const QString name = item.completeBaseName();
            records.append(QVariantMap{{kBundleId, id}, {kVersion, version}, {kName, name}});
            if (name.endsWith(QStringLiteral("Configurator")))
                if (const QString shortForm = QvComponentVersion::firstTwoParts(version); !shortForm.isEmpty())
                    groupVersion = shortForm;
        }
        if (!records.isEmpty())
            groups.append(QVariantMap{{kComponent, records},
                                      {kVersion, groupVersion.isEmpty() ? QStringLiteral("1.0") : groupVersion},
                                      {kName, QStringLiteral("Quorvik ") + product.fileName()}});
    }
    // No audio driver plug-ins exist on this platform, so there is no audio
    // plug-in scan: the audio groups are never installed here.
    return groups;
}

QVariantMap QvComponentGroups::offeredComponent(const QVariantMap &module)
{
    QVariantMap record{{kVersion, module.value(QStringLiteral("PackageVersion")).toString()},
                       {kName, module.value(kName).toString()},
                       {kFileSize, module.value(kFileSize).toString()},
                       {kDownloadUrl, module.value(kDownloadUrl).toString()}};
    // The package checks travel with the record to the installer.
    for (const QString &key : {QStringLiteral("ReleaseNotes"), QStringLiteral("SHA256"), QStringLiteral("Signature")})
        if (module.contains(key))
            record.insert(key, module.value(key).toString());
    if (module.contains(QStringLiteral("RebootRequired"))) {
        const QString text = module.value(QStringLiteral("RebootRequired")).toString().trimmed().toLower();
        record.insert(QStringLiteral("RebootRequired"),
                      text == QStringLiteral("yes") || text == QStringLiteral("true") || text.toInt() != 0);
    }
    return record;
}

QString QvComponentGroups::groupNameForModule(const QString &key, const QVariantMap &contents, QString *version,
                                              const QVariantMap &record) const
{
    const QString recordVersion = record.value(kVersion).toString();
    for (const QString &word : {QStringLiteral("Configurator"), QStringLiteral("OTFPlugin")}) {
        if (!key.endsWith(word))
            continue;
        const qsizetype at = key.indexOf(word);
        if (at == 0)
            return {}; // the word alone names no product
        QString product = key;
        product.remove(at, word.size());
        if (word == QStringLiteral("Configurator"))
            if (const QString shortForm = QvComponentVersion::firstTwoParts(recordVersion); !shortForm.isEmpty())
                *version = shortForm;
        return QStringLiteral("Quorvik ") + product;
    }
    if (key.endsWith(QStringLiteral("Resources"))) {
        *version = recordVersion;
        return contents.value(QStringLiteral("ProductName")).toString();
    }
    if (key.endsWith(QStringLiteral("Audio"))) {
        *version = recordVersion;
        return QStringLiteral("Quorvik ") + key;
    }
    if (key.endsWith(QStringLiteral("WOWAddOn"))) {
        const QVariantMap addOns = _delegate ? _delegate->supportedAddOnsBasedOnConnectedProducts() : QVariantMap{};
        for (const QVariant &value : addOns) {
            const QVariantMap addOn = value.toMap();
            const QString compname = addOn.value(QStringLiteral("compname")).toString();
            if (!compname.isEmpty() && key.endsWith(compname)) {
                *version = recordVersion;
                return addOn.value(QStringLiteral("groupcompname")).toString();
            }
        }
    }
    return {};
}

void QvComponentGroups::groupProductGetReply(const QVariantMap &contents)
{
    QVariantMap core;
    QString suiteVersion;
    QMap<QString, QPair<QVariantMap, QString>> pending; // group name -> components, version
    for (auto it = contents.cbegin(); it != contents.cend(); ++it) {
        const QString &key = it.key();
        if (key == QStringLiteral("ProductName"))
            continue;
        const QVariantMap record = offeredComponent(it.value().toMap());
        const QString name = record.value(kName).toString();
        if (isACoreComponent(key)) {
            core.insert(name, record);
            if (name == kVelmora)
                suiteVersion = record.value(kVersion).toString();
            continue;
        }
        QString version;
        const QString group = groupNameForModule(key, contents, &version, record);
        if (group.isEmpty())
            continue;
        auto &entry = pending[group];
        entry.first.insert(name, record);
        if (!version.isEmpty())
            entry.second = version;
    }
    if (!core.isEmpty()) {
        QVariantMap group{{kComponent, core}, {kName, kVelmoraGroup}};
        // A suite version of one part (or none) leaves the core group without
        // a version; the comparison then works on its components alone.
        if (const QString shortForm = QvComponentVersion::firstTwoParts(suiteVersion); !shortForm.isEmpty())
            group.insert(kVersion, shortForm);
        _componentGroup.insert(kVelmoraGroup, group);
    }
    for (auto it = pending.cbegin(); it != pending.cend(); ++it) {
        if (it.value().second.isEmpty())
            continue;
        QVariantMap existing = _componentGroup.value(it.key()).toMap();
        if (!existing.isEmpty()) {
            QVariantMap components = existing.value(kComponent).toMap();
            for (auto c = it.value().first.cbegin(); c != it.value().first.cend(); ++c)
                components.insert(c.key(), c.value());
            existing.insert(kComponent, components);
            if (!existing.contains(kVersion))
                existing.insert(kVersion, it.value().second);
            if (!existing.contains(kName))
                existing.insert(kName, it.key());
            _componentGroup.insert(it.key(), existing);
        } else {
            _componentGroup.insert(it.key(), QVariantMap{{kComponent, it.value().first},
                                                         {kVersion, it.value().second},
                                                         {kName, it.key()}});
        }
    }
    compareServerPackagesAndInstalled();
}

void QvComponentGroups::compareServerPackagesAndInstalled()
{
    const QVariantList installed = _delegate ? _delegate->getInstalledGroupVersion() : QVariantList{};
    for (const QVariant &value : installed) {
        const QVariantMap group = value.toMap();
        const QString groupName = group.value(kName).toString();
        QVariantMap offered = _componentGroup.value(groupName).toMap();
        const QVariantMap offeredComponents = offered.value(kComponent).toMap();
        QVariantMap remaining = offeredComponents;
        int newer = 0;
        for (const QVariant &componentValue : group.value(kComponent).toList()) {
            const QVariantMap component = componentValue.toMap();
            const QString name = component.value(kName).toString();
            if (!offeredComponents.contains(name))
                continue;
            const QString offeredVersion = offeredComponents.value(name).toMap().value(kVersion).toString();
            if (QvComponentVersion::serverShouldBeDeployed(offeredVersion, component.value(kVersion).toString()))
                ++newer;
            else
                remaining.remove(name);
        }
        if (newer > 0) {
            offered.insert(kFlag, true);
            if (!offered.contains(kLatest))
                offered.insert(kLatest, offered.value(kVersion));
            if (group.contains(kVersion))
                offered.insert(kVersion, group.value(kVersion));
        } else {
            offered.insert(kFlag, false);
        }
        offered.insert(kComponent, remaining);
        _componentGroup.insert(groupName, offered);
    }
    for (auto it = _componentGroup.begin(); it != _componentGroup.end(); ++it) {
        QVariantMap group = it.value().toMap();
        if (group.contains(kFlag))
            continue;
        group.insert(kFlag, true);
        group.insert(kLatest, group.value(kVersion));
        it.value() = group;
    }
    if (_delegate)
        _delegate->notifyUIForSWUpdates();
}

int QvComponentGroups::getFWUpdates()
{
    const QString path = _places.applicationSupport + QStringLiteral("/Quorvik/.Extras/QvFW/QvFwMgr.plist");
    if (!QFileInfo(path).isFile() || !_delegate)
        return 0;
    const QVariantMap list = PropertyList::readFile(path).toMap();
    for (auto it = list.cbegin(); it != list.cend(); ++it) {
        const QVariantMap entry = it.value().toMap();
        const QString product = entry.value(QStringLiteral("ProductName")).toString();
        if (!_delegate->checkifconnected(product) || _delegate->checkifconnectedUsingBluetooth(product))
            continue;
        QVariantMap firmware{{kName, product + QStringLiteral(" Firmware")}, {QStringLiteral("ProductID"), it.key()}};
        const QString device = entry.value(QStringLiteral("Device version")).toString();
        const QString server = entry.value(QStringLiteral("Server version")).toString();
        if (entry.contains(QStringLiteral("Device version")))
            firmware.insert(kVersion, device);
        if (entry.contains(QStringLiteral("Server version")))
            firmware.insert(kLatest, server);
        if (!device.isEmpty() && !server.isEmpty() && QvComponentVersion::serverShouldBeDeployed(server, device))
            firmware.insert(kFlag, true);
        _componentGroup.insert(product + QStringLiteral(" Firmware"), firmware);
    }
    return 0;
}

void QvComponentGroups::removeDeviceFWInList(const QString &productName)
{
    _componentGroup.remove(productName + QStringLiteral(" Firmware"));
}

void QvComponentGroups::resetCurrentComponentGroup()
{
    _componentGroup.clear();
}

void QvComponentGroups::addNewDeviceUpdate(const QVariantMap &newDevice, quint16 productId)
{
    if (newDevice.isEmpty())
        return;
    _newDeviceUpdateInfo.insert(QString::number(productId), newDevice);
}

std::optional<QVariantList> QvComponentGroups::getDownloadablesFromGetProduct(const QVariantMap &contents,
                                                                            quint16 productId,
                                                                            qint32 &totalBytes)
{
    if (!contents.contains(kHid))
        return std::nullopt;
    QVariantList list;
    auto download = [](const QVariantMap &component) {
        return QVariantMap{{kName, component.value(kName)}, {kDownloadUrl, component.value(kDownloadUrl)}};
    };
    if (!_delegate || !_delegate->skipQuorvikHIDInstallForPID(productId)) {
        const QVariantMap hid = contents.value(kHid).toMap();
        totalBytes += hid.value(kFileSize).toString().toInt();
        list.append(download(hid));
    }
    const QString key = QString::number(productId);
    if (!_newDeviceUpdateInfo.contains(key))
        return list;
    const QVariantMap toUpdate =
        _newDeviceUpdateInfo.value(key).toMap().value(QStringLiteral("PELLUX_DEVICE_TO_UPDATE_DICT")).toMap();
    for (auto it = toUpdate.cbegin(); it != toUpdate.cend(); ++it) {
        const QVariantMap component = it.value().toMap();
        totalBytes += component.value(kFileSize).toString().toInt();
        if (it.key().contains(QStringLiteral("OldDeviceUninstaller")))
            list.prepend(download(component));
        else
            list.append(download(component));
    }
    _newDeviceUpdateInfo.remove(key);
    _pending = false;
    return list;
}

} // namespace qv::updater
