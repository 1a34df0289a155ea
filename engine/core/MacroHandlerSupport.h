#pragma once
// What the macro handlers share: their request and reply keys, the
// manager and macro side of a request, and the reply payload.

#include "engine/core/EngineHandlerSupport.h"
#include "engine/core/QvDeviceMacroOperations.h"

#include <initializer_list>
#include <limits>
#include <optional>
#include <utility>

namespace MacroRequestKeys {

inline constexpr char kMacroID[] = "macroID";
inline constexpr char kMacroName[] = "MacroName";
inline constexpr char kDelay[] = "delay";
inline constexpr char kSequence[] = "sequence";
inline constexpr char kMacroContents[] = "MacroContents";
inline constexpr char kIsVelmoraMacro[] = "isVelmoraMacro";
inline constexpr char kReturnStatus[] = "ReturnStatus";
inline constexpr char kMacroDetailContents[] = "MacroDetailContents";
inline constexpr char kDeviceDataVelmora[] = "Device Data Velmora";

} // namespace MacroRequestKeys

namespace MacroHandlerSupport {

// The request's device manager with its macro side; none when either is
// missing.
struct MacroTarget
{
    QvDeviceManager *manager = nullptr;
    QvDeviceMacroOperations *macros = nullptr;
    [[nodiscard]] QvDeviceInterface *device() const { return manager->device(); }
};

[[nodiscard]] inline std::optional<MacroTarget> macroTargetForRequest(const QvCoreEngineAppDelegate &delegate,
                                                                      const QVariantMap &request)
{
    QvDeviceManager *manager = EngineHandlerSupport::managerForRequest(delegate, request);
    QvDeviceMacroOperations *macros = manager ? delegate.macroOperations(manager) : nullptr;
    if (!macros)
        return std::nullopt;
    return MacroTarget {manager, macros};
}

// {"ProductID": the device's product id} and the entries that are something.
[[nodiscard]] inline QVariantMap macroPayload(const MacroTarget &target,
                                              std::initializer_list<std::pair<const char *, QVariant>> entries)
{
    QVariantMap payload;
    if (const QvDeviceInterface *device = target.device())
        payload.insert(QLatin1String(EngineRequestKeys::kProductID), int(device->productID()));
    for (const auto &[key, value] : entries) {
        if (value.isValid())
            payload.insert(QLatin1String(key), value);
    }
    return payload;
}

// A request integer used as a list position or index; none when negative.
[[nodiscard]] inline std::optional<quint32> positionOf(const QVariant &value)
{
    const qlonglong number = value.toLongLong();
    if (number < 0 || number > qlonglong(std::numeric_limits<quint32>::max()))
        return std::nullopt;
    return quint32(number);
}

// The request "sequenceIdx" as a stored index (one past the leading delay item).
[[nodiscard]] inline std::optional<quint32> storedIndexOf(const QVariant &sequenceIdx)
{
    const std::optional<quint32> index = positionOf(sequenceIdx);
    if (!index || *index == std::numeric_limits<quint32>::max())
        return std::nullopt;
    return *index + 1;
}

// The key under which the product's on-board macro state is kept: the
// device's product id, else the request's.
[[nodiscard]] inline int onBoardKey(const MacroTarget &target, const QVariantMap &request)
{
    if (const QvDeviceInterface *device = target.device())
        return device->productID();
    return QvCoreEngineAppDelegate::productIdFromValue(
               request.value(QLatin1String(EngineRequestKeys::kProductID)))
        .value_or(0);
}

} // namespace MacroHandlerSupport
