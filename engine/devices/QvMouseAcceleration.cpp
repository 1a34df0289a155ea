#include "engine/devices/QvMouseAcceleration.h"

#include <atomic>
#include <cstdio>

namespace {

class QvDesktopMouseAcceleration final : public QvMouseAcceleration
{
public:
    bool setMouseAcceleration(double) override
    {
        if (!_said.exchange(true))
            std::fputs(kNotAppliedMessage, stderr);
        return false;
    }

private:
    std::atomic<bool> _said {false};
};

} // namespace

std::shared_ptr<QvMouseAcceleration> QvMouseAcceleration::desktop()
{
    static const std::shared_ptr<QvMouseAcceleration> acceleration = std::make_shared<QvDesktopMouseAcceleration>();
    return acceleration;
}
