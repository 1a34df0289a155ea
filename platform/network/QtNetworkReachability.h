#pragma once
// The internet's reachability from QNetworkInformation: "Online" is 1,
// anything else (unknown, disconnected, local or site only) 0. Main thread.

#include "platform/network/NetworkReachability.h"

#include <QMetaObject>

#include <memory>

namespace qv {

class QtNetworkReachability final : public NetworkReachability
{
public:
    // Nothing when the system offers no reachability backend.
    [[nodiscard]] static std::unique_ptr<NetworkReachability> forInternet();

    ~QtNetworkReachability() override;
    [[nodiscard]] int currentStatus() const override;
    bool startNotifier(std::function<void()> changed) override;
    void stopNotifier() override;

private:
    QtNetworkReachability() = default;
    QMetaObject::Connection _connection;
};

} // namespace qv
