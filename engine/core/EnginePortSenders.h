#pragma once
// The senders of this process, one per destination port. Each message goes
// out whole and contiguous on the destination's one connection, kept from
// one message to the next (and made again when the port's server went away
// or was restarted). A message is written at once on the caller's thread
// when nothing waits for the destination and the socket takes it without
// waiting; otherwise (the rest of) it goes to the destination's serial send
// queue, so the caller never waits: a destination that is slow to read (or
// never reads) delays nothing but the messages queued for it. What waits for
// one destination is bounded: past EnginePortLimits::kMaxQueuedBytesPerPort
// a new message is dropped.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

class EnginePortSenders
{
public:
    // One message as its port messages, framed, one after another.
    struct Message
    {
        QByteArray frames;
        std::vector<qsizetype> frameEnds; // where each port message ends
    };

    static void send(const QString &portName, Message message);
    // Blocks until nothing is queued or going out for the port.
    static void waitUntilSent(const QString &portName);
};
