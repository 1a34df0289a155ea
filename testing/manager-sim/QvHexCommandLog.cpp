#include "testing/manager-sim/QvHexCommandLog.h"

#include "engine/devices/CommandRecord.h"

QvHexCommandLog::QvHexCommandLog(std::shared_ptr<QvCommandQueueInterface> next)
    : _next(std::move(next))
{
}

QString QvHexCommandLog::hex(const QByteArray &data)
{
    const CommandRecord record = CommandRecord::fromData(data);
    const auto parameters = record.parameters();
    const std::size_t length = std::min<std::size_t>(record.parameterLength(), parameters.size());
    const QByteArray bytes(reinterpret_cast<const char *>(parameters.data()), qsizetype(length));
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(record.platform(), 4, 16, QLatin1Char('0'))
        .arg(record.commandClass(), 2, 16, QLatin1Char('0'))
        .arg(record.command(), 4, 16, QLatin1Char('0'))
        .arg(record.attempts(), 2, 16, QLatin1Char('0'))
        .arg(record.replyName(), QString::fromLatin1(bytes.toHex()))
        .trimmed();
}

void QvHexCommandLog::executeCommandToDevice(QvDeviceInterface *device, const QByteArray &data)
{
    {
        std::lock_guard guard(_lock);
        _records.append(data);
    }
    if (observer)
        observer(QStringLiteral("queue"), hex(data));
    if (_next)
        _next->executeCommandToDevice(device, data);
}

void QvHexCommandLog::resetCommandsForDevice(QvDeviceInterface *device)
{
    {
        std::lock_guard guard(_lock);
        ++_resets;
    }
    if (observer)
        observer(QStringLiteral("reset"), QString());
    if (_next)
        _next->resetCommandsForDevice(device);
}

QStringList QvHexCommandLog::commands() const
{
    std::lock_guard guard(_lock);
    QStringList out;
    for (const QByteArray &record : _records)
        out.append(hex(record));
    return out;
}

QList<QByteArray> QvHexCommandLog::records() const
{
    std::lock_guard guard(_lock);
    return _records;
}

int QvHexCommandLog::resets() const
{
    std::lock_guard guard(_lock);
    return _resets;
}

void QvHexCommandLog::clear()
{
    std::lock_guard guard(_lock);
    _records.clear();
    _resets = 0;
}
