#pragma once
// What the request handlers share: the request and payload keys they read
// and write, and the argument lists they hand to the device manager.

#include "engine/core/QvCoreEngineAppDelegate.h"
#include "engine/core/QvDeviceInterface.h"

#include <QVariant>
#include <QVariantList>

#include <initializer_list>
#include <optional>

namespace EngineRequestKeys {

inline constexpr char kProductID[] = "ProductID";
inline constexpr char kProfileID[] = "ProfileID";
inline constexpr char kProfileName[] = "ProfileName";
inline constexpr char kDeviceSettingsDictionary[] = "DeviceSettingsDictionary";
inline constexpr char kHasVelmoraSupport[] = "HasVelmoraSupport";
inline constexpr char kDeviceOnly[] = "DeviceOnly";
inline constexpr char kSelfInitiated[] = "SelfInitiated";
inline constexpr char kIsDeviceWired[] = "IsDeviceWired";
inline constexpr char kReturnDictionary[] = "ReturnDictionary";
inline constexpr char kDeviceSettings[] = "DeviceSettings";
inline constexpr char kProfiles[] = "Profiles";
inline constexpr char kLighting[] = "Lighting";
inline constexpr char kLEDEffectList[] = "LEDEffectList";
inline constexpr char kKeys[] = "Keys";
inline constexpr char kQvKeys[] = "QvKeys";

} // namespace EngineRequestKeys

// The query and operation codes the handlers hand to the device manager.
namespace EngineManagerCodes {

inline constexpr int kActiveProfileQuery = 1;
inline constexpr int kAllProfilesQuery = 2;
inline constexpr int kBrightnessUpdateOperation = 20;
inline constexpr quint8 kDockDeviceModeParameter = 0x80;

} // namespace EngineManagerCodes

namespace EngineHandlerSupport {

// The entry `name` of a request, reply or settings map.
[[nodiscard]] inline QVariant valueOf(const QVariantMap &map, const char *name)
{
    return map.value(QLatin1String(name));
}

// The device manager of the request's "ProductID", or none.
[[nodiscard]] inline QvDeviceManager *managerForRequest(const QvCoreEngineAppDelegate &delegate,
                                                        const QVariantMap &request)
{
    const std::optional<int> productId =
        QvCoreEngineAppDelegate::productIdFromValue(request.value(QLatin1String(EngineRequestKeys::kProductID)));
    return productId ? delegate.getDeviceManagerWithPID(*productId) : nullptr;
}

// A copy of the settings with "IsDeviceWired" set for the request's product.
[[nodiscard]] inline QVariantMap withWiredFlag(const QvCoreEngineAppDelegate &delegate, QVariantMap settings,
                                               const QVariantMap &request)
{
    const std::optional<int> productId =
        QvCoreEngineAppDelegate::productIdFromValue(request.value(QLatin1String(EngineRequestKeys::kProductID)));
    settings.insert(QLatin1String(EngineRequestKeys::kIsDeviceWired),
                    productId && delegate.isDeviceWiredWithPID(*productId));
    return settings;
}

// {"ProductID": the device's product id} plus the entry, which is left out
// when it is nothing; no "ProductID" without a device.
[[nodiscard]] inline QVariantMap devicePayload(const QvDeviceInterface *device, const char *key, const QVariant &value)
{
    QVariantMap payload;
    if (device)
        payload.insert(QLatin1String(EngineRequestKeys::kProductID), int(device->productID()));
    if (value.isValid())
        payload.insert(QLatin1String(key), value);
    return payload;
}

// The device item of a manager argument list.
[[nodiscard]] inline QVariant deviceItem(QvDeviceInterface *device)
{
    return device ? QVariant::fromValue(device) : QVariant();
}

// An argument list for the device manager. It ends at its first missing
// item, so an optional last item is simply left out.
[[nodiscard]] inline QVariantList argumentList(std::initializer_list<QVariant> items)
{
    QVariantList list;
    for (const QVariant &item : items) {
        if (!item.isValid())
            break;
        list.append(item);
    }
    return list;
}

// The answer to a profile query of the request's device manager as
// {"ProductID", `key`: the answer}; none when no manager serves the request.
[[nodiscard]] inline std::optional<QVariantMap> profileQueryPayload(const QvCoreEngineAppDelegate &delegate,
                                                                    const QVariantMap &request, const char *key,
                                                                    int query)
{
    QvDeviceManager *manager = managerForRequest(delegate, request);
    if (!manager)
        return std::nullopt;
    return devicePayload(manager->device(), key, manager->manageProfiles(query));
}

} // namespace EngineHandlerSupport
