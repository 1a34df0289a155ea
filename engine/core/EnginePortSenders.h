#pragma once
// One serial sender per destination port in this process: each message goes
// out whole before the next one to the same port starts, so the chunks of two
// messages sent from different threads never mix at the receiver. The
// caller waits until its message has gone out.

#include <QString>

#include <functional>

class EnginePortSenders
{
public:
    static void sendSerially(const QString &portName, const std::function<void()> &send);
};
