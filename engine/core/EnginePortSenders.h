#pragma once
// One serial send queue per destination port in this process. Each message
// goes out whole, on a connection of its own, before the next one to the
// same port starts; the caller only queues it and returns, so a destination
// that is slow to read (or never reads) delays nothing but the messages
// queued for it. What waits for one destination is bounded: past
// EnginePortLimits::kMaxQueuedBytesPerPort a new message is dropped.

#include <QString>
#include <QtGlobal>

#include <functional>

class EnginePortSenders
{
public:
    // Queues the send of a message of the given size for the port.
    static void sendSerially(const QString &portName, qsizetype bytes, std::function<void()> send);
    // Blocks until nothing is queued or going out for the port.
    static void waitUntilSent(const QString &portName);
};
