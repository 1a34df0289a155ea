#pragma once
// Restarts the computer through logind's Manager.Reboot on the system bus,
// letting polkit ask the user where the policy wants it. Main thread.

#include "platform/session/SystemReboot.h"

namespace qv {

class LogindReboot final : public SystemReboot
{
public:
    bool reboot() override;
};

} // namespace qv
