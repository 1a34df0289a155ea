#pragma once
// The sending side of a named local message port: a handle on a remote port,
// made by connecting to it. A port that does not exist, or whose server is
// gone, gives an invalid handle. Sends block the calling thread at most for
// their time-outs. One handle is used by one thread at a time.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <chrono>

namespace qv {

enum class MessagePortStatus {
    Success,
    SendTimeout,    // the port did not take the message in time
    ReceiveTimeout, // no answer in time
    IsInvalid,      // no such port, or the handle became invalid
    TransportError, // a message over the size limit, or a broken answer
};

class MessagePortClient
{
public:
    explicit MessagePortClient(const QString &name,
                               std::chrono::milliseconds connectTimeout = std::chrono::seconds(5));
    // Connects without waiting: a port whose backlog is full gives an
    // invalid handle with connectWouldWait() set.
    struct NoWait
    {
    };
    MessagePortClient(const QString &name, NoWait);
    ~MessagePortClient();
    MessagePortClient(const MessagePortClient &) = delete;
    MessagePortClient &operator=(const MessagePortClient &) = delete;

    bool isValid() const { return m_fd >= 0; }
    bool connectWouldWait() const { return m_connectWouldWait; }
    QString name() const { return m_name; }

    // One-way: returns once the port has taken the message.
    [[nodiscard]] MessagePortStatus send(qint32 messageId, QByteArrayView data,
                                         std::chrono::milliseconds sendTimeout);
    // Waits for the port's answer and stores its data in *answer.
    [[nodiscard]] MessagePortStatus sendRequest(qint32 messageId, QByteArrayView data,
                                                std::chrono::milliseconds sendTimeout,
                                                std::chrono::milliseconds receiveTimeout,
                                                QByteArray *answer = nullptr);
    void invalidate();

    // Port messages already framed (MessagePortFrame), one-way. writeNow
    // writes what the socket takes without waiting and answers how much;
    // a broken handle is invalidated (and *broken set).
    qsizetype writeNow(QByteArrayView frames, bool *broken);
    // Waits at most the time-out for room; *written says how much went.
    [[nodiscard]] MessagePortStatus writeFrames(QByteArrayView frames, std::chrono::milliseconds timeout,
                                                qsizetype *written);

private:
    void connectTo(const QString &name, bool wait, std::chrono::milliseconds connectTimeout);
    MessagePortStatus write(qint32 messageId, QByteArrayView data, bool wantsAnswer,
                            std::chrono::milliseconds timeout);
    MessagePortStatus readAnswer(std::chrono::milliseconds timeout, QByteArray *answer);

    QString m_name;
    int m_fd = -1;
    bool m_connectWouldWait = false;
};

} // namespace qv
