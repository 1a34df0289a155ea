#pragma once
// A headset's Conexant audio chip behind the simulated HID backend: the
// command report (output report 4: operation 0x40 / 0x00 write / read RAM,
// 0x60 / 0x20 write / read EEPROM, a size of at most 32, a big-endian
// address and the data) and the answer (input report 5: the id and the 32
// data bytes of the last read). RAM 0x1000 holds the status (1 = ready),
// 0x1001 the version bytes (minor, major); EEPROM 0x0030 the patch number
// and 0x0038 the address of the serial-number block, both little-endian.
// The command reports it got are kept, id first. Thread-safe.
#include "platform/hid/SimulatedHidBackend.h"

#include <QByteArray>
#include <QList>

#include <mutex>

class QvSimulatedConexantChip final : public qv::hid::SimulatedHidModel
{
public:
    QvSimulatedConexantChip();

    void setStatus(quint8 status);
    void setVersion(quint8 major, quint8 minor, quint16 patch);
    // The block at the address, marked valid, with the 24 serial bytes.
    void setSerialBlock(quint16 address, const QByteArray &serial);
    // A chip that never confirms a write: EEPROM reads from 0x0100 up come
    // back with every bit turned.
    void setConfirmsWrites(bool confirms);

    [[nodiscard]] QByteArray eeprom() const;
    [[nodiscard]] QList<QByteArray> commands() const;

    bool setReport(int reportType, quint8 reportID, const QByteArray &report) override;
    std::optional<QByteArray> getReport(int reportType, quint8 reportID) override;

private:
    mutable std::mutex _lock;
    QByteArray _ram;
    QByteArray _eeprom;
    QByteArray _answer;
    QList<QByteArray> _commands;
    bool _confirms = true;
};
