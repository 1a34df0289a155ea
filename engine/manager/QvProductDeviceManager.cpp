#include "engine/manager/QvProductDeviceManager.h"

#include "Common/QvCoreUtility.h"
#include "Common/QvStringUUID.h"
#include "engine/core/EnginePortNames.h"
#include "engine/devices/QvDevice.h"
#include "engine/macros/macroHIDListener.h"
#include "engine/manager/QvDeviceSettingsController.h"

#include "platform/foundation/UserDefaults.h"

#include <QVariantList>

namespace {

constexpr char kDefaultSettingsKey[] = "Default Settings";
constexpr char kSpecialEffects[] = "Special Effects";
constexpr char kPresetPatterns[] = "Preset Patterns";
constexpr char kDeviceConfiguration[] = "Device Configuration";
constexpr char kProfiles[] = "Profiles";
constexpr char kDeviceSettings[] = "DeviceSettings";
constexpr char kProfileID[] = "ProfileID";
constexpr char kProfileName[] = "ProfileName";
constexpr char kInverted[] = "Inverted";
constexpr char kActiveProfile[] = "ActiveProfile";
constexpr char kPID[] = "PID";
constexpr char kDockPID[] = "DockPID";
constexpr char kProductString[] = "ProductString";
constexpr char kDeviceType[] = "DeviceType";
constexpr char kTurnOffLEDWithDisplay[] = "TurnOffLEDWithDisplay";

constexpr char kKeyboard[] = "Keyboard";
constexpr char kKeypad[] = "Keypad";
constexpr char kMousemat[] = "Mousemat";
constexpr char kHeadset[] = "Headset";
constexpr char kMicrophone[] = "Microphone";

// Profile operations of the manager that these resets run.
constexpr int kSetActiveProfileOperation = 6;
constexpr int kRestoreDefaultsOperation = 18;
// Queries of manageProfiles.
constexpr int kActiveProfileQuery = 1;
constexpr int kProfilesQuery = 2;
constexpr int kDeviceSettingsQuery = 7;
constexpr int kProductInfoQuery = 8;

QVariantMap withNewProfileID(QVariantMap profile, const QString &uuid)
{
    profile.insert(QLatin1String(kProfileID), uuid);
    return profile;
}

} // namespace

std::unique_ptr<QvProductDeviceManager> QvProductDeviceManager::initWithSettings(const QVariantMap &settings,
                                                                                 QvCoreEngineAppDelegate *parent,
                                                                                 bool isWired,
                                                                                 QvDeviceManagerServices services)
{
    auto manager = std::make_unique<QvProductDeviceManager>(services, parent, isWired);
    if (!manager->setUp(settings))
        return nullptr;
    return manager;
}

QvDeviceManager::Factory QvProductDeviceManager::factory(QvDeviceManagerServices services)
{
    return [services](const QVariantMap &settings, QvCoreEngineAppDelegate *parent,
                      bool isWired) -> std::unique_ptr<QvDeviceManager> {
        return initWithSettings(settings, parent, isWired, services);
    };
}

QvProductDeviceManager::QvProductDeviceManager(const QvDeviceManagerServices &services,
                                               QvCoreEngineAppDelegate *parent, bool isWired)
    : _services(services)
    , mCoreEngineAppDelegate(parent)
    , _isDeviceWired(isWired)
{
}

QvProductDeviceManager::~QvProductDeviceManager()
{
    // No store callback reaches the manager while it comes apart.
    if (mProfileMacroController)
        mProfileMacroController->setDelegate(nullptr);
    stopEventsAndBattery();
    removeReplyObservers();
    mDeviceHIDListener.reset();
    removeAudioObserver();
    _sessionEvents.reset();
    _stopMonitoringHID();
    _prismelEffectsManager.reset();
    if (mDeviceSettingsController)
        mDeviceSettingsController->setPrismelEffectsManager(nullptr);
    if (_device)
        _device->setParent(nullptr);
    _device.reset();
    mDeviceSettingsController.reset();
    mProfileMacroController.reset();
}

