#pragma once
// Names, keys and numbers of the configurator's shell: its notifications,
// user defaults, settings and the updater's channel and files.

namespace QvShellKeys {

// The URL scheme and what it posts.
inline constexpr char kScheme[] = "QuorvikVelmora://";
inline constexpr char kSendFeedback[] = "SendFeedback";
inline constexpr char kSendFeedbackNotification[] = "SendFeedbackNotification";
inline constexpr char kOpenSpecificPlugin[] = "PELLUX_UI_OPEN_SPECIFIC_PLUGIN";
inline constexpr char kProductIdKey[] = "Product id";

// Notifications.
inline constexpr char kFromUpdater[] = "PELLUX_LISTEN_MESSAGES_FROMUPDATER";
inline constexpr char kDownloadUpdate[] = "PELLUX_LISTEN_DOWNLOAD_UPDATE";
inline constexpr char kInstallUpdate[] = "PELLUX_LISTEN_INSTALL_UPDATE";
inline constexpr char kNewDeviceConnected[] = "PELLUX_NEW_PELLUX_DEVICE_CONNECTED";
inline constexpr char kDownloadCancelled[] = "PELLUX_LISTEN_DOWNLOAD_CANCELLED";
inline constexpr char kUserOffline[] = "UserOfflineNotification";
inline constexpr char kIsOffline[] = "isOffline";

// User defaults.
inline constexpr char kFirstLaunch[] = "Is Prismel First Launch";
inline constexpr char kBanner55[] = "55_Banner";
inline constexpr char kLink55[] = "55_Link";
inline constexpr char kBanner64[] = "64_Banner";
inline constexpr char kLink64[] = "64_Link";
inline constexpr char kBanner55Value[] = "QVK_Corvane_Banner_Retrieved";
inline constexpr char kBanner64Value[] = "NewSkarnOffer";

// Settings (keys of the configurator's domain; defaults in MainViewController::defaultSettings).
inline constexpr char kCorvanePromotionAddress[] = "CorvanePromotionAddress";
inline constexpr char kMouseLaunchPromotionAddress[] = "MouseLaunchPromotionAddress";
inline constexpr char kDeviceAccessHelpDocument[] = "DeviceAccessHelpDocument";

// Updater channel keys.
inline constexpr char kUserIsLogin[] = "PELLUX_USER_IS_LOGIN";
inline constexpr char kLoginUserName[] = "PELLUX_LOGIN_USERNAME";
inline constexpr char kSyncStatus[] = "PELLUX_SYNC_STATUS";
inline constexpr char kLastSyncTimestamp[] = "lastSyncTimestamp";
inline constexpr char kShouldGoOffline[] = "shouldGoOffline";
inline constexpr char kConnectedDevicesList[] = "PELLUX_LIST_OF_CONNECTED_DEVICES";
inline constexpr char kImportDeviceList[] = "ImportDeviceList";
inline constexpr char kEngineReplyPortName[] = "SkarnConfiguratorReplyPort";

// Updater operations.
inline constexpr int kOpNoUser = 0;
inline constexpr int kOpSignIn = 3;
inline constexpr int kOpConnectivity = 5;
inline constexpr int kOpCheckUpdates = 6;
inline constexpr int kOpConnectedDevices = 8;
inline constexpr int kOpStarted = 12;
inline constexpr int kLastHandledOperation = 17;

// The wait for a confirmed user at start, in milliseconds.
inline constexpr int kWaitForUserMs = 10000;
// The wait for the updater's list of connected devices when the engine
// reports none at sign-in, and the longest wait of an attached device for
// its tile before its plug-in is loaded, in milliseconds.
inline constexpr int kEmptyDeviceListWaitMs = 2000;
inline constexpr int kAttachTileWaitMs = 5000;

// The updater's device lists.
inline constexpr char kUpdaterDeviceList[] =
    "/Library/Application Support/Quorvik/QvUpdater.app/Contents/Resources/devicelist.plist";
inline constexpr char kUpdaterConnectedList[] = "/tmp/.DeviceList.plist";

} // namespace QvShellKeys
