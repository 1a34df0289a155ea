#pragma once
// A device that answers the updater's 90-byte feature report (report id 0):
// device mode, the mode switch, serial number, firmware version and edition
// id, each answer ready (status 2), echoing the command id, with the
// checksum over bytes 2 to 87. Faults on request: answers never ready, a
// wrong checksum, or no answer to one command. Put it behind the simulated
// HID backend. Thread-safe.
#include "platform/hid/SimulatedHidBackend.h"

#include <QByteArray>
#include <QList>
#include <QSet>

#include <mutex>

class QvSimulatedFeatureReportDevice final : public qv::hid::SimulatedHidModel
{
public:
    void setMode(quint8 mode);
    void setSerialNumber(const QByteArray &serial); // up to 22 bytes
    void setFirmware(quint8 major, quint8 minor, quint8 patch);
    void setEdition(quint8 edition);
    void setNeverReady(bool never);
    void setWrongChecksum(bool wrong);
    void setSilentTo(quint8 command); // no answer at all to this command id

    // The packets that reached the device, in order.
    [[nodiscard]] QList<QByteArray> received() const;
    [[nodiscard]] int reads() const;

    bool setReport(int reportType, quint8 reportID, const QByteArray &report) override;
    std::optional<QByteArray> getReport(int reportType, quint8 reportID) override;

private:
    mutable std::mutex _lock;
    quint8 _mode = 1;
    QByteArray _serial;
    quint8 _firmware[3] = {0, 0, 0};
    quint8 _edition = 0;
    bool _neverReady = false;
    bool _wrongChecksum = false;
    QSet<quint8> _silent;
    QList<QByteArray> _received;
    std::optional<QByteArray> _answer;
    int _reads = 0;
};