bool QvProductDeviceManager::setUp(const QVariantMap &settings)
{
    const QVariant defaults = settings.value(QLatin1String(kDefaultSettingsKey));
    if (defaults.typeId() != QMetaType::QVariantMap)
        return false;
    _defaultSettings = defaults.toMap();
    _userlogsout = true;
    if (settings.contains(QLatin1String(kSpecialEffects)))
        _specialEffects = settings.value(QLatin1String(kSpecialEffects)).toMap();

    // The default profile (and an "Inverted" second one) get ids of their
    // own; the default one becomes the active profile of the defaults.
    QVariantList profiles = _defaultSettings.value(QLatin1String(kProfiles)).toList();
    if (profiles.size() >= 2
        && profiles.at(1).toMap().value(QLatin1String(kProfileName)).toString() == QLatin1String(kInverted)) {
        _invertedDefaultProfile = withNewProfileID(profiles.at(1).toMap(), QvStringUUID::UUIDString());
        profiles[1] = _invertedDefaultProfile;
    }
    const QString defaultProfileID = QvStringUUID::UUIDString();
    if (!profiles.isEmpty()) {
        _defaultProfile = withNewProfileID(profiles.at(0).toMap(), defaultProfileID);
        profiles[0] = _defaultProfile;
        _defaultSettings.insert(QLatin1String(kProfiles), profiles);
    }
    QVariantMap deviceSettings = _defaultSettings.value(QLatin1String(kDeviceSettings)).toMap();
    if (_defaultSettings.contains(QLatin1String(kDeviceSettings))) {
        deviceSettings.insert(QLatin1String(kActiveProfile), defaultProfileID);
        _defaultSettings.insert(QLatin1String(kDeviceSettings), deviceSettings);
    }
    readDeviceSettings(deviceSettings);
    if (_defaultSettings.contains(QLatin1String(kDeviceSettings)))
        processBatteryNotificationSettings(deviceSettings);

    _productName = deviceSettings.value(QLatin1String(kProductString)).toString();
    _productID = quint16(deviceSettings.value(QLatin1String(_isDeviceWired ? kPID : kDockPID)).toLongLong());
    if (_services.profileMacroFactory)
        mProfileMacroController = _services.profileMacroFactory(_defaultSettings, _productName, _productID);
    if (mProfileMacroController)
        mProfileMacroController->setDelegate(this);

    mDeviceSettingsController = std::make_unique<QvDeviceSettingsController>(
        _productID, mProfileMacroController.get(), _defaultSettings, _services.commandQueue);
    mDeviceSettingsController->setAudioServices([services = _services] {
        QvAudioSystemSettings::Services audio;
        audio.audioSystem = services.audioSystem ? services.audioSystem() : nullptr;
        audio.hidMonitor = services.inputMonitorFactory ? services.inputMonitorFactory() : nullptr;
        audio.vendorID = services.vendorID ? services.vendorID() : 0;
        audio.sendToPort = services.sendToPort;
        return audio;
    });
    mDeviceSettingsController->setBasicRippleEffect(_specialEffects.value(QStringLiteral("Basic Ripple Effect")));
    mDeviceSettingsController->setBasicFireEffect(_specialEffects.value(QStringLiteral("Basic Fire Effect")));
    mDeviceSettingsController->setBasicStarLightEffect(_specialEffects.value(QStringLiteral("Basic Starlight Effect")));

    _device = QvDevice::initWithPID(_productID, _productName, _deviceType,
                                    settings.value(QLatin1String(kDeviceConfiguration)), this,
                                    _services.deviceServices);
    if (_device) {
        _device->setParent(this);
        const QVariantMap directions = _device->commandDirections();
        const quint16 platform = directions.contains(QLatin1String(QvDevice::kPlatformUsed))
                                     ? quint16(directions.value(QLatin1String(QvDevice::kPlatformUsed)).toInt())
                                     : kDefaultPlatform;
        if (_services.compositorFactory)
            _prismelEffectsManager = _services.compositorFactory(_device, platform, this);
        if (_prismelEffectsManager)
            _prismelEffectsManager->setPresetPatterns(settings.value(QLatin1String(kPresetPatterns)).toMap());
    }
    mDeviceSettingsController->setPrismelEffectsManager(_prismelEffectsManager.get());
    mDeviceSettingsController->setProductName(_productName);
    if (_device) {
        _gameModeRestoreValue = _device->gameMode();
        initializeDeviceSettings();
        _device->setDefaultSetting(_defaultSettings);
    }

    if (_services.recorderInput)
        mDeviceHIDListener = std::make_unique<macroHIDListener>(*_services.recorderInput);
    registerReplyObservers();
    registerAudioObserver();
    registerLoginObserver();
    if (_services.sessionEventsFactory)
        _sessionEvents = _services.sessionEventsFactory();
    if (_sessionEvents) {
        // The screen locks before the computer sleeps: sleep resets as a lock does.
        (void)_sessionEvents->start({
            .screenLocked = [this] { _resetToDefaults(); },
            .screenUnlocked = [this] { _setToActiveProfile(); },
            .willSleep = [this] { _resetToDefaults(); },
            .didWake = {},
            .willPowerOff = [this] { _resetToDefaultsBeforeShutdown(); },
        });
    }
    return true;
}

