#pragma once
// Keys of the product dictionaries that the profile and macro store front and
// the legacy product file share.

namespace QvProfileMacroKeys {

inline constexpr char kDeviceSettings[] = "DeviceSettings";
inline constexpr char kProfiles[] = "Profiles";
inline constexpr char kMacros[] = "Macros";
inline constexpr char kProductString[] = "ProductString";
inline constexpr char kActiveProfile[] = "ActiveProfile";
inline constexpr char kActiveMacro[] = "ActiveMacro";
inline constexpr char kOTFNameCtr[] = "OTFNameCtr";
inline constexpr char kProfileID[] = "ProfileID";
inline constexpr char kButtons[] = "Buttons";
inline constexpr char kKeys[] = "Keys";
inline constexpr char kKeymap[] = "Keymap";
inline constexpr char kSidePanel[] = "SidePanel";
inline constexpr char kKeymapID[] = "KeymapID";
inline constexpr char kSidePanelId[] = "SidePanelId";

} // namespace QvProfileMacroKeys
