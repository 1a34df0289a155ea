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

#include "engine/core/QvDeviceFeatureOperations.h"
#include "engine/core/QvDeviceMacroOperations.h"
#include "engine/devices/QvDeviceProtocol.h"
#include "engine/lighting/QvPrismelDeviceManagerInterface.h"
#include "engine/manager/QvDeviceManager.h"
#include "engine/manager/QvDeviceManagerServices.h"
#include "platform/foundation/MainQueueTimer.h"
#include "engine/storage/QvCoreDataDeviceProtocol.h"

#include "platform/foundation/NotificationCenter.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QvDevice;
class QvDeviceSettingsController;
class macroHIDListener;
struct QvSurfaceCalibrationCommands;

class QvProductDeviceManager : public QvDeviceManager,
                               public QvDeviceProtocol,
                               public qv::QvCoreDataDeviceProtocol,
                               public qv::QvPrismelDeviceManagerInterface,
                               public QvDeviceMacroOperations,
                               public QvDeviceFeatureOperations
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

    // Device commands of the calibration and query operations.
    void startNewCalibration(quint8 type) override;
    virtual void stopNewCalibration(quint8 type);
    virtual void startNewManualCalibration();
    virtual void stopNewManualCalibration();
    virtual void getLEDEffectForLEDID(quint8 ledID, QvDevice *device, quint16 platform);

    // Queries, indicator LEDs, calibration and proximity sensor commands,
    // queued under "CommandReply" (QvProductDeviceManager+Queries.cpp).
    static constexpr char kCommandReply[] = "CommandReply";
    void getVelmoraCloudState();
    void setVelmoraCloudState(quint8 state);
    void setLayout(quint8 layout, quint8 edition);
    void getDeviceAmbidextrousInfo();
    void setDeviceAmbidextrousInfoWithOrientation(quint8 orientation);
    void getGameModeState();
    [[nodiscard]] quint8 getDeviceEditionValue() const { return _edition; }
    void setLEDEffect(QvDeviceInterface *device) override;
    void setBlinkingEffect(QvDeviceInterface *device) override;
    void setBlinkingEffect(QvDeviceInterface *device, quint8 onPeriod, quint8 offPeriod, quint8 ledID,
                           quint16 platform, quint8 attempts);
    void setLED(quint8 ledID, quint8 effect, QvDeviceInterface *device, quint16 platform);
    void setLEDBrightnessKBOnNormalMode(int percent);
    void setLEDKBEffect(quint8 effect);
    void getLEDTransitionTimeFromDevice(QvDeviceInterface *device);
    void initiateCalibration(float version) override;
    void stopNewCalibration(quint8 type, quint8 sensorID) override;
    void getCalibrationResults();
    void getCalibrationResultsV2();
    void getProximitySensorCalibrationData();
    void setProximitySensorCalibrationData(const QVariantMap &data);
    void setProximitySensorState(quint8 state);
    void setProximitySensorMaxThreshold(quint16 maximum, quint16 minimum);
    void setProximitySensorConfig(const QVariantMap &config);
    void getProximitySensorConfig();
    [[nodiscard]] static int generateMacroID(const QVariantList &macroIds);
    [[nodiscard]] bool calibrationInitiated() const { return _calibrationInitiated; }

    // Forwards to the device object, its key-assignment runtime, the
    // settings controller and the store; game mode, the multimedia map, the
    // on-board defaults, maximum sensitivity, modifier colours, headset
    // audio events and lighting layers (QvProductDeviceManager+Commands.cpp).
    void listenForHIDReportsUsingDevice(QvDeviceInterface *device, bool listen) override;
    void listenForDeviceAttachmentUsingDevice(QvDeviceInterface *device, bool listen) override;
    void startAutoAdjustMicLevel() override;
    void stopAutoAdjustMicLevel() override;
    // The headset audio's master switch, through the settings controller.
    void setNahimicState(bool state);
    // Driver first, then the 0x0008 command; nothing without a device.
    void setGameModeUsingDevice(QvDeviceInterface *device, int value) override;
    void switchToGameMode(bool recording) override;
    // Asks the layout when the default profile has a "MultimediaMap"; the
    // layout answer hands the map to the driver.
    void setDefaultMultimediaMapToDriver() override;
    // The map for a layout byte: of a list, entry 0 when it has one entry,
    // else entry 1 below 128 and entry 0 from 128; a dictionary as it is;
    // nothing otherwise.
    [[nodiscard]] static std::optional<QVariantMap> multimediaMapForLayout(const QVariant &map, quint8 layout);
    // Synchronous, while the device is attached: the 0x2000 profile block
    // or the two 0x2560 button writes; nothing for other platforms.
    void resetDeviceToDefault() override;
    void setDeviceToMaxDPI() override;
    void processModifer(quint8 modifiers) override;
    // The colour of the held modifier groups; nothing for a byte that holds
    // both bits of a group or a bit outside them.
    [[nodiscard]] static std::optional<std::array<quint8, 3>> modifierColour(quint8 modifiers);
    // "AudioNotificationKey" of this product: mute, microphone volume or
    // the audio link status (MessageID 3).
    void handleAudioNotification(const qv::Notification &notification);
    // uuid -> layer, or nothing.
    [[nodiscard]] QVariant getAllRGBLayersForProfile(const QVariant &profileId) override;
    // uuid -> stored layer for each of the ids that has one; nothing when
    // none has, or without ids or a profile id.
    [[nodiscard]] QVariant getRGBLayers(const QVariantList &layerIds, const QVariant &profileId);
    void setRGBLayers(const QVariantMap &layers, const QVariant &profileId) override;
    void deleteRGBLayers(const QVariantList &uuids, const QVariant &profileId) override;

    // Answers of the manager's own commands and the controllers' decoded
    // reads, to the configurator (QvProductDeviceManager+Replies.cpp).
    void commandReplyReceived(const qv::Notification &notification);
    void commandProfilesReplyReceived(const qv::Notification &notification);
    [[nodiscard]] quint16 fwVersion() const { return _fwVersion; }
    [[nodiscard]] bool fwVersionAvailable() const { return _fwVersionAvailable; }
    [[nodiscard]] QString serialNumber() const;
    [[nodiscard]] quint8 edition() const { return _edition; }
    [[nodiscard]] bool isFetchingDone() const { return _isFetchingDone; }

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
    [[nodiscard]] bool userlogsout() const override { return _userlogsout; }
    [[nodiscard]] qint8 calibrationType() const { return _calibrationType; }
    void setCalibrationType(qint8 type) override { _calibrationType = type; }
    [[nodiscard]] float calibrationVersion() const { return _calibrationVersion; }
    [[nodiscard]] int minFwVersionWithDeviceEdition() const { return _minFwVersionWithDeviceEdition; }
    [[nodiscard]] bool dataNeedsMigration() const override { return _dataNeedsMigration; }
    void setDataNeedsMigration(bool migrate) override { _dataNeedsMigration = migrate; }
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
    // The same products keep no basic lighting of their own on the device.
    [[nodiscard]] bool isProductShouldNotSaveLighting() const { return isProductSupportsLightingTransition(); }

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
    void setUserlogsout(bool loggedOut) override { _userlogsout = loggedOut; }
    // 1 the active profile, 2 the stored profiles, 7 the stored device
    // settings, 8 the product information settings; nothing otherwise or
    // when the store has none.
    [[nodiscard]] QVariant manageProfiles(int query) override;
    // The profile, query and lighting operations below join with their
    // controllers; until then they send nothing and answer nothing.
    // Profile and settings operations 0 to 22; the product information
    // settings on success, nothing on failure or for a code without one.
    QVariant manageDeviceProfilesAndSettingsWithData(const QVariant &data, int operation) override;
    // Pushes a profile changed without a request (58).
    static constexpr qint32 kChangedProfilePush = 58;
    [[nodiscard]] QVariant getActiveProfileSettings() override;
    // Stores recorded macro items (trimmed as recordings are); 0 and
    // nothing stored when nothing is left to store, so the macro keeps its
    // events. With on-board macros the stored macro goes out under
    // "MacroHandlerFromDevice".
    [[nodiscard]] int saveRecordedItems(const QVariantList &items, bool isAppend, const QVariant &macroId,
                                        bool hasVelmora);
    // 0 read local, 1 apply and store local, 2 read synchronised, 3 store
    // synchronised calibration settings.
    QVariant manageSurfaceCalibrationWithDictionary(const QVariant &dictionary, int operation) override;
    // The sensor commands of the last applied calibration.
    [[nodiscard]] QVariantMap lastCalibrationCommands() const { return _lastCalibrationCommands; }
    void getFirmwareVersion() override;
    void getSerialNumber() override;
    void setSerialNumberRequest(bool requested) override { _serialNumberRequest = requested; }
    void getEditionInfoWithFWVersion(quint16 version) override;
    void getBatteryLevelUsingDevice(QvDeviceInterface *device) override;
    void getDeviceChargingStatusUsingDevice(QvDeviceInterface *device) override;
    void getDeviceMacroKeysCoverInfo() override;
    void getMouseSidePadConnectionStatus() override;
    void getDeviceMode() override;
    void setDeviceMode(int mode, quint8 parameter) override;
    void setGameModeLED(bool on) override;
    void setMacroLED(QvDeviceInterface *device, bool on) override;
    void setLEDEffectStatic(QvDeviceInterface *device) override;
    void setLEDTransitionTime(bool fade, QvDeviceInterface *device) override;
    void setKBLEDStaticEffectUsingDevice(QvDeviceInterface *device, quint8 effect, quint8 classId) override;
    void setTempKBRGBColorUsingDevice(QvDeviceInterface *device, const QVariantMap &rgb, quint8 classId) override;

    // Macros, the recorder, on-board macros, inter-device functions and
    // migration (QvDeviceMacroOperations, QvDeviceFeatureOperations). The
    // store operations forward to the facade (QvProductDeviceManager+Macros
    // .cpp); recording and on-the-fly recording are in +Recording.cpp. The
    // calibration, migration flag, LED and log-in operations of the two
    // interfaces are declared above. Main thread, except
    // manageDeviceMacroWithData and addSequenceDataToMacro, which also come
    // from the product's command-queue worker.
    [[nodiscard]] QVariant getAllMacros() override;
    [[nodiscard]] QVariant getMacroWithId(const QVariant &macroId) override;
    [[nodiscard]] QVariant getMacro(quint32 position) override;
    [[nodiscard]] int deleteMacroWithId(const QVariant &macroId) override;
    // deleteMacro: by position in the product's own macro list.
    [[nodiscard]] int deleteMacro(quint32 position);
    void deleteAllMacro() override;
    [[nodiscard]] int createMacroDetails(const QString &name, int delay, const QVariant &macroId) override;
    [[nodiscard]] int createMacroDetails(const QString &name, int delay, quint32 macroIndex) override;
    [[nodiscard]] int createMacroDetailsWithSequence(const QString &name, const QVariantList &sequence,
                                                     const QVariant &macroId) override;
    [[nodiscard]] int changeMacroDetails(const QString &name, const QVariant &macroId) override;
    [[nodiscard]] int deleteMacroEvent(const QVariant &macroId, quint32 tableIndex) override;
    [[nodiscard]] int updateSequenceInfoWithId(const QVariant &macroId, quint32 sequenceIdx,
                                               const QVariantMap &item) override;
    [[nodiscard]] int updateDelayinSequenceWithMacroId(const QVariant &macroId, quint32 delayIndex, int delay) override;
    [[nodiscard]] QVariant getSequenceDictWithMacroId(const QVariant &macroId, quint32 sequenceIdx) override;
    [[nodiscard]] QVariant getEventMessages(const QVariant &macroId) override;
    // -1 and nothing stored when a text stands for no event.
    [[nodiscard]] int updateMacroDetail(const QVariantList &texts, const QVariant &macroId) override;
    [[nodiscard]] int deleteAllEvents(quint32 position, QvDeviceInterface *device) override;
    // -1 and nothing changed when the row names no event of a stored macro.
    [[nodiscard]] int copyDelayToEvents(int row, quint32 position, bool hasNoDelay,
                                        QvDeviceInterface *device) override;
    [[nodiscard]] int addSequenceDataToMacro(int number, QvDeviceInterface *device,
                                             const QVariant &sequence) override;
    // The legacy product list's active profile number back to 0.
    void resetActiveProfileNumberForVelmora();
    // [device, macro id, name or events]: 0 add, 1 name, 2 delete, 8 write
    // events; 5 count, 6 read name, 7 read events, 9 id list, 11 storage.
    // Nothing for another code or a missing item.
    void manageDeviceMacroWithData(const QVariantList &data, int operation) override;

    // A start that the recorder refuses gives the device back its settings.
    [[nodiscard]] int startRecording(const QVariant &macroId, const QVariant &name, qint64 delayMs, bool isAppendMacro,
                                     int callerProdID, QvDeviceInterface *device) override;
    [[nodiscard]] int stopRecording(int eventsCount, QvDeviceInterface *device) override;
    [[nodiscard]] int saveRecordedSequence(bool isAppend, const QVariant &macroId, bool hasVelmora,
                                           QvDeviceInterface *device) override;
    [[nodiscard]] int startSingleKey(int callerProdID, QvDeviceInterface *device, bool isOTF) override;
    [[nodiscard]] int startEdit(int callerProdID, QvDeviceInterface *device) override;
    [[nodiscard]] int stopSingleKey(QvDeviceInterface *device) override;
    [[nodiscard]] int startRecordingOTF(QvDeviceInterface *device) override;
    [[nodiscard]] QVariantMap stopRecordingOTF(QvDeviceInterface *device) override;
    [[nodiscard]] int cancelRecordingOTF(QvDeviceInterface *device) override;
    [[nodiscard]] macroHIDListener *deviceHIDListener() const { return mDeviceHIDListener.get(); }
    [[nodiscard]] bool macroAppend() const { return isMacroAppend; }
    [[nodiscard]] bool macroOTF() const { return isMacroOTF; }
    [[nodiscard]] bool singleRunning() const { return isSingleRunning; }
    [[nodiscard]] QString otfId() const { return _OTFId; }
    [[nodiscard]] quint64 otfIndex() const { return _OTFindex; }

    [[nodiscard]] QVariant getInterdeviceFunctions() override;
    [[nodiscard]] int manageInterdeviceWithData(const QVariantList &data, int operation) override;
    [[nodiscard]] int addNewProfileWithData(const QVariantList &data) override;
    // A request without parameters on the product queue, answered under
    // "CommandReply" (+Queries.cpp).
    void executeRequestToDeviceUsingDevice(QvDeviceInterface *device, quint8 commandType, quint16 commandID);
    // The macro list request (26) to the engine's own port.
    static constexpr qint32 kGetMacrosRequest = 26;
    // Device events and store callbacks (QvProductDeviceManager+Events.cpp,
    // +CalibrationEvents.cpp, +StoreCallbacks.cpp); the active profile sent
    // again, the lighting fallbacks, the on-the-fly lighting feedback and the
    // mouse-mat rule (+Lighting.cpp); the battery monitor and the login state
    // (+Battery.cpp).
    static constexpr qint32 kActiveProfilePush = 10;
    static constexpr qint32 kCalibrationInfoPush = 74;
    static constexpr qint32 kLayerSavedPush = 95;
    static constexpr qint32 kLayerRemovedPush = 96;
    // Requests to the engine's own port.
    static constexpr qint32 kUpdateDeviceSettingsRequest = 6;
    static constexpr qint32 kSetActiveProfileRequest = 10;
    static constexpr qint32 kStartRecordingOTFRequest = 35;
    static constexpr qint32 kStopRecordingOTFRequest = 36;
    static constexpr qint32 kCancelRecordingOTFRequest = 39;
    static constexpr qint32 kProfilesOfAllDevicesRequest = 62;
    static constexpr qint32 kStopCalibrationRequest = 85;
    // A preset calibration is stopped once it has this many samples.
    static constexpr qint64 kCalibrationSampleLimit = 1000;
    static constexpr char kUserLoggedInNotification[] = "VelmoraUserLoggedInSuccessNotification";

    void activeProfileChanged(const QVariant &profileID) override;
    void profileSettingChanged(const QVariant &settings, const QVariant &uuid) override;
    void profileSensitivityUpdatedForProfile(const QVariant &settings, const QVariant &uuid) override;
    void sensitivityUp(bool up, quint16 dpix, quint16 dpiy) override;
    // Details {"device", "command", "param1", "param2"}; acts on the
    // manager of "device" while its link is up.
    void interDevicePressed(bool pressed, const QVariant &functionDetails) override;
    void deviceBrightnessUp(bool up) override;
    void gameModePressed() override;
    void logoPressed() override;
    void otfmPressed(bool pressed) override;
    void otfmCancelled() override;
    void calibrationStarted() override;
    void calibrationStopped() override;
    void calibrationHalted() override;
    void calibrationReset() override;
    void calibrationTooFast() override;
    void calibrationResumeSpeed() override;
    void calibrationDataReceived(quint8 data, quint8 qData) override;
    void refreshWirelessDeviceWhenOff() override;
    void refreshWirelessDeviceFromOff() override;
    void deviceSidePadChanged(qint32 panel) override;
    [[nodiscard]] bool otfmStarted() const { return _otfmStarted; }
    [[nodiscard]] bool isCalibrationStarted() const { return _calibrationStarted; }
    // The running means of the samples and their sums of squared
    // deviations (the variance times samples - 1).
    struct CalibrationStatistics
    {
        qint64 samples, q0Samples, q1Samples;
        double mean, squares, q0Mean, q0Squares, q1Mean, q1Squares;
    };
    [[nodiscard]] CalibrationStatistics calibrationStatistics() const;

    // Store callbacks (qv::QvCoreDataDeviceProtocol); the status of a
    // finished write is not answered.
    void pelluxStartDownloading(bool started, const QString &deviceName) override;
    // The steps that end a download, without touching its bookkeeping.
    void createDeafultProfileForDevice(const QString &deviceName);
    void profilesUpdatedWithUUID(const QString &uuid, int updateType) override;
    void rgblayerUpdated(const QString &layerUUID, const QString &profileUUID, int updateType) override;
    void macrosUpdatedWithUUID(const QString &uuid, int updateType) override;
    void userUpdateWithType(int updateType) override;
    [[nodiscard]] bool downloading() const { return _downloading; }

    // On-the-fly lighting feedback from the product's "OTF Effects" layers.
    [[nodiscard]] bool hasSpecialOTF() const;
    bool activateOTFStartEffect();
    bool activateOTFAssignmentEffect();
    void clearOTFSpecialEffect() override;
    void setReactiveEffectToStaticEffectForMousemat() override;
    // The profile's lighting with reactive zones made static in their
    // afterglow colours; empty without "Lighting" and "LEDEffectList".
    [[nodiscard]] static QVariantMap mousematStaticLighting(const QVariantMap &profile);

    // The stored active profile applied again; basic and spectrum-cycling
    // lighting.
    void refreshSettingsToDevice();
    void setAdvanceLightingToPreviousBasic() override;
    void setLightingToSpectrumCycling() override;
    // Battery monitor, on the main thread: its settings from the product's
    // default device settings, the poll and the level check.
    void processBatteryNotificationSettings(const QVariantMap &deviceSettings);
    void batteryTimerFired();
    void processNotificationForBatteryLevel(qint64 level);
    [[nodiscard]] bool shouldMonitorBattery() const { return _shouldMonitorBattery; }
    [[nodiscard]] QVariantMap batteryMonitorDict() const { return _batteryMonitorDict; }
    [[nodiscard]] double lastBatteryTimerInterval() const { return _lastBatteryTimerInterval; }
    [[nodiscard]] double lastBatteryCriticalLevel() const { return _lastBatteryCriticalLevel; }
    // The running poll's period; nothing while no poll runs.
    [[nodiscard]] std::optional<qv::Clock::Duration> batteryTimerPeriod() const;
    // Message 1 (low) or 2 (critical) through the device object's
    // notification presenter.
    virtual void showBatteryNotification(int type, const QString &product);
    // Login state: the updater's user status file, and its login notification.
    [[nodiscard]] bool isCurrentUserLoggedIn() const override;
    void isUserLoggedInNotificationReceived(const qv::Notification &notification);
    [[nodiscard]] static QString userStatusFilePath();

