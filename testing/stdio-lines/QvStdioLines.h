#pragma once
// The console of a scripted test program: one line out at a time, flushed at
// once, and every line of standard input handed to a handler on the event
// loop (without its newline); at the end of input the program keeps running.
// Main thread.

#include <QByteArray>
#include <QSocketNotifier>

#include <functional>

class QvStdioLines
{
public:
    static void printLine(const QByteArray &line);

    explicit QvStdioLines(std::function<void(const QByteArray &line)> handler);

private:
    void readAvailable();

    std::function<void(const QByteArray &)> _handler;
    QSocketNotifier _input;
    QByteArray _pending;
};
