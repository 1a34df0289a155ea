#include "testing/simdevices/QvSimulatedDevice1000.h"

quint8 QvSimulatedDevice1000::gameMode() const
{
    std::lock_guard guard(_lock);
    return _gameMode;
}

void QvSimulatedDevice1000::setGameMode(quint8 mode)
{
    std::lock_guard guard(_lock);
    _gameMode = mode;
}

int QvSimulatedDevice1000::onSend(const Report &report)
{
    if (setResult != 0)
        return setResult;
    if (report.reportID == 16 && report.bytes.size() == 1)
        _gameMode = quint8(report.bytes[0]);
    return 0;
}

int QvSimulatedDevice1000::onRead(const QString &, std::span<quint8> buffer, std::size_t *length)
{
    if (getResult != 0)
        return getResult;
    if (*length == 0 || buffer.empty())
        return 0;
    buffer[0] = _gameMode;
    *length = 1;
    return 0;
}
