#pragma once
// One input device as an input source lists it, with the properties that
// matching and the macro recorder look at. The id is unique in the source
// for its lifetime and never 0.

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace qv::input {

// Generic desktop page and its keyboard and mouse usages.
inline constexpr quint32 kUsagePageGenericDesktop = 1;
inline constexpr quint32 kUsageMouse = 2;
inline constexpr quint32 kUsageKeyboard = 6;

struct InputDeviceInfo
{
    quint64 id = 0;
    QString product; // the device's name
    quint16 vendorID = 0;
    quint16 productID = 0;
    quint32 primaryUsagePage = 0; // 0 when unknown
    quint32 primaryUsage = 0;
    // Further usage pairs (page, usage) of the device's collections.
    std::vector<std::pair<quint32, quint32>> usages;

    [[nodiscard]] bool hasUsage(quint32 page, std::optional<quint32> usage) const
    {
        if (page == primaryUsagePage && (!usage || *usage == primaryUsage))
            return true;
        return std::any_of(usages.begin(), usages.end(),
                           [&](const auto &pair) { return pair.first == page && (!usage || *usage == pair.second); });
    }
};

// What a manager matches: every set field must agree; the usage may be any
// of the device's.
struct InputMatch
{
    std::optional<quint32> deviceUsagePage;
    std::optional<quint32> deviceUsage;
    std::optional<quint16> vendorID;
    std::optional<quint16> productID;

    [[nodiscard]] bool matches(const InputDeviceInfo &info) const
    {
        return (!deviceUsagePage || info.hasUsage(*deviceUsagePage, deviceUsage))
            && (!vendorID || *vendorID == info.vendorID) && (!productID || *productID == info.productID);
    }
};

} // namespace qv::input
