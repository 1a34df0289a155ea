#include "testing/simdevices/QvSimulatedConexantChip.h"

#include "platform/hid/HidDeviceInfo.h"

namespace {

constexpr int kSpace = 0x10000;
constexpr int kMaxData = 32;

} // namespace

QvSimulatedConexantChip::QvSimulatedConexantChip()
    : _ram(kSpace, '\0')
    , _eeprom(kSpace, char(0xFF))
{
    _ram[0x1000] = 1;
    _eeprom[0x38] = 0;
    _eeprom[0x39] = 0;
}

void QvSimulatedConexantChip::setStatus(quint8 status)
{
    std::lock_guard guard(_lock);
    _ram[0x1000] = char(status);
}

void QvSimulatedConexantChip::setVersion(quint8 major, quint8 minor, quint16 patch)
{
    std::lock_guard guard(_lock);
    _ram[0x1001] = char(minor);
    _ram[0x1002] = char(major);
    _eeprom[0x30] = char(patch & 0xFF);
    _eeprom[0x31] = char(patch >> 8);
}

void QvSimulatedConexantChip::setSerialBlock(quint16 address, const QByteArray &serial)
{
    std::lock_guard guard(_lock);
    _eeprom[0x38] = char(address & 0xFF);
    _eeprom[0x39] = char(address >> 8);
    QByteArray block(28, '\0');
    block[0] = 1;
    block.replace(4, std::min<qsizetype>(serial.size(), 24), serial.left(24));
    _eeprom.replace(address, 28, block);
}

void QvSimulatedConexantChip::setConfirmsWrites(bool confirms)
{
    std::lock_guard guard(_lock);
    _confirms = confirms;
}

QByteArray QvSimulatedConexantChip::eeprom() const
{
    std::lock_guard guard(_lock);
    return _eeprom;
}

QList<QByteArray> QvSimulatedConexantChip::commands() const
{
    std::lock_guard guard(_lock);
    return _commands;
}

bool QvSimulatedConexantChip::setReport(int reportType, quint8 reportID, const QByteArray &report)
{
    std::lock_guard guard(_lock);
    _commands.append(QByteArray(1, char(reportID)) + report);
    if (reportType != qv::hid::output || reportID != 4 || report.size() < 4 + kMaxData)
        return false;
    const quint8 operation = quint8(report.at(0));
    const int size = std::min<int>(quint8(report.at(1)), kMaxData);
    const int address = (quint8(report.at(2)) << 8) | quint8(report.at(3));
    const int count = std::min(size, kSpace - address);
    QByteArray &space = (operation & 0x20) ? _eeprom : _ram;
    if (operation == 0x40 || operation == 0x60) {
        space.replace(address, count, report.mid(4, count));
        return true;
    }
    if (operation == 0x00 || operation == 0x20) {
        QByteArray data = space.mid(address, count);
        if (operation == 0x20 && !_confirms && address >= 0x100)
            for (char &byte : data)
                byte = char(~byte);
        data.resize(kMaxData, '\0');
        _answer = QByteArray(1, char(5)) + data;
        return true;
    }
    return false;
}

std::optional<QByteArray> QvSimulatedConexantChip::getReport(int reportType, quint8 reportID)
{
    std::lock_guard guard(_lock);
    if (reportType != qv::hid::input || reportID != 5 || _answer.isEmpty())
        return std::nullopt;
    return _answer;
}
