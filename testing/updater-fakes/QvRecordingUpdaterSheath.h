#pragma once
// A bootloader flasher that records what it is asked, in the journal.
#include "apps/updater/Firmware/QvUpdaterSheath.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

#include <memory>

class QvRecordingUpdaterSheath final : public qv::updater::QvUpdaterSheath
{
public:
    explicit QvRecordingUpdaterSheath(std::shared_ptr<QvUpdaterJournal> journal) : _journal(std::move(journal)) {}

    void set_isConnected(bool connected) override
    {
        _journal->record(QStringLiteral("sheath set_isConnected %1").arg(connected ? 1 : 0));
    }
    void set_productName(const QString &name) override
    {
        _journal->record(QStringLiteral("sheath set_productName ") + name);
    }
    bool turnToBootloader(quint16 productId, bool isForceFlash) override
    {
        _journal->record(QStringLiteral("sheath turnToBootloader %1 %2").arg(productId).arg(isForceFlash ? 1 : 0));
        return true;
    }

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
};
