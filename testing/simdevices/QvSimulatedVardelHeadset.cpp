#include "testing/simdevices/QvSimulatedVardelHeadset.h"

QvSimulatedVardelHeadset::QvSimulatedVardelHeadset() = default;

void QvSimulatedVardelHeadset::setRegisters(quint16 address, const QByteArray &bytes)
{
    std::lock_guard guard(_lock);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        _registers[quint16(address + i)] = quint8(bytes[i]);
}

quint8 QvSimulatedVardelHeadset::registerValue(quint16 address) const
{
    std::lock_guard guard(_lock);
    return _registers.value(address, 0);
}

void QvSimulatedVardelHeadset::setInfo(quint8 request, const QByteArray &bytes)
{
    std::lock_guard guard(_lock);
    _info[request] = bytes;
}

void QvSimulatedVardelHeadset::setVoicePickUp(bool on)
{
    std::lock_guard guard(_lock);
    _voice = on;
}

bool QvSimulatedVardelHeadset::voicePickUp() const
{
    std::lock_guard guard(_lock);
    return _voice;
}

int QvSimulatedVardelHeadset::ledSwitch() const
{
    std::lock_guard guard(_lock);
    return _ledSwitch;
}

void QvSimulatedVardelHeadset::setWrongAnswerID(quint8 id)
{
    std::lock_guard guard(_lock);
    _wrongID = id;
}

QvFakeHIDLink::Responder QvSimulatedVardelHeadset::responder()
{
    return [this](const QvFakeHIDLink::Report &sent) { return answer(sent); };
}

QByteArray QvSimulatedVardelHeadset::reply(quint8 id, const QByteArray &data, int length) const
{
    QByteArray bytes(length, '\0');
    bytes[0] = char(_wrongID ? _wrongID : id);
    for (qsizetype i = 0; i < data.size() && i + 1 < length; ++i)
        bytes[i + 1] = data[i];
    return bytes;
}

std::optional<QByteArray> QvSimulatedVardelHeadset::answer(const QvFakeHIDLink::Report &sent)
{
    std::lock_guard guard(_lock);
    const QByteArray &r = sent.bytes;
    if (r.size() < 3)
        return std::nullopt;
    const quint8 id = quint8(r[0]);
    if (id == 0x04 && r.size() >= 6) {
        const quint16 address = quint16((quint8(r[3]) << 8) | quint8(r[4]));
        const quint8 code = quint8(r[1]);
        if (code == 0x40) {
            _registers[address] = quint8(r[5]);
            return std::nullopt;
        }
        if (code == 0x00 || code == 0x20) {
            QByteArray data;
            for (int i = 0; i < quint8(r[2]); ++i)
                data.append(char(_registers.value(quint16(address + i), 0)));
            return reply(0x05, data, code == 0x00 ? 90 : 37);
        }
        return std::nullopt;
    }
    if (id == 0x32) {
        if (!_info.contains(quint8(r[1])))
            return std::nullopt;
        return reply(0x30, _info.value(quint8(r[1])), 37);
    }
    if (id == 0x21) {
        _ledSwitch = quint8(r[1]);
        return std::nullopt;
    }
    if (id == 0x31 && quint8(r[1]) == 0x03) {
        _voice = quint8(r[2]) == 0x01;
        return std::nullopt;
    }
    if (id == 0xA1)
        return reply(0x05, QByteArray(1, '\0') + char(_voice ? 1 : 2), 23);
    return std::nullopt;
}
