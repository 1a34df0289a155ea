#pragma once
// The write queue's operations: a CacheOperation is a dictionary with
// "operationid" and the operands of that id. Also the cache's result codes.

#include <QString>

namespace qv {

enum CacheOperationId : int {
    CacheOperationAddMacro = 1,
    CacheOperationUpdateMacro = 2,
    CacheOperationDeleteMacro = 3,
    CacheOperationDeleteAllMacros = 4,
    CacheOperationAddProfile = 5,
    CacheOperationUpdateProfile = 6,
    CacheOperationDeleteProfile = 7,
    CacheOperationDeleteAllProfiles = 8,
    CacheOperationUpdateDeviceSetting = 9,
    CacheOperationAddDevice = 10,
    CacheOperationRemoveDevice = 11,
    CacheOperationRefreshAll = 12,
    CacheOperationRefreshDevice = 13,
    CacheOperationRefreshMacros = 14,
    CacheOperationRefreshInterDeviceFunctions = 15,
    CacheOperationRefreshCalibrationList = 16,
    CacheOperationRefreshLocalCalibrationList = 17,
    CacheOperationAddInterDeviceFunction = 18,
    CacheOperationUpdateInterDeviceFunction = 19,
    CacheOperationDeleteInterDeviceFunction = 20,
    CacheOperationDeleteAllInterDeviceFunctions = 21,
    CacheOperationUpdateCalibrationList = 22,
    CacheOperationUpdateLocalCalibrationList = 23,
    CacheOperationRefreshRGBLayers = 24,
    CacheOperationSaveRGBLayer = 25,
    CacheOperationDeleteRGBLayer = 26,
    CacheOperationSaveRGBLayerList = 27,
};

inline constexpr int kCacheOperationFirst = CacheOperationAddMacro;
inline constexpr int kCacheOperationLast = CacheOperationSaveRGBLayerList;

enum CacheResultCode : int {
    CacheResultDone = 0,
    CacheResultRefused = 252,       // exists, not cached, or an argument is missing
    CacheResultFacadeRefused = 255, // no cache, no device name, missing argument, nothing to merge into
};

namespace cachekey {
inline const QString operationId = QStringLiteral("operationid");
inline const QString details = QStringLiteral("details");
inline const QString macroUuid = QStringLiteral("macrouuid");
inline const QString uuids = QStringLiteral("uuids");
inline const QString profileUuid = QStringLiteral("profileuuid");
inline const QString device = QStringLiteral("device");
inline const QString pid = QStringLiteral("pid");
inline const QString vid = QStringLiteral("vid");
inline const QString type = QStringLiteral("type");
inline const QString interDeviceUuid = QStringLiteral("interdeviceuuid");
inline const QString rgbLayerUuid = QStringLiteral("rgblayeruuid");
// The work item and its completion.
inline const QString operation = QStringLiteral("operation");
inline const QString coreObject = QStringLiteral("core object");
inline const QString result = QStringLiteral("result");
} // namespace cachekey

} // namespace qv
