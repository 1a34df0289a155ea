#pragma once
// Keys, names and sizes of the device tile strip: the tile dictionary's
// keys, the strip's notice and images, the tiles' geometry and colours.

#include "apps/configurator/QvConfiguratorKeys.h"

#include <QColor>

namespace QvProductSelectorKeys {

// The tile dictionary.
inline constexpr char kItemName[] = "PELLUX_PRODUCT_SELECTOR_ITEM_NAME";
inline constexpr char kPid[] = "PELLUX_PRODUCT_SELECTOR_PID";
inline constexpr char kImageOn[] = "PELLUX_PRODUCT_SELECTOR_ITEM_IMAGE_ON";
inline constexpr char kImageOff[] = "PELLUX_PRODUCT_SELECTOR_ITEM_IMAGE_OFF";
inline constexpr char kItemState[] = "PELLUX_PRODUCT_SELECTOR_ITEM_STATE";
inline constexpr char kIsEnabled[] = "PELLUX_PRODUCT_SELECTOR_IS_ENABLED";
inline constexpr char kIsUpdating[] = "PELLUX_PRODUCT_SELECTOR_ITEM_IS_UPDATING";
inline constexpr char kNeedsUpdate[] = "PELLUX_PRODUCT_SELECTOR_ITEM_NEEDS_UPDATE";
inline constexpr char kHelpFile[] = "PELLUX_PRODUCT_SELECTOR_HELP_FILE";
inline constexpr char kNewDeviceType[] = "PELLUX_NEW_DEVICE_TYPE";
inline constexpr char kHolderSuffix[] = "ItemHolder";

// The update button's notice and the request it leads to.
inline constexpr char kUpdateDeviceNotification[] = "UPDATE_DEVICE";
inline constexpr char kHeadsetType[] = "Headset";
inline constexpr char kNewDeviceProductName[] = "PELLUX_NEW_DEVICE_PRODUCT_NAME";
inline constexpr char kDeviceNeedsUpdate[] = "PELLUX_DEVICE_NEEDS_UPDATE";
inline constexpr char kNewDevicePid[] = "PELLUX_NEW_DEVICE_PID";
inline constexpr char kDeviceToUpdateDict[] = "PELLUX_DEVICE_TO_UPDATE_DICT";
inline constexpr int kOpUpdateDevice = 9;
inline constexpr char kUpdateButtonTitle[] = "UPDATE";

// The scroll buttons' images (the configurator's resources).
inline constexpr char kArrowLeft[] = "Arrow_Left";
inline constexpr char kArrowLeftOn[] = "Arrow_Left_ON";
inline constexpr char kArrowRight[] = "Arrow_Right";
inline constexpr char kArrowRightOn[] = "Arrow_Right_ON";

// Product information and editions.
inline constexpr char kProductName[] = "Product name";
using QvConfiguratorKeys::kDockId;
using QvConfiguratorKeys::kProductId;
inline constexpr char kProductionIdentification[] = "Production identification";
inline constexpr char kEditions[] = "Editions";
inline constexpr char kEditionId[] = "EditionID";
inline constexpr char kEditionName[] = "EditionName";
inline constexpr char kEditionProductId[] = "EditionProductID";
inline constexpr char kEditionImageName[] = "EditionImageName";
inline constexpr char kEditionHelpFile[] = "EditionHelpFile";
inline constexpr char kDeviceEdition[] = "DeviceEdition";

// Geometry, in points.
inline constexpr double kItemWidth = 113;
inline constexpr double kItemHeight = 115;
inline constexpr double kCornerRadius = 4;
inline constexpr double kGap = 5;
inline constexpr double kItemStride = 118;     // a tile and its gap
inline constexpr double kStripWidth = 354;     // one to three tiles
inline constexpr double kStripWidthAfterRemoval = 365;
// A row of tiles with its gaps above and below, so that no tile is cut.
inline constexpr double kStripHeight = kItemHeight + 2 * kGap;
inline constexpr int kScrolledTiles = 3;       // more tiles than this scroll
inline constexpr double kNameBoxHeight = 57;
inline constexpr double kNameFontSize = 10;
inline constexpr double kNameMeasureFontSize = 12;
inline constexpr double kTwoLineHeight = 40;   // a measured name this high takes two lines
inline constexpr double kStatusFontSize = 11;
inline constexpr double kStatusBoxHeight = 30;
inline constexpr double kUpdateButtonWidth = 66;
inline constexpr double kUpdateButtonHeight = 17;
inline constexpr double kProgressInset = 10;
inline constexpr double kProgressInsetBeforeLayout = 20;
inline constexpr double kProgressHeight = 20;
inline constexpr double kPickedUpDepth = 100;
inline constexpr double kPickUpScale = 1.05;
inline constexpr double kDestroyScale = 5.0;
inline constexpr int kDestroyMs = 1000;
inline constexpr int kFlyBackMs = 250;
inline constexpr int kMoveMs = 250;
inline constexpr int kUpdateButtonDelayMs = 100;

inline QColor selectedNameColor() { return QColor::fromRgbF(0, 1, 0, 1); }
inline QColor nameColor() { return QColor::fromRgbF(0.2, 0.2, 0.2, 1); }
inline QColor statusColor() { return QColor::fromRgbF(0.8, 0.8, 0.8, 1); }

} // namespace QvProductSelectorKeys
