#pragma once
// The keys of the update windows' signals (10: software update progress,
// 20: firmware update progress), shared by their senders and the windows.

namespace qv::updater::updatesignal {

// Signal 10, download reports.
inline constexpr char kDownloadFlag[] = "Flag for updates download progress";
inline constexpr char kTotalBytes[] = "Total Number of Bytes for Updates";
inline constexpr char kDownloadedBytes[] = "Current number of update bytes downloaded";
// Signal 10, installation reports.
inline constexpr char kInstallFlag[] = "Flag for updates install progress";
inline constexpr char kComponentsToInstall[] = "Number of components to install";
inline constexpr char kInstalledComponents[] = "Number of Current Installed Components";
inline constexpr char kRestartRequired[] = "Restart is required";
inline constexpr char kFirmwareFailed[] = "Firmware Update Failed";
// Ours: some package of the installation was refused or not installed.
inline constexpr char kInstallFailed[] = "Update Install Failed";
// Signal 20.
inline constexpr char kFirmwareValue[] = "Current update value of FW updating";
inline constexpr char kFirmwareProductName[] = "Current Product name of FW updating";
inline constexpr char kFirmwareFlag[] = "Flag for updates fw progress";

} // namespace qv::updater::updatesignal
