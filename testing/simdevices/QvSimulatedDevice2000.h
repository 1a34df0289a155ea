#pragma once
// A device of platform 0x2000: takes 90-byte feature requests (flag, status,
// read/write, command, length, packet number, data, checksum over bytes 2
// to 87, 0x01) and answers every read with a report whose status byte (1)
// is 2 after the set number of busy reads. A write of command 6 stores the
// profile data; a read of command 6 answers the stored data (or the data
// set with setProfileData) at bytes 8 to 79.

#include "testing/simdevices/QvSimulatedHIDLink.h"

#include <optional>

class QvSimulatedDevice2000 : public QvSimulatedHIDLink
{
public:
    int busyReads = 0;
    quint8 busyStatus = 1;
    std::optional<quint8> finalStatus;
    bool silent = false;

    void setProfileData(const QByteArray &data);
    [[nodiscard]] QList<QByteArray> requests() const;
    [[nodiscard]] bool requestsIntact() const;

protected:
    int onSend(const Report &report) override;
    int onRead(const QString &kind, std::span<quint8> buffer, std::size_t *length) override;

private:
    QByteArray _profileData;
    QList<QByteArray> _requests;
    bool _intact = true;
    QByteArray _answer;
    int _busyLeft = 0;
};
