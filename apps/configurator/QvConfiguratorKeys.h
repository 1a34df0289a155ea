#pragma once
// Keys, names and numbers the configurator's engine client and plug-in
// interface share.

#include <QtGlobal>

namespace QvConfiguratorKeys {

// Product information of a plug-in's product list ("Device Info").
inline constexpr char kProductId[] = "Product id";
inline constexpr char kDockId[] = "Dock id";

// Engine messages.
inline constexpr char kEngineProductId[] = "ProductID";
inline constexpr char kResponsePortName[] = "ResponseMsgPortName";
inline constexpr char kInterDeviceSupportList[] = "InterDeviceSupportListOfAllPlugins";

// Engine message ids the client itself tells apart.
inline constexpr qint32 kFirmwareVersionReply = 14;
inline constexpr qint32 kGetDevicesReply = 56;
inline constexpr qint32 kChangedProfileReply = 58;
inline constexpr qint32 kProfilesOfAllDevicesReply = 62;
inline constexpr qint32 kDeviceEditionReply = 68;
inline constexpr qint32 kSerialNumberReply = 82;

// The updater channel.
inline constexpr char kUpdaterChannelName[] = "PELLUX_LISTEN_MESSAGES_FROMUI";
inline constexpr char kUpdaterOperation[] = "PELLUX_UI_OPERATION";
inline constexpr char kImportDeviceType[] = "DEVICE_TYPE";
inline constexpr char kImportDeviceProductId[] = "DEVICE_PID";

// Updater operations the plug-in interface posts.
inline constexpr int kUpdaterAddOnInfo = 4;
inline constexpr int kUpdaterImportDeviceList = 13;
inline constexpr int kUpdaterImportToDevice = 14;
inline constexpr int kUpdaterImportFromFile = 15;
inline constexpr int kUpdaterExportToFile = 16;
inline constexpr int kUpdaterImportNotificationStatus = 17;
inline constexpr int kUpdaterAddOnStatus = 19;
inline constexpr int kUpdaterRedemptionSupport = 22;

} // namespace QvConfiguratorKeys
