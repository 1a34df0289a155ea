#pragma once
// Applies a settings dictionary to a product's device: keeps only the keys
// the product's default profile has, sorts them into the sensitivity,
// lighting and remaining groups, handles a few keys itself and hands every
// other key K to the first feature controller that answers the operation
// "K:" with the argument array of its key. Owns the product's feature
// controllers; one per device manager, for the life of the process.
//
// Threads: applications run on the caller's thread (the main thread for
// requests, the storage bridge's change queue, a product queue's worker for
// reply handlers). The process-wide auto-sync map is touched only under its
// lock.

#include "engine/core/QvCommandQueueInterface.h"
#include "engine/manager/QvAudioSystemSettings.h"
#include "engine/manager/QvFeatureController.h"
#include "engine/manager/QvMicSystemSettings.h"
#include "platform/foundation/SerialQueue.h"

#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <array>
#include <map>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>

class QvDeviceCustomRGBLED;
class QvDeviceInterface;
class QvDeviceMacro;
class QvDeviceProfiles;
class QvLightingCompositor;
class QvProfileMacroFacade;

class QvDeviceSettingsController
{
public:
    // Keys handled here rather than routed.
    static constexpr char kIsDeviceWired[] = "IsDeviceWired";
    static constexpr char kNeedToUpdateDevice[] = "NeedToUpdateDevice";
    static constexpr char kDPIX[] = "DPIX";
    static constexpr char kDPIY[] = "DPIY";
    static constexpr char kLighting[] = "Lighting";
    static constexpr char kLEDEffectList[] = "LEDEffectList";
    static constexpr char kGameMode[] = "GameMode";
    static constexpr char kGameModeLED[] = "GameModeLED";
    static constexpr quint16 kPlatform1000 = 0x1000;
    static constexpr quint16 kPlatform2000 = 0x2000;
    static constexpr quint16 kPlatform4000 = 0x4000;

    // Routing order of the feature controllers; a slot stays empty until its
    // controller is built.
    enum Slot : int {
        APM = 0,
        Button,
        Key,
        LED,
        AudioSystemSettings,
        DeviceAudio,
        SlotCount
    };

    // initWithPID:profileMacroController:andDefaultSettings: the facade is
    // the manager's (not owned; it outlives the controller).
    QvDeviceSettingsController(quint16 pid, QvProfileMacroFacade *facade, const QVariantMap &defaultSettings,
                               std::shared_ptr<QvCommandQueueInterface> commandQueue);
    ~QvDeviceSettingsController();
    QvDeviceSettingsController(const QvDeviceSettingsController &) = delete;
    QvDeviceSettingsController &operator=(const QvDeviceSettingsController &) = delete;

    // -1 when the key dispatch had no key at all, otherwise 0 (also when
    // the device has no link).
    int setDeviceSettings(const QVariantMap &settings, int classID, QvDeviceInterface *device);
    // Headset audio is created at link-up; nothing until it is built.
    void initializeAudioSettings();
    // What the headset audio and the microphone format objects use (a new
    // HID monitor each call). Given right after creation, it creates the
    // headset audio object of a "Headset" and the format object of a
    // "Microphone" naming its input; without it neither exists.
    using AudioServicesFactory = std::function<QvAudioSystemSettings::Services()>;
    void setAudioServices(AudioServicesFactory factory);
    [[nodiscard]] QvMicSystemSettings *deviceMicSettings() const { return mDeviceMicSettings.get(); }
    // Clears the custom colour controller's cache, when there is one.
    void resetRGBMatrixCache();
    // YES for 13 (starlight) while a basic starlight effect is set.
    [[nodiscard]] bool isSoftwareDrivenEffect(qint64 effect) const;

