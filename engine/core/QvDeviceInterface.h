#pragma once
// What the engine core reads of a product's device object (QvDevice): its
// identity, whether it is attached, its type, its command directions (the
// product's "Device Configuration" as in force) and its current settings.
// Reached through QvDeviceManager::device(); read on the main thread.

#include <QString>
#include <QVariantMap>

class QvDeviceManager;

class QvDeviceInterface
{
public:
    virtual ~QvDeviceInterface() = default;

    [[nodiscard]] virtual quint16 productID() const = 0;
    [[nodiscard]] virtual bool isDeviceAttached() const = 0;
    // "Mouse", "Keyboard", "Keypad", "Headset", "Microphone" or "Mousemat".
    [[nodiscard]] virtual QString deviceType() const = 0;
    // Holds "Platform Used" (a platform number) among others.
    [[nodiscard]] virtual QVariantMap commandDirections() const = 0;
    // {"Macros", "Profiles", "DeviceSettings"}.
    [[nodiscard]] virtual QVariantMap settings() const = 0;
    // The owning device manager.
    [[nodiscard]] virtual QvDeviceManager *parent() const = 0;

    // What the settings handlers use; a device object that does not offer
    // one answers NO, and 252 (no driver side) for the driver setters.
    // Linked over Bluetooth LE with a known identity.
    [[nodiscard]] virtual bool isBLEDevice() const { return false; }
    // Whether a settings request changes the game-logo state or the
    // brightness; the request holds "DeviceSettingsDictionary".
    [[nodiscard]] virtual bool hasGameLogoChanged(const QVariantMap &request) { Q_UNUSED(request); return false; }
    [[nodiscard]] virtual bool hasBrightnessUpdates(const QVariantMap &request) { Q_UNUSED(request); return false; }
    // YES gives the device its default settings for recording, NO restores them.
    virtual void switchToDefaultSetting(bool useDefaults) { Q_UNUSED(useDefaults); }
    [[nodiscard]] virtual int setGameModeToDriver(bool on) { Q_UNUSED(on); return kNoDriverSide; }
    [[nodiscard]] virtual int setBlockReport(bool block) { Q_UNUSED(block); return kNoDriverSide; }
    [[nodiscard]] virtual int setAcceptRawKey(bool accept) { Q_UNUSED(accept); return kNoDriverSide; }

    static constexpr int kNoDriverSide = 252;
};
