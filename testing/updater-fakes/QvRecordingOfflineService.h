#pragma once
// An offline service with a switchable offline mode that records its calls.
#include "apps/updater/Sync/QvOfflineService.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

class QvRecordingOfflineService final : public qv::updater::QvOfflineService
{
public:
    explicit QvRecordingOfflineService(std::shared_ptr<QvUpdaterJournal> journal) : _journal(std::move(journal)) {}

    void initialize() override { _journal->record(QStringLiteral("offline initialize")); }
    bool offlineMode() override { return offline; }
    void setOfflineMode(bool value) override
    {
        offline = value;
        _journal->record(QStringLiteral("setOfflineMode %1").arg(value ? 1 : 0));
    }
    double lastOnlineDataTimeStampforUser(const QString &) override { return lastSync; }
    bool userHasOfflineData(const QString &user) override { return usersWithData.contains(user); }
    void setServerReachable(bool reachable) override
    {
        _journal->record(QStringLiteral("setServerReachable %1").arg(reachable ? 1 : 0));
    }
    void setInitiatedByUser(bool flag) override
    {
        _journal->record(QStringLiteral("setInitiatedByUser %1").arg(flag ? 1 : 0));
    }
    bool hasEntryForUser(const QString &user) override { return users.contains(user); }
    void setLastOnlineDataTimeStamp(double seconds, const QString &user) override
    {
        _journal->record(QStringLiteral("setLastOnlineDataTimeStamp %1 %2").arg(seconds, 0, 'f', 0).arg(user));
    }

    void addToOfflineData(const QVariantMap &record, const QString &user) override
    {
        _journal->record(QStringLiteral("addToOfflineData %1 %2").arg(record.value(QStringLiteral("UUID")).toString(), user));
        kept.append(record);
    }
    void addToDeletedOfflineData(const QVariantMap &record, const QString &user) override
    {
        _journal->record(
            QStringLiteral("addToDeletedOfflineData %1 %2").arg(record.value(QStringLiteral("UUID")).toString(), user));
        kept.append(record);
    }

    QVariantMap offlineEntryForUser(const QString &user) override
    {
        if (!users.contains(user))
            return {};
        return {{QStringLiteral("Last Timestamp sync"), lastSync},
                {QStringLiteral("Last timestamp sync for offline data"), lastOfflineChange}};
    }
    void clearOfflineDataForUser(const QString &user) override
    {
        _journal->record(QStringLiteral("clearOfflineDataForUser ") + user);
    }

    bool offline = false;
    double lastSync = 0;
    double lastOfflineChange = 0;
    QStringList usersWithData;
    QList<QVariantMap> kept;
    QStringList users;

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
};
