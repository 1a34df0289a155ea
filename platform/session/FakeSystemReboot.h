#pragma once
// A restart that only counts the requests, for tests. Main thread.

#include "platform/session/SystemReboot.h"

namespace qv {

class FakeSystemReboot final : public SystemReboot
{
public:
    bool reboot() override
    {
        ++requests;
        return answer;
    }

    int requests = 0;
    bool answer = true;
};

} // namespace qv
