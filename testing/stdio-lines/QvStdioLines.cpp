#include "testing/stdio-lines/QvStdioLines.h"

#include <cstdio>
#include <unistd.h>

void QvStdioLines::printLine(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

QvStdioLines::QvStdioLines(std::function<void(const QByteArray &line)> handler)
    : _handler(std::move(handler))
    , _input(STDIN_FILENO, QSocketNotifier::Read)
{
    QObject::connect(&_input, &QSocketNotifier::activated, [this] { readAvailable(); });
}

void QvStdioLines::readAvailable()
{
    char buffer[4096];
    const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof(buffer));
    if (count <= 0) {
        _input.setEnabled(false);
        return;
    }
    _pending.append(buffer, count);
    qsizetype end;
    while ((end = _pending.indexOf('\n')) >= 0) {
        const QByteArray line = _pending.left(end);
        _pending.remove(0, end + 1);
        _handler(line);
    }
}