void QvProductDeviceManager::readDeviceSettings(const QVariantMap &deviceSettings)
{
    const auto value = [&deviceSettings](const char *key) { return deviceSettings.value(QLatin1String(key)); };
    const QVariant orientation = value("SupportsLeftRightMouseOrientation");
    _supportsMouseOrientation = orientation.isValid() && orientation.toLongLong() == 1;
    _supportsUnderglowLED = value("SupportsUnderglowLED").toBool();
    if (const quint64 columnEnd = value("MatrixColumnEndValue").toULongLong(); columnEnd != 0)
        _prismelMatrixColumnEnd = quint8(columnEnd);
    if (const quint64 rows = value("MatrixMaxRow").toULongLong(); rows != 0)
        _prismelMatrixMaxRow = qint64(rows);
    if (const quint64 columns = value("MatrixMaxColumns").toULongLong(); columns != 0) {
        _prismelMatrixMaxColumn = qint64(columns);
        _prismelMatrixColumnEnd = quint8(columns - 1);
    }
    _supportsMultipleSidePanels = value("SupportsMultipleSidePanels").toBool();
    _queryAudioEdition = value("AudioEditionSupport").toBool();
    _deviceType = value(kDeviceType).toString();
}

void QvProductDeviceManager::initializeDeviceSettings()
{
    if (_device && mProfileMacroController)
        _device->newSettings(mProfileMacroController->getProductInfoSettings());
}

QvDeviceInterface *QvProductDeviceManager::device() const
{
    return _device.get();
}

bool QvProductDeviceManager::isProductSupportsLightingTransition() const
{
    return _device && _device->protocolVersion() == lightingTransitionPlatform;
}

void QvProductDeviceManager::setMinDPIValue(const QVariant &minimum)
{
    if (mDeviceSettingsController)
        mDeviceSettingsController->setMinDPIValue(quint16(minimum.toULongLong()));
}

void QvProductDeviceManager::setDeviceInfo(const QVariantMap &deviceInfo)
{
    if (!deviceInfo.isEmpty())
        _deviceInfoDict = deviceInfo;
}

QVariant QvProductDeviceManager::manageProfiles(int query)
{
    if (!mProfileMacroController)
        return {};
    switch (query) {
    case kActiveProfileQuery:
        return mProfileMacroController->getActiveProfileSettings();
    case kProfilesQuery:
    case kDeviceSettingsQuery:
    case kProductInfoQuery: {
        const QVariantMap info = mProfileMacroController->getProductInfoSettings();
        if (info.isEmpty())
            return {};
        if (query == kProductInfoQuery) {
            // Changes nothing while that id is the stored active profile's.
            const QVariant active =
                info.value(QLatin1String(kDeviceSettings)).toMap().value(QLatin1String(kActiveProfile));
            if (active.isValid())
                activeProfileChanged(active);
            return info;
        }
        const QVariant part = info.value(QLatin1String(query == kProfilesQuery ? kProfiles : kDeviceSettings));
        return part;
    }
    default:
        return {};
    }
}

QVariant QvProductDeviceManager::getActiveProfileSettings()
{
    return mProfileMacroController ? mProfileMacroController->getActiveProfileSettings() : QVariant();
}

void QvProductDeviceManager::push(qint32 messageId, const QVariantMap &payload) const
{
    if (_services.sendToPort)
        _services.sendToPort(QLatin1String(EnginePortNames::kConfiguratorReply),
                             QvCoreUtility::convertDictionaryToData(payload), messageId);
}

