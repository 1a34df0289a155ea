#pragma once
// A configurator channel that keeps every message instead of posting it.
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/QvUpdaterNotificationHandler.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

#include <QList>

#include <memory>

class QvRecordingNotificationHandler final : public qv::updater::QvUpdaterNotificationHandler
{
public:
    explicit QvRecordingNotificationHandler(std::shared_ptr<QvUpdaterJournal> journal) : _journal(std::move(journal)) {}

    void postPelluxUIResponse(const QVariantMap &message) override
    {
        _journal->record(QStringLiteral("postPelluxUIResponse %1")
                             .arg(message.value(QLatin1String(qv::updater::constants::kOperationKey)).toInt()));
        messages.append(message);
    }
    void postDownloadUpdateNotification(const QVariantList &records) override
    {
        _journal->record(QStringLiteral("postDownloadUpdateNotification"));
        downloads.append(records);
    }
    void postInstallUpdateNotification(const QVariantList &records) override
    {
        _journal->record(QStringLiteral("postInstallUpdateNotification"));
        installs.append(records);
    }
    void postDownloadCancelledNotification(const QVariant &products) override
    {
        _journal->record(QStringLiteral("postDownloadCancelledNotification"));
        cancelled.append(products);
    }
    void postDeviceDisconnectedNotification(const QVariantMap &notice) override
    {
        _journal->record(QStringLiteral("postDeviceDisconnectedNotification"));
        disconnected.append(notice);
    }
    QList<QVariantMap> disconnected;
    QList<QVariantList> downloads; // the progress records of each post
    QList<QVariantList> installs;  // the install records of each post
    QList<QVariant> cancelled;     // the products of each cancellation

    // The messages of one operation, in order.
    [[nodiscard]] QList<QVariantMap> messagesOf(int operation) const
    {
        QList<QVariantMap> out;
        for (const QVariantMap &message : messages)
            if (message.value(QLatin1String(qv::updater::constants::kOperationKey)).toInt() == operation)
                out.append(message);
        return out;
    }

    QList<QVariantMap> messages;

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
};
