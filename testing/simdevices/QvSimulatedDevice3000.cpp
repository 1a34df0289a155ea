#include "testing/simdevices/QvSimulatedDevice3000.h"

#include <algorithm>
#include <cstring>

QList<QByteArray> QvSimulatedDevice3000::requests() const
{
    return _responder.requests();
}

bool QvSimulatedDevice3000::requestsWellFormed() const
{
    std::lock_guard guard(_lock);
    return _wellFormed;
}

void QvSimulatedDevice3000::setReportLength(int length)
{
    std::lock_guard guard(_lock);
    _reportLength = std::max(length, 0);
}

int QvSimulatedDevice3000::onSend(const Report &report)
{
    if (report.reportType != 2 || report.reportID != 0 || report.kind != QLatin1String("feature-set"))
        _wellFormed = false;
    _replies = _responder.answer(report.bytes);
    _last.clear();
    return 0;
}

int QvSimulatedDevice3000::onRead(const QString &, std::span<quint8> buffer, std::size_t *length)
{
    QByteArray reply;
    if (!_replies.isEmpty()) {
        reply = _replies.takeFirst();
        if (_replies.isEmpty())
            _last = reply;
    } else {
        reply = _last;
    }
    reply = reply.left(_reportLength);
    reply.append(QByteArray(_reportLength - reply.size(), '\0'));
    const std::size_t count = std::min<std::size_t>(*length, std::size_t(reply.size()));
    std::memcpy(buffer.data(), reply.constData(), count);
    *length = count;
    return 0;
}
