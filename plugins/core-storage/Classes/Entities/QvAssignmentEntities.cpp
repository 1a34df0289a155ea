// Key and button assignments (one family over the assignment parameters),
// key maps, key pages, side panels, game mode and the linked application.
#include "plugins/core-storage/Classes/Entities/QvEntityTable.h"

namespace qv {
namespace {

using T = AttributeType;

constexpr AttributeDescriptor kAssignmentParameters[] = {
    same("Assignment", T::String),
    same("BundleID", T::String),
    same("Exe", T::String),
    same("HID"),
    same("Mod"),
    same("Path", T::String),
    same("UUID", T::String),
    same("Repeat"),
    same("TempDPIX"),
    same("TempDPIY"),
    same("TempXY"),
    same("Playback"),
    same("InterdeviceFunctionID"),
    same("InterdevicePID"),
    same("InterdeviceTempDPIX"),
    same("InterdeviceTempDPIY"),
    same("InterdeviceUUID", T::String),
    same("KeymapIndex"),
    same("KeymapCycle"),
    same("TemporarySwitch"),
    attribute("url", "URL", T::String),
    attribute("cycleDirection", "CycleDirection"),
    attribute("modifiers", "Modifiers"),
};

// The "id" of an assignment record names its control (or function).
constexpr AttributeDescriptor kAssignmentId[] = {
    same("id"),
};

constexpr AttributeDescriptor kKeymap[] = {
    same("ActiveKeymap"),
};
constexpr RelationshipDescriptor kKeymapRelationships[] = {
    toMany("KeymapItem", "KeymapItem", "KeymapItem", "Keymap", RebuildRule::Detaching),
};

constexpr AttributeDescriptor kKeymapItem[] = {
    same("KeymapIndex"),
    attribute("dpadType", "DPadType"),
};
constexpr RelationshipDescriptor kKeymapItemRelationships[] = {
    toMany("KeyList", "KeyList", "Key", "KeymapItem"),
    toMany("ButtonList", "ButtonList", "Button", "KeymapItem"),
    toMany("dpadButtonsList", "DpadButtonsList", "Dpad", "dpadButtonsItem"),
    toMany("dpadDirectionalList", "DpadDirectionalList", "Dpad", "dpadDirectionalItem"),
};

constexpr AttributeDescriptor kDKMPage[] = {
    same("PageIndex"),
};
constexpr RelationshipDescriptor kDKMPageRelationships[] = {
    toMany("DKMList", "DKMList", "DKM", "dkmpage"),
};

constexpr AttributeDescriptor kSidePanel[] = {
    attribute("activeSidePanel", "ActiveSidePanel"),
};
constexpr RelationshipDescriptor kSidePanelRelationships[] = {
    toMany("sidePanelItem", "SidePanelItem", "SidePanelItem", "sidePanel", RebuildRule::Detaching),
};

constexpr AttributeDescriptor kSidePanelItem[] = {
    attribute("sidePanelIndex", "SidePanelIndex"),
};
constexpr RelationshipDescriptor kSidePanelItemRelationships[] = {
    toMany("keyList", "KeyList", "Key", "sidePanelItem"),
};

constexpr AttributeDescriptor kGameMode[] = {
    same("GameModeEnabled", T::Bool),
    same("AltF4"),
    same("AltTab"),
    attribute("ledindicator", "LEDIndicator"),
};

constexpr AttributeDescriptor kApplication[] = {
    same("AppName", T::String), same("AppPath", T::String), same("BundleID", T::String),
};

constexpr EntityDescriptor kEntities[] = {
    {.name = "AssignmentParameters", .abstract = true, .attributes = kAssignmentParameters},
    {.name = "Key", .base = "AssignmentParameters", .attributes = kAssignmentId},
    {.name = "Button", .base = "AssignmentParameters", .attributes = kAssignmentId},
    {.name = "DKM", .base = "AssignmentParameters", .attributes = kAssignmentId},
    {.name = "Dpad", .base = "AssignmentParameters", .attributes = kAssignmentId},
    {.name = "InterFunction", .base = "AssignmentParameters", .attributes = kAssignmentId},
    {.name = "Keymap", .attributes = kKeymap, .relationships = kKeymapRelationships,
     .rebuild = RebuildOperation::RelationshipEvent},
    {.name = "KeymapItem", .attributes = kKeymapItem, .relationships = kKeymapItemRelationships},
    {.name = "DKMPage", .attributes = kDKMPage, .relationships = kDKMPageRelationships},
    {.name = "SidePanel", .attributes = kSidePanel, .relationships = kSidePanelRelationships,
     .rebuild = RebuildOperation::RelationshipEvent},
    {.name = "SidePanelItem", .attributes = kSidePanelItem, .relationships = kSidePanelItemRelationships},
    {.name = "GameMode", .attributes = kGameMode},
    {.name = "Application", .attributes = kApplication},
};

} // namespace

std::span<const EntityDescriptor> assignmentEntities()
{
    return kEntities;
}

} // namespace qv
