#pragma once
// The port that the user client registers on a nub; the nub sends each
// message record to user space through it. Called under the nub's gate.

#include "platform/kernel/IOReturn.h"

#include <cstdint>
#include <span>

namespace qv {

class QvNotificationPort
{
public:
    virtual ~QvNotificationPort() = default;
    virtual kernel::IOReturn SendMessage(std::span<const std::uint8_t> record) = 0;
};

} // namespace qv
