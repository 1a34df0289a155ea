#pragma once
// A Conexant flasher whose serial number is fixed; records each question.
#include "apps/updater/Firmware/QvConexantFWUpdater.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

#include <QList>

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
    bool isSupportedPID(quint16 productId) const override
    {
        return conexantProducts && conexantProducts->contains(productId);
    }

    // The products it takes, as the test sets them.
    std::shared_ptr<const QList<quint16>> conexantProducts;

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
    QString _serial;
};
