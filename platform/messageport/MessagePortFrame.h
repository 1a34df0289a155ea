#pragma once
// The framing of port messages on the stream socket (little-endian):
//   message: magic "QVMP", message id (i32), flags (u32, bit 0: an answer is
//            wanted), data length (u32), data
//   answer:  magic "QVMR", data length (u32), data

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace qv {

class MessagePortFrame
{
public:
    static constexpr quint32 kMessageMagic = 0x504d5651; // "QVMP" on the wire
    static constexpr quint32 kAnswerMagic = 0x524d5651;  // "QVMR" on the wire
    static constexpr quint32 kWantsAnswer = 0x1;
    static constexpr qsizetype kMessageHeaderSize = 16;
    static constexpr qsizetype kAnswerHeaderSize = 8;
    // Larger messages are refused; a port message is a chunk of at most a
    // few dozen kilobytes in practice.
    static constexpr quint32 kMaxDataSize = 16 * 1024 * 1024;

    struct MessageHeader
    {
        qint32 messageId = 0;
        bool wantsAnswer = false;
        quint32 length = 0;
    };

    static QByteArray messageHeader(qint32 messageId, bool wantsAnswer, quint32 length);
    static QByteArray answerHeader(quint32 length);
    // Nothing for a wrong magic, unknown flags or a length over the limit.
    [[nodiscard]] static std::optional<MessageHeader> parseMessageHeader(QByteArrayView bytes);
    [[nodiscard]] static std::optional<quint32> parseAnswerHeader(QByteArrayView bytes);
};

} // namespace qv
