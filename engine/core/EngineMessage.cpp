#include "engine/core/EngineMessage.h"

#include "engine/core/EngineMessageChunk.h"

#include <algorithm>

QList<QByteArray> EngineMessage::chunksForPayload(QByteArrayView payload)
{
    QList<QByteArray> chunks;
    const qsizetype step = EngineMessageChunk::kMaxSliceSize;
    chunks.reserve((payload.size() + step - 1) / step);
    for (qsizetype offset = 0; offset < payload.size(); offset += step) {
        const qsizetype length = std::min(step, payload.size() - offset);
        EngineMessageChunk::Flag flag = offset == 0 ? EngineMessageChunk::First : EngineMessageChunk::Middle;
        if (offset + length == payload.size())
            flag = EngineMessageChunk::Last;
        chunks.append(EngineMessageChunk::encode(payload.sliced(offset, length), flag));
    }
    return chunks;
}
