#pragma once
// The engine's device manager of one product (QvDeviceManager): creates and
// owns the product's device object, settings controller, profile and macro
// facade and lighting compositor from the product's settings; pushes the
// link's coming up to the configurator; resets the device at screen lock
// and power-off and restores it at unlock; runs the click monitor of manual
// surface calibration. Delegate of its device object and of the facade.
//
// Threads: creation, requests and session events on the main thread; link
// up and down on the thread the device object learns of them; the click
// monitor's values on the thread that started it. Flags read across those
// threads are atomic.

#include "engine/devices/QvDeviceProtocol.h"
#include "engine/lighting/QvPrismelDeviceManagerInterface.h"
#include "engine/manager/QvDeviceManager.h"
#include "engine/manager/QvDeviceManagerServices.h"
#include "engine/storage/QvCoreDataDeviceProtocol.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <memory>

class QvDevice;
class QvDeviceSettingsController;

class QvProductDeviceManager : public QvDeviceManager,
                               public QvDeviceProtocol,
                               public qv::QvCoreDataDeviceProtocol,
                               public qv::QvPrismelDeviceManagerInterface
{
public:
    // Pushes to the configurator.
    static constexpr qint32 kDeviceAttachedPush = 69;
    static constexpr qint32 kAllDeviceSettingsPush = 4;
    static constexpr char kProductID[] = "ProductID";
    static constexpr char kAllDevSettings[] = "AllDevSettings";
    static constexpr char kResetAutoTimerRequired[] = "ResetAutoTimerRequired";
    // Product ids with their own link-up and calibration handling.
    static constexpr quint16 kDockAtMaxDPI = 0x0025;
    static constexpr quint16 kManualCalibrationProducts[] = {0x0060, 0x0064, 0x0067};
    static constexpr quint16 kDefaultPlatform = 0x2500;
    static constexpr quint16 kKeypadPlatform = 0x2561;
    // LEDs whose effect the keypad workaround reads, in order.
    static constexpr quint8 kKeypadWorkaroundLEDs[] = {14, 12, 13};
    static constexpr quint8 kMatrixColumnEnd = 21;
    static constexpr qint64 kMatrixMaxRow = 6;
    static constexpr qint64 kMatrixMaxColumn = 22;

    // initWithSettings:parent:andIsWired: nothing without "Default Settings".
    [[nodiscard]] static std::unique_ptr<QvProductDeviceManager>
    initWithSettings(const QVariantMap &settings, QvCoreEngineAppDelegate *parent, bool isWired,
                     QvDeviceManagerServices services = QvDeviceManagerServices::production());
    // The registry's factory of managers with these services.
    [[nodiscard]] static Factory factory(QvDeviceManagerServices services);

    QvProductDeviceManager(const QvDeviceManagerServices &services, QvCoreEngineAppDelegate *parent, bool isWired);
    ~QvProductDeviceManager() override;
    QvProductDeviceManager(const QvProductDeviceManager &) = delete;
    QvProductDeviceManager &operator=(const QvProductDeviceManager &) = delete;

    // The rest of creation; false when the settings lack "Default Settings".
    [[nodiscard]] bool setUp(const QVariantMap &settings);
    // The facade's product information settings to the device object.
    void initializeDeviceSettings();

    // Link up and down (QvDeviceProtocol).
    void deviceAttached(quint16 productID) override;
    void deviceDetached(quint16 productID) override;

    // Session events.
    void _resetToDefaults();
    void _setToActiveProfile();
    void _resetToDefaultsBeforeShutdown();

    // Click monitor of manual surface calibration.
    void _startMonitoringHID();
    void _stopMonitoringHID();
    void _handleHIDValue(quint32 usagePage, quint32 usage, qint64 value);
    [[nodiscard]] bool monitoring() const { return _monitoring; }
    [[nodiscard]] qint8 calibrationClickCount() const { return _calibrationClickCount; }

    void _resetAudioSettingsToDefaults();

    // Microphone and mute keys, on the system's default devices.
    void micVolumeUp(bool up) override;
    void muteMic() override;
    void muteAll() override;
    void stopPrismelEffectsManager();
    void flushPrismelEffectsManager();
    [[nodiscard]] bool isSoftwareDrivenEffect(qint64 effect) const;
    void performWorkaroundFixForKeypad();

    // Device commands of the calibration and query operations; the base
    // sends nothing yet.
    virtual void startNewCalibration(quint8 type) { Q_UNUSED(type); }
    virtual void stopNewCalibration(quint8 type) { Q_UNUSED(type); }
    virtual void startNewManualCalibration() {}
    virtual void stopNewManualCalibration() {}
    virtual void getLEDEffectForLEDID(quint8 ledID, QvDevice *device, quint16 platform)
    {
        Q_UNUSED(ledID);
        Q_UNUSED(device);
        Q_UNUSED(platform);
    }

    // Owned objects and state.
    [[nodiscard]] QvDevice *qvDevice() const { return _device.get(); }
    [[nodiscard]] QvDeviceSettingsController *deviceSettingsController() const { return mDeviceSettingsController.get(); }
    [[nodiscard]] QvProfileMacroFacade *profileMacroController() const { return mProfileMacroController.get(); }
    [[nodiscard]] QvLightingCompositor *prismelEffectsManager() const { return _prismelEffectsManager.get(); }
    [[nodiscard]] QVariantMap defaultProfile() const { return _defaultProfile; }
    [[nodiscard]] QVariantMap invertedDefaultProfile() const { return _invertedDefaultProfile; }
    [[nodiscard]] QVariantMap defaultSettings() const { return _defaultSettings; }
    [[nodiscard]] QVariantMap specialEffects() const { return _specialEffects; }
    [[nodiscard]] QString deviceType() const { return _deviceType; }
    [[nodiscard]] quint16 productID() const { return _productID; }
    [[nodiscard]] bool isScreenLocked() const { return _isScreenLocked; }
    [[nodiscard]] bool turnOnLED() const { return _turnOnLED; }
    void setTurnOnLED(bool on) { _turnOnLED = on; }
    [[nodiscard]] bool scaleDPI() const { return _scaleDPI; }
    [[nodiscard]] bool serialNumberRequest() const { return _serialNumberRequest; }
    [[nodiscard]] bool userlogsout() const { return _userlogsout; }
    [[nodiscard]] qint8 calibrationType() const { return _calibrationType; }
    void setCalibrationType(qint8 type) { _calibrationType = type; }
    [[nodiscard]] float calibrationVersion() const { return _calibrationVersion; }
    [[nodiscard]] int minFwVersionWithDeviceEdition() const { return _minFwVersionWithDeviceEdition; }
    [[nodiscard]] bool dataNeedsMigration() const { return _dataNeedsMigration; }
    void setDataNeedsMigration(bool migrate) { _dataNeedsMigration = migrate; }
    [[nodiscard]] bool deviceSupportsVelmora1_0() const { return _deviceSupportsVelmora1_0; }
    [[nodiscard]] bool gameModeRestoreValue() const { return _gameModeRestoreValue; }
    [[nodiscard]] bool supportsMouseOrientation() const { return _supportsMouseOrientation; }
    [[nodiscard]] bool supportsUnderglowLED() const { return _supportsUnderglowLED; }
    [[nodiscard]] bool supportsMultipleSidePanels() const { return _supportsMultipleSidePanels; }
    [[nodiscard]] bool queryAudioEdition() const { return _queryAudioEdition; }
    [[nodiscard]] qint64 connectedSidePanel() const { return _connectedSidePanel; }
    void setConnectedSidePanel(qint64 panel) { _connectedSidePanel = panel; }
    [[nodiscard]] qint32 keymapLEDCheckerCount() const { return _keymapLEDCheckerCount; }
    [[nodiscard]] bool toRefreshKeypadEffect() const { return _toRefreshKeypadEffect; }
    [[nodiscard]] bool deviceEditionAvailable() const { return _deviceEditionAvailable; }

    // QvPrismelDeviceManagerInterface.
    [[nodiscard]] quint8 layout() const override { return _layout; }
    [[nodiscard]] qint64 prismelMatrixMaxRow() const override { return _prismelMatrixMaxRow; }
    [[nodiscard]] qint64 prismelMatrixMaxColumn() const override { return _prismelMatrixMaxColumn; }
    [[nodiscard]] quint8 prismelMatrixColumnEnd() const override { return _prismelMatrixColumnEnd; }
    [[nodiscard]] bool isProductSupportsLightingTransition() const override;

    // QvDeviceManager.
    [[nodiscard]] QvDeviceInterface *device() const override;
    void setMinFwVersionWithDeviceEdition(int version) override { _minFwVersionWithDeviceEdition = version; }
    [[nodiscard]] bool deviceBrightnessSingleKey() const override { return _deviceBrightnessSingleKey; }
    void setDeviceBrightnessSingleKey(bool singleKey) override { _deviceBrightnessSingleKey = singleKey; }
    void setScaleDPI(bool scale) override { _scaleDPI = scale; }
    void setCalibrationVersion(float version) override { _calibrationVersion = version; }
    void setDeviceSupportsVelmora1_0(bool supports) override { _deviceSupportsVelmora1_0 = supports; }
    void setIsDeviceWired(bool wired) override { _isDeviceWired = wired; }
    [[nodiscard]] bool isDeviceWired() const override { return _isDeviceWired; }
    void setMinDPIValue(const QVariant &minimum) override;
    void setDeviceInfo(const QVariantMap &deviceInfo) override;
    void setDeviceToMaxDPI() override {}
    void setUserlogsout(bool loggedOut) override { _userlogsout = loggedOut; }
    [[nodiscard]] bool isCurrentUserLoggedIn() const override { return false; }
    void otfmCancelled() override {}
    // 1 the active profile, 2 the stored profiles, 7 the stored device
    // settings, 8 the product information settings; nothing otherwise or
    // when the store has none.
    [[nodiscard]] QVariant manageProfiles(int query) override;
    // The profile, query and lighting operations below join with their
    // controllers; until then they send nothing and answer nothing.
    QVariant manageDeviceProfilesAndSettingsWithData(const QVariant &data, int operation) override
    {
        Q_UNUSED(data);
        Q_UNUSED(operation);
        return {};
    }
    [[nodiscard]] QVariant getActiveProfileSettings() override;
    [[nodiscard]] QVariant getAllRGBLayersForProfile(const QVariant &profileId) override { Q_UNUSED(profileId); return {}; }
    void setRGBLayers(const QVariantMap &layers, const QVariant &profileId) override { Q_UNUSED(layers); Q_UNUSED(profileId); }
    void deleteRGBLayers(const QVariantList &uuids, const QVariant &profileId) override { Q_UNUSED(uuids); Q_UNUSED(profileId); }
    QVariant manageSurfaceCalibrationWithDictionary(const QVariant &dictionary, int operation) override
    {
        Q_UNUSED(dictionary);
        Q_UNUSED(operation);
        return {};
    }
    void getFirmwareVersion() override {}
    void getSerialNumber() override {}
    void setSerialNumberRequest(bool requested) override { _serialNumberRequest = requested; }
    void getEditionInfoWithFWVersion(quint16 version) override { Q_UNUSED(version); }
    void getBatteryLevelUsingDevice(QvDeviceInterface *device) override { Q_UNUSED(device); }
    void getDeviceChargingStatusUsingDevice(QvDeviceInterface *device) override { Q_UNUSED(device); }
    void getDeviceMacroKeysCoverInfo() override {}
    void getMouseSidePadConnectionStatus() override {}
    void getDeviceMode() override {}
    void listenForHIDReportsUsingDevice(QvDeviceInterface *device, bool listen) override { Q_UNUSED(device); Q_UNUSED(listen); }
    void listenForDeviceAttachmentUsingDevice(QvDeviceInterface *device, bool listen) override { Q_UNUSED(device); Q_UNUSED(listen); }
    void startAutoAdjustMicLevel() override {}
    void stopAutoAdjustMicLevel() override {}
    void resetDeviceToDefault() override {}
    void setDeviceMode(int mode, quint8 parameter) override { Q_UNUSED(mode); Q_UNUSED(parameter); }
    void setDefaultMultimediaMapToDriver() override {}
    void setGameModeUsingDevice(QvDeviceInterface *device, int value) override { Q_UNUSED(device); Q_UNUSED(value); }
    void setGameModeLED(bool on) override { Q_UNUSED(on); }
    void setLightingToSpectrumCycling() override {}
    void setAdvanceLightingToPreviousBasic() override {}
    void setReactiveEffectToStaticEffectForMousemat() override {}
    void switchToGameMode(bool recording) override { Q_UNUSED(recording); }
    void setMacroLED(QvDeviceInterface *device, bool on) override { Q_UNUSED(device); Q_UNUSED(on); }
    void setLEDEffectStatic(QvDeviceInterface *device) override { Q_UNUSED(device); }
    void clearOTFSpecialEffect() override {}
    void setLEDTransitionTime(bool fade, QvDeviceInterface *device) override { Q_UNUSED(fade); Q_UNUSED(device); }
    void setKBLEDStaticEffectUsingDevice(QvDeviceInterface *device, quint8 effect, quint8 classId) override
    {
        Q_UNUSED(device);
        Q_UNUSED(effect);
        Q_UNUSED(classId);
    }
    void setTempKBRGBColorUsingDevice(QvDeviceInterface *device, const QVariantMap &rgb, quint8 classId) override
    {
        Q_UNUSED(device);
        Q_UNUSED(rgb);
        Q_UNUSED(classId);
    }

protected:
    // Sends a push to the configurator's port.
    void push(qint32 messageId, const QVariantMap &payload) const;

private:
    void readDeviceSettings(const QVariantMap &deviceSettings);
    [[nodiscard]] bool isLightingResetType() const;

    QvDeviceManagerServices _services;
    QvCoreEngineAppDelegate *const mCoreEngineAppDelegate; // not owned
    std::unique_ptr<QvProfileMacroFacade> mProfileMacroController;
    std::unique_ptr<QvDeviceSettingsController> mDeviceSettingsController;
    std::shared_ptr<QvDevice> _device;
    std::unique_ptr<QvLightingCompositor> _prismelEffectsManager;
    std::unique_ptr<QvSessionEvents> _sessionEvents;
    std::unique_ptr<qv::hid::HidInputMonitor> _hidManager;

    QVariantMap _defaultSettings;
    QVariantMap _defaultProfile;
    QVariantMap _invertedDefaultProfile;
    QVariantMap _specialEffects;
    QVariantMap _deviceInfoDict;
    QVariantMap mSavedProfiles;
    QString _deviceType;
    QString _productName;
    quint16 _productID = 0;

    std::atomic<bool> _userlogsout {true};
    std::atomic<bool> _isDeviceWired {false};
    std::atomic<bool> _deviceEditionAvailable {false};
    std::atomic<bool> _gameModeRestoreValue {false};
    std::atomic<bool> _deviceBrightnessSingleKey {false};
    std::atomic<bool> _scaleDPI {false};
    std::atomic<float> _calibrationVersion {1.0f};
    std::atomic<bool> _isScreenLocked {false};
    std::atomic<bool> _turnOnLED {false};
    std::atomic<bool> _serialNumberRequest {false};
    std::atomic<qint8> _calibrationType {-1};
    std::atomic<bool> _dataNeedsMigration {false};
    std::atomic<bool> _deviceSupportsVelmora1_0 {false};
    std::atomic<int> _minFwVersionWithDeviceEdition {0};
    std::atomic<quint8> _layout {0};
    bool _queryAudioEdition = false;
    std::atomic<bool> _monitoring {false};
    std::atomic<qint8> _calibrationClickCount {0};
    std::atomic<qint32> _keymapLEDCheckerCount {0};
    std::atomic<bool> _toRefreshKeypadEffect {false};
    bool _supportsMouseOrientation = false;
    bool _supportsUnderglowLED = false;
    bool _supportsMultipleSidePanels = false;
    quint8 _prismelMatrixColumnEnd = kMatrixColumnEnd;
    qint64 _prismelMatrixMaxRow = kMatrixMaxRow;
    qint64 _prismelMatrixMaxColumn = kMatrixMaxColumn;
    std::atomic<qint64> _connectedSidePanel {0};
};
