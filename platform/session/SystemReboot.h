#pragma once
// Restarting the computer. The real backend asks logind over the system bus
// (LogindReboot); tests use FakeSystemReboot. Main thread.

namespace qv {

class SystemReboot
{
public:
    virtual ~SystemReboot() = default;
    // Asks for a restart: false when it was refused or could not be asked.
    [[nodiscard]] virtual bool reboot() = 0;
};

} // namespace qv
