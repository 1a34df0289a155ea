#pragma once
// Keys of the device table's product records and of the device-information
// cache entries, shared by the tables, the cache and their callers.

#include <QLatin1String>

namespace qv::updater::DeviceInfoKeys {

// Record keys of "devicelist.plist".
inline constexpr QLatin1String kName {"name"};
inline constexpr QLatin1String kCoreDataName {"cdname"};
inline constexpr QLatin1String kInternalName {"intname"};
inline constexpr QLatin1String kBootloaderPID {"bPID"};
inline constexpr QLatin1String kPairedPID {"pairedPID"};
inline constexpr QLatin1String kRelatedDevicePID {"relatedDevicePid"};
inline constexpr QLatin1String kPlatform {"platform"};
inline constexpr QLatin1String kUseEditionResources {"useEditionResources"};
inline constexpr QLatin1String kSkipHIDInstall {"skipQuorvikHIDInstall"};
inline constexpr QLatin1String kUseKextValidation {"useKextValidation"};
inline constexpr QLatin1String kWillOverrideName {"willOverrideName"};
inline constexpr QLatin1String kNameToCheckUpdate {"nameToCheckUpdate"};
inline constexpr QLatin1String kNewNameForBaseProduct {"newNameForBaseProduct"};
inline constexpr QLatin1String kLightingsOnlyDevice {"lightingsOnlyDevice"};

// Set on the records that lookups return, and on cache entries.
inline constexpr QLatin1String kPID {"pid"};
inline constexpr QLatin1String kType {"type"};
inline constexpr QLatin1String kEditionID {"editionID"};

// Lists of "prismel-layer-compatibility.plist".
inline constexpr QLatin1String kLayerCompatibleList {"LayerCompatibleList"};
inline constexpr QLatin1String kLayerVersionCheckExceptionList {"LayerCompatibleVersionCheckExceptionList"};

// The maker word in front of product names, and of display names.
inline constexpr QLatin1String kMakerPrefix {"Quorvik "};

// Device types that other parts of the updater compare.
inline constexpr QLatin1String kTypeHeadset {"Headset"};
inline constexpr QLatin1String kTypeMicrophone {"Microphone"};
inline constexpr QLatin1String kTypeMousemat {"Mousemat"};
inline constexpr QLatin1String kTypeUSBHub {"USB Hub"};

} // namespace qv::updater::DeviceInfoKeys
