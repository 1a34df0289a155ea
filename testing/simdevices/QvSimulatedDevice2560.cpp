#include "testing/simdevices/QvSimulatedDevice2560.h"

namespace {

constexpr int kDataLength = 80;
constexpr int kStreamHeader = 6;
constexpr quint16 kFirstPacket = 0xFFFF;

quint32 bigEndian(const QByteArray &bytes, int at, int width)
{
    quint32 value = 0;
    for (int b = 0; b < width; ++b)
        value = (value << 8) | quint8(bytes[at + b]);
    return value;
}

void appendBigEndian(QByteArray &bytes, quint32 value, int width)
{
    for (int b = width - 1; b >= 0; --b)
        bytes.append(char(quint8(value >> (8 * b))));
}

} // namespace

std::map<quint16, QByteArray> QvSimulatedDevice2560::macros() const
{
    std::lock_guard guard(_lock);
    return _macros;
}

void QvSimulatedDevice2560::setMacro(quint16 id, const QByteArray &stream)
{
    std::lock_guard guard(_lock);
    _macros[id] = stream;
}

bool QvSimulatedDevice2560::uploadsInOrder() const
{
    std::lock_guard guard(_lock);
    return _inOrder;
}

QvSimulatedDevice2500::Answer QvSimulatedDevice2560::piece(const QByteArray &content, quint16 packetNumber)
{
    const int pieces = int((content.size() + kDataLength - 1) / kDataLength);
    if (pieces == 0)
        return {kFirstPacket, {}};
    const int number = packetNumber == kFirstPacket ? pieces - 1 : packetNumber;
    if (number >= pieces)
        return {packetNumber, {}};
    const QByteArray data = content.mid(qsizetype(pieces - 1 - number) * kDataLength, kDataLength);
    return {quint16(number), data + QByteArray(kDataLength - data.size(), '\0')};
}

QByteArray QvSimulatedDevice2560::idList() const
{
    if (_macros.empty())
        return {};
    // One total in front of every packet's ids.
    const quint16 total = quint16(_macros.size());
    QByteArray content;
    int inPacket = 0;
    for (const auto &[id, stream] : _macros) {
        if (inPacket == 0)
            appendBigEndian(content, total, 2);
        appendBigEndian(content, id, 2);
        if (++inPacket == kIDsPerPacket) {
            content.append(QByteArray(kDataLength - 2 - 2 * kIDsPerPacket, '\0'));
            inPacket = 0;
        }
    }
    return content;
}

void QvSimulatedDevice2560::takeUpload(quint16 packetNumber, const QByteArray &data)
{
    if (_upload && packetNumber == _upload->next) {
        _macros[_upload->id].append(data);
    } else {
        // Anything else starts a new stream, with its header; an upload
        // left unfinished is out of order.
        if (_upload)
            _inOrder = false;
        _upload.reset();
        if (data.size() < kStreamHeader) {
            _inOrder = false;
            return;
        }
        const quint16 id = quint16(bigEndian(data, 0, 2));
        const quint32 size = bigEndian(data, 2, 4);
        if (packetNumber != (size + kStreamHeader + kDataLength - 1) / kDataLength - 1)
            _inOrder = false;
        _macros[id] = data;
        _upload = Upload {id, packetNumber};
    }
    if (packetNumber == 0)
        _upload.reset();
    else
        _upload->next = quint16(packetNumber - 1);
}

std::optional<QvSimulatedDevice2500::Answer> QvSimulatedDevice2560::answerRequest(quint16 command,
                                                                                 quint16 packetNumber,
                                                                                 const QByteArray &request)
{
    const QByteArray data = request.mid(8, kDataLength);
    const quint16 id = quint16(bigEndian(data, 0, 2));
    switch (command) {
    case 0x0602: { // new macro: an empty stream
        QByteArray stream;
        appendBigEndian(stream, id, 2);
        appendBigEndian(stream, 0, 4);
        _macros.try_emplace(id, stream);
        return Answer {0, data.left(2)};
    }
    case 0x0603:
        _macros.erase(id);
        return Answer {0, data.left(2)};
    case 0x0605:
        takeUpload(packetNumber, data.left(quint8(request[5])));
        return Answer {packetNumber, {}};
    case 0x0685: {
        const auto it = _macros.find(id);
        if (it == _macros.end() || it->second.size() <= kStreamHeader)
            return Answer {kFirstPacket, {}};
        return piece(it->second, packetNumber);
    }
    case 0x0681:
        return piece(idList(), packetNumber);
    case 0x0680: {
        QByteArray count;
        appendBigEndian(count, quint32(_macros.size()), 2);
        return Answer {0, count};
    }
    default:
        return std::nullopt;
    }
}
