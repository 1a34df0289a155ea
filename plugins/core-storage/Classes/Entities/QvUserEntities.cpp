// Users, devices, macros, inter-device functions, component groups and the
// settings records that hang off a user or a device.
#include "plugins/core-storage/Classes/Entities/QvEntityTable.h"

namespace qv {
namespace {

using T = AttributeType;
using R = RebuildRule;

constexpr AttributeDescriptor kUser[] = {
    indexed(same("Username", T::String)),
    same("IsActive", T::Bool),
    attribute("status", "Status", T::Integer),
};
constexpr RelationshipDescriptor kUserRelationships[] = {
    mergedBy(toMany("device", "device", "Device", "user"), "PID"),
    toMany("macro", {}, "Macro", "user", R::Hidden),
    toMany("InterDevice", {}, "InterDevice", "user", R::Hidden),
    toMany("localupdatestatus", {}, "LocalUpdateStatus", "user", R::Hidden),
    toMany("localsettingslist", {}, "LocalSettingsList", "user", R::Hidden),
    toOne("analyticssetting", {}, "AnalyticsSettings", "user", R::Hidden),
};

constexpr AttributeDescriptor kLocalUser[] = {
    same("Username", T::String),
};
constexpr RelationshipDescriptor kLocalUserRelationships[] = {
    mergedBy(toMany("device", "device", "Device", "localuser"), "PID"),
};

constexpr AttributeDescriptor kDevice[] = {
    identity("DeviceType", T::String),
    identity("PID", T::Integer),
    indexed(identity("DeviceName", T::String)),
    identity("VID", T::Integer),
};
constexpr RelationshipDescriptor kDeviceRelationships[] = {
    toMany("profile", "profile", "Profile", "device", R::ExportOnly),
    toMany("settinglist", "settinglist", "SettingList", "device", R::ExportOnly),
    toOne("CalibrationList", "CalibrationList", "CalibrationList", "device", R::ExportOnly),
    toOne("settings", "Settings", "Settings", "device", R::ExportOnly),
    toMany("editions", {}, "DeviceEditionSpecific", "device", R::Hidden),
};

constexpr AttributeDescriptor kMacro[] = {
    indexed(same("UUID", T::String)),
    same("MacroName", T::String),
    same("Sequence", T::Integer),
};
constexpr RelationshipDescriptor kMacroRelationships[] = {
    numbered(toMany("event", "event", "Event", "macro"), "Sequence", Numbering::AfterImport),
};

constexpr AttributeDescriptor kEvent[] = {
    same("Delay"), same("EventID"), same("HID"), same("Button"), same("Mod"), same("State"),
    internal("Sequence", T::Integer),
};

constexpr AttributeDescriptor kInterDevice[] = {
    indexed(same("UUID", T::String)),
    same("InterDeviceName", T::String),
    same("DevicePID", T::Integer),
};
constexpr RelationshipDescriptor kInterDeviceRelationships[] = {
    toOne("InterFunction", "InterFunction", "InterFunction", "interDevice"),
};

constexpr AttributeDescriptor kComponentGroup[] = {
    same("Name", T::String),
    same("Version"),
};
constexpr RelationshipDescriptor kComponentGroupRelationships[] = {
    toMany("component", "component", "Component", "componentGroup"),
};

constexpr AttributeDescriptor kComponent[] = {
    same("BundleID", T::String), same("Name", T::String), same("Version"),
};

constexpr AttributeDescriptor kSettingList[] = {
    same("Name", T::String), same("Path", T::String), same("SaveTimestamp"),
};

constexpr AttributeDescriptor kSettings[] = {
    attribute("layout", "Layout"),
};

constexpr AttributeDescriptor kAnalyticsSettings[] = {
    attribute("dataEnabled", "DataEnabled", T::Bool),
    attribute("imageURL", "ImageURL", T::String),
    attribute("units", "Units"),
};

constexpr AttributeDescriptor kLocalUpdateStatus[] = {
    same("device"), same("name", T::String), same("status"), same("timestamp"), same("type"),
};

constexpr AttributeDescriptor kLocalSettingsList[] = {
    attribute("name", "Name", T::String),
    attribute("path", "Path", T::String),
    attribute("product", "Product"),
    attribute("saveTimestamp", "SaveTimestamp"),
};

constexpr EntityDescriptor kEntities[] = {
    {.name = "User", .attributes = kUser, .relationships = kUserRelationships,
     .rebuild = RebuildOperation::RelationshipDevice},
    {.name = "LocalUser", .attributes = kLocalUser, .relationships = kLocalUserRelationships,
     .rebuild = RebuildOperation::RelationshipDevice},
    {.name = "Device", .attributes = kDevice, .relationships = kDeviceRelationships},
    {.name = "Macro", .attributes = kMacro, .relationships = kMacroRelationships,
     .rebuild = RebuildOperation::RelationshipEvent},
    {.name = "Event", .attributes = kEvent},
    {.name = "InterDevice", .attributes = kInterDevice, .relationships = kInterDeviceRelationships,
     .rebuild = RebuildOperation::RelationshipEvent},
    {.name = "ComponentGroup", .attributes = kComponentGroup, .relationships = kComponentGroupRelationships},
    {.name = "Component", .attributes = kComponent},
    {.name = "SettingList", .attributes = kSettingList},
    {.name = "Settings", .attributes = kSettings},
    {.name = "AnalyticsSettings", .attributes = kAnalyticsSettings},
    {.name = "LocalUpdateStatus", .attributes = kLocalUpdateStatus},
    {.name = "LocalSettingsList", .attributes = kLocalSettingsList},
};

} // namespace

std::span<const EntityDescriptor> userEntities()
{
    return kEntities;
}

} // namespace qv
