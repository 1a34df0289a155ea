#pragma once
// The serving side of a named local message port. It belongs to the thread
// that creates it: that thread's Qt event loop reads the port and hands every
// port message (message id, data) to the receiver of the connection it came
// on (or to the one callback); a message that wants an answer is answered
// with empty data once it has been handed on. Only peers running as our own
// user are served; any other peer is disconnected before anything it sent is
// read. Each connection is held to the server's limits, and one busy
// connection is read in turns with the others.

#include <QByteArray>
#include <QObject>
#include <QString>

#include "platform/messageport/MessagePortFrame.h"
#include "platform/messageport/MessagePortReceiver.h"

#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <sys/types.h>

class QSocketNotifier;

namespace qv {

class MessagePortServer final : public QObject
{
    Q_OBJECT

public:
    using Callback = std::function<void(qint32 messageId, const QByteArray &data)>;
    // Makes the receiver of a new connection.
    using ReceiverFactory = std::function<std::unique_ptr<MessagePortReceiver>()>;

    // Far more than the few programs that talk over one port, and well
    // under the usual limit of 1024 open files.
    static constexpr int kDefaultMaxConnections = 512;
    // Any frame the framing allows, with its header.
    static constexpr qsizetype kDefaultMaxPendingBytes =
        qsizetype(MessagePortFrame::kMaxDataSize) + MessagePortFrame::kMessageHeaderSize;
    // Several times the senders' 5 s time-out for one port message.
    static constexpr std::chrono::milliseconds kDefaultIdleTimeout {30000};

    struct Limits
    {
        // Connections served at once; one more is closed as soon as it is
        // accepted, and the others go on being served.
        int maxConnections = kDefaultMaxConnections;
        // What one connection may hold that is not yet a whole message: its
        // frame in progress plus its receiver's pending bytes. A connection
        // over it is closed.
        qsizetype maxPendingBytes = kDefaultMaxPendingBytes;
        // A connection that stops in the middle of a frame or a message is
        // closed after this long without a byte.
        std::chrono::milliseconds idleTimeout = kDefaultIdleTimeout;
    };

    // Opens the port on the calling thread. Nothing (and *error set) when
    // the name is not valid, the folder is not private, or another live
    // server holds the name. A socket left behind by a server that is gone
    // is replaced. This form hands the port messages of every connection to
    // one callback, as they come.
    [[nodiscard]] static std::unique_ptr<MessagePortServer> create(const QString &name, Callback callback,
                                                                   QString *error = nullptr);
    // Each connection gets a receiver of its own from the factory, dropped
    // when the connection closes.
    [[nodiscard]] static std::unique_ptr<MessagePortServer> create(const QString &name, ReceiverFactory factory,
                                                                   const Limits &limits, QString *error = nullptr);
    ~MessagePortServer() override;

    QString name() const { return m_name; }
    bool isOpen() const { return m_listenFd >= 0; }
    // Stops accepting and delivering at once and removes the socket. Safe
    // inside the callback; the object itself must then be destroyed later
    // (deleteLater()).
    void close();

    int refusedPeerCount() const { return m_refusedPeers; }
    int connectionCount() const { return int(m_connections.size()); }
    // Connections closed on arrival because the server was full.
    int refusedConnectionCount() const { return m_refusedConnections; }
    const Limits &limits() const { return m_limits; }

private:
    struct Connection;

    MessagePortServer(const QString &name, ReceiverFactory factory, const Limits &limits, int listenFd,
                      dev_t device, ino_t inode);
    void acceptPending();
    bool admit(int fd);
    bool overLimit(const Connection &connection, qsizetype frameInProgress) const;
    void scheduleIdleCheck(const std::shared_ptr<Connection> &connection);
    void closeIdleConnections();
    void readFrom(const std::shared_ptr<Connection> &connection);
    void deliverFrames(const std::shared_ptr<Connection> &connection);
    void queueAnswer(const std::shared_ptr<Connection> &connection);
    void flushAnswers(const std::shared_ptr<Connection> &connection);
    void drop(const std::shared_ptr<Connection> &connection);

    QString m_name;
    ReceiverFactory m_factory;
    Limits m_limits;
    int m_listenFd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier *m_listenNotifier = nullptr;
    std::vector<std::shared_ptr<Connection>> m_connections;
    QTimer m_acceptPause; // while out of file descriptors
    QTimer m_idleCheck;
    int m_refusedPeers = 0;
    int m_refusedConnections = 0;
    bool m_fullLogged = false;
};

} // namespace qv