void QvProductDeviceManager::micVolumeUp(bool up)
{
    if (const auto system = _services.audioSystem ? _services.audioSystem() : nullptr)
        (void)qv::audio::stepDefaultInputVolume(*system, up);
}

void QvProductDeviceManager::muteMic()
{
    if (const auto system = _services.audioSystem ? _services.audioSystem() : nullptr)
        (void)qv::audio::toggleDefaultInputMute(*system);
}

void QvProductDeviceManager::muteAll()
{
    if (const auto system = _services.audioSystem ? _services.audioSystem() : nullptr)
        (void)qv::audio::toggleDefaultInputAndOutputMute(*system);
}

void QvProductDeviceManager::deviceAttached(quint16 productID)
{
    if (!_isDeviceWired && productID == kDockAtMaxDPI)
        setDeviceToMaxDPI();
    if (_device && _device->isBLEDevice())
        setDeviceMode(3, _isDeviceWired ? 0 : 0x80);
    else
        getDeviceMode();
    if (_deviceType == QLatin1String(kKeypad)) {
        _keymapLEDCheckerCount = 0;
        _toRefreshKeypadEffect = false;
        performWorkaroundFixForKeypad();
    }
    if (!_device || productID != _device->productID())
        return;

    push(kDeviceAttachedPush, {{QLatin1String(kProductID), int(productID)}});
    if (mDeviceSettingsController)
        mDeviceSettingsController->resetRGBMatrixCache();

    if (_deviceType == QLatin1String(kHeadset)) {
        if (mDeviceSettingsController)
            mDeviceSettingsController->initializeAudioSettings();
        if (_queryAudioEdition)
            getEditionInfoWithFWVersion(0);
    } else if (_deviceType != QLatin1String(kMicrophone) && _deviceType != QLatin1String(kMousemat)) {
        _serialNumberRequest = true;
        getSerialNumber();
        const QVariantMap info = manageProfiles(kProductInfoQuery).toMap();
        if (!info.value(QLatin1String(kProfiles)).toList().isEmpty())
            resetDeviceToDefault();
        getFirmwareVersion();
        setDefaultMultimediaMapToDriver();
        if (_device->gameMode())
            setGameModeLED(true);
        if (_deviceType == QLatin1String(kKeyboard))
            getDeviceMacroKeysCoverInfo();
    }

    const QVariant calibration = manageSurfaceCalibrationWithDictionary(QVariant(), 0);
    if (calibration.isValid())
        manageSurfaceCalibrationWithDictionary(calibration, 1);

    const QVariant info = manageProfiles(kProductInfoQuery);
    if (info.isValid())
        push(kAllDeviceSettingsPush, {{QLatin1String(kProductID), int(productID)}, {QLatin1String(kAllDevSettings), info}});

    if (_shouldMonitorBattery)
        runOnMainQueue([this] { startBatteryTimer(false); });

    if (_prismelEffectsManager && _prismelEffectsManager->effectRunning()) {
        _prismelEffectsManager->stopEffects();
        _prismelEffectsManager->startEffects();
    }
}

void QvProductDeviceManager::deviceDetached(quint16)
{
    _deviceEditionAvailable = false;
    if (_prismelEffectsManager)
        _prismelEffectsManager->stopEffects();
    if (_shouldMonitorBattery)
        runOnMainQueue([this] { batteryLinkDown(); });
}

bool QvProductDeviceManager::isLightingResetType() const
{
    return _deviceType == QLatin1String(kKeyboard) || _deviceType == QLatin1String(kMousemat)
           || _deviceType == QLatin1String(kKeypad);
}

void QvProductDeviceManager::_resetToDefaults()
{
    _isScreenLocked = true;
    if (!isLightingResetType())
        return;
    const QVariant active = manageProfiles(kActiveProfileQuery);
    if (!active.isValid())
        return;
    manageDeviceProfilesAndSettingsWithData(QVariant(), kRestoreDefaultsOperation);
    const QVariantMap profile = active.toMap();
    const auto turnOff = profile.constFind(QLatin1String(kTurnOffLEDWithDisplay));
    if (turnOff != profile.cend() && turnOff->toLongLong() == 0) {
        setAdvanceLightingToPreviousBasic();
        setLightingToSpectrumCycling();
    } else {
        stopPrismelEffectsManager();
    }
}

