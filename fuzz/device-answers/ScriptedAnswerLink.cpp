#include "fuzz/device-answers/ScriptedAnswerLink.h"

#include "engine/devices/QvCommandResult.h"

#include <algorithm>
#include <cstring>
#include <mutex>

void ScriptedAnswerLink::setScript(const QByteArray &script)
{
    clearSent(); // one input's reports only, or the record grows with every run
    std::lock_guard guard(_lock);
    _script = script;
    _at = 0;
    _lastSent.clear();
}

int ScriptedAnswerLink::onSend(const Report &report)
{
    _lastSent = report.bytes;
    return 0;
}

int ScriptedAnswerLink::onRead(const QString &, std::span<quint8> buffer, std::size_t *length)
{
    if (_at >= _script.size())
        return QvCommandResult::deviceFailure;
    const qsizetype wanted = quint8(_script.at(_at++));
    const qsizetype count = std::min({wanted, _script.size() - _at, qsizetype(buffer.size())});
    std::fill(buffer.begin(), buffer.end(), quint8(0));
    std::memcpy(buffer.data(), _script.constData() + _at, std::size_t(count));
    for (std::size_t i = 0; i < buffer.size() && i < std::size_t(_lastSent.size()); ++i)
        buffer[i] ^= quint8(_lastSent.at(qsizetype(i)));
    _at += wanted;
    *length = buffer.size();
    return 0;
}
