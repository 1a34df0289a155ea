// The device registry: the plug-in scan, registration, the registry-wide
// handlers, the two device sweeps, the device-mode command and the new
// profile and macro ids. Main thread.
#include "engine/core/QvCoreEngineAppDelegate.h"

#include "engine/core/QvDeviceInterface.h"
#include "engine/core/QvProductPropertyList.h"
#include "engine/devices/CommandRecord.h"

#include <QLoggingCategory>
#include <QSet>

#include <algorithm>

Q_LOGGING_CATEGORY(lcDeviceRegistry, "qv.engine.registry")

namespace {

constexpr char kResponseMsgPortName[] = "ResponseMsgPortName";
constexpr char kReturnStatus[] = "ReturnStatus";
constexpr char kAttachedDevices[] = "AttachedDevices";
constexpr char kProfileID[] = "ProfileID";

constexpr qint32 kFindQuorvikDeviceAnswer = 0;
constexpr qint32 kGetDevicesAnswer = 56;
constexpr int kDockIdAtMaxDPI = 0x25;
constexpr quint8 kDockDeviceModeParameter = 128;
constexpr int kRestoreDefaultsOperation = 18;
constexpr char kSweepModelIdentifier[] = "MacBookPro11,1";
constexpr quint16 kSpectrumMousePlatforms[] = {0x4051, 0x4052};

QByteArray deviceModeRecord(quint16 platform, quint8 mode, quint8 parameter)
{
    CommandRecord record;
    record.setPlatform(platform);
    record.setCommandClass(0x00);
    record.setCommand(0x0004);
    record.setAttempts(10);
    record.setReplyName("CommandReplyDummy");
    const char parameters[] = {char(mode), char(parameter)};
    record.setParameters(QByteArrayView(parameters, sizeof parameters));
    return record.toData();
}

std::optional<quint16> platformUsed(const QvDeviceInterface *device)
{
    const QVariant platform = device->commandDirections().value(QLatin1String(QvProductKey::platformUsed));
    if (!platform.isValid())
        return std::nullopt;
    return quint16(platform.toInt());
}

bool isAttached(const QvDeviceManager *manager)
{
    const QvDeviceInterface *device = manager ? manager->device() : nullptr;
    return device && device->isDeviceAttached();
}

} // namespace

void QvCoreEngineAppDelegate::_findInstalledDevices()
{
    for (const QVariantMap &request : QvProductPropertyList::registrationRequests())
        FindQuorvikDevice(request);
}

void QvCoreEngineAppDelegate::FindQuorvikDevice(const QVariantMap &request)
{
    if (!hDevices)
        hDevices = std::make_unique<QvDeviceRegistry>();

    QString listPath = request.value(QLatin1String(QvRegistrationKey::defaultQvPlistPath)).toString();
    if (!listPath.isEmpty() && !QvProductPropertyList::isInPluginsFolder(listPath)) {
        // Product lists are read from the plug-ins folder only.
        qCWarning(lcDeviceRegistry) << "product list outside the plug-ins folder ignored:" << listPath;
        listPath.clear();
    }

    QList<const char *> pairs;
    if (request.contains(QLatin1String(QvRegistrationKey::productID))) {
        pairs.append(QvRegistrationKey::productID);
        if (request.contains(QLatin1String(QvRegistrationKey::dockID)))
            pairs.append(QvRegistrationKey::dockID);
    }

    bool wiredAttached = false;
    for (const char *key : pairs) {
        const bool isWiredId = key == QvRegistrationKey::productID;
        const std::optional<int> productId = productIdFromValue(request.value(QLatin1String(key)));
        if (!productId) {
            qCWarning(lcDeviceRegistry) << "registration with an invalid" << key << request.value(QLatin1String(key));
            continue;
        }
        if (!getDeviceManagerWithPID(*productId) && !listPath.isEmpty())
            registerManager(*productId, isWiredId, listPath,
                            request.value(QLatin1String(QvRegistrationKey::productName)));
        QvDeviceManager *manager = getDeviceManagerWithPID(*productId);
        if (isWiredId)
            wiredAttached = isAttached(manager);
        if (manager)
            manager->setIsDeviceWired(isWiredId);
    }

    if (!request.contains(QLatin1String(kResponseMsgPortName)))
        return;
    const QLatin1String chosenKey(wiredAttached ? QvRegistrationKey::productID : QvRegistrationKey::dockID);
    QVariantMap payload;
    bool status = false;
    const auto chosen = request.find(chosenKey);
    if (chosen != request.end()) {
        payload.insert(QLatin1String(QvRegistrationKey::productID), chosen.value());
        const std::optional<int> productId = productIdFromValue(chosen.value());
        status = productId && isAttached(getDeviceManagerWithPID(*productId));
    }
    payload.insert(QLatin1String(kReturnStatus), status);
    answerRequest(request, kFindQuorvikDeviceAnswer, payload);
}

