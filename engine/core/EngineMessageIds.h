#pragma once
// Message ids that the engine itself sends: the requests it sends to its own
// port (handled like the configurator's; those that want an answer carry an
// empty "ResponseMsgPortName"), the pushes to the configurator's port, and
// the answers whose id differs from their request's. Request handlers are
// found by id in the delegate's dispatch table.

#include <QtGlobal>

namespace EngineMessageIds {

// Requests to "QuorvikDeviceEngineMsgPort".
inline constexpr qint32 kUpdateDeviceSettings = 6;  // a button, key or assignment changed a setting
inline constexpr qint32 kUpdateKeysForOTF = 8;      // a key mapping event asks to update keys
inline constexpr qint32 kSetActiveProfile = 10;     // with "SelfInitiated" true
inline constexpr qint32 kGetMacros = 26;            // refresh the macro list
inline constexpr qint32 kStartRecordingOTF = 35;
inline constexpr qint32 kStopRecordingOTF = 36;
inline constexpr qint32 kCancelRecordingOTF = 39;
inline constexpr qint32 kGetProfilesOfAllDevices = 62;
inline constexpr qint32 kStartNewCalibration = 84;
inline constexpr qint32 kStopNewCalibration = 85;

// Pushes to "PelluxConfiguratorReplyPort".
inline constexpr qint32 kPushAllDeviceSettings = 4;    // "ProductID", "AllDevSettings"
inline constexpr qint32 kPushActiveProfile = 10;       // "ProductID", "ReturnDictionary"
inline constexpr qint32 kPushChangedProfile = 58;      // "ProductID", "ReturnDictionary"
inline constexpr qint32 kPushDeviceAttached = 69;      // "ProductID"
inline constexpr qint32 kPushSurfaceCalibration = 74;  // "ProductID", "SurfaceCalibrationInfo"
inline constexpr qint32 kPushMicLevel = 83;            // "ProductID", "GenericIPCMessageID", "AutoAdjustMicLevelNum"
inline constexpr qint32 kPushLayerSaved = 95;          // "ProductID", "ProfileID", "ReturnDictionary"
inline constexpr qint32 kPushLayerRemoved = 96;        // "ProductID", "ProfileID", "uuid"

// Answers with an id of their own.
inline constexpr qint32 kMigrationStatusAnswer = 81;   // to request 80, 3.0 s later

} // namespace EngineMessageIds
