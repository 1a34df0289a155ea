#pragma once
// A Vardel 3000 headset query that accepts the product ids the test lists and
// answers a fixed serial number; records each question.
#include "apps/updater/QvVardel3000FirmWare.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

#include <QList>

#include <memory>

class QvRecordingVardel3000FirmWare final : public qv::updater::QvVardel3000FirmWare
{
public:
    QvRecordingVardel3000FirmWare(std::shared_ptr<QvUpdaterJournal> journal, QList<quint16> supported, QString serial)
        : _journal(std::move(journal))
        , _supported(std::move(supported))
        , _serial(std::move(serial))
    {
    }
    bool isSupportedPID(quint16 productId) const override { return _supported.contains(productId); }
    QString requestSerialNumberForProduct(quint16 productId) override
    {
        _journal->record(QStringLiteral("vardel3000 requestSerialNumberForProduct %1").arg(productId));
        return _serial;
    }

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
    QList<quint16> _supported;
    QString _serial;
};
