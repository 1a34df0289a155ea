#pragma once
// Dictionary keys that more than one converter reads or writes: the engine's
// assignment and profile keys and the store's record keys.

#include <QString>

namespace qv::storagekey {

// Engine assignment (AssignmentRecord) and inter-device parameter.
inline const QString command = QStringLiteral("command");
inline const QString param1 = QStringLiteral("param1");
inline const QString param2 = QStringLiteral("param2");
inline const QString device = QStringLiteral("device");

// Engine profile.
inline const QString buttons = QStringLiteral("Buttons");
inline const QString qvKeys = QStringLiteral("QvKeys");
inline const QString keys = QStringLiteral("Keys");
inline const QString profileID = QStringLiteral("ProfileID");
inline const QString mouseOrientationPrev = QStringLiteral("MouseOrientationPrev");
inline const QString mouseOrientationCurr = QStringLiteral("MouseOrientationCurr");
inline const QString lighting = QStringLiteral("Lighting");
inline const QString ledEffectList = QStringLiteral("LEDEffectList");

// Colour components, on both sides.
inline const QString red = QStringLiteral("Red");
inline const QString green = QStringLiteral("Green");
inline const QString blue = QStringLiteral("Blue");

// Store records.
inline const QString id = QStringLiteral("id");
inline const QString uuid = QStringLiteral("UUID");
inline const QString sequence = QStringLiteral("Sequence");
inline const QString keyList = QStringLiteral("KeyList");
inline const QString buttonList = QStringLiteral("ButtonList");
inline const QString ledList = QStringLiteral("LEDList");
inline const QString keymapIndex = QStringLiteral("KeymapIndex");
inline const QString tempDPIX = QStringLiteral("TempDPIX");
inline const QString tempDPIY = QStringLiteral("TempDPIY");
inline const QString sQualParams = QStringLiteral("SQualParams");
inline const QString philips = QStringLiteral("Philips");

// Profiles: engine keys and the store's profile record keys. Where both
// sides use one word for different things, the store's key is "stored...".
inline const QString active = QStringLiteral("Active");
inline const QString osd = QStringLiteral("OSD");
inline const QString profileOSDOn = QStringLiteral("ProfileOSDOn");
inline const QString pollingRate = QStringLiteral("PollingRate");
inline const QString pageCount = QStringLiteral("PageCount");
inline const QString pageActive = QStringLiteral("PageActive");
inline const QString page = QStringLiteral("Page");
inline const QString pageIndex = QStringLiteral("PageIndex");
inline const QString dkmList = QStringLiteral("DKMList");
inline const QString stages = QStringLiteral("Stages");
inline const QString stageCount = QStringLiteral("StageCount");
inline const QString stageDPI = QStringLiteral("StageDPI");
inline const QString stageIndex = QStringLiteral("StageIndex");
inline const QString appInfo = QStringLiteral("AppInfo");
inline const QString application = QStringLiteral("Application");
inline const QString profileDPI = QStringLiteral("ProfileDPI");
inline const QString storedGameMode = QStringLiteral("GameMode");
inline const QString power = QStringLiteral("Power");
inline const QString dockedChargingEffect = QStringLiteral("DockedChargingEffect");
inline const QString storedDockedChargingEffect = QStringLiteral("dockedChargingEffect");
inline const QString enabled = QStringLiteral("Enabled");
inline const QString colors = QStringLiteral("Colors");
inline const QString color = QStringLiteral("Color");
inline const QString ledPrismelFollow = QStringLiteral("LEDPrismelFollow");
inline const QString storedLEDPrismelFollow = QStringLiteral("ledPrismelFollow");
inline const QString keymap = QStringLiteral("Keymap");
inline const QString keymapItem = QStringLiteral("KeymapItem");
inline const QString keymapID = QStringLiteral("KeymapID");
inline const QString activeKeymap = QStringLiteral("ActiveKeymap");
inline const QString dpad = QStringLiteral("Dpad");
inline const QString dpadButtons = QStringLiteral("DpadButtons");
inline const QString dpadDirectional = QStringLiteral("DpadDirectional");
inline const QString dpadMode = QStringLiteral("DpadMode");
inline const QString dpadButtonsList = QStringLiteral("DpadButtonsList");
inline const QString dpadDirectionalList = QStringLiteral("DpadDirectionalList");
inline const QString dPadType = QStringLiteral("DPadType");
inline const QString sidePanel = QStringLiteral("SidePanel");
inline const QString sidePanelItem = QStringLiteral("SidePanelItem");
inline const QString sidePanelIndex = QStringLiteral("SidePanelIndex");
inline const QString sidePanelId = QStringLiteral("SidePanelId");
inline const QString activeSidePanel = QStringLiteral("ActiveSidePanel");

} // namespace qv::storagekey
