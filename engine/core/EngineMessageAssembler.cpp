#include "engine/core/EngineMessageAssembler.h"

#include "engine/core/EngineMessageChunk.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcEngineMessageAssembler, "qv.engine.msgport.assembly")

EngineMessageAssembler::EngineMessageAssembler(qsizetype maxMessageSize, Delivery deliver)
    : m_maxMessageSize(maxMessageSize)
    , m_deliver(std::move(deliver))
{
}

void EngineMessageAssembler::reset()
{
    m_slices = QList<QByteArray>();
    m_pendingSize = 0;
    m_state = State::Between;
}

EngineMessageAssembler::Result EngineMessageAssembler::addChunk(QByteArrayView chunkBytes)
{
    const EngineMessageChunk chunk = EngineMessageChunk::decode(chunkBytes);
    const bool first = chunk.flag == EngineMessageChunk::First;
    const bool middle = chunk.flag == EngineMessageChunk::Middle;

    if (!first && m_state == State::Orphaned) {
        ++m_droppedChunks;
        if (!middle)
            m_state = State::Between; // the broken run ends here
        return {Outcome::Dropped, {}};
    }
    if (middle && m_state == State::Between) {
        if (m_droppedChunks++ == 0)
            qCWarning(lcEngineMessageAssembler) << "dropping chunks that come without the first chunk of their message";
        m_state = State::Orphaned;
        return {Outcome::Dropped, {}};
    }
    if (first)
        reset(); // a half received message is given up
    if (m_pendingSize + chunk.data.size() > m_maxMessageSize) {
        qCWarning(lcEngineMessageAssembler) << "dropping a message larger than" << m_maxMessageSize << "bytes";
        reset();
        return {Outcome::TooLarge, {}};
    }
    if (first || middle) {
        m_pendingSize += chunk.data.size();
        m_slices.append(chunk.data);
        m_state = State::InMessage;
        return {Outcome::Pending, {}};
    }
    Result whole {Outcome::Whole, chunk.data};
    if (!m_slices.isEmpty()) {
        whole.payload = QByteArray();
        whole.payload.reserve(m_pendingSize + chunk.data.size());
        for (const QByteArray &slice : std::as_const(m_slices))
            whole.payload.append(slice);
        whole.payload.append(chunk.data);
    }
    reset();
    return whole;
}

qv::MessagePortReceiver::Verdict EngineMessageAssembler::receive(qint32 messageId, const QByteArray &data)
{
    Result result = addChunk(data);
    if (result.outcome == Outcome::TooLarge)
        return Verdict::Close;
    if (result.outcome == Outcome::Whole && m_deliver)
        m_deliver(messageId, result.payload);
    return Verdict::Keep;
}