void QvProductDeviceManager::_setToActiveProfile()
{
    _isScreenLocked = false;
    if (_deviceType != QLatin1String(kKeyboard) && !_turnOnLED)
        return;
    _turnOnLED = false;
    const QVariant active = manageProfiles(kActiveProfileQuery);
    if (!active.isValid())
        return;
    const QVariantMap profile = active.toMap();
    const QVariantList data {profile.value(QLatin1String(kProfileID)), profile,
                             QVariant::fromValue<QvDeviceInterface *>(_device.get()), false};
    manageDeviceProfilesAndSettingsWithData(data, kSetActiveProfileOperation);
}

void QvProductDeviceManager::_resetToDefaultsBeforeShutdown()
{
    _isScreenLocked = true;
    if (!isLightingResetType())
        return;
    if (!_services.defaultsDomain.isEmpty()) {
        qv::UserDefaults defaults(_services.defaultsDomain);
        (void)defaults.setValue(QLatin1String(kResetAutoTimerRequired), true);
    }
    stopPrismelEffectsManager();
    if (_services.commandQueue && _device)
        _services.commandQueue->resetCommandsForDevice(_device.get());
    setAdvanceLightingToPreviousBasic();
    manageDeviceProfilesAndSettingsWithData(QVariant(), kRestoreDefaultsOperation);
    setReactiveEffectToStaticEffectForMousemat();
    setLightingToSpectrumCycling();
    setGameModeUsingDevice(_device.get(), 0);
    setGameModeLED(false);
}

void QvProductDeviceManager::_startMonitoringHID()
{
    if (_monitoring.exchange(true))
        return;
    _calibrationClickCount = 0;
    std::unique_ptr<qv::hid::HidInputMonitor> monitor =
        _services.inputMonitorFactory ? _services.inputMonitorFactory() : nullptr;
    const quint16 vendorID = _services.vendorID ? _services.vendorID() : 0;
    if (!monitor || !monitor->open(vendorID, _productID, [this](quint32 page, quint32 usage, qint64 value) {
            _handleHIDValue(page, usage, value);
        })) {
        // No monitor: nothing will be reported, and a later start tries again.
        _monitoring = false;
        return;
    }
    _hidManager = std::move(monitor);
}

void QvProductDeviceManager::_stopMonitoringHID()
{
    if (!_monitoring.exchange(false))
        return;
    if (_hidManager) {
        _hidManager->close();
        _hidManager.reset();
    }
}

void QvProductDeviceManager::_handleHIDValue(quint32 usagePage, quint32 usage, qint64 value)
{
    if (usagePage != qv::hid::kUsagePageButton || usage != qv::hid::kUsagePrimaryButton || value == 0)
        return;
    const qint8 old = _calibrationClickCount.fetch_add(1);
    bool manual = false;
    for (const quint16 product : kManualCalibrationProducts)
        manual = manual || product == _productID;
    if (old == 0) {
        if (manual)
            startNewManualCalibration();
        else
            startNewCalibration(0);
    } else if (old == 1) {
        if (manual)
            stopNewManualCalibration();
        else
            stopNewCalibration(0);
    }
}

void QvProductDeviceManager::_resetAudioSettingsToDefaults()
{
    if (!mDeviceSettingsController)
        return;
    QVariantMap defaults = _defaultProfile;
    for (const char *key : {"InputVolume", "OutputVolume", "LogoLED"})
        defaults.remove(QLatin1String(key));
    (void)mDeviceSettingsController->setDeviceSettings(defaults, 1, _device.get());
}

void QvProductDeviceManager::stopPrismelEffectsManager()
{
    if (_prismelEffectsManager && _prismelEffectsManager->effectRunning())
        _prismelEffectsManager->stopEffects();
}

void QvProductDeviceManager::flushPrismelEffectsManager()
{
    if (_prismelEffectsManager)
        _prismelEffectsManager->flush();
}

bool QvProductDeviceManager::isSoftwareDrivenEffect(qint64 effect) const
{
    return mDeviceSettingsController && mDeviceSettingsController->isSoftwareDrivenEffect(effect);
}

void QvProductDeviceManager::performWorkaroundFixForKeypad()
{
    for (const quint8 led : kKeypadWorkaroundLEDs)
        getLEDEffectForLEDID(led, _device.get(), kKeypadPlatform);
}
