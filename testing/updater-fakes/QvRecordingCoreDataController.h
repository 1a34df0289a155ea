#pragma once
// A store bridge that keeps the added devices and records the user switches.
#include "apps/updater/MainClasses/QvCoreDataController.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

#include <QVariantList>

class QvRecordingCoreDataController final : public qv::updater::QvCoreDataController
{
public:
    explicit QvRecordingCoreDataController(std::shared_ptr<QvUpdaterJournal> journal)
        : QvCoreDataController(nullptr, nullptr)
        , _journal(std::move(journal))
    {
    }

    int addDeviceWithDetails(const QVariantMap &details) override
    {
        devices.append(details);
        _journal->record(QStringLiteral("addDeviceWithDetails ") + details.value(QStringLiteral("DeviceName")).toString());
        return 0;
    }
    void cancelAllQueueOperations() override { _journal->record(QStringLiteral("cancelAllQueueOperations")); }
    int directSwitchToUser(const QString &user) override
    {
        _journal->record(QStringLiteral("directSwitchToUser ") + user);
        return 0;
    }

    int pushToCoreData(const QVariantMap &, int postType) override
    {
        _journal->record(QStringLiteral("pushToCoreData %1").arg(postType));
        return 0;
    }
    void callStartBatchUpdate(const QString &device) override
    {
        _journal->record(QStringLiteral("callStartBatchUpdate ") + device);
    }
    void callEndBatchUpdate(const QString &device) override
    {
        _journal->record(QStringLiteral("callEndBatchUpdate ") + device);
    }

    QVariantList devices;

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
};
