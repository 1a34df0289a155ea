#pragma once
// The keys of the cloud client's request dictionaries and replies that more
// than one of its classes uses, and the names of its reply notifications.

namespace qv::sdk::keys {

inline constexpr char kOperation[] = "Operation";
inline constexpr char kServerStatus[] = "Server-Status";
inline constexpr char kMessage[] = "Message";
inline constexpr char kLoginStatus[] = "Login-Status";
inline constexpr char kID[] = "ID";
inline constexpr char kToken[] = "Token";
inline constexpr char kTimestamp[] = "Timestamp";
inline constexpr char kPassword[] = "Password";
inline constexpr char kForMigration[] = "ForMigration";

// Posted on the process's NotificationCenter, no sender object, the reply
// as user info.
inline constexpr char kReplyNotification[] = "PelluxStorageSDKNotification";
inline constexpr char kReplyNotificationForMigration[] = "PelluxStorageSDKNotificationForMigration";

} // namespace qv::sdk::keys
