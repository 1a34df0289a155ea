#include "testing/engine-fakes/QvRecordingDeviceManager.h"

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
    record(QStringLiteral("setUserlogsout(%1)").arg(flag(loggedOut)));
}

void QvRecordingDeviceManager::otfmCancelled()
{
    record(QStringLiteral("otfmCancelled"));
}

QVariant QvRecordingDeviceManager::manageProfiles(int query)
{
    record(QStringLiteral("manageProfiles(%1)").arg(query));
    switch (query) {
    case 2:
        return _profiles;
    case 8:
        return _productInformation.isEmpty() ? QVariant() : QVariant(_productInformation);
    default:
        return {};
    }
}

QVariant QvRecordingDeviceManager::manageDeviceProfilesAndSettingsWithData(const QVariant &data, int operation)
{
    record(QStringLiteral("manageDeviceProfilesAndSettingsWithData(%1, %2)").arg(describe(data)).arg(operation));
    return {};
}

QVariant QvRecordingDeviceManager::manageSurfaceCalibrationWithDictionary(const QVariant &dictionary, int operation)
{
    record(QStringLiteral("manageSurfaceCalibrationWithDictionary(%1, %2)").arg(describe(dictionary)).arg(operation));
    return operation == 0 ? _calibration : dictionary;
}

void QvRecordingDeviceManager::getFirmwareVersion()
{
    record(QStringLiteral("getFirmwareVersion"));
}

void QvRecordingDeviceManager::getSerialNumber()
{
    record(QStringLiteral("getSerialNumber"));
}

void QvRecordingDeviceManager::setSerialNumberRequest(bool requested)
{
    record(QStringLiteral("setSerialNumberRequest(%1)").arg(flag(requested)));
}

void QvRecordingDeviceManager::resetDeviceToDefault()
{
    record(QStringLiteral("resetDeviceToDefault"));
}

void QvRecordingDeviceManager::setDeviceMode(int mode, quint8 parameter)
{
    record(QStringLiteral("setDeviceMode(%1, %2)").arg(mode).arg(parameter));
}

void QvRecordingDeviceManager::setDefaultMultimediaMapToDriver()
{
    record(QStringLiteral("setDefaultMultimediaMapToDriver"));
}

void QvRecordingDeviceManager::setGameModeUsingDevice(QvDeviceInterface *device, int value)
{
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
