#pragma once
// The serving side of a named local message port. It belongs to the thread
// that creates it: that thread's Qt event loop reads the port and hands every
// port message (message id, data) to the callback there; a message that
// wants an answer is answered with empty data once the callback returns.
// Only peers running as our own user are served; any other peer is
// disconnected before anything it sent is read.

#include <QByteArray>
#include <QObject>
#include <QString>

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

    // Opens the port on the calling thread. Nothing (and *error set) when
    // the name is not valid, the folder is not private, or another live
    // server holds the name. A socket left behind by a server that is gone
    // is replaced.
    [[nodiscard]] static std::unique_ptr<MessagePortServer> create(const QString &name, Callback callback,
                                                                   QString *error = nullptr);
    ~MessagePortServer() override;

    QString name() const { return m_name; }
    bool isOpen() const { return m_listenFd >= 0; }
    // Stops accepting and delivering at once and removes the socket. Safe
    // inside the callback; the object itself must then be destroyed later
    // (deleteLater()).
    void close();

    int refusedPeerCount() const { return m_refusedPeers; }
    int connectionCount() const { return int(m_connections.size()); }

private:
    struct Connection;

    MessagePortServer(const QString &name, Callback callback, int listenFd, dev_t device, ino_t inode);
    void acceptPending();
    void readFrom(const std::shared_ptr<Connection> &connection);
    void deliverFrames(const std::shared_ptr<Connection> &connection);
    void queueAnswer(const std::shared_ptr<Connection> &connection);
    void flushAnswers(const std::shared_ptr<Connection> &connection);
    void drop(const std::shared_ptr<Connection> &connection);

    QString m_name;
    Callback m_callback;
    int m_listenFd = -1;
    dev_t m_device = 0;
    ino_t m_inode = 0;
    QSocketNotifier *m_listenNotifier = nullptr;
    std::vector<std::shared_ptr<Connection>> m_connections;
    int m_refusedPeers = 0;
};

} // namespace qv
