#pragma once
// The change codes of "qv data change notification" and the keys of its user
// info, shared by the store and its clients.

namespace qv {

enum CoreDataChangeCode : int {
    CoreDataChangeDeviceAdded = 0,
    CoreDataChangeDeviceRemoved = 1,
    CoreDataChangeDeviceUpdated = 2,
    CoreDataChangeMacroAdded = 3,
    CoreDataChangeMacroRemoved = 4,
    CoreDataChangeMacroUpdated = 5,
    CoreDataChangeUserCreated = 6,
    CoreDataChangeUserRemoved = 7,
    CoreDataChangeActiveUserSwitched = 8,
    CoreDataChangeProfileAdded = 9,
    CoreDataChangeProfileRemoved = 10,
    CoreDataChangeProfileUpdated = 11,
    CoreDataChangeBatchUpdateBegins = 12,
    CoreDataChangeBatchUpdateEnds = 13,
    CoreDataChangeInterDeviceFunctionAdded = 14,
    CoreDataChangeInterDeviceFunctionRemoved = 15,
    CoreDataChangeInterDeviceFunctionUpdated = 16,
    CoreDataChangeCalibrationListSaved = 17,
    CoreDataChangeDataStatsSaved = 18,
    CoreDataChangeDataStatsRemoved = 19,
    CoreDataChangeAnalyticsSettingsSaved = 20,
    CoreDataChangeDeviceSettingsSaved = 21,
    CoreDataChangeTierListSaved = 22,
    CoreDataChangeLayerSettingsSaved = 23,
    CoreDataChangeLayerSettingsRemoved = 24,
    CoreDataChangeTierListRemoved = 25,
    CoreDataChangeLayerSettingListSaved = 26,
};

inline constexpr int kCoreDataChangeCodeCount = 27;

inline constexpr char kCoreDataChangeNotification[] = "qv data change notification";
inline constexpr char kCoreDataChangeKey[] = "change key";
inline constexpr char kCoreDataProcessIdKey[] = "process id";

// Item keys of the changes.
inline constexpr char kCoreDataUsernameKey[] = "Username";
inline constexpr char kCoreDataDeviceNameKey[] = "DeviceName";
inline constexpr char kCoreDataUUIDKey[] = "UUID";         // macro, inter-device function or profile
inline constexpr char kCoreDataItemUuidKey[] = "uuid";     // tier list or lighting layer
inline constexpr char kCoreDataEditionKey[] = "edition";
inline constexpr char kCoreDataLayoutKey[] = "layout";
inline constexpr char kCoreDataApplicationNameKey[] = "ApplicationName";
inline constexpr char kCoreDataLayerFilesKey[] = "layerFiles";

} // namespace qv
