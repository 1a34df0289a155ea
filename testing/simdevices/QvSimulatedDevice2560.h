#pragma once
// A device of platform 0x2560: the 0x2500 model with on-board macro memory.
// A macro stream (u16 id, u32 encoded size, event bytes; big-endian) is
// taken in the numbered packets of an upload and handed out again packet
// by packet: a request numbered 0xFFFF gets the highest-numbered packet,
// a request numbered k gets packet k. The id list goes out the same way,
// 39 ids per packet after the total. An empty memory or macro answers a
// packet numbered 0xFFFF.

#include "testing/simdevices/QvSimulatedDevice2500.h"

#include <QByteArray>

#include <map>
#include <optional>

class QvSimulatedDevice2560 : public QvSimulatedDevice2500
{
public:
    static constexpr int kIDsPerPacket = 39;

    // The stored streams by macro id.
    [[nodiscard]] std::map<quint16, QByteArray> macros() const;
    void setMacro(quint16 id, const QByteArray &stream);
    // Whether every upload so far came as packets numbered down to 0 from
    // the number its declared size gives.
    [[nodiscard]] bool uploadsInOrder() const;

protected:
    [[nodiscard]] std::optional<Answer> answerRequest(quint16 command, quint16 packetNumber,
                                                      const QByteArray &request) override;

private:
    struct Upload
    {
        quint16 id = 0;
        quint16 next = 0;
    };
    // Packet packetNumber of content cut into 80-byte pieces, highest first.
    [[nodiscard]] static Answer piece(const QByteArray &content, quint16 packetNumber);
    [[nodiscard]] QByteArray idList() const;
    void takeUpload(quint16 packetNumber, const QByteArray &data);

    std::map<quint16, QByteArray> _macros;
    std::optional<Upload> _upload;
    bool _inOrder = true;
};
