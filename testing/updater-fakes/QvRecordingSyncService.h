#pragma once
// A download worker that records how it was set up ("worker <index> <step>").
#include "apps/updater/Services/QvSyncService.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

#include <memory>

class QvRecordingSyncService final : public qv::updater::QvSyncService
{
public:
    QvRecordingSyncService(std::shared_ptr<QvUpdaterJournal> journal, int index)
        : _journal(std::move(journal))
        , _index(index)
    {
    }

    void prepareController() override { note(QStringLiteral("prepareController")); }
    void set_pid(quint16 productId) override
    {
        pid = productId;
        note(QStringLiteral("set_pid %1").arg(productId));
    }
    quint16 _pid() const override { return pid; }
    bool getDownloadStatus() override { return downloading; }
    void cancelDownload(bool notify) override
    {
        downloading = false;
        note(QStringLiteral("cancelDownload %1").arg(notify ? 1 : 0));
    }

    quint16 pid = 0;
    bool downloading = false;
    void set_productName(const QString &name) override { note(QStringLiteral("set_productName ") + name); }

private:
    void note(const QString &step) { _journal->record(QStringLiteral("worker %1 ").arg(_index) + step); }
    std::shared_ptr<QvUpdaterJournal> _journal;
    int _index;
};
