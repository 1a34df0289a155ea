#include "testing/simdevices/QvSimulatedDevice2000.h"

#include "engine/devices/QvCommandResult.h"

#include <algorithm>
#include <cstring>

void QvSimulatedDevice2000::setProfileData(const QByteArray &data)
{
    std::lock_guard guard(_lock);
    _profileData = data;
}

QList<QByteArray> QvSimulatedDevice2000::requests() const
{
    std::lock_guard guard(_lock);
    return _requests;
}

bool QvSimulatedDevice2000::requestsIntact() const
{
    std::lock_guard guard(_lock);
    return _intact;
}

int QvSimulatedDevice2000::onSend(const Report &report)
{
    const QByteArray &request = report.bytes;
    _requests.append(request);
    if (request.size() != 90) {
        _intact = false;
        return 0;
    }
    quint8 sum = 0;
    for (int i = 2; i < 88; ++i)
        sum ^= quint8(request[i]);
    if (sum != quint8(request[88]) || quint8(request[89]) != 0x01 || quint8(request[0]) != 1)
        _intact = false;

    const quint8 readWrite = quint8(request[2]);
    const quint8 command = quint8(request[3]);
    const int length = quint8(request[4]);
    _answer = request;
    if (command == 6 && readWrite == 0)
        _profileData = request.mid(8, length);
    if (command == 6 && readWrite == 1) {
        std::fill(_answer.begin() + 8, _answer.begin() + 88, '\0');
        std::memcpy(_answer.data() + 8, _profileData.constData(), std::size_t(std::min<qsizetype>(_profileData.size(), 80)));
    }
    _busyLeft = busyReads;
    return 0;
}

int QvSimulatedDevice2000::onRead(const QString &, std::span<quint8> buffer, std::size_t *length)
{
    if (silent || _answer.isEmpty())
        return QvCommandResult::deviceFailure;
    QByteArray report = _answer;
    if (_busyLeft > 0) {
        --_busyLeft;
        report[1] = char(busyStatus);
    } else {
        report[1] = char(finalStatus.value_or(2));
    }
    const std::size_t count = std::min<std::size_t>(*length, std::size_t(report.size()));
    std::memcpy(buffer.data(), report.constData(), count);
    *length = count;
    return 0;
}