void QvCoreEngineAppDelegate::registerManager(int productId, bool isWiredId, const QString &listPath,
                                              const QVariant &productName)
{
    const QVariantMap list = QvProductPropertyList::read(listPath);
    if (list.isEmpty()) {
        qCWarning(lcDeviceRegistry) << "unreadable product list" << listPath;
        return;
    }
    if (!_services.deviceManagerFactory)
        return;
    std::unique_ptr<QvDeviceManager> created =
        _services.deviceManagerFactory(QvProductPropertyList::managerSettings(list), this, isWiredId);
    if (!created)
        return;
    QvDeviceManager *manager = created.get();

    const QVariantMap info = list.value(QLatin1String(QvProductKey::deviceInfo)).toMap();
    const auto infoValue = [&info](const char *key) { return info.value(QLatin1String(key)); };
    manager->resetDeviceToDefault();
    manager->getFirmwareVersion();
    manager->setMinFwVersionWithDeviceEdition((infoValue(QvProductKey::majorVersion).toInt() << 8)
                                              | (infoValue(QvProductKey::minorVersion).toInt() & 0xFF));
    manager->setDeviceBrightnessSingleKey(infoValue(QvProductKey::singleControlDeviceIllumination).toBool());
    manager->setScaleDPI(infoValue(QvProductKey::shouldScaleDPI).toBool());
    manager->setCalibrationVersion(infoValue(QvProductKey::surfaceCalibrationVersion).toFloat());
    manager->setDeviceSupportsVelmora1_0(infoValue(QvProductKey::supportsVelmora1_0).toBool());
    if (info.contains(QLatin1String(QvProductKey::minDPI)))
        manager->setMinDPIValue(infoValue(QvProductKey::minDPI));
    if (list.contains(QLatin1String(QvProductKey::deviceInfo)))
        manager->setDeviceInfo(info);
    if (!isWiredId && productId == kDockIdAtMaxDPI)
        manager->setDeviceToMaxDPI();
    manager->setDeviceMode(3, isWiredId ? 0 : kDockDeviceModeParameter);
    manager->setDefaultMultimediaMapToDriver();
    const QVariant calibration = manager->manageSurfaceCalibrationWithDictionary({}, 0);
    if (calibration.isValid())
        manager->manageSurfaceCalibrationWithDictionary(calibration, 1);

    hDevices->setManager(productId, std::move(created));
    if (productName.isValid())
        hDevices->setObject(QvDeviceRegistry::productNameKey(productId), productName);
    hDevices->setObject(QvDeviceRegistry::productCountKey(productId), 1);
    hDevices->setObject(QvDeviceRegistry::wiredKey(productId), isWiredId);
    const QVariantMap fresh = QvProductPropertyList::read(listPath);
    hDevices->setObject(QvDeviceRegistry::defaultSettingsKey(productId),
                        fresh.value(QLatin1String(QvProductKey::defaultSettings)));
    hDevices->setObject(QvDeviceRegistry::altPlistKey(productId), fresh);

    // A dock id scales sensitivity unless the product says otherwise.
    if (!isDeviceWiredWithPID(productId)) {
        manager->setScaleDPI(true);
        if (info.contains(QLatin1String(QvProductKey::shouldScaleDPI)))
            manager->setScaleDPI(infoValue(QvProductKey::shouldScaleDPI).toBool());
    }
}

QvDeviceManager *QvCoreEngineAppDelegate::getDeviceManagerWithPID(int productId) const
{
    return hDevices ? hDevices->manager(productId) : nullptr;
}

bool QvCoreEngineAppDelegate::isDeviceWiredWithPID(int productId) const
{
    return hDevices && hDevices->objectForKey(QvDeviceRegistry::wiredKey(productId)).toBool();
}

QVariantList QvCoreEngineAppDelegate::getAllConnectedPIDs() const
{
    QVariantList productIds;
    if (!hDevices)
        return productIds;
    for (const QvDeviceManager *manager : hDevices->managers()) {
        if (isAttached(manager))
            productIds.append(int(manager->device()->productID()));
    }
    return productIds;
}

void QvCoreEngineAppDelegate::GetDevices(const QVariantMap &request)
{
    _findInstalledDevices();
    QVariantList attached;
    for (QvDeviceManager *manager : hDevices ? hDevices->managers() : QList<QvDeviceManager *>()) {
        if (!isAttached(manager))
            continue;
        manager->setSerialNumberRequest(true);
        manager->getSerialNumber();
        manager->getFirmwareVersion();
        attached.append(int(manager->device()->productID()));
    }
    answerRequest(request, kGetDevicesAnswer, {{QLatin1String(kAttachedDevices), attached}});
}

