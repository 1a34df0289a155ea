#include "testing/simdevices/QvSimulatedAvneraHeadset.h"

QvSimulatedAvneraHeadset::QvSimulatedAvneraHeadset() = default;

void QvSimulatedAvneraHeadset::setLinked(bool linked)
{
    std::lock_guard guard(_lock);
    _linked = linked;
}

void QvSimulatedAvneraHeadset::setFirmware(quint8 major, quint8 minor)
{
    std::lock_guard guard(_lock);
    _firmware[0] = major;
    _firmware[1] = minor;
}

void QvSimulatedAvneraHeadset::setSerialNumber(const QByteArray &serial)
{
    std::lock_guard guard(_lock);
    _serial = serial.left(15);
}

void QvSimulatedAvneraHeadset::setEdition(quint8 edition)
{
    std::lock_guard guard(_lock);
    _edition = edition;
}

void QvSimulatedAvneraHeadset::setBattery(quint8 level, quint8 chargingState)
{
    std::lock_guard guard(_lock);
    _battery = level;
    _charging = chargingState;
}

void QvSimulatedAvneraHeadset::setWithoutMarker(bool without)
{
    std::lock_guard guard(_lock);
    _withoutMarker = without;
}

QList<QByteArray> QvSimulatedAvneraHeadset::lightingPackets() const
{
    std::lock_guard guard(_lock);
    return _lighting;
}

int QvSimulatedAvneraHeadset::sideTone() const
{
    std::lock_guard guard(_lock);
    return _sideTone;
}

int QvSimulatedAvneraHeadset::linkQueries() const
{
    std::lock_guard guard(_lock);
    return _linkQueries;
}

QvFakeHIDLink::Responder QvSimulatedAvneraHeadset::responder()
{
    return [this](const QvFakeHIDLink::Report &sent) { return answer(sent); };
}

std::optional<QByteArray> QvSimulatedAvneraHeadset::answer(const QvFakeHIDLink::Report &sent)
{
    std::lock_guard guard(_lock);
    const QByteArray &r = sent.bytes;
    if (r.size() < 64 || quint8(r[0]) != 0xFF)
        return std::nullopt;
    QByteArray a(64, '\0');
    a[0] = char(0xFF);
    a[3] = char(_withoutMarker ? 0x00 : 0xFE);
    const auto at = [&](int i) { return quint8(r[i]); };
    if (at(5) == 0x02 && at(6) == 0xF1 && at(7) == 0x14) {
        _lighting.append(r.mid(8, 18));
        return std::nullopt;
    }
    if (at(5) == 0x0E && at(6) == 0xF1) {
        _sideTone = at(11);
        return std::nullopt;
    }
    if (at(5) == 0x12 && at(6) == 0xF1) {
        a[9] = char(_charging);
        a[14] = char(_battery);
        return a;
    }
    if (at(5) == 0x07) {
        a[9] = char(_firmware[0]);
        a[10] = char(_firmware[1]);
        return a;
    }
    if (at(5) == 0x00 && at(6) == 0xFF) {
        ++_linkQueries;
        a[11] = char(_linked ? 1 : 0);
        return a;
    }
    if (at(5) == 0x00 && at(7) == 0x0C) { // step 1 picks serial or edition
        _askedSerial = at(17) == 0x10;
        return std::nullopt;
    }
    if (at(5) == 0x00 && at(7) == 0x05 && at(8) == 0x81) {
        if (_askedSerial)
            a.replace(11, _serial.size(), _serial);
        else
            a[11] = char(_edition);
        return a;
    }
    return std::nullopt;
}
