#pragma once
// What a message-port server keeps for one of its connections: it is handed
// that connection's port messages in the order they arrive, and it is
// destroyed once the connection has closed, so whatever it put together from
// one peer never meets what another peer sent. Used only on the thread that
// runs the server.

#include <QByteArray>

namespace qv {

class MessagePortReceiver
{
public:
    enum class Verdict {
        Keep,  // go on serving the connection
        Close, // the peer broke the rules: close its connection at once
    };

    virtual ~MessagePortReceiver() = default;

    [[nodiscard]] virtual Verdict receive(qint32 messageId, const QByteArray &data) = 0;
    // Bytes held for a message that is not whole yet; the server counts them
    // against the connection's limit.
    virtual qsizetype pendingSize() const { return 0; }
    // Whether the peer is in the middle of a message, so that its going
    // quiet counts as a stall.
    virtual bool isMidMessage() const { return pendingSize() > 0; }
};

} // namespace qv
