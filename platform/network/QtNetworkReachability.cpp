#include "platform/network/QtNetworkReachability.h"

#include <QNetworkInformation>

namespace qv {

std::unique_ptr<NetworkReachability> QtNetworkReachability::forInternet()
{
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)
        || !QNetworkInformation::instance())
        return nullptr;
    return std::unique_ptr<NetworkReachability>(new QtNetworkReachability());
}

QtNetworkReachability::~QtNetworkReachability()
{
    stopNotifier();
}

int QtNetworkReachability::currentStatus() const
{
    const QNetworkInformation *information = QNetworkInformation::instance();
    return information && information->reachability() == QNetworkInformation::Reachability::Online ? 1 : 0;
}

bool QtNetworkReachability::startNotifier(std::function<void()> changed)
{
    stopNotifier();
    QNetworkInformation *information = QNetworkInformation::instance();
    if (!information || !changed)
        return false;
    _connection = QObject::connect(information, &QNetworkInformation::reachabilityChanged, information,
                                   [changed = std::move(changed)](QNetworkInformation::Reachability) { changed(); });
    return static_cast<bool>(_connection);
}

void QtNetworkReachability::stopNotifier()
{
    if (_connection)
        QObject::disconnect(_connection);
    _connection = {};
}

} // namespace qv
