#include "testing/simdevices/QvSimulatedFeatureReportDevice.h"

namespace {
constexpr int kPacketSize = 90;
constexpr int kChecksum = 88;
} // namespace

void QvSimulatedFeatureReportDevice::setMode(quint8 mode)
{
    std::lock_guard guard(_lock);
    _mode = mode;
}

void QvSimulatedFeatureReportDevice::setSerialNumber(const QByteArray &serial)
{
    std::lock_guard guard(_lock);
    _serial = serial.left(22);
}

void QvSimulatedFeatureReportDevice::setFirmware(quint8 major, quint8 minor, quint8 patch)
{
    std::lock_guard guard(_lock);
    _firmware[0] = major;
    _firmware[1] = minor;
    _firmware[2] = patch;
}

void QvSimulatedFeatureReportDevice::setEdition(quint8 edition)
{
    std::lock_guard guard(_lock);
    _edition = edition;
}

void QvSimulatedFeatureReportDevice::setNeverReady(bool never)
{
    std::lock_guard guard(_lock);
    _neverReady = never;
}

void QvSimulatedFeatureReportDevice::setWrongChecksum(bool wrong)
{
    std::lock_guard guard(_lock);
    _wrongChecksum = wrong;
}

void QvSimulatedFeatureReportDevice::setSilentTo(quint8 command)
{
    std::lock_guard guard(_lock);
    _silent.insert(command);
}

QList<QByteArray> QvSimulatedFeatureReportDevice::received() const
{
    std::lock_guard guard(_lock);
    return _received;
}

int QvSimulatedFeatureReportDevice::reads() const
{
    std::lock_guard guard(_lock);
    return _reads;
}

bool QvSimulatedFeatureReportDevice::setReport(int reportType, quint8 reportID, const QByteArray &report)
{
    std::lock_guard guard(_lock);
    if (reportType != qv::hid::feature || reportID != 0 || report.size() != kPacketSize)
        return false;
    _received.append(report);
    const quint8 command = quint8(report[7]);
    _answer.reset();
    if (_silent.contains(command) || command == 0x04) {
        if (command == 0x04 && quint8(report[8]) == 0x01)
            _mode = 0xB0; // in the bootloader
        return true;
    }
    QByteArray a(kPacketSize, '\0');
    a[0] = char(_neverReady ? 1 : 2);
    a[7] = char(command);
    switch (command) {
    case 0x84:
        a[8] = char(_mode);
        break;
    case 0x82:
        a.replace(8, _serial.size(), _serial);
        break;
    case 0x87:
        a[8] = char(_firmware[0]);
        a[9] = char(_firmware[1]);
        a[10] = char(_firmware[2]);
        break;
    case 0x86:
        a[9] = char(_edition);
        break;
    default:
        return true;
    }
    quint8 sum = 0;
    for (int i = 2; i < kChecksum; ++i)
        sum ^= quint8(a[i]);
    a[kChecksum] = char(_wrongChecksum ? quint8(sum ^ 0x5A) : sum);
    _answer = a;
    return true;
}

std::optional<QByteArray> QvSimulatedFeatureReportDevice::getReport(int reportType, quint8 reportID)
{
    std::lock_guard guard(_lock);
    ++_reads;
    if (reportType != qv::hid::feature || reportID != 0)
        return std::nullopt;
    return _answer;
}
