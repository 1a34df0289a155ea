#pragma once
// Unsent sync data per user as the test sets it.
#include "apps/updater/Sync/QvDataSyncService.h"

#include <QStringList>

class QvRecordingDataSyncService final : public qv::updater::QvDataSyncService
{
public:
    bool userHasSyncData(const QString &user) override { return usersWithData.contains(user); }
    void clearSyncDataForUser(const QString &user) override
    {
        usersWithData.removeAll(user);
        ++clears;
    }

    QStringList usersWithData;
    int clears = 0;
};