protected:
    // Sends a push to the configurator's port.
    void push(qint32 messageId, const QVariantMap &payload) const;

private:
    void readDeviceSettings(const QVariantMap &deviceSettings);
    // Queries and replies (QvProductDeviceManager+Queries.cpp, +Replies.cpp).
    [[nodiscard]] static quint16 platformOf(const QvDeviceInterface *device, quint16 fallback = kDefaultPlatform);
    void queueCommand(QvDeviceInterface *device, quint16 platform, quint8 commandClass, quint16 command,
                      QByteArrayView parameters = {}, quint8 attempts = 10) const;
    void registerReplyObservers();
    void removeReplyObservers();
    void postReplyNotification(const char *format, quint16 pid, const QVariantMap &userInfo) const;
    void decodeGroupA(quint8 commandClass, quint16 command, const quint8 *bytes);
    void decodeGroupH(quint16 command, const quint8 *bytes);
    void serialStep(const quint8 *bytes);
    void editionStep(const quint8 *bytes);
    void layoutStep(const quint8 *bytes);
    void deviceModeStep(const quint8 *bytes);
    void orientationStep(const quint8 *bytes);
    void keypadLEDCheck(const quint8 *bytes);
    void calibrationDataStep(const quint8 *bytes);
    void gameModeStep(const quint8 *bytes);
    // The on-board profile fetch steps (QvProductDeviceManager+Fetch.cpp);
    // false for a read that is not one.
    [[nodiscard]] bool fetchStep(quint16 pid, quint16 messageID, const QVariantMap &userInfo);
    void profilesCounted(quint16 pid, const QVariantMap &userInfo);
    void profileIDsRead(quint16 pid, const QVariantMap &userInfo);
    void activeProfileRead(quint16 pid, const QVariantMap &userInfo);
    void profileNameRead(quint16 pid, const QVariantMap &userInfo);
    void buttonsRead(quint16 pid, const QVariantMap &userInfo);
    // "commandReplyNotification%d" {"TheReplyForProfiles": YES, "MessageID": step}.
    void postFetchStep(quint16 pid, qint32 step) const;
    void registerAudioObserver();
    void removeAudioObserver();
    void storeRead(quint16 pid, quint16 messageID, const QVariantMap &userInfo);
    [[nodiscard]] QVariant profileResult(int status) const;
    void pushChangedProfile(const QVariantMap &profile) const;
    [[nodiscard]] int applyProfile(const QVariantList &items);
    [[nodiscard]] int addProfile(const QVariantList &items);
    [[nodiscard]] int updateProfile(const QVariantList &items, int operation);
    [[nodiscard]] int deleteProfile(const QVariantList &items);
    [[nodiscard]] int setActiveProfile(const QVariantList &items);
    [[nodiscard]] int replaceAllProfiles(const QVariantList &items);
    [[nodiscard]] int readOnDevice(const QVariantList &items, int operation);
    [[nodiscard]] int applyTemporarily(const QVariantList &items);
    void restoreDefaults();
    void setCustomKeyColours(const QVariantList &items);
    [[nodiscard]] bool completeFromDefault(QVariantMap &profile) const;
    [[nodiscard]] int variantOperation(int operation, const QVariantMap &settings, QvDeviceInterface *device);
    [[nodiscard]] bool isLightingResetType() const;

    QvDeviceManagerServices _services;
    QvCoreEngineAppDelegate *const mCoreEngineAppDelegate; // not owned
    std::unique_ptr<QvProfileMacroFacade> mProfileMacroController;
    std::unique_ptr<QvDeviceSettingsController> mDeviceSettingsController;
    std::shared_ptr<QvDevice> _device;
    std::unique_ptr<QvLightingCompositor> _prismelEffectsManager;
    std::unique_ptr<qv::SessionEvents> _sessionEvents;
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
    // Device answers (QvProductDeviceManager+Replies.cpp).
    qv::ObserverId _commandReplyObserver = 0;
    qv::ObserverId _profilesReplyObserver = 0;
    std::atomic<quint16> _fwVersion {0};
    std::atomic<bool> _fwVersionAvailable {false};
    std::atomic<bool> _pendingDeviceEdition {false};
    std::atomic<bool> _pendingMultimediaMapping {false};
    std::atomic<quint8> _edition {0};
    mutable std::mutex _serialNumberLock;
    QString _serialNumber;
    std::atomic<bool> _calibrationInitiated {false};
    std::atomic<bool> _isFetchingDone {false};
    std::atomic<qint64> _numOfSample {0};
    std::atomic<qint64> _numOfQ0Sample {0};
    std::atomic<qint64> _numOfQ1Sample {0};
    std::atomic<double> _curMean {0.0};
    std::atomic<double> _curVar {0.0};
    std::atomic<double> _curQ0Mean {0.0};
    std::atomic<double> _curQ1Mean {0.0};
    QVariantMap _lastCalibrationCommands;
    // Recording (+Recording.cpp, main thread), the sensor commands of an
    // applied calibration (+Calibration.cpp), and the profiles the id step of
    // an on-board fetch stores (+Fetch.cpp).
    void toDefaultsForRecording(QvDeviceInterface *device, bool on);
    void sendGetMacrosRequest() const;
    void sendCalibrationCommands(const QvSurfaceCalibrationCommands &commands);
    // A copy of the first stored profile for each usable on-board id.
    [[nodiscard]] static QVariantList profilesForOnBoardIDs(const QVariantList &stored, QVariantList ids);
    std::unique_ptr<macroHIDListener> mDeviceHIDListener;
    std::atomic<bool> isMacroAppend {false};
    std::atomic<bool> isMacroOTF {false};
    std::atomic<bool> isSingleRunning {false};
    QString _OTFId;
    quint64 _OTFindex = 0;
    qv::ObserverId _audioObserver = 0;
    // Device events, store callbacks, lighting fallback and battery monitor
    // (QvProductDeviceManager+Events.cpp, +StoreCallbacks.cpp, +Lighting.cpp,
    // +Battery.cpp).
    [[nodiscard]] quint16 ownProductID() const;
    [[nodiscard]] QVariant deviceArgument() const;
    void sendToEngine(qint32 messageId, const QVariantMap &request) const;
    [[nodiscard]] QvProductDeviceManager *deviceManagerWithPID(int productId) const;
    void changeProfile(const QVariant &settings, const QVariant &uuid, int operation);
    void reportSensitivity(bool onlyWhenKnownToProcessor);
    void applyTemporaryDPI(bool pressed, quint16 dpiX, quint16 dpiY);
    void sendDeviceSettingsRequest(const QVariantMap &settings, const QVariant &profileID) const;
    void postCalibrationState(qint32 state, bool presetRule) const;
    [[nodiscard]] bool readSensorConfigAfterCalibration();
    bool activateOTFEffect(const char *baseLayer);
    void settleDownload(const QString &deviceName);
    // Work for the main queue, dropped once the manager is gone; the first
    // runs at once on the main thread, the second always later.
    void runOnMainQueue(std::function<void()> work);
    void postToMainQueue(std::function<void()> work);
    void runOnMainQueueAfter(qv::Clock::Duration delay, std::function<void()> work);
    void startBatteryTimer(bool checkedNow);
    void stopBatteryTimer();
    void batteryLinkDown();
    void registerLoginObserver();
    void stopEventsAndBattery();

    // Guards work handed to the main queue: reset first at destruction.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    std::atomic<bool> _profilesUpdated {false};
    std::atomic<bool> _macrosUpdated {false};
    std::atomic<bool> _downloading {false};
    std::atomic<bool> _otfmStarted {false};
    std::atomic<bool> _calibrationStarted {false};
    std::atomic<bool> _calibrationStopRequested {false};
    std::atomic<double> _prevMean {0.0};
    std::atomic<double> _prevVar {0.0};
    std::atomic<double> _prevQ0Mean {0.0};
    std::atomic<double> _curQ0Var {0.0};
    std::atomic<double> _prevQ0Var {0.0};
    std::atomic<double> _prevQ1Mean {0.0};
    std::atomic<double> _curQ1Var {0.0};
    std::atomic<double> _prevQ1Var {0.0};
    // This product's DPI saved by an inter-device temporary DPI press.
    mutable std::mutex _tempDPILock;
    quint16 _tempDPIX0 = 0;
    quint16 _tempDPIY0 = 0;
    // Battery monitor (main thread, but the flag).
    std::atomic<bool> _shouldMonitorBattery {false};
    QVariantMap _batteryMonitorDict;
    double _lastBatteryTimerInterval = 0.0;
    double _lastBatteryCriticalLevel = 0.0;
    // Time of the last battery message less 0.05 s; nothing before the first.
    std::optional<qv::Clock::TimePoint> _lastBatteryCheck;
    std::unique_ptr<qv::MainQueueTimer> _batteryNotificationTimer;
    qv::ObserverId _loginObserver = 0;
};
