#pragma once
// A Conexant flasher whose serial number is fixed; records each question.
#include "apps/updater/MainClasses/QvConexantFWUpdater.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

#include <memory>

class QvRecordingConexantFWUpdater final : public qv::updater::QvConexantFWUpdater
{
public:
    QvRecordingConexantFWUpdater(std::shared_ptr<QvUpdaterJournal> journal, QString serial)
        : _journal(std::move(journal))
        , _serial(std::move(serial))
    {
    }
    QString getSerialNumber(quint16 productId) override
    {
        _journal->record(QStringLiteral("conexant getSerialNumber %1").arg(productId));
        return _serial;
    }

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
    QString _serial;
};
