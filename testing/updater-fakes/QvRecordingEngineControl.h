#pragma once
// Engine control that records the steps instead of touching any process.
#include "apps/updater/MainClasses/QvDeviceEngineControl.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

class QvRecordingEngineControl final : public qv::updater::QvDeviceEngineControl
{
public:
    explicit QvRecordingEngineControl(std::shared_ptr<QvUpdaterJournal> journal) : _journal(std::move(journal)) {}
    void terminateQvDeviceEngine() override { _journal->record(QStringLiteral("terminateQvDeviceEngine")); }
    void stopEngineUnit() override { _journal->record(QStringLiteral("stopEngineUnit")); }
    bool openEngine() override
    {
        _journal->record(QStringLiteral("openEngine"));
        return true;
    }

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
};
