#pragma once
// The argument arrays that the settings controller hands to the feature
// controllers, and how a device travels inside them. Plain helpers; any
// thread.

#include "engine/core/QvDeviceInterface.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace QvSettingArguments {

// Positions of the standard array [value, device, read flag, command
// directions, class id].
inline constexpr int kValue = 0;
inline constexpr int kDevice = 1;
inline constexpr int kReadFlag = 2;
inline constexpr int kCommandDirections = 3;
inline constexpr int kClassID = 4;

[[nodiscard]] inline QVariant deviceValue(QvDeviceInterface *device)
{
    return QVariant::fromValue<QvDeviceInterface *>(device);
}

// The device of an argument item; null for anything else.
[[nodiscard]] inline QvDeviceInterface *deviceFrom(const QVariant &value)
{
    return value.canConvert<QvDeviceInterface *>() ? value.value<QvDeviceInterface *>() : nullptr;
}

[[nodiscard]] inline QVariantList standard(const QVariant &value, QvDeviceInterface *device,
                                           const QVariantMap &directions, int classID, bool read = false)
{
    return {value, deviceValue(device), read ? 1 : 0, directions, classID};
}

} // namespace QvSettingArguments
