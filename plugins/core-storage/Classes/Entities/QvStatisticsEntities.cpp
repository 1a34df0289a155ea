// Usage statistics, kept per device, edition, layout and application: one
// application record holds a record of totals per period, and each period
// its press counts of buttons, keys and paged keys.
#include "plugins/core-storage/Classes/Entities/QvEntityTable.h"

namespace qv {
namespace {

using T = AttributeType;

constexpr AttributeDescriptor kDeviceEditionSpecific[] = {
    same("edition", T::Integer),
};
constexpr RelationshipDescriptor kDeviceEditionSpecificRelationships[] = {
    toMany("layouts", "layouts", "DeviceLayoutSpecific", "edition"),
};

constexpr AttributeDescriptor kDeviceLayoutSpecific[] = {
    same("layout", T::Integer),
};
constexpr RelationshipDescriptor kDeviceLayoutSpecificRelationships[] = {
    toMany("dtapplicationlist", "dtapplicationlist", "DTApplication", "devicelayout"),
};

constexpr AttributeDescriptor kDTApplication[] = {
    attribute("applicationName", "ApplicationName", T::String),
    attribute("guid", "GUID", T::String),
    attribute("lastUpdate", "LastUpdate"),
};
// One record of totals per period, rebuilt in this order.
constexpr RelationshipDescriptor kDTApplicationRelationships[] = {
    toOne("lastSession", "LastSession", "DTHistory", "lastSessionApplication"),
    toOne("alltime", "AllTime", "DTHistory", "alltimeApplication"),
    toOne("month1", "Month1", "DTHistory", "month1Application"),
    toOne("month2", "Month2", "DTHistory", "month2Application"),
    toOne("month3", "Month3", "DTHistory", "month3Application"),
    toOne("month4", "Month4", "DTHistory", "month4Application"),
    toOne("month5", "Month5", "DTHistory", "month5Application"),
    toOne("month6", "Month6", "DTHistory", "month6Application"),
    toOne("thisweek", "ThisWeek", "DTHistory", "thisweekApplication"),
    toOne("thisyear", "ThisYear", "DTHistory", "thisyearApplication"),
    toOne("today", "Today", "DTHistory", "todayApplication"),
    toOne("yesterday", "Yesterday", "DTHistory", "yesterdayApplication"),
};

constexpr AttributeDescriptor kDTHistory[] = {
    attribute("keymaps", "Keymaps"),
    attribute("keysDistance", "KeysDistance"),
    attribute("macros", "Macros"),
    attribute("profiles", "Profiles"),
    attribute("totalDistanceX", "TotalDistanceX"),
    attribute("totalDistanceY", "TotalDistanceY"),
    attribute("wheelRotation", "WheelRotation"),
};
constexpr RelationshipDescriptor kDTHistoryRelationships[] = {
    toMany("buttonList", "ButtonList", "DTButton", "history"),
    toMany("keyList", "KeyList", "DTKey", "history"),
    toMany("dkmList", "DKMList", "DTDKM", "history"),
};

// The press count of one button, key or paged key.
constexpr AttributeDescriptor kPressCount[] = {
    attribute("count", "Count", T::Integer),
    same("id"),
};

constexpr EntityDescriptor kEntities[] = {
    {.name = "DeviceEditionSpecific", .attributes = kDeviceEditionSpecific,
     .relationships = kDeviceEditionSpecificRelationships},
    {.name = "DeviceLayoutSpecific", .attributes = kDeviceLayoutSpecific,
     .relationships = kDeviceLayoutSpecificRelationships},
    {.name = "DTApplication", .attributes = kDTApplication, .relationships = kDTApplicationRelationships},
    {.name = "DTHistory", .attributes = kDTHistory, .relationships = kDTHistoryRelationships},
    {.name = "DTButton", .attributes = kPressCount},
    {.name = "DTKey", .attributes = kPressCount},
    {.name = "DTDKM", .attributes = kPressCount},
};

} // namespace

std::span<const EntityDescriptor> statisticsEntities()
{
    return kEntities;
}

} // namespace qv
