#pragma once
// Keys, texts, image names and operation numbers of the account controls
// (pull-down, password, user switch, offline mode, cloud sync prompts) and
// of the software update notice.

namespace QvAccountKeys {

// The account pull-down's items, in order.
inline constexpr char kItemWarrantyStatus[] = "Warranty Status";
inline constexpr char kItemChangePassword[] = "Change Password";
inline constexpr char kItemChangeUser[] = "Change User";
inline constexpr char kItemGoOnline[] = "Go Online";
inline constexpr char kItemGoOffline[] = "Go Offline";
inline constexpr int kChangePasswordItem = 1;

// Operations posted to the updater.
inline constexpr int kOpSignOut = 1;
inline constexpr int kOpChangePassword = 2;
inline constexpr int kOpInstallUpdates = 7;
inline constexpr int kOpSettleConflict = 11;
inline constexpr int kOpSetOffline = 20;

// Keys of the channel.
inline constexpr char kOldPassword[] = "PELLUX_OLD_PASSWORD";
inline constexpr char kNewPassword[] = "PELLUX_NEW_PASSWORD";
inline constexpr char kConfirmNewPassword[] = "PELLUX_CONFIRM_NEW_PASSWORD";
inline constexpr char kChangeUserStatus[] = "PELLUX_CHANGE_USER_STATUS";
inline constexpr char kCloudTimestampInfo[] = "Cloud Timestamp Info";
inline constexpr char kLocalTimestampInfo[] = "Local Timestamp Info";
inline constexpr char kTimestampStringValue[] = "Timestamp String Value";
inline constexpr char kTimestampStatus[] = "Timestamp Status";
inline constexpr char kNewUpdateFlag[] = "PELLUX_NEW_UPDATE_FLAG";
inline constexpr char kNewUpdateArray[] = "PELLUX_NEW_UPDATE_ARRAY";
inline constexpr char kNeedsFullUpdateFlag[] = "PELLUX_NEEDS_FULL_UPDATE_FLAG";
inline constexpr char kFullUpdatePatchNote[] = "PELLUX_FULL_UPDATE_PATCH_NOTE";
inline constexpr char kProductName[] = "PELLUX_NEW_UPDATE_PRODUCT_NAME";
inline constexpr char kCurrentVersion[] = "PELLUX_NEW_UPDATE_CURRENT_VERSION";
inline constexpr char kLatestVersion[] = "PELLUX_NEW_UPDATE_LATEST_VERSION";
inline constexpr char kChangeLog[] = "PELLUX_NEW_UPDATE_CHANGE_LOG";
inline constexpr char kProductFlag[] = "PELLUX_NEW_UPDATE_PRODUCT_FLAG";

// The password-change answers.
inline constexpr char kPasswordChanged[] = "CHANGE PASSWORD IS SUCCESSFUL";
inline constexpr char kInvalidPassword[] = "INVALID PASSWORD";
inline constexpr char kUnableToChange[] = "UNABLE TO CHANGE PASSWORD";
inline constexpr char kNetworkNotAvailable[] = "NETWORK NOT AVAILABLE";
inline constexpr char kAuthenticationFailed[] = "User Authentication Failed";

// The password checks, in the order they are made.
inline constexpr char kPasswordsDoNotMatch[] = "PASSWORDS DO NOT MATCH";
inline constexpr char kPasswordsAreEmpty[] = "PASSWORDS ARE EMPTY";
inline constexpr char kPasswordIsEmpty[] = "PASSWORD IS EMPTY";
inline constexpr char kPasswordTooShort[] = "PASSWORD MUST BE AT LEAST 8 CHARACTERS";
inline constexpr int kMinimumPasswordLength = 8;

// The user switch.
inline constexpr char kSwitchUserOfflineText[] =
    "It is recommended that you switch to Online Mode to save your settings before logging out of Velmora.\n\n"
    "Any changes made during Offline Mode will not be saved and will not be retrievable on your next login.";
inline constexpr char kSwitchUserOnlineText[] =
    "CAUTION: YOUR QUORVIK VELMORA ENABLED DEVICE WILL BE REVERTED TO ITS DEFAULT SETTINGS. YOU CAN RETRIEVE "
    "YOUR SETTINGS THE NEXT TIME YOU LOGIN TO THIS ACCOUNT.\n\nARE YOU SURE YOU WANT TO PROCEED?";
inline constexpr int kCloseAfterSwitchMs = 2000;
inline constexpr int kFadeMs = 350;

// The cloud sync prompts.
inline constexpr char kCloudTop[] = "DOWNLOAD MY CLOUD SETTINGS";
inline constexpr char kCloudBottom[] = "(This will overwrite your local settings)";
inline constexpr char kLocalTop[] = "UPLOAD MY LOCAL SETTINGS";
inline constexpr char kLocalBottom[] = "(This will overwrite your cloud settings)";
inline constexpr char kLastModified[] = "Last Modified: %1";
inline constexpr char kSyncingMessage[] = "SYNCING IN PROGRESS . . .";
inline constexpr char kLastBackup[] = "Last cloud backup on %1";
// Day, month name, year, 12-hour time and AM/PM ("17 Dec 2026 09:30AM").
inline constexpr char kBackupDateFormat[] = "dd MMM yyyy hh:mmAP";
inline constexpr char kProgressFrames[] = "CircularProgressIndicator";
inline constexpr char kProgressPrefix[] = "load";
inline constexpr float kProgressFrameSeconds = 0.07f;

// The updater's user defaults.
inline constexpr char kUpdaterDomain[] = "com.quorvikhub.QvUpdater";

// Images of the configurator's resources.
inline constexpr char kConflictBackdrop[] = "NotificationConflictBackgroundImage";
inline constexpr char kOfflinePromptBackdrop[] = "Offline_Prompt_background";
inline constexpr char kPatchNotesBackdrop[] = "Patch_Notes_bgd";
inline constexpr char kUpToDateBackdrop[] = "Up_to_date_software_background";
inline constexpr char kUpdateImage[] = "Notification";
inline constexpr char kReadyToInstallImage[] = "Notification_readytoinstall";
inline constexpr char kReadyToInstallOnImage[] = "Notification_readytoinstall_ON";

} // namespace QvAccountKeys
