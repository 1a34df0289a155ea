#include "testing/engine-peer/QvEnginePortRecorder.h"

#include "apps/configurator/QvConfiguratorReplyPort.h"

#include "engine/core/EngineMessage.h"
#include "engine/core/EngineMessageChunk.h"
#include "engine/core/EnginePortLimits.h"
#include "platform/foundation/PropertyList.h"
#include "platform/messageport/MessagePortClient.h"

#include <QCoreApplication>
#include <QThread>

#include <thread>

namespace {
constexpr std::chrono::milliseconds kSendTimeout {5000};
}

QvEnginePortRecorder::QvEnginePortRecorder(const QString &portName)
    : m_portName(portName)
    , m_assembler(EnginePortLimits::kMaxMessageSize)
{
}

QvEnginePortRecorder::~QvEnginePortRecorder()
{
    stop();
}

bool QvEnginePortRecorder::start()
{
    if (m_port)
        return false;
    m_port = QvConfiguratorReplyPort::open(
        m_portName, [this](qint32 messageId, const QByteArray &bytes) { onChunk(messageId, bytes); });
    return bool(m_port);
}

void QvEnginePortRecorder::stop()
{
    m_port.reset();
}

void QvEnginePortRecorder::setHoldTime(std::chrono::milliseconds hold)
{
    const std::lock_guard guard(m_lock);
    m_hold = hold;
}

void QvEnginePortRecorder::onChunk(qint32 messageId, const QByteArray &bytes)
{
    Chunk chunk;
    chunk.messageId = messageId;
    chunk.started = Clock::now();
    chunk.wantsAnswer = true;
    const EngineMessageChunk decoded = EngineMessageChunk::decode(bytes);
    chunk.flag = decoded.flag;
    chunk.sliceSize = decoded.data.size();
    std::chrono::milliseconds hold;
    {
        const std::lock_guard guard(m_lock);
        hold = m_hold;
    }
    if (hold.count() > 0)
        std::this_thread::sleep_for(hold);
    chunk.finished = Clock::now();
    const std::lock_guard guard(m_lock);
    m_chunks.append(chunk);
    if (const auto result = m_assembler.addChunk(bytes); result.outcome == EngineMessageAssembler::Outcome::Whole)
        m_messages.append({messageId, qv::PropertyList::decodeMap(result.payload)});
    m_arrived.notify_all();
}

QList<QvEnginePortRecorder::Chunk> QvEnginePortRecorder::chunks() const
{
    const std::lock_guard guard(m_lock);
    return m_chunks;
}

QList<QvEnginePortRecorder::Message> QvEnginePortRecorder::messages() const
{
    const std::lock_guard guard(m_lock);
    return m_messages;
}

void QvEnginePortRecorder::clear()
{
    const std::lock_guard guard(m_lock);
    m_chunks.clear();
    m_messages.clear();
    m_assembler.reset();
}

bool QvEnginePortRecorder::waitForMessages(int count, std::chrono::milliseconds timeout) const
{
    const auto deadline = Clock::now() + timeout;
    std::unique_lock guard(m_lock);
    while (m_messages.size() < count) {
        if (Clock::now() >= deadline)
            return false;
        guard.unlock();
        if (QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        guard.lock();
        m_arrived.wait_for(guard, std::chrono::milliseconds(2));
    }
    return true;
}

bool QvEnginePortRecorder::sendReply(qint32 messageId, const QVariantMap &reply, const QString &portName)
{
    return sendReplies({{messageId, reply}}, portName);
}

bool QvEnginePortRecorder::sendReplies(const QList<std::pair<qint32, QVariantMap>> &replies, const QString &portName)
{
    QList<std::pair<qint32, QByteArray>> chunks;
    for (const auto &[messageId, reply] : replies)
        for (const QByteArray &chunk : EngineMessage::chunksForPayload(qv::PropertyList::toBinary(reply)))
            chunks.append({messageId, chunk});
    return sendChunks(chunks, portName);
}

bool QvEnginePortRecorder::sendChunks(const QList<std::pair<qint32, QByteArray>> &chunks, const QString &portName)
{
    qv::MessagePortClient port(portName, kSendTimeout);
    if (!port.isValid())
        return false;
    for (const auto &[messageId, chunk] : chunks) {
        if (port.send(messageId, chunk, kSendTimeout) != qv::MessagePortStatus::Success)
            return false;
    }
    return true;
}
