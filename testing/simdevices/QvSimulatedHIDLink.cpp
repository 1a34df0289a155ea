#include "testing/simdevices/QvSimulatedHIDLink.h"

#include "engine/devices/QvCommandResult.h"

#include <algorithm>

QvSimulatedHIDLink::QvSimulatedHIDLink() = default;
QvSimulatedHIDLink::~QvSimulatedHIDLink() = default;

int QvSimulatedHIDLink::openHIDInterface()
{
    std::lock_guard guard(_lock);
    _open = !_closed;
    return _open ? 0 : QvCommandResult::openFailed;
}

void QvSimulatedHIDLink::closeHIDInterface()
{
    std::lock_guard guard(_lock);
    _open = false;
}

void QvSimulatedHIDLink::closeDevice()
{
    std::lock_guard guard(_lock);
    _open = false;
    _closed = true;
}

void QvSimulatedHIDLink::stopListening() {}

void QvSimulatedHIDLink::clearSent()
{
    std::lock_guard guard(_lock);
    _sent.clear();
}

int QvSimulatedHIDLink::send(const QString &kind, int reportType, quint32 reportID, std::span<const quint8> report)
{
    std::lock_guard guard(_lock);
    if (!_open)
        return QvCommandResult::sendFailed;
    const Report sent {kind, reportType, reportID,
                       QByteArray(reinterpret_cast<const char *>(report.data()), qsizetype(report.size()))};
    _sent.append(sent);
    return onSend(sent);
}

int QvSimulatedHIDLink::sendHIDReportWithType(int reportType, quint32 reportID, std::span<const quint8> report)
{
    return send(QStringLiteral("feature-set"), reportType, reportID, report);
}

int QvSimulatedHIDLink::sendHIDReport2WithType(int reportType, quint32 reportID, std::span<const quint8> report)
{
    return send(QStringLiteral("set2"), reportType, reportID, report);
}

int QvSimulatedHIDLink::setReport(std::span<const quint8> data, quint8 reportType, quint8 reportID)
{
    return send(QStringLiteral("control-set"), reportType, reportID, data);
}

int QvSimulatedHIDLink::getHIDReportWithType(int, quint32, std::span<quint8> buffer, qint64 *length)
{
    std::lock_guard guard(_lock);
    ++_reads;
    if (!_open)
        return QvCommandResult::deviceFailure;
    std::size_t size = std::min<std::size_t>(buffer.size(), length ? std::size_t(std::max<qint64>(*length, 0)) : buffer.size());
    const int result = onRead(QStringLiteral("feature-get"), buffer.first(size), &size);
    if (result == 0 && length)
        *length = qint64(size);
    return result;
}

int QvSimulatedHIDLink::getReport(std::span<quint8> buffer, quint8, quint8, quint16 *length)
{
    std::lock_guard guard(_lock);
    ++_reads;
    if (!_open)
        return QvCommandResult::sendFailed;
    std::size_t size = std::min<std::size_t>(buffer.size(), length ? *length : buffer.size());
    const int result = onRead(QStringLiteral("control-get"), buffer.first(size), &size);
    if (result == 0 && length)
        *length = quint16(size);
    return result;
}

QList<QvSimulatedHIDLink::Report> QvSimulatedHIDLink::sent() const
{
    std::lock_guard guard(_lock);
    return _sent;
}

int QvSimulatedHIDLink::readCount() const
{
    std::lock_guard guard(_lock);
    return _reads;
}

bool QvSimulatedHIDLink::isOpen() const
{
    std::lock_guard guard(_lock);
    return _open;
}
