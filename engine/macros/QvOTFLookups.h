#pragma once
// The fixed lookups of the key-assignment runtime: the driver's record type
// and mouse action of an assignment command, the Mac key code of a HID
// keyboard usage and the Mac button bit of a mouse button. Constant tables.

#include <QtGlobal>

namespace QvOTFLookups {

// Mac key code of "no key".
inline constexpr qint32 kNoMacKey = 256;

// Record types.
enum QvDriverMappingType : qint32 {
    kTypeNone = 0,
    kTypeMouse = 1,
    kTypeMacro = 2,
    kTypeProfile = 3,
    kTypeStage = 4,
    kTypeKey = 5,
    kTypeLaunch = 7,
    kTypeKeymap = 8,
    kTypeClutch = 10,
    kTypeInterdevice = 13,
    kTypeFunction = 14,
    kTypeShortcut = 21,
};

// 0 for a command outside 1 to 62.
[[nodiscard]] qint32 getDriverMappingType(qint64 command);
[[nodiscard]] qint32 mapDriverMouseButtonAction(qint64 command);
// 256 for a usage without a Mac key (and above 255).
[[nodiscard]] qint32 hid2Mac(qint64 usage);
// 0 outside buttons 1 to 8.
[[nodiscard]] qint32 mouseUsageToMac(qint64 button);

} // namespace QvOTFLookups
