#pragma once
// The per-product device manager as the engine core uses it: one per product
// id, created by the device registry from the product's settings and owned by
// it. Every call comes from the main thread. Values that may be "nothing" are
// an invalid QVariant.

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>

class QvCoreEngineAppDelegate;
class QvDeviceInterface;

class QvDeviceManager
{
public:
    // initWithSettings:parent:andIsWired: settings {"Default Settings",
    // "Device Configuration", optional "Preset Patterns" and "Special
    // Effects"}, the engine delegate (kept for registry lookups and answers),
    // and whether the product id is the wired id rather than the dock id.
    // May give nothing.
    using Factory = std::function<std::unique_ptr<QvDeviceManager>(
        const QVariantMap &settings, QvCoreEngineAppDelegate *parent, bool isWired)>;

    virtual ~QvDeviceManager() = default;

    // Creation, state and device events.
    [[nodiscard]] virtual QvDeviceInterface *device() const = 0; // may be absent
    virtual void setMinFwVersionWithDeviceEdition(int version) = 0;
    virtual void setDeviceBrightnessSingleKey(bool singleKey) = 0;
    virtual void setScaleDPI(bool scale) = 0;
    virtual void setCalibrationVersion(float version) = 0;
    virtual void setDeviceSupportsVelmora1_0(bool supports) = 0;
    virtual void setIsDeviceWired(bool wired) = 0;
    // Read by the device object (any thread): the keyboard layout code (bit
    // 7 makes single-key brightness saturate) and single-key brightness.
    [[nodiscard]] virtual quint8 layout() const { return 0; }
    [[nodiscard]] virtual bool deviceBrightnessSingleKey() const { return false; }
    virtual void setMinDPIValue(const QVariant &minimum) = 0;
    virtual void setDeviceInfo(const QVariantMap &deviceInfo) = 0;
    virtual void setDeviceToMaxDPI() = 0;
    virtual void setUserlogsout(bool loggedOut) = 0;
    // "IsUserLoggedIn" of the user status file; false when missing.
    [[nodiscard]] virtual bool isCurrentUserLoggedIn() const = 0;
    // Clears on-the-fly recording and sends request 39 to the engine's port.
    virtual void otfmCancelled() = 0;

    // Profiles and settings.
    // 1 the active profile's settings, 2 the list of stored profiles, 7 the
    // stored device settings, 8 the product information {"DeviceSettings",
    // "Profiles", "Macros"} (which also pushes the active profile, id 10);
    // nothing for any other query.
    [[nodiscard]] virtual QVariant manageProfiles(int query) = 0;
    // The product information when the operation succeeded, else nothing.
    // The data is a list whose device item is the manager's device as
    // QVariant::fromValue<QvDeviceInterface *>; "HasVelmoraSupport" items are
    // booleans. 0 apply ["Profiles", profile, device, velmora]; 3 add
    // [settings, device, velmora]; 4, 20, 21 update [profile id, settings,
    // device, velmora, optional device-only] (20 applies brightness, 21 the
    // game logo); 5 delete [profile id, device, velmora]; 6 set active
    // [profile id, profile, device, velmora]; 9 replace all [profiles,
    // device, velmora]; 17 temporary [profile id, settings, device]; 18
    // (data may be nothing) restore the product's defaults; 19 per-key
    // lighting [profile id, settings, device].
    virtual QVariant manageDeviceProfilesAndSettingsWithData(const QVariant &data, int operation) = 0;
    // The active profile's settings, or nothing.
    [[nodiscard]] virtual QVariant getActiveProfileSettings() = 0;
    // Registered under the product's wired id rather than its dock id.
    [[nodiscard]] virtual bool isDeviceWired() const = 0;
    // Lighting layers of a profile: uuid -> layer dictionary, or nothing.
    [[nodiscard]] virtual QVariant getAllRGBLayersForProfile(const QVariant &profileId) = 0;
    // Saves the layers as the profile's layer list; nothing when either is missing.
    virtual void setRGBLayers(const QVariantMap &layers, const QVariant &profileId) = 0;
    virtual void deleteRGBLayers(const QVariantList &uuids, const QVariant &profileId) = 0;
    // 0 the local calibration settings (or nothing); 1 applies and stores the
    // dictionary and gives a copy.
    virtual QVariant manageSurfaceCalibrationWithDictionary(const QVariant &dictionary, int operation) = 0;

    // Device queries; the answers go to the configurator when the device replies.
    virtual void getFirmwareVersion() = 0;
    virtual void getSerialNumber() = 0;
    virtual void setSerialNumberRequest(bool requested) = 0;
    // The firmware version is not used.
    virtual void getEditionInfoWithFWVersion(quint16 version) = 0;
    virtual void getBatteryLevelUsingDevice(QvDeviceInterface *device) = 0;
    virtual void getDeviceChargingStatusUsingDevice(QvDeviceInterface *device) = 0;
    virtual void getDeviceMacroKeysCoverInfo() = 0;
    virtual void getMouseSidePadConnectionStatus() = 0;
    virtual void getDeviceMode() = 0;
    virtual void listenForHIDReportsUsingDevice(QvDeviceInterface *device, bool listen) = 0;
    virtual void listenForDeviceAttachmentUsingDevice(QvDeviceInterface *device, bool listen) = 0;
    // The microphone's automatic level; new levels are pushed with id 83.
    virtual void startAutoAdjustMicLevel() = 0;
    virtual void stopAutoAdjustMicLevel() = 0;

    // Modes, defaults and lighting.
    virtual void resetDeviceToDefault() = 0;
    // The mode is not used; the parameter is the command's second byte.
    virtual void setDeviceMode(int mode, quint8 parameter) = 0;
    virtual void setDefaultMultimediaMapToDriver() = 0;
    virtual void setGameModeUsingDevice(QvDeviceInterface *device, int value) = 0;
    virtual void setGameModeLED(bool on) = 0;
    virtual void setLightingToSpectrumCycling() = 0;
    virtual void setAdvanceLightingToPreviousBasic() = 0;
    virtual void setReactiveEffectToStaticEffectForMousemat() = 0;
    // Keyboards: YES keeps the game mode and turns it on for recording, NO restores it.
    virtual void switchToGameMode(bool recording) = 0;
    // The modifier byte of a key-assignment event: the held modifier groups
    // colour the lighting; nothing by default.
    virtual void processModifer(quint8 modifiers) { Q_UNUSED(modifiers); }
    // The macro-recording LED, and the static effect on it.
    virtual void setMacroLED(QvDeviceInterface *device, bool on) = 0;
    virtual void setLEDEffectStatic(QvDeviceInterface *device) = 0;
    // Ends the on-the-fly lighting feedback.
    virtual void clearOTFSpecialEffect() = 0;
    // These three run their command at once, on the caller's thread. The
    // colour is {"Red", "Green", "Blue"}, each 0.0 to 1.0.
    virtual void setLEDTransitionTime(bool fade, QvDeviceInterface *device) = 0;
    virtual void setKBLEDStaticEffectUsingDevice(QvDeviceInterface *device, quint8 effect, quint8 classId) = 0;
    virtual void setTempKBRGBColorUsingDevice(QvDeviceInterface *device, const QVariantMap &rgb, quint8 classId) = 0;
};
