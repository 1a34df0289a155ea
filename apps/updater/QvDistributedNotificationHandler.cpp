#include "apps/updater/QvDistributedNotificationHandler.h"

#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/Sync/QvOfflineService.h"
#include "platform/foundation/DistributedNotificationCenter.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>

#include <cstdio>

namespace qv::updater {

namespace {

using Delegate = QvUpdaterNotificationHandlerDelegate;

struct Route
{
    int operation;
    void (*call)(Delegate &, const QVariantMap &);
};

// The configurator's operations and the delegate method of each; the
// numbers missing here (12, 17, 18) are ignored.
constexpr Route kRoutes[] = {
    {0, [](Delegate &d, const QVariantMap &) { d.callShowLoginUI(); }},
    {1, [](Delegate &d, const QVariantMap &) { d.switchUser(); }},
    {2, [](Delegate &d, const QVariantMap &m) { d.changeUserPassword(m); }},
    {3, [](Delegate &d, const QVariantMap &) { d.getUserInfo(); }},
    {4, [](Delegate &d, const QVariantMap &m) { d.callSyncerResponse(m); }},
    {5, [](Delegate &d, const QVariantMap &) { d.notifyUIForConnectivityStatus(); }},
    {6, [](Delegate &d, const QVariantMap &) { d.fetchForSWUpdates(); }},
    {7, [](Delegate &d, const QVariantMap &) { d.installAllUpdatesActionFromConfigurator(); }},
    {8, [](Delegate &d, const QVariantMap &) { d.postActiveProductIDToPellux(); }},
    {9, [](Delegate &d, const QVariantMap &m) { d.installNewVelmora20DevicesActionFromConfigurator(m); }},
    {10, [](Delegate &d, const QVariantMap &m) { d.installNewDevicesActionFromConfigurator(m); }},
    {11, [](Delegate &d, const QVariantMap &m) { d.timeStampDiffAction(m); }},
    {13, [](Delegate &d, const QVariantMap &m) { d.getImportDeviceListActionFromConfigurator(m); }},
    {14, [](Delegate &d, const QVariantMap &m) { d.importProfilesFromDevice(m); }},
    {15, [](Delegate &d, const QVariantMap &m) { d.importSettingsFromFile(m); }},
    {16, [](Delegate &d, const QVariantMap &m) { d.exportSettingsToFile(m); }},
    {19, [](Delegate &d, const QVariantMap &) { d.callGetAddonStatus(); }},
    {20, [](Delegate &d, const QVariantMap &m) { d.goOfflineMode(m); }},
    {21, [](Delegate &d, const QVariantMap &) { d.notifyUIForConnectivityStatus(); }},
    {22, [](Delegate &d, const QVariantMap &m) { d.getProductRedemptionCode(m); }},
    {23, [](Delegate &d, const QVariantMap &m) { d.sendUserFeedbackWithInfo(m); }},
    {24, [](Delegate &d, const QVariantMap &m) { d.registerWarrantyInfo(m); }},
    {25, [](Delegate &d, const QVariantMap &) { d.getUserInformationFromServer(); }},
    {26, [](Delegate &d, const QVariantMap &m) { d.updateUserInfoToServer(m); }},
    {27, [](Delegate &d, const QVariantMap &m) { d.getAllRegisteredDevices(m); }},
    {28, [](Delegate &d, const QVariantMap &m) { d.getSpecifiedDeviceRegistrationStatus(m); }},
    {29, [](Delegate &d, const QVariantMap &m) { d.removeRegisteredDevice(m); }},
};

} // namespace

QvDistributedNotificationHandler::QvDistributedNotificationHandler(QvUpdaterNotificationHandlerDelegate *delegate,
                                                                   QString configuratorBusName)
    : _delegate(delegate)
    , _configuratorBusName(std::move(configuratorBusName))
{
    _observer = qv::DistributedNotificationCenter::defaultCenter().addObserver(
        QLatin1String(constants::kFromConfigurator),
        [this](const qv::Notification &notification) { messageFromConfigurator(notification); });
}

QvDistributedNotificationHandler::~QvDistributedNotificationHandler()
{
    if (_observer)
        qv::DistributedNotificationCenter::defaultCenter().removeObserver(_observer);
}

bool QvDistributedNotificationHandler::isFromConfigurator(const QString &sender) const
{
    if (sender.isEmpty())
        return false;
    const QDBusConnectionInterface *bus = QDBusConnection::sessionBus().interface();
    if (!bus)
        return false;
    const QDBusReply<QString> owner = bus->serviceOwner(_configuratorBusName);
    return owner.isValid() && owner.value() == sender;
}

void QvDistributedNotificationHandler::messageFromConfigurator(const qv::Notification &notification)
{
    const QVariantMap message = notification.userInfo;
    const QString operationKey = QLatin1String(constants::kOperationKey);
    if (!_delegate || message.isEmpty() || !message.contains(operationKey))
        return;
    if (!isFromConfigurator(notification.sender)) {
        std::fprintf(stderr, "QvUpdater: dropped a channel message from %s, which is not the configurator\n",
                     notification.sender.isEmpty() ? "an unknown sender" : qPrintable(notification.sender));
        return;
    }
    const int operation = message.value(operationKey).toInt();
    if (operation == 20 && message.contains(QStringLiteral("shouldGoOffline"))) {
        if (QvOfflineService *offline = _delegate->offlineService()) {
            const bool goOffline = message.value(QStringLiteral("shouldGoOffline")).toBool();
            if (!goOffline)
                offline->setInitiatedByUser(false);
            else if (!offline->offlineMode())
                offline->setInitiatedByUser(true);
        }
    }
    for (const Route &route : kRoutes) {
        if (route.operation == operation) {
            route.call(*_delegate, message);
            return;
        }
    }
}

void QvDistributedNotificationHandler::postPelluxUIResponse(const QVariantMap &message)
{
    (void)qv::DistributedNotificationCenter::defaultCenter().postTo(
        _configuratorBusName, QLatin1String(constants::kFromUpdater), QString(), message);
}

void QvDistributedNotificationHandler::postDownloadUpdateNotification(const QVariantList &downloads)
{
    (void)qv::DistributedNotificationCenter::defaultCenter().postTo(
        _configuratorBusName, QLatin1String(constants::kDownloadUpdateNotification), QString(),
        {{QStringLiteral("PELLUX_DOWNLOAD_UPDATE_ARRAY"), downloads}});
}

void QvDistributedNotificationHandler::postInstallUpdateNotification(const QVariantList &installs)
{
    (void)qv::DistributedNotificationCenter::defaultCenter().post(
        QLatin1String(constants::kInstallUpdateNotification), QString(),
        {{QStringLiteral("PELLUX_INSTALL_UPDATE_ARRAY"), installs}});
}

void QvDistributedNotificationHandler::postDownloadCancelledNotification(const QVariant &connectedProducts)
{
    if (connectedProducts.isNull())
        return;
    (void)qv::DistributedNotificationCenter::defaultCenter().postTo(
        _configuratorBusName, QLatin1String(constants::kDownloadCancelledNotification), QString(),
        {{QStringLiteral("PELLUX_LIST_OF_CONNECTED_DEVICES"), connectedProducts}});
}

void QvDistributedNotificationHandler::postDeviceDisconnectedNotification(const QVariantMap &notice)
{
    // Device data: to the configurator's name only.
    (void)qv::DistributedNotificationCenter::defaultCenter().postTo(
        _configuratorBusName, QLatin1String(constants::kDeviceDisconnectedNotification), QString(), notice);
}

} // namespace qv::updater
