#pragma once
// The configurator channel over the distributed notification centre. It
// observes "PELLUX_LISTEN_MESSAGES_FROMUI" and hands each operation to its
// delegate, but only messages whose sender owns the configurator's bus name
// "com.quorvikhub.QuorvikVelmora" at that moment; others are dropped. The
// updater's messages and the download notices go to that name alone; the
// install notice, which the engine observes too, goes to every process.
// Main thread.
#include "apps/updater/QvUpdaterNotificationHandler.h"
#include "apps/updater/QvUpdaterNotificationHandlerDelegate.h"
#include "platform/foundation/NotificationCenter.h"

#include <QString>

namespace qv::updater {

class QvDistributedNotificationHandler final : public QvUpdaterNotificationHandler
{
public:
    static constexpr char kConfiguratorBusName[] = "com.quorvikhub.QuorvikVelmora";

    // The delegate is not owned; it outlives the handler.
    explicit QvDistributedNotificationHandler(QvUpdaterNotificationHandlerDelegate *delegate,
                                              QString configuratorBusName = QLatin1String(kConfiguratorBusName));
    ~QvDistributedNotificationHandler() override;
    QvDistributedNotificationHandler(const QvDistributedNotificationHandler &) = delete;
    QvDistributedNotificationHandler &operator=(const QvDistributedNotificationHandler &) = delete;

    void postPelluxUIResponse(const QVariantMap &message) override;
    void postDownloadUpdateNotification(const QVariantList &downloads) override;
    void postInstallUpdateNotification(const QVariantList &installs) override;
    void postDownloadCancelledNotification(const QVariant &connectedProducts) override;
    void postDeviceDisconnectedNotification(const QVariantMap &notice) override;

    // The incoming dispatch of one notification.
    void messageFromConfigurator(const qv::Notification &notification);

private:
    [[nodiscard]] bool isFromConfigurator(const QString &sender) const;

    QvUpdaterNotificationHandlerDelegate *_delegate;
    QString _configuratorBusName;
    qv::ObserverId _observer = 0;
};

} // namespace qv::updater
