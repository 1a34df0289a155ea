#pragma once
// An add-on syncer that records its calls.
#include "apps/updater/QvWoWAddOnSyncer.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

class QvRecordingWoWAddOnSyncer final : public qv::updater::QvWoWAddOnSyncer
{
public:
    explicit QvRecordingWoWAddOnSyncer(std::shared_ptr<QvUpdaterJournal> journal) : _journal(std::move(journal)) {}
    void stopFileWatcherThread() override { _journal->record(QStringLiteral("stopFileWatcherThread")); }
    bool unzipDownloadedFiles() override
    {
        _journal->record(QStringLiteral("unzipDownloadedFiles"));
        return QvWoWAddOnSyncer::unzipDownloadedFiles();
    }

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
};
