#pragma once
// The updater's side of the configurator channel, as the updater core posts
// to it: one message a call, its operation under "PELLUX_UI_OPERATION", and
// the download and install notices. The bus implementation also carries the
// configurator's messages to the main controller. Main thread.
#include <QVariantList>
#include <QVariantMap>

namespace qv::updater {

class QvUpdaterNotificationHandler
{
public:
    virtual ~QvUpdaterNotificationHandler() = default;

    // Posts one message to the configurator; the caller has put
    // "PELLUX_UI_OPERATION" in it.
    virtual void postPelluxUIResponse(const QVariantMap &message) = 0;
    virtual void postDownloadUpdateNotification(const QVariantList &downloads) = 0;
    virtual void postInstallUpdateNotification(const QVariantList &installs) = 0;
    // Nothing for a null list.
    virtual void postDownloadCancelledNotification(const QVariant &connectedProducts) = 0;
    // "PELLUX_NEW_PELLUX_DEVICE_DISCONNECTED" with the removed-device notice.
    virtual void postDeviceDisconnectedNotification(const QVariantMap &notice) = 0;

    // The messages made of a cloud reply or a dictionary, through postPelluxUIResponse.
    void postTimestampDiffNotification(const QVariantMap &timestamps);
    void postClearSyncingWindow();
    void postFeedbackDoneToConfiguratorWithInfo(const QVariantMap &reply);
    void postSendWarrantyRegistrationDoneToConfiguratorWithInfo(const QVariantMap &reply);
    void postGetUserInfoToConfiguratorWithInfo(const QVariantMap &reply);
    void postGetWarrantyRegistrationDoneToConfiguratorWithInfo(const QVariantMap &reply);

    // The message of the operation with the given keys.
    [[nodiscard]] static QVariantMap message(int operation, const QVariantMap &keys = {});
};

} // namespace qv::updater
