#pragma once
// Reads what matching needs from a HID report descriptor: the usages of its
// top-level application collections. The descriptor comes from the kernel
// (or a device); a malformed one gives what was read before the fault.
// Stateless, any thread.

#include "platform/hid/HidDeviceInfo.h"

#include <QByteArrayView>

#include <vector>

namespace qv::hid {

class HidReportDescriptor
{
public:
    // Collections nested deeper than this are not followed.
    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxUsages = 64;

    [[nodiscard]] static std::vector<HidUsage> topLevelUsages(QByteArrayView descriptor);
};

} // namespace qv::hid
