#pragma once
// Converts inter-device functions (a button of one device acting on another)
// between the engine's {"Interdevice ID", "Interdevice Name", "Interdevice
// Properties"} and the store's InterDevice details with their function
// record. Pure; runs on its caller's thread.

#include <QVariantMap>

#include <optional>

namespace qv {

class QvInterDeviceConverter
{
public:
    // New InterDevice details; none for none.
    [[nodiscard]] static std::optional<QVariantMap> parsedInterDeviceToCoreData(
        const std::optional<QVariantMap> &function);
    // New engine inter-device function; none for none.
    [[nodiscard]] static std::optional<QVariantMap> parsedInterDeviceFromCoreData(
        const std::optional<QVariantMap> &details);
};

} // namespace qv
