#pragma once
// One logical message between engine and configurator: a message id and a
// dictionary encoded as a binary property list, sent as chunks of at most
// 32768 payload bytes.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

class EngineMessage
{
public:
    qint32 messageId = 0;
    QByteArray payload;

    // The port messages that carry a payload, in sending order: flags 2, 1,
    // ..., 0 (a single chunk carries 0). Nothing for an empty payload.
    [[nodiscard]] static QList<QByteArray> chunksForPayload(QByteArrayView payload);
};
