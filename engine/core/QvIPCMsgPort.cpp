#include "engine/core/QvIPCMsgPort.h"

#include "engine/core/EngineMessage.h"
#include "engine/core/EngineMessageAssembler.h"
#include "engine/core/EnginePortLimits.h"
#include "engine/core/EnginePortSenders.h"
#include "engine/core/QvIPCMsgPortDelegate.h"
#include "platform/messageport/MessagePortFrame.h"
#include "platform/messageport/MessagePortServer.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QThread>

Q_LOGGING_CATEGORY(lcIPCMsgPort, "qv.engine.msgport")

std::unique_ptr<QvIPCMsgPort> QvIPCMsgPort::initServerWithPortName(const QString &name,
                                                                   QvIPCMsgPortDelegate *delegate)
{
    return std::unique_ptr<QvIPCMsgPort>(new QvIPCMsgPort(true, name, delegate));
}

std::unique_ptr<QvIPCMsgPort> QvIPCMsgPort::initClientWithPortName(const QString &name)
{
    return std::unique_ptr<QvIPCMsgPort>(new QvIPCMsgPort(false, name, nullptr));
}

QvIPCMsgPort::QvIPCMsgPort(bool server, const QString &name, QvIPCMsgPortDelegate *delegate)
    : _isServer(server)
    , _delegate(server ? delegate : nullptr)
    , _portName(name)
{
}

QvIPCMsgPort::~QvIPCMsgPort()
{
    stop();
    joinDetachedThread();
}

bool QvIPCMsgPort::openSource()
{
    qv::MessagePortServer::Limits limits;
    limits.maxConnections = EnginePortLimits::kMaxConnections;
    limits.maxPendingBytes = EnginePortLimits::kMaxPendingBytesPerConnection;
    limits.idleTimeout = EnginePortLimits::kIdleTimeout;
    const auto assembler = [this] {
        return std::make_unique<EngineMessageAssembler>(
            EnginePortLimits::kMaxMessageSize,
            [this](qint32 messageId, const QByteArray &payload) { handleMessageWithId(messageId, payload); });
    };
    QString error;
    _source = qv::MessagePortServer::create(_portName, assembler, limits, &error);
    if (!_source) {
        qCWarning(lcIPCMsgPort) << "cannot serve port" << _portName << ":" << error;
        return false;
    }
    _runLoop = QThread::currentThread();
    return true;
}

bool QvIPCMsgPort::start()
{
    if (!_isServer || _isStarted || !openSource())
        return false;
    _isDetached = false;
    _isStarted = true;
    return true;
}

bool QvIPCMsgPort::startDetached()
{
    if (!_isServer || _isStarted)
        return false;
    if (_detachedThread && QThread::currentThread() == _detachedThread.get())
        return false; // restarting from the callback of the thread that is ending
    joinDetachedThread(); // one stopped from its own callback may still be ending
    std::promise<bool> opened;
    std::future<bool> result = opened.get_future();
    _isDetached = true;
    _detachedThread.reset(QThread::create([this, &opened] { runDetached(&opened); }));
    _detachedThread->setObjectName(QStringLiteral("msgport ") + _portName);
    _detachedThread->start();
    const bool ok = result.get();
    if (!ok)
        joinDetachedThread();
    return ok;
}

void QvIPCMsgPort::runDetached(std::promise<bool> *opened)
{
    QEventLoop loop;
    if (!openSource()) {
        _isDetached = false;
        opened->set_value(false);
        return;
    }
    _isStarted = true;
    _keepRunning = true;
    opened->set_value(true);
    while (_keepRunning)
        loop.exec();
    _source.reset();
}

void QvIPCMsgPort::stop()
{
    if (!_isStarted)
        return;
    _keepRunning = false;
    _isStarted = false;
    const bool onPortThread = QThread::currentThread() == _runLoop;

    if (_isDetached) {
        // Ends the thread's event loop directly rather than by an event to
        // it: once the application object is gone no event is delivered, and
        // a port destroyed then (a static one at exit) must still stop.
        if (_detachedThread)
            _detachedThread->quit();
        if (onPortThread)
            _source->close(); // the thread ends once the callback returns
        else
            joinDetachedThread();
        return;
    }

    qv::MessagePortServer *source = _source.release();
    _runLoop = nullptr;
    if (onPortThread && !_inCallback) {
        delete source;
    } else if (onPortThread) {
        source->close();
        source->deleteLater();
    } else {
        QMetaObject::invokeMethod(
            source,
            [source] {
                source->close();
                source->deleteLater();
            },
            Qt::QueuedConnection);
    }
}

void QvIPCMsgPort::joinDetachedThread()
{
    if (!_detachedThread || QThread::currentThread() == _detachedThread.get())
        return;
    _detachedThread->wait();
    _detachedThread.reset();
    _runLoop = nullptr;
    _isDetached = false;
}

void QvIPCMsgPort::handleMessageWithId(qint32 messageId, const QByteArray &data)
{
    if (!_delegate)
        return;
    _inCallback = true;
    _delegate->messageReceivedWithId(messageId, data);
    _inCallback = false;
}

void QvIPCMsgPort::sendData(const QByteArray &data, qint32 messageId)
{
    if (_isServer || data.isEmpty())
        return;
    // The message is framed here, so the sender holds its own copy: the
    // caller may change its one meanwhile.
    EnginePortSenders::Message message;
    const QList<QByteArray> chunks = EngineMessage::chunksForPayload(data);
    qsizetype total = 0;
    for (const QByteArray &chunk : chunks)
        total += qv::MessagePortFrame::kMessageHeaderSize + chunk.size();
    message.frames.reserve(total);
    message.frameEnds.reserve(size_t(chunks.size()));
    for (const QByteArray &chunk : chunks) {
        message.frames += qv::MessagePortFrame::messageHeader(messageId, false, quint32(chunk.size()));
        message.frames += chunk;
        message.frameEnds.push_back(message.frames.size());
    }
    EnginePortSenders::send(_portName, std::move(message));
}

void QvIPCMsgPort::waitUntilSent(const QString &name)
{
    EnginePortSenders::waitUntilSent(name);
}

void QvIPCMsgPort::sendToPortNamed(const QString &name, const QByteArray &data, qint32 messageId)
{
    const auto client = initClientWithPortName(name);
    client->sendData(data, messageId);
}
