#include "apps/configurator/QvConfiguratorReplyPort.h"

#include <QEventLoop>
#include <QThread>

#include <future>

std::unique_ptr<QvConfiguratorReplyPort>
QvConfiguratorReplyPort::open(const QString &name, qv::MessagePortServer::Callback callback, QString *error)
{
    std::unique_ptr<QvConfiguratorReplyPort> port(new QvConfiguratorReplyPort);
    std::promise<QString> opened; // empty once served, else why not
    std::future<QString> result = opened.get_future();
    QvConfiguratorReplyPort *self = port.get();
    port->m_thread.reset(QThread::create(
        [self, name, callback = std::move(callback), promise = &opened] { self->serve(name, callback, promise); }));
    port->m_thread->start();
    const QString failure = result.get();
    if (!failure.isNull()) {
        port->m_thread->wait();
        port->m_thread.reset();
        if (error)
            *error = failure;
        return nullptr;
    }
    return port;
}

void QvConfiguratorReplyPort::serve(const QString &name, qv::MessagePortServer::Callback callback,
                                    std::promise<QString> *opened)
{
    QEventLoop loop;
    QString error;
    std::unique_ptr<qv::MessagePortServer> server = qv::MessagePortServer::create(name, std::move(callback), &error);
    if (!server) {
        opened->set_value(error.isNull() ? QStringLiteral("cannot serve the port") : error);
        return;
    }
    {
        const std::lock_guard guard(m_lock);
        m_loop = &loop;
    }
    // From here on the promise's owner may be gone.
    opened->set_value(QString());
    loop.exec();
    server->close();
    server.reset();
    const std::lock_guard guard(m_lock);
    m_loop = nullptr;
}

QvConfiguratorReplyPort::~QvConfiguratorReplyPort()
{
    close();
}

void QvConfiguratorReplyPort::close()
{
    if (!m_thread)
        return;
    {
        const std::lock_guard guard(m_lock);
        if (m_loop)
            QMetaObject::invokeMethod(m_loop, &QEventLoop::quit, Qt::QueuedConnection);
    }
    if (QThread::currentThread() == m_thread.get())
        return;
    m_thread->wait();
    m_thread.reset();
}

bool QvConfiguratorReplyPort::isRunning() const
{
    return m_thread && m_thread->isRunning();
}
