#include "testing/engine-fakes/QvRecordingCommandQueue.h"

#include "engine/core/QvDeviceInterface.h"

#include <QtEndian>

QvRecordingCommandQueue::QvRecordingCommandQueue(std::shared_ptr<QvRecordingJournal> journal)
    : _journal(std::move(journal))
{
}

void QvRecordingCommandQueue::executeCommandToDevice(QvDeviceInterface *device, const QByteArray &data)
{
    if (!device)
        return;
    {
        const std::lock_guard guard(_lock);
        _records.append(data);
    }
    _journal->record(QString::number(device->productID()) + u' ' + describeRecord(data));
}

void QvRecordingCommandQueue::resetCommandsForDevice(QvDeviceInterface *device)
{
    if (device)
        _journal->record(QString::number(device->productID()) + QStringLiteral(" resetCommandsForDevice"));
}

QList<QByteArray> QvRecordingCommandQueue::records() const
{
    const std::lock_guard guard(_lock);
    return _records;
}

QString QvRecordingCommandQueue::describeRecord(const QByteArray &record)
{
    if (record.size() != 520)
        return QStringLiteral("executeCommandToDevice(%1 bytes)").arg(record.size());
    const char *bytes = record.constData();
    const quint16 platform = qFromLittleEndian<quint16>(bytes);
    const quint16 command = qFromLittleEndian<quint16>(bytes + 4);
    const quint16 length = qMin<quint16>(qFromLittleEndian<quint16>(bytes + 262), 256);
    const QString name = QString::fromLatin1(QByteArray(bytes + 7, 255).constData());
    return QStringLiteral("executeCommandToDevice(platform 0x%1, class 0x%2, command 0x%3, attempts %4, %5, %6)")
        .arg(platform, 4, 16, QLatin1Char('0'))
        .arg(quint8(bytes[2]), 2, 16, QLatin1Char('0'))
        .arg(command, 4, 16, QLatin1Char('0'))
        .arg(quint8(bytes[6]))
        .arg(name, QString::fromLatin1(record.mid(264, length).toHex(' ')));
}
