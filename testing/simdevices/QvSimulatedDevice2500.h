#pragma once
// A device of platform 0x2500: takes 90-byte feature requests, checks their
// checksum, and answers each read with a reply report (status, transaction
// id, packet number, data size, echoed command, data, checksum over bytes 2
// to 87). Write commands store their data; a read command answers the data
// set for it (setAnswer) or else what its write counterpart (code without
// bit 0x80) stored last. A request with packet number 0xFFFF gets the
// packets set with setPackets, numbered down to 0. Faults are set per
// device and hold for every later request.

#include "testing/simdevices/QvSimulatedHIDLink.h"

#include <QByteArray>
#include <QList>

#include <map>
#include <optional>

class QvSimulatedDevice2500 : public QvSimulatedHIDLink
{
public:
    struct Faults
    {
        int busyReads = 0;                     // reads answered "not finished" before each packet
        quint8 busyStatus = 1;                 // 0 or 1
        std::optional<quint8> finalStatus;     // instead of 2
        std::optional<quint8> transactionID;   // instead of the request's
        std::optional<quint16> dataSize;       // instead of the answer's length
        std::optional<quint16> echoedCommand;  // instead of the request's
        bool corruptChecksum = false;
        bool silent = false;                   // no answer: every read fails
        int sendResult = 0;
    };

    void setAnswer(quint16 command, const QByteArray &data);
    void setPackets(quint16 command, const QList<QByteArray> &packets);
    void setFaults(const Faults &faults);

    // The requests taken (feature reports of 90 bytes).
    [[nodiscard]] QList<QByteArray> requests() const;
    // Whether every request so far had a correct checksum.
    [[nodiscard]] bool requestsIntact() const;
    [[nodiscard]] QByteArray stored(quint16 command) const;

    // The reply report for a request (as the device would build it).
    [[nodiscard]] static QByteArray replyReport(quint8 status, quint8 transactionID, quint16 packetNumber,
                                                quint16 dataSize, quint16 command, const QByteArray &data,
                                                bool corruptChecksum = false);

protected:
    // A model's own reply to a request (a well-formed 90-byte report): its
    // packet number and data, the data size being the data's length. None
    // leaves the request to the rules above. Runs under the link's lock;
    // the faults apply to the reply as to every other.
    struct Answer
    {
        quint16 packetNumber = 0;
        QByteArray data;
    };
    [[nodiscard]] virtual std::optional<Answer> answerRequest(quint16 command, quint16 packetNumber,
                                                              const QByteArray &request);

    int onSend(const Report &report) override;
    int onRead(const QString &kind, std::span<quint8> buffer, std::size_t *length) override;

private:
    struct Pending
    {
        QByteArray report;
        int busyReads = 0;
    };
    std::map<quint16, QByteArray> _answers;
    std::map<quint16, QList<QByteArray>> _packets;
    std::map<quint16, QByteArray> _stored;
    Faults _faults;
    QList<QByteArray> _requests;
    bool _intact = true;
    QList<Pending> _pending;
    QByteArray _last;
};