void QvCoreEngineAppDelegate::ReleaseQuorvikDevice(const QVariantMap &request)
{
    if (!hDevices)
        return;
    const std::optional<int> productId = productIdFromValue(request.value(QLatin1String(QvRegistrationKey::productID)));
    if (!productId)
        return;
    const QString countKey = QvDeviceRegistry::productCountKey(*productId);
    const QVariant count = hDevices->objectForKey(countKey);
    if (!count.isValid() || count.toInt() < 1) {
        hDevices->removeObjectForKey(QvDeviceRegistry::managerKey(*productId));
        hDevices->removeObjectForKey(QvDeviceRegistry::productNameKey(*productId));
        hDevices->removeObjectForKey(countKey);
    } else {
        hDevices->setObject(countKey, count.toInt() - 1);
    }
    if (hDevices->isEmpty())
        hDevices.reset();
}

void QvCoreEngineAppDelegate::ResetDeviceToDefault(const QVariantMap &request)
{
    Q_UNUSED(request);
    if (!hDevices)
        return;
    for (QvDeviceManager *manager : hDevices->managers()) {
        QvDeviceInterface *device = manager->device();
        manager->setLightingToSpectrumCycling();
        manager->otfmCancelled();
        manager->setUserlogsout(true);
        manager->manageDeviceProfilesAndSettingsWithData({}, kRestoreDefaultsOperation);
        manager->setReactiveEffectToStaticEffectForMousemat();
        manager->setAdvanceLightingToPreviousBasic();
        manager->setGameModeUsingDevice(device, 0);
        manager->setGameModeLED(false);
        setDeviceMode(0, 0, device);
    }
}

void QvCoreEngineAppDelegate::resetToDefaultForDeviceType(const QString &deviceType)
{
    Q_UNUSED(deviceType); // the sweep covers every device
    if (!hDevices)
        return;
    std::optional<QString> modelIdentifier;
    const auto model = [&]() -> const QString & {
        if (!modelIdentifier)
            modelIdentifier = _services.modelIdentifier ? _services.modelIdentifier() : QString();
        return *modelIdentifier;
    };
    for (QvDeviceManager *manager : hDevices->managers()) {
        QvDeviceInterface *device = manager->device();
        const QString type = device ? device->deviceType() : QString();
        const bool keyboard = type == QLatin1String("Keyboard");
        if (device && device->isDeviceAttached() && (keyboard || type == QLatin1String("Keypad"))) {
            if (keyboard && model() == QLatin1String(kSweepModelIdentifier)) {
                manager->setUserlogsout(true);
            } else {
                manager->otfmCancelled();
                manager->setUserlogsout(true);
                manager->manageDeviceProfilesAndSettingsWithData({}, kRestoreDefaultsOperation);
                manager->setReactiveEffectToStaticEffectForMousemat();
            }
            if (_services.commandQueue)
                _services.commandQueue->resetCommandsForDevice(device);
            manager->setAdvanceLightingToPreviousBasic();
            manager->setGameModeUsingDevice(device, 0);
            manager->setGameModeLED(false);
            manager->setLightingToSpectrumCycling();
        } else if (device && type == QLatin1String("Mouse")) {
            const std::optional<quint16> platform = platformUsed(device);
            if (platform && std::find(std::begin(kSpectrumMousePlatforms), std::end(kSpectrumMousePlatforms), *platform)
                                != std::end(kSpectrumMousePlatforms))
                manager->setLightingToSpectrumCycling();
        }
        setDeviceMode(0, 0, device);
    }
}

void QvCoreEngineAppDelegate::setDeviceMode(int mode, quint8 parameter, QvDeviceInterface *device)
{
    Q_UNUSED(mode);
    if (!device || !_services.commandQueue)
        return;
    const quint16 platform = platformUsed(device).value_or(QvProductPropertyList::kDefaultPlatform);
    const QvDeviceManager *owner = device->parent();
    const quint8 modeByte = owner && owner->isCurrentUserLoggedIn() ? 3 : 0;
    _services.commandQueue->executeCommandToDevice(device, deviceModeRecord(platform, modeByte, parameter));
}

int QvCoreEngineAppDelegate::getAvailableProfileID(QvDeviceManager *manager) const
{
    QList<int> candidates {1, 2, 3, 4, 5, 6, 7};
    const QVariantList profiles = manager ? manager->manageProfiles(2).toList() : QVariantList();
    for (const QVariant &profile : profiles) {
        const int taken = profile.toMap().value(QLatin1String(kProfileID)).toInt();
        candidates.removeOne(taken);
    }
    return candidates.isEmpty() ? 1 : candidates.first();
}

int QvCoreEngineAppDelegate::generateMacroID(const QVariantList &macroIds)
{
    if (macroIds.isEmpty())
        return 1;
    // Matches are kept as distinct values: a number and a text of the same
    // value count twice, two equal numbers once.
    QSet<QString> matches;
    qint64 candidate = 1;
    for (qsizetype round = 0; round < macroIds.size(); ++round) {
        for (const QVariant &entry : macroIds) {
            if (entry.toLongLong() == candidate)
                matches.insert(entry.typeId() == QMetaType::QString ? u's' + entry.toString()
                                                                    : u'n' + QString::number(entry.toDouble()));
        }
        if (!matches.isEmpty())
            candidate = matches.size() + 1;
    }
    return matches.isEmpty() ? 1 : int(matches.size()) + 1;
}
