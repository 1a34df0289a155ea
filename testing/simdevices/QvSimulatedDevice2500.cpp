#include "testing/simdevices/QvSimulatedDevice2500.h"

#include "engine/devices/QvCommandResult.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kReportLength = 90;
constexpr int kDataLength = 80;

quint16 u16(const QByteArray &bytes, int at)
{
    return quint16((quint16(quint8(bytes[at])) << 8) | quint8(bytes[at + 1]));
}

} // namespace

void QvSimulatedDevice2500::setAnswer(quint16 command, const QByteArray &data)
{
    std::lock_guard guard(_lock);
    _answers[command] = data;
}

void QvSimulatedDevice2500::setPackets(quint16 command, const QList<QByteArray> &packets)
{
    std::lock_guard guard(_lock);
    _packets[command] = packets;
}

void QvSimulatedDevice2500::setFaults(const Faults &faults)
{
    std::lock_guard guard(_lock);
    _faults = faults;
}

QList<QByteArray> QvSimulatedDevice2500::requests() const
{
    std::lock_guard guard(_lock);
    return _requests;
}

bool QvSimulatedDevice2500::requestsIntact() const
{
    std::lock_guard guard(_lock);
    return _intact;
}

QByteArray QvSimulatedDevice2500::stored(quint16 command) const
{
    std::lock_guard guard(_lock);
    const auto it = _stored.find(command);
    return it == _stored.end() ? QByteArray() : it->second;
}

QByteArray QvSimulatedDevice2500::replyReport(quint8 status, quint8 transactionID, quint16 packetNumber,
                                              quint16 dataSize, quint16 command, const QByteArray &data,
                                              bool corruptChecksum)
{
    QByteArray report(kReportLength, '\0');
    report[0] = char(status);
    report[1] = char(transactionID);
    report[2] = char(packetNumber >> 8);
    report[3] = char(packetNumber & 0xFF);
    report[4] = char(dataSize >> 8);
    report[5] = char(dataSize & 0xFF);
    report[6] = char(command >> 8);
    report[7] = char(command & 0xFF);
    std::memcpy(report.data() + 8, data.constData(), std::size_t(std::min<qsizetype>(data.size(), kDataLength)));
    quint8 sum = 0;
    for (int i = 2; i < 88; ++i)
        sum ^= quint8(report[i]);
    report[88] = char(corruptChecksum ? quint8(sum + 1) : sum);
    return report;
}

std::optional<QvSimulatedDevice2500::Answer> QvSimulatedDevice2500::answerRequest(quint16, quint16,
                                                                                const QByteArray &)
{
    return std::nullopt;
}

int QvSimulatedDevice2500::onSend(const Report &report)
{
    if (_faults.sendResult != 0)
        return _faults.sendResult;
    const QByteArray &request = report.bytes;
    _requests.append(request);
    if (request.size() != kReportLength || report.reportType != 2 || report.reportID != 0) {
        _intact = false;
        return 0;
    }
    quint8 sum = 0;
    for (int i = 0; i < 88; ++i)
        sum ^= quint8(request[i]);
    if (sum != quint8(request[88]))
        _intact = false;

    const quint8 transaction = _faults.transactionID.value_or(quint8(request[1]));
    const quint16 packetNumber = u16(request, 2);
    const quint16 command = _faults.echoedCommand.value_or(u16(request, 6));
    const quint16 code = u16(request, 6);
    const quint8 status = _faults.finalStatus.value_or(2);
    const QByteArray data = request.mid(8, kDataLength);

    _pending.clear();
    if (const std::optional<Answer> own = answerRequest(code, packetNumber, request)) {
        const quint16 size = _faults.dataSize.value_or(quint16(own->data.size()));
        _pending.append({replyReport(status, transaction, own->packetNumber, size, command, own->data,
                                     _faults.corruptChecksum),
                         _faults.busyReads});
        return 0;
    }
    if (packetNumber == 0xFFFF) {
        const QList<QByteArray> packets = _packets.count(code) ? _packets[code] : QList<QByteArray> {QByteArray()};
        for (qsizetype i = 0; i < packets.size(); ++i) {
            const quint16 number = quint16(packets.size() - 1 - i);
            const quint16 size = _faults.dataSize.value_or(quint16(packets[i].size()));
            _pending.append({replyReport(status, transaction, number, size, command, packets[i],
                                         _faults.corruptChecksum),
                             _faults.busyReads});
        }
        return 0;
    }

    QByteArray answer;
    if (code & 0x80) {
        if (const auto it = _answers.find(code); it != _answers.end())
            answer = it->second;
        else if (const auto st = _stored.find(quint16(code & ~0x80)); st != _stored.end())
            answer = st->second;
    } else {
        const quint16 size = u16(request, 4);
        _stored[code] = data.left(std::min<int>(size, kDataLength));
        answer = data;
    }
    const quint16 size = _faults.dataSize.value_or(quint16(answer.size()));
    _pending.append({replyReport(status, transaction, 0, size, command, answer, _faults.corruptChecksum),
                     _faults.busyReads});
    return 0;
}

int QvSimulatedDevice2500::onRead(const QString &, std::span<quint8> buffer, std::size_t *length)
{
    if (_faults.silent || (_pending.isEmpty() && _last.isEmpty()))
        return QvCommandResult::deviceFailure;
    QByteArray report;
    if (_pending.isEmpty()) {
        report = _last;
    } else if (_pending.first().busyReads > 0) {
        --_pending.first().busyReads;
        report = _pending.first().report;
        report[0] = char(_faults.busyStatus);
    } else {
        report = _pending.takeFirst().report;
        _last = report;
    }
    const std::size_t count = std::min<std::size_t>(*length, std::size_t(report.size()));
    std::memcpy(buffer.data(), report.constData(), count);
    *length = count;
    return 0;
}
