#pragma once
// The receiving half of the chunk framing for one connection of the engine's
// port: flag 2 starts a new message (dropping a half received one), 1 adds
// to it, and anything else, a missing flag included, adds the slice and ends
// the message. A middle chunk with no first chunk before it starts a broken
// run that is dropped up to and including the chunk that ends it; a message
// that grows past its limit is dropped whole and asks for its connection to
// be closed. Owned by the thread that serves the port.

#include "platform/messageport/MessagePortReceiver.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <functional>

class EngineMessageAssembler final : public qv::MessagePortReceiver
{
public:
    using Delivery = std::function<void(qint32 messageId, const QByteArray &payload)>;

    enum class Outcome {
        Pending,  // the chunk went into the message in progress
        Whole,    // the chunk ended a message: payload holds it
        Dropped,  // a chunk of a run that has no first chunk
        TooLarge, // the message passed the limit and was dropped
    };
    struct Result
    {
        Outcome outcome = Outcome::Pending;
        QByteArray payload;
    };

    explicit EngineMessageAssembler(qsizetype maxMessageSize, Delivery deliver = {});

    // Applies one port message.
    [[nodiscard]] Result addChunk(QByteArrayView chunkBytes);
    // As a connection's receiver: whole messages go to the delivery.
    Verdict receive(qint32 messageId, const QByteArray &data) override;
    qsizetype pendingSize() const override { return m_pendingSize; }
    bool isMidMessage() const override { return m_state != State::Between; }
    int droppedChunkCount() const { return m_droppedChunks; }
    void reset();

private:
    enum class State { Between, InMessage, Orphaned };

    const qsizetype m_maxMessageSize;
    Delivery m_deliver;
    // The slices as they came, joined once the message is whole: a buffer
    // grown in place would at times take twice its size.
    QList<QByteArray> m_slices;
    qsizetype m_pendingSize = 0;
    State m_state = State::Between;
    int m_droppedChunks = 0;
};