    // Sensitivity, read-back, on-board profile and macro, and basic effect
    // operations (QvDeviceSettingsController+OnDevice.cpp).
    // Only the sensitivity keys of a profile; -1 when no key was handled.
    int setDeviceDPISettings(const QVariantMap &settings, int classID, QvDeviceInterface *device);
    // Reads the settings the dictionary's keys name; -1 for no key.
    int getDeviceSettings(const QVariantMap &settings, int classID, QvDeviceInterface *device);
    int setDeviceBrightnessSettings(const QVariantMap &settings, int classID, QvDeviceInterface *device);
    int setGameLogoStatus(const QVariantMap &settings, int classID, QvDeviceInterface *device);
    // Per-key colours on platforms 0x2561 and 0x2562 of an attached device.
    void setCustomRGBKeys(const QVariant &keys, QvDeviceInterface *device);
    // Forwarded to the headset audio settings; nothing without them.
    void startAutoAdjustMicLevel();
    void stopAutoAdjustMicLevel();
    void setNahimicState(const QVariant &state);
    void executeDPIRequestToDeviceUsingDevice(QvDeviceInterface *device, int x, int y, int maxDPI,
                                              bool driverShouldHandle);
    // [device, operation, macro id] and [device, operation, macro id, data]; -1.
    int getDeviceMacroDetails(const QVariantList &arguments);
    int setDeviceMacroDetails(const QVariantList &arguments);
    int getAllProfilesFromDevice(QvDeviceInterface *device);
    int getProfileIdListsFromDevice(QvDeviceInterface *device);
    int getActiveProfileFromDevice(QvDeviceInterface *device);
    int getProfileNameBasedOnProfileID(const QVariantList &profileIDs, quint16 pid, QvDeviceInterface *device);
    int setAddNewProfileToDevice(QvDeviceInterface *device, int profileID);
    int setDeleteProfileToDevice(QvDeviceInterface *device, int profileID);
    int setActiveProfileToDevice(QvDeviceInterface *device, int profileID);
    int setProfileNameToDevice(QvDeviceInterface *device, int profileID, const QString &name);
    void setPrismelEffectRippleBasic(const QVariant &description);
    void setPrismelEffectFireBasic(const QVariant &description);
    void setPrismelEffectStarlightBasic(const QVariant &description);
    void setPrismelEffectRippleBasicDefault(const QVariant &description);
    void setPrismelEffectFireBasicDefault(const QVariant &description);
    void setPrismelEffectStarlightBasicDefault(const QVariant &description);
    [[nodiscard]] QvDeviceProfiles *profilesController() const { return mDeviceProfilesController.get(); }
    [[nodiscard]] QvDeviceMacro *macroController() const { return mDeviceMacroController.get(); }
    // The "layerKeys" of a basic layer for a rows x columns matrix.
    [[nodiscard]] static QVariantMap basicLayerKeys(qint64 rows, qint64 columns);

    // Whole-dictionary settings of platforms 0x1000 and 0x2000 (a few fixed
    // commands); both return 0 (QvDeviceSettingsController+Legacy.cpp).
    int setPlatform1000DeviceSettings(const QVariantMap &settings, QvDeviceInterface *device);
    int setPlatform2000DeviceSettings(const QVariantMap &settings, QvDeviceInterface *device);
    [[nodiscard]] quint8 pollRate() const { return mPollRate; }
    [[nodiscard]] quint8 ledStatus() const { return mLedStatus; }

    // Basic lighting switching and auto-sync
    // (QvDeviceSettingsController+Lighting.cpp).
    static constexpr char kAutoSyncNotification[] = "AutoSyncNotificationForQuorvikDeviceSettings";
    // The engine's user default of a product's last basic lighting (%1: the
    // product name).
    static constexpr char kLastBasicEffectStored[] = "lastbasiceffectstored%1";
    void setLightingEffects(const QVariantMap &settings, QvDeviceInterface *device, int classID);
    void switchToBasicForDevice(QvDeviceInterface *device, int classID);
    void switchToSpectrumCyclingForDevice(QvDeviceInterface *device, int classID);
    void updateLastBasicRGBSettingBeforeLogout(const QVariantMap &lighting, QvDeviceInterface *device);
    void autoSyncNotificationHandler(const QVariantMap &userInfo);
    // Blocks until the pending immediate auto-sync (if any) has been handed
    // to the auto-sync queue.
    void waitForPendingAutoSync();
    // A copy of the process's auto-sync map.
    [[nodiscard]] static std::map<quint16, QVariantList> autoSyncMap();
    static void setAutoSyncEffectsOfProduct(quint16 pid, const QVariantList &effects);

    // The controller of a routing slot, and its replacement (takes it).
    [[nodiscard]] QvFeatureController *controller(Slot slot) const { return _controllers.at(slot).get(); }
    void setController(Slot slot, std::unique_ptr<QvFeatureController> controller);
    // The custom per-key colour controller.
    [[nodiscard]] QvDeviceCustomRGBLED *customRGBLEDController() const { return mDeviceCustomRGBLEDController.get(); }
    // The first controller of the routing order that answers the operation.
    [[nodiscard]] QvFeatureController *routeOperation(const QString &operation, quint16 platform) const;

