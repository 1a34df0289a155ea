#pragma once
// A reachability that the test sets; setStatus() sends the notice while the
// notifier runs. Main thread.

#include "platform/network/NetworkReachability.h"

namespace qv {

class FakeNetworkReachability final : public NetworkReachability
{
public:
    explicit FakeNetworkReachability(int status = 1) : _status(status) {}

    [[nodiscard]] int currentStatus() const override { return _status; }
    bool startNotifier(std::function<void()> changed) override
    {
        _changed = std::move(changed);
        return true;
    }
    void stopNotifier() override { _changed = {}; }
    [[nodiscard]] bool notifying() const { return static_cast<bool>(_changed); }

    void setStatus(int status)
    {
        _status = status;
        if (_changed)
            _changed();
    }

private:
    int _status;
    std::function<void()> _changed;
};

} // namespace qv
