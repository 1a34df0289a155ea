#pragma once
// Whether the internet can be reached, and a notice on every change: status
// 1 when it is reachable, 0 otherwise. QtNetworkReachability serves it from
// QNetworkInformation; tests drive FakeNetworkReachability. Made, started and
// stopped on the main thread, where the notices arrive.

#include <functional>

namespace qv {

class NetworkReachability
{
public:
    virtual ~NetworkReachability() = default;

    [[nodiscard]] virtual int currentStatus() const = 0;
    // Starts the notices (replacing an earlier handler); false when they
    // cannot be started.
    virtual bool startNotifier(std::function<void()> changed) = 0;
    virtual void stopNotifier() = 0;
};

} // namespace qv
