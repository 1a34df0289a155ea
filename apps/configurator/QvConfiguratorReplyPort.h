#pragma once
// The configurator's reply port: a message-port server on a thread of its
// own, whose event loop hands every port message to the callback there.
// Only this user's processes reach it (the server's private folder and peer
// check). Created, closed and destroyed by one owner thread, never by the
// port's own thread; the callback runs on the port's thread.

#include "platform/messageport/MessagePortServer.h"

#include <QString>

#include <future>
#include <memory>
#include <mutex>

class QEventLoop;
class QThread;

class QvConfiguratorReplyPort
{
public:
    // Opens the port and waits until its thread serves it; nothing (and
    // *error set) when the port cannot be served.
    [[nodiscard]] static std::unique_ptr<QvConfiguratorReplyPort>
    open(const QString &name, qv::MessagePortServer::Callback callback, QString *error = nullptr);
    ~QvConfiguratorReplyPort();
    QvConfiguratorReplyPort(const QvConfiguratorReplyPort &) = delete;
    QvConfiguratorReplyPort &operator=(const QvConfiguratorReplyPort &) = delete;

    // Closes the port and ends its thread; no callback runs once it returns.
    void close();
    bool isRunning() const;

private:
    QvConfiguratorReplyPort() = default;
    void serve(const QString &name, qv::MessagePortServer::Callback callback, std::promise<QString> *opened);

    std::unique_ptr<QThread> m_thread;
    mutable std::mutex m_lock;
    QEventLoop *m_loop = nullptr; // guarded by m_lock
};
