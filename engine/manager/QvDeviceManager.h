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
    // Operation 18 (data may be nothing): restore the product's defaults.
    virtual QVariant manageDeviceProfilesAndSettingsWithData(const QVariant &data, int operation) = 0;
    // 0 the local calibration settings (or nothing); 1 applies and stores the
    // dictionary and gives a copy.
    virtual QVariant manageSurfaceCalibrationWithDictionary(const QVariant &dictionary, int operation) = 0;

    // Device queries; the answers go to the configurator when the device replies.
    virtual void getFirmwareVersion() = 0;
    virtual void getSerialNumber() = 0;
    virtual void setSerialNumberRequest(bool requested) = 0;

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
};
