#pragma once
// A wireless headset on the 64-byte feature report 255: answers the link
// status, firmware, serial number, edition and battery requests, and keeps
// the lighting packets and side tone it got. Hand responder() to a fake HID
// link. Thread-safe.

#include "testing/device-fakes/QvFakeHIDLink.h"

#include <QByteArray>
#include <QList>

#include <mutex>

class QvSimulatedAvneraHeadset
{
public:
    QvSimulatedAvneraHeadset();

    void setLinked(bool linked);
    void setFirmware(quint8 major, quint8 minor);
    void setSerialNumber(const QByteArray &serial); // up to 15 bytes
    void setEdition(quint8 edition);
    void setBattery(quint8 level, quint8 chargingState);
    // Answers lack the marker byte.
    void setWithoutMarker(bool without);

    [[nodiscard]] QList<QByteArray> lightingPackets() const; // inner 18-byte packets
    [[nodiscard]] int sideTone() const; // -1 before any
    [[nodiscard]] int linkQueries() const;

    [[nodiscard]] QvFakeHIDLink::Responder responder();

private:
    std::optional<QByteArray> answer(const QvFakeHIDLink::Report &sent);

    mutable std::mutex _lock;
    bool _linked = true;
    quint8 _firmware[2] = {1, 0};
    QByteArray _serial;
    quint8 _edition = 0;
    quint8 _battery = 0;
    quint8 _charging = 0;
    bool _withoutMarker = false;
    bool _askedSerial = false;
    QList<QByteArray> _lighting;
    int _sideTone = -1;
    int _linkQueries = 0;
};
