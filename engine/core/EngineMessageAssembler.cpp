#include "engine/core/EngineMessageAssembler.h"

#include "engine/core/EngineMessageChunk.h"

std::optional<QByteArray> EngineMessageAssembler::addChunk(QByteArrayView chunkBytes)
{
    const EngineMessageChunk chunk = EngineMessageChunk::decode(chunkBytes);
    if (chunk.flag == EngineMessageChunk::First) {
        m_buffer.clear();
        m_buffer.append(chunk.data);
        return std::nullopt;
    }
    if (chunk.flag == EngineMessageChunk::Middle) {
        m_buffer.append(chunk.data);
        return std::nullopt;
    }
    m_buffer.append(chunk.data);
    QByteArray whole;
    whole.swap(m_buffer);
    return whole;
}
