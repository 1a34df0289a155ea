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
};
