#include "testing/simdevices/QvSimulated3000Responder.h"

namespace {

constexpr int kHeaderLength = 8;

quint32 dataLength(const QByteArray &packet)
{
    return quint32(quint8(packet[1])) | (quint32(quint8(packet[2])) << 8) | (quint32(quint8(packet[3])) << 16);
}

} // namespace

void QvSimulated3000Responder::setAnswer(quint16 command, const QByteArray &data)
{
    std::lock_guard guard(_lock);
    _answers[command] = data;
}

void QvSimulated3000Responder::setFaults(const Faults &faults)
{
    std::lock_guard guard(_lock);
    _faults = faults;
}

QvSimulated3000Responder::Faults QvSimulated3000Responder::faults() const
{
    std::lock_guard guard(_lock);
    return _faults;
}

QList<QByteArray> QvSimulated3000Responder::requests() const
{
    std::lock_guard guard(_lock);
    return _requests;
}

QByteArray QvSimulated3000Responder::stored(quint16 command, quint8 target) const
{
    std::lock_guard guard(_lock);
    const auto it = _stored.find({command, target});
    return it == _stored.end() ? QByteArray() : it->second;
}

QByteArray QvSimulated3000Responder::replyPacket(quint8 transactionID, quint16 command, quint8 status,
                                                 const QByteArray &data)
{
    QByteArray packet(kHeaderLength, '\0');
    const auto length = quint32(data.size());
    packet[0] = char(transactionID);
    packet[1] = char(length & 0xFF);
    packet[2] = char((length >> 8) & 0xFF);
    packet[3] = char((length >> 16) & 0xFF);
    packet[4] = char(command >> 8);
    packet[5] = char(command & 0xFF);
    packet[7] = char(status);
    return packet + data;
}

QList<QByteArray> QvSimulated3000Responder::answer(const QByteArray &request)
{
    std::lock_guard guard(_lock);
    _requests.append(request);
    if (request.size() < kHeaderLength || _faults.silent)
        return {};
    const quint32 size = dataLength(request);
    if (quint32(request.size() - kHeaderLength) != size)
        return {};
    const quint8 transaction = _faults.transactionID.value_or(quint8(request[0]));
    const auto command = quint16((quint16(quint8(request[4])) << 8) | quint8(request[5]));
    const auto target = quint8(request[7]);

    QByteArray data;
    if (command & 0x80) {
        if (const auto it = _answers.find(command); it != _answers.end())
            data = it->second;
        else if (const auto st = _stored.find({quint16(command & ~0x80), target}); st != _stored.end())
            data = st->second;
    } else {
        _stored[{command, target}] = request.mid(kHeaderLength);
    }
    QList<QByteArray> replies;
    for (int i = 0; i < _faults.busyReplies; ++i)
        replies.append(replyPacket(transaction, command, 1, {}));
    replies.append(replyPacket(transaction, command, _faults.status.value_or(2), data));
    return replies;
}
