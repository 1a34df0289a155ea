#pragma once
// A command queue that writes down every command record it is given, in
// hex, and hands it on to another queue (the real one, for a simulated
// device) when one is set. Thread-safe.

#include "engine/core/QvCommandQueueInterface.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

class QvHexCommandLog final : public QvCommandQueueInterface
{
public:
    explicit QvHexCommandLog(std::shared_ptr<QvCommandQueueInterface> next = {});

    void executeCommandToDevice(QvDeviceInterface *device, const QByteArray &data) override;
    void resetCommandsForDevice(QvDeviceInterface *device) override;

    // "2500 00 0008 0a CommandReplyDeviceKey 01000000": platform, class,
    // command, attempts (hex), reply name, the parameters as long as the
    // record's length says.
    [[nodiscard]] static QString hex(const QByteArray &record);
    [[nodiscard]] QStringList commands() const;
    [[nodiscard]] QList<QByteArray> records() const;
    [[nodiscard]] int resets() const;
    void clear();
    // Told of each record before it is passed on (name "queue") and of each
    // reset ("reset"), so a test can interleave them with other calls.
    std::function<void(const QString &event, const QString &detail)> observer;

private:
    std::shared_ptr<QvCommandQueueInterface> _next;
    mutable std::mutex _lock;
    QList<QByteArray> _records;
    int _resets = 0;
};
