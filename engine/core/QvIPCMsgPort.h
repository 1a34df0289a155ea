#pragma once
// An endpoint of a named message port carrying EngineMessages. A server
// reassembles the chunks of each connection apart from the others' and
// hands each whole payload to its delegate on the thread that runs it
// (start: the calling thread's event loop; startDetached: a thread of its
// own). A client sends one message in chunks, one-way, each chunk with a
// 5.0 s send time-out, on the connection this process keeps to the port; it
// is written at once when the socket takes it, else from the send queue of
// its destination port: the caller does not wait (EnginePortSenders).

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>

class QEventLoop;
class QThread;
class QvIPCMsgPortDelegate;

namespace qv {
class MessagePortServer;
}

class QvIPCMsgPort
{
public:
    static constexpr std::chrono::milliseconds kSendTimeout {5000};
    // One-way sends wait for no answer, so the receive time-out never runs.
    static constexpr std::chrono::milliseconds kReceiveTimeout {5000};

    // The delegate is not owned and must outlive the endpoint.
    [[nodiscard]] static std::unique_ptr<QvIPCMsgPort> initServerWithPortName(const QString &name,
                                                                             QvIPCMsgPortDelegate *delegate);
    [[nodiscard]] static std::unique_ptr<QvIPCMsgPort> initClientWithPortName(const QString &name);
    // Stops a started server. Not to be destroyed from its own delegate
    // callback (stop() is fine there).
    ~QvIPCMsgPort();
    QvIPCMsgPort(const QvIPCMsgPort &) = delete;
    QvIPCMsgPort &operator=(const QvIPCMsgPort &) = delete;

    // Both return whether the port is now served; a client or a started
    // server ignores the call (false). A name served by another live
    // process cannot be taken (false, with a warning).
    bool start();
    bool startDetached();
    // Safe from the delegate callback. The server can be started again.
    // From another thread, a port served with start() closes once its own
    // thread's event loop runs; a detached one closes before stop returns.
    void stop();

    // Client only: queues one message whose payload is already encoded and
    // returns. Nothing is sent for an empty payload or a port that does not
    // exist.
    void sendData(const QByteArray &data, qint32 messageId);
    // What every sender uses: a temporary client for the name.
    static void sendToPortNamed(const QString &name, const QByteArray &data, qint32 messageId);
    // Blocks until what this process has queued for the port has gone out
    // (or was given up).
    static void waitUntilSent(const QString &name);

    bool isServer() const { return _isServer; }
    bool isStarted() const { return _isStarted; }
    bool isDetached() const { return _isDetached; }
    QString portName() const { return _portName; }

private:
    QvIPCMsgPort(bool server, const QString &name, QvIPCMsgPortDelegate *delegate);
    bool openSource();
    // A whole payload from one connection's assembler; work on it happens
    // later, after the delegate has taken it.
    void handleMessageWithId(qint32 messageId, const QByteArray &data);
    void runDetached(std::promise<bool> *opened);
    void joinDetachedThread();

    const bool _isServer;
    std::atomic<bool> _isStarted {false};
    std::atomic<bool> _isDetached {false};
    std::atomic<bool> _keepRunning {false};
    QvIPCMsgPortDelegate *const _delegate;
    const QString _portName;
    std::unique_ptr<qv::MessagePortServer> _source; // lives on _runLoop's thread
    QThread *_runLoop = nullptr;
    bool _inCallback = false;

    std::unique_ptr<QThread> _detachedThread;
};
