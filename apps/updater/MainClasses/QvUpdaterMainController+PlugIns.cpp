// What the main controller checks of installed pieces for the connected
// products: their configurator plug-ins, their editions' plug-in resources
// and whether the installed HID driver covers them.
#include "Drivers/QuorvikHid/host/QvHidBundle.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/MainClasses/QvUpdaterAppDelegate.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/UtilityClasses/QvCoreUtility.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QFileInfo>

namespace qv::updater {

namespace {

const QString kDeviceString = QStringLiteral("Device String");
constexpr int kDeviceQuery = 4;

QString folderName(const QString &productName)
{
    return QString(productName).remove(u' ').trimmed();
}

QString lettersOf(const QString &text)
{
    QString letters;
    for (const QChar c : text)
        if (c.isLetter())
            letters.append(c);
    return letters;
}

// The product ids the installed HID driver's personalities name.
QList<qint64> coveredProductIds()
{
    const QString path = qv::Paths::resources() + u'/' + QLatin1String(qv::QvHidBundle::kFileName);
    const QVariant personalities =
        qv::PropertyList::readFile(path).toMap().value(QStringLiteral("IOKitPersonalities"));
    QVariantList entries = personalities.toList();
    if (personalities.typeId() == QMetaType::QVariantMap)
        entries = personalities.toMap().values();
    QList<qint64> ids;
    for (const QVariant &entry : std::as_const(entries)) {
        const QVariant id = entry.toMap().value(QStringLiteral("idProduct"));
        if (id.isValid())
            ids.append(id.toLongLong());
    }
    return ids;
}

} // namespace

void QvUpdaterMainController::checkForPluginAvailability()
{
    // By "Device String"; the detector's entries replace records of the same name.
    QMap<QString, QVariantMap> candidates;
    if (dataSyncController() && _isLogin)
        for (const QVariant &record : dataSyncController()->_productsArray())
            if (const QVariantMap map = record.toMap(); map.contains(kDeviceString))
                candidates.insert(map.value(kDeviceString).toString(), map);
    if (_deviceConnect)
        for (const QVariant &device : _deviceConnect->connectedDevices())
            if (const QVariantMap map = device.toMap(); map.contains(kDeviceString))
                candidates.insert(map.value(kDeviceString).toString(), map);
    for (auto it = candidates.cbegin(); it != candidates.cend(); ++it) {
        const QString name = folderName(it.key());
        const QString plugIn = QStringLiteral("%1/Quorvik/PlugIns/%2/%2Configurator.bundle")
                                   .arg(QvCoreUtility::userApplicationSupportPath(), name);
        if (!QFileInfo::exists(plugIn))
            managePelluxServices({it.value(), kDeviceQuery});
    }
}

bool QvUpdaterMainController::isEditionInstalledForPID(const QString &productId, const QString &editionId)
{
    const QString internal = deviceManager().internalNameForPID(productId.toLongLong());
    if (internal.isEmpty())
        return true;
    const QString edition = editionId.trimmed();
    // Neither part may climb out of the plug-in folder.
    if (edition.contains(u'/') || edition == u".." || folderName(internal).contains(u'/'))
        return false;
    return QFileInfo::exists(QStringLiteral("%1/Quorvik/PlugIns/%2/Resources/%3/Info.plist")
                                 .arg(QvCoreUtility::userApplicationSupportPath(), folderName(internal), edition));
}

void QvUpdaterMainController::checkProductIDPersonalities(const QString &displayName, const QVariantMap &contents,
                                                          int worker)
{
    const QList<qint64> covered = coveredProductIds();
    const QString display = lettersOf(displayName);
    QList<std::pair<quint16, QVariantMap>> newDevices;
    for (const QVariant &element : std::as_const(_supportedDevices)) {
        const qint64 pid = element.toLongLong();
        if (covered.contains(pid))
            continue;
        const QVariantMap record = deviceInfo().infoForPID(pid);
        if (record.isEmpty() || !record.value(QStringLiteral("useKextValidation")).toBool())
            continue;
        if (!display.contains(lettersOf(record.value(QStringLiteral("name")).toString())))
            continue;
        newDevices.append({quint16(pid),
                           {{QStringLiteral("PELLUX_NEW_DEVICE_PRODUCT_NAME"), displayName},
                            {QStringLiteral("PELLUX_NEW_DEVICE_PID"), element},
                            {QStringLiteral("PELLUX_DEVICE_TO_UPDATE_DICT"), contents},
                            {QStringLiteral("PELLUX_DEVICE_NEEDS_UPDATE"), true}}});
    }
    if (newDevices.isEmpty()) {
        if (_delegate)
            _delegate->responseFromMainController(
                {{QLatin1String(constants::kCommandKey), 4},
                 {QLatin1String(constants::kMessageKey), QStringLiteral("PostMessageKey")}});
        if (dataSyncController())
            dataSyncController()->pullFirstInstallationComponents(contents, worker);
    } else {
        --_callSyncGet;
        --_addedSrvcObjs;
        if (_addedSrvcObjs == 0)
            _syncServiceContainer.clear();
        callSyncingProgress(false, 0);
    }
    for (const auto &[pid, newDevice] : std::as_const(newDevices)) {
        _unregisteredDevices = {};
        if (dataSyncController())
            dataSyncController()->removePIDinArray(pid);
        deviceManager().removeDeviceInfoForPID(pid);
        const QString type = deviceInfo().getDeviceTypeForPID(pid);
        if (!type.isEmpty())
            _unregisteredDevices.insert(QStringLiteral("PELLUX_NEW_DEVICE_TYPE"), type);
        for (auto it = newDevice.cbegin(); it != newDevice.cend(); ++it)
            _unregisteredDevices.insert(it.key(), it.value());
        if (componentsUpdater())
            componentsUpdater()->addNewDeviceUpdate(_unregisteredDevices, pid);
    }
}

} // namespace qv::updater
