#pragma once
// A device detector that answers from what the test set and records that it
// was started.
#include "apps/updater/MainClasses/QvDeviceConnect.h"
#include "testing/updater-fakes/QvUpdaterJournal.h"

#include <memory>

class QvRecordingDeviceConnect final : public qv::updater::QvDeviceConnect
{
public:
    // What every detector of one test answers.
    struct Answers
    {
        QString editionId;
        QString serialNumber;
        bool bluetooth = false;
        QVariantList connected;
    };

    QvRecordingDeviceConnect(std::shared_ptr<QvUpdaterJournal> journal, std::shared_ptr<const Answers> answers)
        : _journal(std::move(journal))
        , _answers(std::move(answers))
    {
    }

    void startListen(qv::updater::QvBootDeviceProtocol *) override
    {
        _journal->record(QStringLiteral("startListen"));
    }
    QString getDeviceEditionId(quint16) override { return _answers->editionId; }
    QString getSerialNumber(quint16 productId) override
    {
        _journal->record(QStringLiteral("getSerialNumber %1").arg(productId));
        return _answers->serialNumber;
    }
    bool isDeviceBluetoothConnected(quint16) override { return _answers->bluetooth; }
    bool isDeviceNameBluetoothConnected(const QString &) override { return _answers->bluetooth; }
    QVariantList connectedDevices() const override { return _answers->connected; }

private:
    std::shared_ptr<QvUpdaterJournal> _journal;
    std::shared_ptr<const Answers> _answers;
};
