#include "platform/messageport/MessagePortFrame.h"

#include <QtEndian>

namespace qv {

namespace {

void put32(char *at, quint32 value)
{
    qToLittleEndian(value, at);
}

quint32 get32(const char *at)
{
    return qFromLittleEndian<quint32>(at);
}

} // namespace

QByteArray MessagePortFrame::messageHeader(qint32 messageId, bool wantsAnswer, quint32 length)
{
    QByteArray header(kMessageHeaderSize, Qt::Uninitialized);
    put32(header.data(), kMessageMagic);
    put32(header.data() + 4, quint32(messageId));
    put32(header.data() + 8, wantsAnswer ? kWantsAnswer : 0);
    put32(header.data() + 12, length);
    return header;
}

QByteArray MessagePortFrame::answerHeader(quint32 length)
{
    QByteArray header(kAnswerHeaderSize, Qt::Uninitialized);
    put32(header.data(), kAnswerMagic);
    put32(header.data() + 4, length);
    return header;
}

std::optional<MessagePortFrame::MessageHeader> MessagePortFrame::parseMessageHeader(QByteArrayView bytes)
{
    if (bytes.size() < kMessageHeaderSize || get32(bytes.data()) != kMessageMagic)
        return std::nullopt;
    const quint32 flags = get32(bytes.data() + 8);
    const quint32 length = get32(bytes.data() + 12);
    if ((flags & ~kWantsAnswer) != 0 || length > kMaxDataSize)
        return std::nullopt;
    return MessageHeader {qint32(get32(bytes.data() + 4)), (flags & kWantsAnswer) != 0, length};
}

std::optional<quint32> MessagePortFrame::parseAnswerHeader(QByteArrayView bytes)
{
    if (bytes.size() < kAnswerHeaderSize || get32(bytes.data()) != kAnswerMagic)
        return std::nullopt;
    const quint32 length = get32(bytes.data() + 4);
    if (length > kMaxDataSize)
        return std::nullopt;
    return length;
}

} // namespace qv
