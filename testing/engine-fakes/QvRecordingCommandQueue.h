#pragma once
// A command queue that runs nothing: it records each queued command record
// (decoded into its fields) and each reset in the journal, under the
// device's product id, and keeps the raw records. Thread-safe.

#include "engine/core/QvCommandQueueInterface.h"
#include "testing/engine-fakes/QvRecordingJournal.h"

#include <QList>

#include <memory>
#include <mutex>

class QvRecordingCommandQueue final : public QvCommandQueueInterface
{
public:
    explicit QvRecordingCommandQueue(std::shared_ptr<QvRecordingJournal> journal);

    void executeCommandToDevice(QvDeviceInterface *device, const QByteArray &data) override;
    void resetCommandsForDevice(QvDeviceInterface *device) override;

    [[nodiscard]] QList<QByteArray> records() const;
    // "executeCommandToDevice(platform 0x2500, class 0x00, command 0x0004,
    // attempts 10, CommandReplyDummy, 00 80)": the parameters as long as
    // the record's parameter length says.
    [[nodiscard]] static QString describeRecord(const QByteArray &record);

private:
    std::shared_ptr<QvRecordingJournal> _journal;
    mutable std::mutex _lock;
    QList<QByteArray> _records;
};
