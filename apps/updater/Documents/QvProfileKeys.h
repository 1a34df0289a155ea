#pragma once
// The element names and dictionary keys of the "Profile" document, shared
// by its writer and its reader.
#include <QString>

namespace qv::updater::profilekeys {

inline const QString kProfile = QStringLiteral("Profile");
inline const QString kUUID = QStringLiteral("UUID");
inline const QString kId = QStringLiteral("id");
inline const QString kAssignment = QStringLiteral("Assignment");
inline const QString kHID = QStringLiteral("HID");
inline const QString kMod = QStringLiteral("Mod");

inline const QString kDPIStages = QStringLiteral("DPIStages");
inline const QString kStageActive = QStringLiteral("StageActive");
inline const QString kStageCount = QStringLiteral("StageCount");
inline const QString kStageDPI = QStringLiteral("StageDPI");
inline const QString kDKMPages = QStringLiteral("DKMPages");
inline const QString kPageActive = QStringLiteral("PageActive");
inline const QString kPageCount = QStringLiteral("PageCount");
inline const QString kPage = QStringLiteral("Page");
inline const QString kPageIndex = QStringLiteral("PageIndex");
inline const QString kDKMList = QStringLiteral("DKMList");
inline const QString kDKM = QStringLiteral("DKM");

inline const QString kLEDList = QStringLiteral("LEDList");
inline const QString kLEDRGBMode = QStringLiteral("LEDRGBMode");
inline const QString kLEDPrismelFollowKey = QStringLiteral("ledPrismelFollow");
inline const QString kLEDPrismelFollow = QStringLiteral("LEDPrismelFollow");
inline const QString kLinkZonesKey = QStringLiteral("linkZones");
inline const QString kLinkZones = QStringLiteral("LinkZones");
inline const QString kEffect = QStringLiteral("Effect");
inline const QString kCustom = QStringLiteral("CUSTOM");
inline const QString kAdvanced = QStringLiteral("ADVANCED");
inline const QString kBasic = QStringLiteral("BASIC");

inline const QString kButtonList = QStringLiteral("ButtonList");
inline const QString kKeyList = QStringLiteral("KeyList");
inline const QString kButton = QStringLiteral("Button");
inline const QString kKey = QStringLiteral("Key");

inline const QString kLEDEffectList = QStringLiteral("LEDEffectList");
inline const QString kLEDID = QStringLiteral("LEDID");
inline const QString kLEDEffect = QStringLiteral("LEDEffect");
inline const QString kColors = QStringLiteral("Colors");
inline const QString kColor = QStringLiteral("Color");
inline const QString kRow = QStringLiteral("row");
inline const QString kColumn = QStringLiteral("column");
inline const QString kClear = QStringLiteral("clear");

inline const QString kKeymap = QStringLiteral("Keymap");
inline const QString kKeymapItem = QStringLiteral("KeymapItem");
inline const QString kSidePanel = QStringLiteral("SidePanel");
inline const QString kSidePanelItem = QStringLiteral("SidePanelItem");
inline const QString kDPadType = QStringLiteral("DPadType");
inline const QString kDpad = QStringLiteral("Dpad");
inline const QString kDpadButtonsList = QStringLiteral("DpadButtonsList");
inline const QString kDpadDirectionalList = QStringLiteral("DpadDirectionalList");

inline const QString kCustomEQ = QStringLiteral("CustomEQ");
inline const QString kBand = QStringLiteral("Band");
inline const QString kPower = QStringLiteral("Power");
inline const QString kDockedChargingEffectKey = QStringLiteral("dockedChargingEffect");
inline const QString kDockedChargingEffect = QStringLiteral("DockedChargingEffect");
inline const QString kEnabled = QStringLiteral("Enabled");
inline const QString kApplication = QStringLiteral("Application");
inline const QString kDevice = QStringLiteral("Device");

} // namespace qv::updater::profilekeys
