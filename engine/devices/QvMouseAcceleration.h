#pragma once
// Where the kernel-extension link sets the system's mouse acceleration.
// desktop() is the program's: a desktop owns its pointer settings, so it
// applies nothing and says so once on the standard error stream.

#include <memory>

class QvMouseAcceleration
{
public:
    static constexpr const char *kNotAppliedMessage =
        "Mouse acceleration is not applied: on this desktop it is set in the desktop's own mouse settings.\n";

    virtual ~QvMouseAcceleration() = default;
    // Whether the value was applied.
    virtual bool setMouseAcceleration(double value) = 0;

    static std::shared_ptr<QvMouseAcceleration> desktop();
};
