#include "testing/device-fakes/QvFakeHIDLink.h"

#include "engine/devices/QvCommandResult.h"

#include <algorithm>
#include <cstring>

QvFakeHIDLink::QvFakeHIDLink(quint16 productID, QvServiceHandle service, bool isBluetooth,
                             QvHIDInterfaceCommProtocol *delegate)
    : productID(productID), service(service), isBluetooth(isBluetooth)
{
    Q_UNUSED(delegate);
    // Echoes each report by default.
    _responder = [](const Report &sent) { return std::optional<QByteArray>(sent.bytes); };
}

QvFakeHIDLink::~QvFakeHIDLink() = default;

void QvFakeHIDLink::setResponder(Responder responder)
{
    std::lock_guard guard(_lock);
    _responder = std::move(responder);
}

void QvFakeHIDLink::setOpenResult(int result)
{
    std::lock_guard guard(_lock);
    _openResult = result;
}

void QvFakeHIDLink::setSendHook(std::function<void()> hook)
{
    std::lock_guard guard(_lock);
    _sendHook = std::move(hook);
}

int QvFakeHIDLink::openHIDInterface()
{
    std::lock_guard guard(_lock);
    _calls.append(QStringLiteral("open"));
    _open = _openResult == 0 && !_closed;
    return _open ? 0 : QvCommandResult::openFailed;
}

void QvFakeHIDLink::closeHIDInterface()
{
    std::lock_guard guard(_lock);
    _calls.append(QStringLiteral("closeInterface"));
    _open = false;
}

void QvFakeHIDLink::closeDevice()
{
    std::lock_guard guard(_lock);
    _calls.append(QStringLiteral("closeDevice"));
    _open = false;
    _closed = true;
}

void QvFakeHIDLink::stopListening()
{
    std::lock_guard guard(_lock);
    _calls.append(QStringLiteral("stopListening"));
}

int QvFakeHIDLink::send(const QString &kind, int reportType, quint32 reportID, std::span<const quint8> report)
{
    std::function<void()> hook;
    {
        std::lock_guard guard(_lock);
        hook = _sendHook;
    }
    if (hook)
        hook();
    std::lock_guard guard(_lock);
    if (!_open)
        return QvCommandResult::sendFailed;
    Report sent {kind, reportType, reportID,
                 QByteArray(reinterpret_cast<const char *>(report.data()), qsizetype(report.size()))};
    _sent.append(sent);
    _answer = _responder ? _responder(sent) : std::nullopt;
    return QvCommandResult::success;
}

int QvFakeHIDLink::read(std::span<quint8> buffer, std::size_t wanted, std::size_t *delivered)
{
    std::lock_guard guard(_lock);
    ++_reads;
    if (!_open || !_answer)
        return QvCommandResult::deviceFailure;
    const std::size_t count = std::min({wanted, buffer.size(), std::size_t(_answer->size())});
    if (count > 0)
        std::memcpy(buffer.data(), _answer->constData(), count);
    *delivered = count;
    return QvCommandResult::success;
}

int QvFakeHIDLink::sendHIDReportWithType(int reportType, quint32 reportID, std::span<const quint8> report)
{
    return send(QStringLiteral("feature-set"), reportType, reportID, report);
}

int QvFakeHIDLink::sendHIDReport2WithType(int reportType, quint32 reportID, std::span<const quint8> report)
{
    return send(QStringLiteral("set2"), reportType, reportID, report);
}

int QvFakeHIDLink::getHIDReportWithType(int reportType, quint32 reportID, std::span<quint8> buffer, qint64 *length)
{
    Q_UNUSED(reportType);
    Q_UNUSED(reportID);
    std::size_t delivered = 0;
    const int result = read(buffer, length ? std::size_t(std::max<qint64>(*length, 0)) : buffer.size(), &delivered);
    if (result == 0 && length)
        *length = qint64(delivered);
    return result;
}

int QvFakeHIDLink::setReport(std::span<const quint8> data, quint8 reportType, quint8 reportID)
{
    return send(QStringLiteral("control-set"), reportType, reportID, data);
}

int QvFakeHIDLink::getReport(std::span<quint8> buffer, quint8 reportType, quint8 reportID, quint16 *length)
{
    Q_UNUSED(reportType);
    Q_UNUSED(reportID);
    std::size_t delivered = 0;
    const int result = read(buffer, length ? *length : buffer.size(), &delivered);
    // A control read failure answers 252, as the real link's does.
    return result == 0 ? 0 : QvCommandResult::sendFailed;
}

QList<QvFakeHIDLink::Report> QvFakeHIDLink::sent() const
{
    std::lock_guard guard(_lock);
    return _sent;
}

int QvFakeHIDLink::readCount() const
{
    std::lock_guard guard(_lock);
    return _reads;
}

bool QvFakeHIDLink::isOpen() const
{
    std::lock_guard guard(_lock);
    return _open;
}

bool QvFakeHIDLink::isClosed() const
{
    std::lock_guard guard(_lock);
    return _closed;
}

QStringList QvFakeHIDLink::calls() const
{
    std::lock_guard guard(_lock);
    return _calls;
}
