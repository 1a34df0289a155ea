#pragma once
// The receiving half of the chunk framing, as the engine's port applies it:
// flag 2 starts a new message (dropping a half received one), 1 adds to it,
// and anything else, a missing flag included, adds the slice and ends the
// message. Owned by one thread.

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

class EngineMessageAssembler
{
public:
    // Applies one port message; the whole payload when it ends a message.
    [[nodiscard]] std::optional<QByteArray> addChunk(QByteArrayView chunkBytes);
    qsizetype pendingSize() const { return m_buffer.size(); }
    void reset() { m_buffer.clear(); }

private:
    QByteArray m_buffer;
};
