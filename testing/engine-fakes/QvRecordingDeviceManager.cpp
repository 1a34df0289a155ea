#include "testing/engine-fakes/QvRecordingDeviceManager.h"

#include "engine/core/QvReplyEnvelope.h"

namespace {

QString flag(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// A short, stable text of a property-list value for the journal.
QString describe(const QVariant &value)
{
    if (!value.isValid())
        return QStringLiteral("nothing");
    if (value.typeId() == QMetaType::QVariantMap)
        return QStringLiteral("{%1}").arg(value.toMap().keys().join(u','));
    if (value.typeId() == QMetaType::Bool)
        return flag(value.toBool());
    return value.toString();
}

} // namespace

QvRecordingDeviceManager::QvRecordingDeviceManager(const QVariantMap &settings, bool isWired,
                                                   std::shared_ptr<QvRecordingJournal> journal)
    : _settingsGiven(settings)
    , _isWiredAtCreation(isWired)
    , _journal(std::move(journal))
{
    const QVariantMap deviceSettings =
        settings.value(QStringLiteral("Default Settings")).toMap().value(QStringLiteral("DeviceSettings")).toMap();
    _device._productID = quint16(deviceSettings.value(isWired ? QStringLiteral("PID") : QStringLiteral("DockPID")).toInt());
    _device._deviceType = deviceSettings.value(QStringLiteral("DeviceType")).toString();
    _device._commandDirections = settings.value(QStringLiteral("Device Configuration")).toMap();
    _device._parent = this;
    _device._recorder = [this](const QString &name, const QVariantList &arguments) {
        keep(QStringLiteral("device.") + name, arguments);
        record(QStringLiteral("device %1").arg(name));
    };
    record(QStringLiteral("created(%1)").arg(flag(isWired)));
}

QvRecordingDeviceManager::~QvRecordingDeviceManager()
{
    record(QStringLiteral("destroyed"));
}

QvDeviceManager::Factory QvRecordingDeviceManager::factory(std::shared_ptr<QvRecordingJournal> journal,
                                                           std::function<void(QvRecordingDeviceManager &)> configure)
{
    return [journal, configure](const QVariantMap &settings, QvCoreEngineAppDelegate *, bool isWired) {
        auto manager = std::make_unique<QvRecordingDeviceManager>(settings, isWired, journal);
        if (configure)
            configure(*manager);
        return std::unique_ptr<QvDeviceManager>(std::move(manager));
    };
}

void QvRecordingDeviceManager::record(const QString &call) const
{
    if (_journal)
        _journal->record(QString::number(_device._productID) + u' ' + call);
}

void QvRecordingDeviceManager::setMinFwVersionWithDeviceEdition(int version)
{
    record(QStringLiteral("setMinFwVersionWithDeviceEdition(0x%1)").arg(version, 4, 16, QLatin1Char('0')));
}

void QvRecordingDeviceManager::setDeviceBrightnessSingleKey(bool singleKey)
{
    record(QStringLiteral("setDeviceBrightnessSingleKey(%1)").arg(flag(singleKey)));
}

void QvRecordingDeviceManager::setScaleDPI(bool scale)
{
    record(QStringLiteral("setScaleDPI(%1)").arg(flag(scale)));
}

void QvRecordingDeviceManager::setCalibrationVersion(float version)
{
    record(QStringLiteral("setCalibrationVersion(%1)").arg(double(version)));
}

void QvRecordingDeviceManager::setDeviceSupportsVelmora1_0(bool supports)
{
    record(QStringLiteral("setDeviceSupportsVelmora1_0(%1)").arg(flag(supports)));
}

void QvRecordingDeviceManager::setIsDeviceWired(bool wired)
{
    record(QStringLiteral("setIsDeviceWired(%1)").arg(flag(wired)));
}

void QvRecordingDeviceManager::setMinDPIValue(const QVariant &minimum)
{
    record(QStringLiteral("setMinDPIValue(%1)").arg(describe(minimum)));
}

void QvRecordingDeviceManager::setDeviceInfo(const QVariantMap &deviceInfo)
{
    record(QStringLiteral("setDeviceInfo(%1)").arg(describe(deviceInfo)));
}

void QvRecordingDeviceManager::setDeviceToMaxDPI()
{
    record(QStringLiteral("setDeviceToMaxDPI"));
}

void QvRecordingDeviceManager::setUserlogsout(bool loggedOut)
{
    keep(QStringLiteral("setUserlogsout"), {loggedOut});
    record(QStringLiteral("setUserlogsout(%1)").arg(flag(loggedOut)));
}

void QvRecordingDeviceManager::otfmCancelled()
{
    record(QStringLiteral("otfmCancelled"));
}

QVariant QvRecordingDeviceManager::manageProfiles(int query)
{
    keep(QStringLiteral("manageProfiles"), {query});
    record(QStringLiteral("manageProfiles(%1)").arg(query));
    switch (query) {
    case 1:
        return _activeProfile;
    case 2:
        return _profiles;
    case 7:
        return _productDescription;
    case 8:
        return _productInformation.isEmpty() ? QVariant() : QVariant(_productInformation);
    default:
        return {};
    }
}

QVariant QvRecordingDeviceManager::manageDeviceProfilesAndSettingsWithData(const QVariant &data, int operation)
{
    keep(QStringLiteral("manageDeviceProfilesAndSettingsWithData"), {data.isValid() ? QVariant(normalized(data.toList())) : QVariant(), operation});
    record(QStringLiteral("manageDeviceProfilesAndSettingsWithData(%1, %2)").arg(describe(data)).arg(operation));
    return _operationAnswers.value(operation);
}

QVariant QvRecordingDeviceManager::manageSurfaceCalibrationWithDictionary(const QVariant &dictionary, int operation)
{
    keep(QStringLiteral("manageSurfaceCalibrationWithDictionary"), {dictionary, operation});
    record(QStringLiteral("manageSurfaceCalibrationWithDictionary(%1, %2)").arg(describe(dictionary)).arg(operation));
    if (operation == 2)
        return _syncedCalibration;
    return operation == 0 ? _calibration : dictionary;
}

void QvRecordingDeviceManager::getFirmwareVersion()
{
    keep(QStringLiteral("getFirmwareVersion"), {});
    answer(14);
    record(QStringLiteral("getFirmwareVersion"));
}

void QvRecordingDeviceManager::getSerialNumber()
{
    keep(QStringLiteral("getSerialNumber"), {});
    if (_serialNumberRequested && _deviceAnswers.contains(82)) {
        _serialNumberRequested = false;
        answer(82);
    }
    record(QStringLiteral("getSerialNumber"));
}

void QvRecordingDeviceManager::setSerialNumberRequest(bool requested)
{
    keep(QStringLiteral("setSerialNumberRequest"), {requested});
    _serialNumberRequested = requested;
    record(QStringLiteral("setSerialNumberRequest(%1)").arg(flag(requested)));
}

void QvRecordingDeviceManager::resetDeviceToDefault()
{
    record(QStringLiteral("resetDeviceToDefault"));
}

void QvRecordingDeviceManager::setDeviceMode(int mode, quint8 parameter)
{
    keep(QStringLiteral("setDeviceMode"), {mode, parameter});
    record(QStringLiteral("setDeviceMode(%1, %2)").arg(mode).arg(parameter));
}

void QvRecordingDeviceManager::setDefaultMultimediaMapToDriver()
{
    record(QStringLiteral("setDefaultMultimediaMapToDriver"));
}

void QvRecordingDeviceManager::setGameModeUsingDevice(QvDeviceInterface *device, int value)
{
    keep(QStringLiteral("setGameModeUsingDevice"), {deviceName(device), value});
    record(QStringLiteral("setGameModeUsingDevice(%1, %2)")
               .arg(!device ? QStringLiteral("no device")
                            : device == &_device ? QStringLiteral("own device") : QStringLiteral("other device"))
               .arg(value));
}

void QvRecordingDeviceManager::setGameModeLED(bool on)
{
    record(QStringLiteral("setGameModeLED(%1)").arg(flag(on)));
}

void QvRecordingDeviceManager::setLightingToSpectrumCycling()
{
    record(QStringLiteral("setLightingToSpectrumCycling"));
}

void QvRecordingDeviceManager::setAdvanceLightingToPreviousBasic()
{
    record(QStringLiteral("setAdvanceLightingToPreviousBasic"));
}

void QvRecordingDeviceManager::setReactiveEffectToStaticEffectForMousemat()
{
    record(QStringLiteral("setReactiveEffectToStaticEffectForMousemat"));
}

void QvRecordingDeviceManager::keep(const QString &name, const QVariantList &arguments)
{
    _calls.append({name, arguments});
}

QList<QvRecordingDeviceManager::Call> QvRecordingDeviceManager::calls(const QString &name) const
{
    QList<Call> named;
    for (const Call &call : _calls) {
        if (call.name == name)
            named.append(call);
    }
    return named;
}

QVariant QvRecordingDeviceManager::deviceName(const QvDeviceInterface *device) const
{
    if (!device)
        return QStringLiteral("<no device>");
    return device == &_device ? QStringLiteral("<own device>") : QStringLiteral("<other device>");
}

QVariantList QvRecordingDeviceManager::normalized(const QVariantList &arguments) const
{
    QVariantList list;
    for (const QVariant &item : arguments)
        list.append(item.metaType() == QMetaType::fromType<QvDeviceInterface *>()
                        ? deviceName(item.value<QvDeviceInterface *>())
                        : item);
    return list;
}

void QvRecordingDeviceManager::answer(qint32 messageId) const
{
    const auto found = _deviceAnswers.find(messageId);
    if (found == _deviceAnswers.end())
        return;
    QVariantMap payload = found.value();
    payload.insert(QStringLiteral("ProductID"), int(_device._productID));
    QvReplyEnvelope::sendBackResponse({{QLatin1String(QvReplyEnvelope::kPayloadKey), payload},
                                       {QLatin1String(QvReplyEnvelope::kMessageIdKey), messageId}});
}

QVariant QvRecordingDeviceManager::getActiveProfileSettings()
{
    keep(QStringLiteral("getActiveProfileSettings"), {});
    record(QStringLiteral("getActiveProfileSettings"));
    return _activeProfileSettings;
}

QVariant QvRecordingDeviceManager::getAllRGBLayersForProfile(const QVariant &profileId)
{
    keep(QStringLiteral("getAllRGBLayersForProfile"), {profileId});
    record(QStringLiteral("getAllRGBLayersForProfile(%1)").arg(describe(profileId)));
    return _profileLayers.value(profileId.toString());
}

void QvRecordingDeviceManager::setRGBLayers(const QVariantMap &layers, const QVariant &profileId)
{
    keep(QStringLiteral("setRGBLayers"), {layers, profileId});
    record(QStringLiteral("setRGBLayers(%1)").arg(describe(profileId)));
}

void QvRecordingDeviceManager::deleteRGBLayers(const QVariantList &uuids, const QVariant &profileId)
{
    keep(QStringLiteral("deleteRGBLayers"), {uuids, profileId});
    record(QStringLiteral("deleteRGBLayers(%1)").arg(describe(profileId)));
}

void QvRecordingDeviceManager::getEditionInfoWithFWVersion(quint16 version)
{
    keep(QStringLiteral("getEditionInfoWithFWVersion"), {version});
    record(QStringLiteral("getEditionInfoWithFWVersion(0x%1)").arg(version, 4, 16, QLatin1Char('0')));
    answer(68);
}

void QvRecordingDeviceManager::getBatteryLevelUsingDevice(QvDeviceInterface *device)
{
    keep(QStringLiteral("getBatteryLevelUsingDevice"), {deviceName(device)});
    record(QStringLiteral("getBatteryLevelUsingDevice"));
    answer(15);
}

void QvRecordingDeviceManager::getDeviceChargingStatusUsingDevice(QvDeviceInterface *device)
{
    keep(QStringLiteral("getDeviceChargingStatusUsingDevice"), {deviceName(device)});
    record(QStringLiteral("getDeviceChargingStatusUsingDevice"));
    answer(16);
}

void QvRecordingDeviceManager::getDeviceMacroKeysCoverInfo()
{
    keep(QStringLiteral("getDeviceMacroKeysCoverInfo"), {});
    record(QStringLiteral("getDeviceMacroKeysCoverInfo"));
    answer(86);
}

void QvRecordingDeviceManager::getMouseSidePadConnectionStatus()
{
    keep(QStringLiteral("getMouseSidePadConnectionStatus"), {});
    record(QStringLiteral("getMouseSidePadConnectionStatus"));
    answer(102);
}

void QvRecordingDeviceManager::getDeviceMode()
{
    keep(QStringLiteral("getDeviceMode"), {});
    record(QStringLiteral("getDeviceMode"));
}

void QvRecordingDeviceManager::listenForHIDReportsUsingDevice(QvDeviceInterface *device, bool listen)
{
    keep(QStringLiteral("listenForHIDReportsUsingDevice"), {deviceName(device), listen});
    record(QStringLiteral("listenForHIDReportsUsingDevice(%1)").arg(flag(listen)));
}

void QvRecordingDeviceManager::listenForDeviceAttachmentUsingDevice(QvDeviceInterface *device, bool listen)
{
    keep(QStringLiteral("listenForDeviceAttachmentUsingDevice"), {deviceName(device), listen});
    record(QStringLiteral("listenForDeviceAttachmentUsingDevice(%1)").arg(flag(listen)));
}

void QvRecordingDeviceManager::startAutoAdjustMicLevel()
{
    keep(QStringLiteral("startAutoAdjustMicLevel"), {});
    record(QStringLiteral("startAutoAdjustMicLevel"));
}

void QvRecordingDeviceManager::stopAutoAdjustMicLevel()
{
    keep(QStringLiteral("stopAutoAdjustMicLevel"), {});
    record(QStringLiteral("stopAutoAdjustMicLevel"));
}

void QvRecordingDeviceManager::switchToGameMode(bool recording)
{
    keep(QStringLiteral("switchToGameMode"), {recording});
    record(QStringLiteral("switchToGameMode(%1)").arg(flag(recording)));
}

void QvRecordingDeviceManager::setMacroLED(QvDeviceInterface *device, bool on)
{
    keep(QStringLiteral("setMacroLED"), {deviceName(device), on});
    record(QStringLiteral("setMacroLED(%1)").arg(flag(on)));
}

void QvRecordingDeviceManager::setLEDEffectStatic(QvDeviceInterface *device)
{
    keep(QStringLiteral("setLEDEffectStatic"), {deviceName(device)});
    record(QStringLiteral("setLEDEffectStatic"));
}

void QvRecordingDeviceManager::clearOTFSpecialEffect()
{
    keep(QStringLiteral("clearOTFSpecialEffect"), {});
    record(QStringLiteral("clearOTFSpecialEffect"));
}

void QvRecordingDeviceManager::setLEDTransitionTime(bool fade, QvDeviceInterface *device)
{
    keep(QStringLiteral("setLEDTransitionTime"), {fade, deviceName(device)});
    record(QStringLiteral("setLEDTransitionTime(%1)").arg(flag(fade)));
}

void QvRecordingDeviceManager::setKBLEDStaticEffectUsingDevice(QvDeviceInterface *device, quint8 effect, quint8 classId)
{
    keep(QStringLiteral("setKBLEDStaticEffectUsingDevice"), {deviceName(device), effect, classId});
    record(QStringLiteral("setKBLEDStaticEffectUsingDevice(%1, %2)").arg(effect).arg(classId));
}

void QvRecordingDeviceManager::setTempKBRGBColorUsingDevice(QvDeviceInterface *device, const QVariantMap &rgb,
                                                            quint8 classId)
{
    keep(QStringLiteral("setTempKBRGBColorUsingDevice"), {deviceName(device), rgb, classId});
    record(QStringLiteral("setTempKBRGBColorUsingDevice(%1)").arg(classId));
}
