#pragma once
// The updater's fixed names, paths and waits in one place.
#include <chrono>

namespace qv::updater::constants {

// Bus names and ports.
inline constexpr char kEngineBusName[] = "com.quorvikhub.qvdeviceengine";
inline constexpr char kEngineProgram[] = "QvDeviceEngine";
inline constexpr char kEngineLaunchAgent[] = "/Library/LaunchAgents/com.quorvikhub.qvdeviceengine.plist";
inline constexpr char kOlderConfiguratorBundleIdentifier[] = "com.quorvik.Quorvik-Velmora-2-0";
inline constexpr char kConfiguratorApplication[] = "/Applications/Quorvik Velmora.app";
inline constexpr char kRelaunchTool[] =
    "/Library/Application Support/Quorvik/QvUpdater.app/Contents/SharedSupport/ComponentList/QvRelaunch";

// Files.
inline constexpr char kLoginStatusFile[] = "/Library/Application Support/Quorvik/Shared/.qvuserstatus.plist";
inline constexpr char kLoginStatusKey[] = "IsUserLoggedIn";
inline constexpr char kComponentListResource[] = "QvComponentList";
inline constexpr char kFirstInstallKey[] = "FirstInstall";
inline constexpr char kMenuResource[] = "menu.plist";
inline constexpr char kStringTableResource[] = "Localizable.strings.plist";

// Notifications.
inline constexpr char kLoggedInNotification[] = "VelmoraUserLoggedInSuccessNotification";
inline constexpr char kSignalsFromMainDelegate[] = "Signals from Main Delegate";
inline constexpr char kCommandKey[] = "COP Command Key";
inline constexpr char kReturnStatusKey[] = "ReturnStatus";
inline constexpr char kMessageKey[] = "Post Command Message Key";
inline constexpr char kDataKey[] = "Post Data Key";
inline constexpr char kDefaultUser[] = "QV_DEFAULT_USER";
inline constexpr char kNoTranslation[] = "No Translation";

// The configurator channel.
inline constexpr char kFromConfigurator[] = "PELLUX_LISTEN_MESSAGES_FROMUI";
inline constexpr char kFromUpdater[] = "PELLUX_LISTEN_MESSAGES_FROMUPDATER";
inline constexpr char kDownloadUpdateNotification[] = "PELLUX_LISTEN_DOWNLOAD_UPDATE";
inline constexpr char kInstallUpdateNotification[] = "PELLUX_LISTEN_INSTALL_UPDATE";
inline constexpr char kDownloadCancelledNotification[] = "PELLUX_LISTEN_DOWNLOAD_CANCELLED";
inline constexpr char kDeviceDisconnectedNotification[] = "PELLUX_NEW_PELLUX_DEVICE_DISCONNECTED";
inline constexpr char kOperationKey[] = "PELLUX_UI_OPERATION";
inline constexpr char kSyncStatusKey[] = "PELLUX_SYNC_STATUS";
inline constexpr char kProductIDKey[] = "Device Product ID";
inline constexpr char kShouldGoOfflineKey[] = "shouldGoOffline";

// Settings of the updater's own domain.
inline constexpr char kDefaultsDomain[] = "com.quorvikhub.QvUpdater";
inline constexpr char kOfflineAccountIDKey[] = "OfflineAccountID";
inline constexpr char kOfflineAccountPasswordKey[] = "OfflineAccountPassword";
inline constexpr char kExcludedProductNamesKey[] = "ExcludedSetupProductNames";

// Waits.
inline constexpr auto kWatchdogPeriod = std::chrono::seconds(2);
inline constexpr auto kPortProbeTimeout = std::chrono::milliseconds(250);
inline constexpr auto kEngineTerminateWait = std::chrono::seconds(3);
inline constexpr auto kEngineUnitStopTimeout = std::chrono::seconds(10);
inline constexpr auto kLoginTokenLifetime = std::chrono::seconds(82800);
inline constexpr auto kAppLaunchFallbackDelay = std::chrono::milliseconds(3000);
inline constexpr auto kPendingLogoutLimit = std::chrono::seconds(180);
inline constexpr auto kSwitchUserAfterSync = std::chrono::seconds(5);
inline constexpr auto kPerDeviceRequestDelay = std::chrono::milliseconds(2000);

// The OS gate: the engine restart and its watchdog from this version on.
inline constexpr int kWatchdogMajorVersion = 10;
inline constexpr int kWatchdogMinorVersion = 12;

} // namespace qv::updater::constants
