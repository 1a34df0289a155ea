#pragma once
// The command side of a simulated device of platform 0x3000, shared by its
// USB and Bluetooth LE forms: takes a whole request packet (8-byte header
// and payload) and builds the reply packet. A write stores its payload
// under its code and target and answers no data; a query answers the data
// set for it (setAnswer) or else the payload its write counterpart (the
// code without bit 0x80) stored last for the same target. Faults hold for
// every later request. Thread-safe.

#include <QByteArray>
#include <QList>

#include <map>
#include <mutex>
#include <optional>
#include <utility>

class QvSimulated3000Responder
{
public:
    struct Faults
    {
        std::optional<quint8> status = std::nullopt;        // instead of 2
        std::optional<quint8> transactionID = std::nullopt; // instead of the request's
        int busyReplies = 0;                 // "not ready" replies (status 1) before each final one
        bool silent = false;                 // no reply at all
    };

    void setAnswer(quint16 command, const QByteArray &data);
    void setFaults(const Faults &faults);
    [[nodiscard]] Faults faults() const;

    [[nodiscard]] QList<QByteArray> requests() const;
    [[nodiscard]] QByteArray stored(quint16 command, quint8 target) const;

    // The replies to one request, oldest first: the "not ready" ones and the
    // final one; none when silent or when the request is malformed.
    [[nodiscard]] QList<QByteArray> answer(const QByteArray &request);

    // A reply packet: transaction id, data length, command, 0, status, data.
    [[nodiscard]] static QByteArray replyPacket(quint8 transactionID, quint16 command, quint8 status,
                                                const QByteArray &data);

private:
    mutable std::mutex _lock;
    std::map<quint16, QByteArray> _answers;
    std::map<std::pair<quint16, quint8>, QByteArray> _stored;
    Faults _faults;
    QList<QByteArray> _requests;
};
