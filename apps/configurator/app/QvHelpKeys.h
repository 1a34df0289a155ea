#pragma once
// Names and texts of the settings, feedback and promotion-code windows, and
// the settings (keys of the configurator's defaults) that hold the web
// addresses they open.

namespace QvHelpKeys {

// Settings: the hosts of the maker's pages (the paths below are fixed).
inline constexpr char kMakerSiteAddress[] = "MakerSiteAddress";
inline constexpr char kStoreAddress[] = "StoreAddress";
inline constexpr char kFacebookAddress[] = "FacebookPageAddress";
inline constexpr char kTwitterAddress[] = "TwitterPageAddress";
inline constexpr char kYoutubeAddress[] = "YoutubeChannelAddress";
inline constexpr char kGooglePlusAddress[] = "GooglePlusPageAddress";
inline constexpr char kTermsOfServicePath[] = "/terms-of-service";
inline constexpr char kPrivacyPolicyPath[] = "/velmora2/privacy-policy";
inline constexpr char kBugHuntPath[] = "/bug-hunting-reward-program/";

// The settings window.
inline constexpr char kSettingsTitle[] = "SETTINGS";
inline constexpr char kLicenceTitle[] = "END USER LICENSE AGREEMENT";
inline constexpr char kOpenSourceTitle[] = "OPEN SOURCE NOTICES";
inline constexpr char kLicensingTerms[] = "Licensing Terms";
inline constexpr char kOpenSourceNotice[] = "Open Source Notice";
inline constexpr char kViewMasterGuide[] = "View Master Guide";
inline constexpr char kVersionFormat[] = "SOFTWARE VERSION:  %1";
inline constexpr char kPreferencesBackdrop[] = "PreferencesBackgroundImage";

// The connected-device help list.
inline constexpr char kProductName[] = "Product name";
inline constexpr char kProductId[] = "Product id";
inline constexpr char kHelpFile[] = "HelpFile";
inline constexpr char kNullPdf[] = "(null).pdf";

// Feedback.
inline constexpr char kFeedbackBackdrop[] = "Feedback_bgd";
inline constexpr char kSelectReportType[] = "Select Report Type";
inline constexpr char kBugReports[] = "Bug Reports";
inline constexpr char kFeatureRequests[] = "Feature Requests";
inline constexpr char kSelectDevice[] = "Select Device";
inline constexpr char kMessagePlaceholder[] = "Enter comments here...";
inline constexpr char kSubmitting[] = "SUBMITTING FEEDBACK";
inline constexpr char kPleaseWait[] = "Please wait. This process may take a few minutes.";
inline constexpr char kThanks[] = "Thank you for submitting your feedback.";
inline constexpr char kNotSent[] = "Your feedback could not be sent. Please try again.";
inline constexpr char kNoNetwork[] = "No network connection. Feedback cannot be sent while offline.";
inline constexpr char kSupportText[] = "For technical support questions, please visit ";
inline constexpr char kBugHuntText[] = "Quorvik Bug Hunting Reward Program";
inline constexpr char kUserGuide[] = "User Guide";
inline constexpr char kNotDefined[] = "notdefined";
inline constexpr char kLogsFolder[] = "Velmora_Logs";
inline constexpr char kCrashReports[] = "~/Library/Logs/DiagnosticReports";
inline constexpr int kOpSendFeedback = 23;

// Promotion codes.
inline constexpr char kCodeKey[] = "CODE";
inline constexpr char kRetrievedFormat[] = "is%1RedemptionCodeRetrieved";
inline constexpr char kBannerFormat[] = "%1_Banner";
inline constexpr char kLinkFormat[] = "%1_Link";
inline constexpr char kGiftInactive[] = "gifticon_inactive_png";
inline constexpr char kGiftActive[] = "gifticon_active_png";
inline constexpr char kRedemptionBackdrop[] = "RedemptionBg";
inline constexpr char kCopyToClipboard[] = "COPY TO CLIPBOARD";
inline constexpr char kUnableToRetrieve[] = "Unable to retrieve code. Please try again.";
inline constexpr char kSupportsRedemption[] = "SupportsRedemption";

} // namespace QvHelpKeys