    // Accessors.
    [[nodiscard]] quint16 productID() const { return _productID; }
    [[nodiscard]] QString productName() const;
    void setProductName(const QString &name);
    void setPrismelEffectsManager(QvLightingCompositor *compositor);
    [[nodiscard]] bool specialOTFEffectRunning() const { return _specialOTFEffectRunning; }
    void setSpecialOTFEffectRunning(bool running) { _specialOTFEffectRunning = running; }
    [[nodiscard]] QVariant basicRippleEffect() const { return _basicRippleEffect; }
    void setBasicRippleEffect(const QVariant &effect) { _basicRippleEffect = effect; }
    [[nodiscard]] QVariant basicFireEffect() const { return _basicFireEffect; }
    void setBasicFireEffect(const QVariant &effect) { _basicFireEffect = effect; }
    [[nodiscard]] QVariant basicStarLightEffect() const { return _basicStarLightEffect; }
    void setBasicStarLightEffect(const QVariant &effect) { _basicStarLightEffect = effect; }
    [[nodiscard]] quint16 minDPIValue() const { return _minDPIValue; }
    void setMinDPIValue(quint16 value) { _minDPIValue = value; }
    [[nodiscard]] bool autoSyncEnabled() const { return mAutoSyncEnabled; }
    [[nodiscard]] const QVariantMap &defaultProfile() const { return _defaultProfile; }
    [[nodiscard]] QVariantMap lastBasicRGBSetting() const;
    [[nodiscard]] QVariantList lastBasicLightingsInfoForAltLogoDevice() const;
    [[nodiscard]] QVariantMap autoSyncData() const;
    [[nodiscard]] qint64 prismelMatrixMaxRow() const { return _prismelMatrixMaxRow; }
    [[nodiscard]] qint64 prismelMatrixMaxColumn() const { return _prismelMatrixMaxColumn; }

    // The process's auto-sync map entry of a product: the auto-sync effect
    // numbers of its last applied lighting; nothing when it has none.
    [[nodiscard]] static std::optional<QVariantList> autoSyncEffectsOfProduct(quint16 pid);

    // The description of the lowest LED id in an "LEDEffectList" (keys are
    // LED ids in decimal; other keys come after them in key order).
    [[nodiscard]] static QVariantMap firstValueOfEffectList(const QVariantMap &effectList);

private:
    struct Application;

    int dispatchKeys(const QVariantMap &settings, int classID, QvDeviceInterface *device,
                     const QVariantMap &directions, quint16 platform);
    void dispatchKey(Application &application, const QString &key, const QVariant &value);
    void applyDPI(Application &application, const QString &key);
    void applyLighting(Application &application, const QVariant &ledList);
    void applyCustomKeys(const Application &application, const QVariantList &leds, const QVariantMap &effectList);
    void applyAdvancedLayers(const Application &application, const QVariantMap &firstEffect);
    void mergeIntoLastBasic(const QVariantMap &led);
    void finishAutoSync(const Application &application);
    // Routes and runs; false when no controller answered.
    bool perform(const QString &operation, const QVariant &argument, quint16 platform);
    bool performOnSlot(Slot slot, const QString &operation, const QVariant &argument);

    void dispatchSensitivityKey(Application &application, const QString &key, const QVariant &value);
    void handOverBasicLayer(const QVariantMap &layer, bool layersFirst);
    // The acceleration keys: the value of "Acceleration" when the settings
    // have one, else "AccelerationOn" as an on/off switch.
    void applyAcceleration(const Application &application);
    // The DPI and acceleration keys; false for any other key.
    bool applyPointerKey(Application &application, const QString &key);

    const quint16 _productID;
    QvProfileMacroFacade *const mProfileMacroController;
    std::shared_ptr<QvCommandQueueInterface> _commandQueue;
    std::array<std::unique_ptr<QvFeatureController>, SlotCount> _controllers;
    AudioServicesFactory _audioServices;
    std::unique_ptr<QvMicSystemSettings> mDeviceMicSettings;
    void createHeadsetAudio(bool setProtocolVersion);
    std::unique_ptr<QvDeviceCustomRGBLED> mDeviceCustomRGBLEDController;
    std::unique_ptr<QvDeviceProfiles> mDeviceProfilesController;
    std::unique_ptr<QvDeviceMacro> mDeviceMacroController;
    QvLightingCompositor *mPrismelEffectsManager = nullptr;

    void registerForAutoSync();
    void unregisterForAutoSync();
    quint64 _autoSyncObserver = 0;
    std::unique_ptr<qv::SerialQueue> pendingAutosyncQ;
    quint8 mDPIX = 0;
    quint8 mDPIY = 0;
    quint8 mPollRate = 3;
    quint8 mLedStatus = 0;

    mutable std::mutex _lock; // the fields below that other threads read
    QString _productName;
    QVariantMap _autoSyncData;
    QVariantMap _lastBasicRGBSetting;
    QVariantList mLastBasicLightingsInfoForAltLogoDevice;

    QVariantMap _defaultProfile;
    QVariantMap _defaultSettings;
    bool mAutoSyncEnabled = false;
    bool _specialOTFEffectRunning = false;
    QVariant _basicRippleEffect;
    QVariant _basicFireEffect;
    QVariant _basicStarLightEffect;
    quint16 _minDPIValue = 0;
    std::atomic<qint64> _prismelMatrixMaxRow {6};
    std::atomic<qint64> _prismelMatrixMaxColumn {22};
};
