#pragma once
// A headset of the register-report family: a bank of one-byte registers
// written and read through output report 4, the info request (report 50),
// the LED switch (report 33) and the smart voice pick-up switch. Hand
// responder() to a fake HID link. Thread-safe.

#include "testing/device-fakes/QvFakeHIDLink.h"

#include <QByteArray>
#include <QHash>

#include <mutex>

class QvSimulatedVardelHeadset
{
public:
    QvSimulatedVardelHeadset();

    void setRegisters(quint16 address, const QByteArray &bytes);
    [[nodiscard]] quint8 registerValue(quint16 address) const;
    void setInfo(quint8 request, const QByteArray &bytes); // answer bytes after the id
    void setVoicePickUp(bool on);
    [[nodiscard]] bool voicePickUp() const;
    [[nodiscard]] int ledSwitch() const; // last value of report 33; -1 before
    // Answers carry this id in byte 0 instead of the right one (0: right).
    void setWrongAnswerID(quint8 id);

    [[nodiscard]] QvFakeHIDLink::Responder responder();

private:
    std::optional<QByteArray> answer(const QvFakeHIDLink::Report &sent);
    QByteArray reply(quint8 id, const QByteArray &data, int length) const;

    mutable std::mutex _lock;
    QHash<quint16, quint8> _registers;
    QHash<quint8, QByteArray> _info;
    bool _voice = false;
    int _ledSwitch = -1;
    quint8 _wrongID = 0;
};
