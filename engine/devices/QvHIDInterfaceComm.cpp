#include "engine/devices/QvHIDInterfaceComm.h"

#include "engine/devices/QvCommandResult.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr quint8 kSetReportRequestType = 0x21; // class, interface, host to device
constexpr quint8 kGetReportRequestType = 0xA1; // class, interface, device to host
constexpr quint8 kSetReport = 0x09;
constexpr quint8 kGetReport = 0x01;

} // namespace

std::shared_ptr<QvHIDInterfaceComm> QvHIDInterfaceComm::initWithPID(quint16 pid, QvServiceHandle service,
                                                                     bool isBluetooth,
                                                                     QvHIDInterfaceCommProtocol *delegate,
                                                                     std::shared_ptr<qv::hid::HidBackend> hidBackend,
                                                                     std::shared_ptr<qv::usb::UsbBackend> usbBackend,
                                                                     quint16 vendorID)
{
    if (service == 0 || !delegate || !hidBackend)
        return nullptr;
    std::shared_ptr<QvHIDInterfaceComm> link(new QvHIDInterfaceComm);
    link->_pid = pid;
    link->_deviceHID = service;
    link->_isBluetooth = isBluetooth;
    link->_delegate = delegate;
    link->_backend = std::move(hidBackend);
    if (!isBluetooth && usbBackend)
        link->_dev = usbBackend->findDevice(vendorID, pid);
    return link;
}

QvHIDInterfaceComm::~QvHIDInterfaceComm()
{
    {
        std::lock_guard guard(_lock);
        _delegate = nullptr;
    }
    stopListening();
    closeHIDInterface();
    closeDevice();
}

int QvHIDInterfaceComm::openHIDInterface()
{
    std::lock_guard guard(_lock);
    if (!_backend || _deviceHID == 0)
        return QvCommandResult::openFailed;
    std::unique_ptr<qv::hid::HidDevice> device = _backend->open(_deviceHID);
    if (!device)
        return QvCommandResult::openFailed;
    _devHID = std::move(device);
    return QvCommandResult::success;
}

void QvHIDInterfaceComm::closeHIDInterface()
{
    std::lock_guard guard(_lock);
    _devHID.reset();
}

void QvHIDInterfaceComm::closeDevice()
{
    std::lock_guard guard(_lock);
    _devHID.reset();
    _backend.reset();
    _deviceHID = 0;
    _dev.reset();
}

void QvHIDInterfaceComm::stopListening()
{
    std::lock_guard guard(_lock);
    _isListening = false;
}

bool QvHIDInterfaceComm::hasUSBDeviceInterface() const
{
    return usbDevice() != nullptr;
}

std::shared_ptr<qv::hid::HidDevice> QvHIDInterfaceComm::hidDevice() const
{
    std::lock_guard guard(_lock);
    return _devHID;
}

std::shared_ptr<qv::usb::UsbDevice> QvHIDInterfaceComm::usbDevice() const
{
    std::lock_guard guard(_lock);
    return _dev;
}

int QvHIDInterfaceComm::send(int reportType, quint32 reportID, std::span<const quint8> report)
{
    const std::shared_ptr<qv::hid::HidDevice> device = hidDevice();
    if (!device || reportID > 0xFF)
        return QvCommandResult::sendFailed;
    return device->setReport(reportType, quint8(reportID), report, kTimeLimit) ? QvCommandResult::success
                                                                                : QvCommandResult::sendFailed;
}

int QvHIDInterfaceComm::sendHIDReportWithType(int reportType, quint32 reportID, std::span<const quint8> report)
{
    return send(reportType, reportID, report);
}

int QvHIDInterfaceComm::sendHIDReport2WithType(int reportType, quint32 reportID, std::span<const quint8> report)
{
    return send(reportType, reportID, report);
}

int QvHIDInterfaceComm::getHIDReportWithType(int reportType, quint32 reportID, std::span<quint8> buffer,
                                             qint64 *length)
{
    const std::shared_ptr<qv::hid::HidDevice> device = hidDevice();
    if (!device || !length || *length < 0 || reportID > 0xFF)
        return QvCommandResult::deviceFailure;
    const std::size_t capacity = std::min<std::size_t>(std::size_t(*length), buffer.size());
    // Every answer leads with its id byte. A wired caller takes a numbered
    // report as the device sent it, id included, and an unnumbered one
    // without the 0; over classic Bluetooth the caller asks for an input
    // report and takes it without its id, whatever the id is.
    const int type = _isBluetooth ? int(qv::hid::input) : reportType;
    const bool dropID = _isBluetooth || reportID == 0;
    const std::size_t asked = _isBluetooth ? kBluetoothReportSize : capacity + (dropID ? 1 : 0);
    const std::optional<QByteArray> answer = device->getReport(type, quint8(reportID), asked, kTimeLimit);
    const std::size_t skip = dropID ? 1 : 0;
    if (!answer || std::size_t(answer->size()) < skip
        || (_isBluetooth && std::size_t(answer->size()) < kBluetoothShortestAnswer))
        return QvCommandResult::deviceFailure;
    const std::size_t size = std::min<std::size_t>(std::size_t(answer->size()) - skip, capacity);
    std::memcpy(buffer.data(), answer->constData() + skip, size);
    *length = qint64(size);
    return QvCommandResult::success;
}

int QvHIDInterfaceComm::setReport(std::span<const quint8> data, quint8 reportType, quint8 reportID)
{
    const std::shared_ptr<qv::usb::UsbDevice> device = usbDevice();
    if (!device || data.size() > 0xFFFF)
        return QvCommandResult::sendFailed;
    std::vector<quint8> bytes(data.begin(), data.end());
    const qv::usb::ControlSetup setup {kSetReportRequestType, kSetReport, quint16((reportType << 8) | reportID), 0};
    return device->controlTransfer(setup, bytes, kTimeLimit) ? QvCommandResult::success
                                                             : QvCommandResult::sendFailed;
}

int QvHIDInterfaceComm::getReport(std::span<quint8> buffer, quint8 reportType, quint8 reportID, quint16 *length)
{
    const std::shared_ptr<qv::usb::UsbDevice> device = usbDevice();
    if (!device || !length || *length > buffer.size())
        return QvCommandResult::sendFailed;
    const qv::usb::ControlSetup setup {kGetReportRequestType, kGetReport, quint16((reportType << 8) | reportID), 0};
    return device->controlTransfer(setup, buffer.first(*length), kTimeLimit) ? QvCommandResult::success
                                                                              : QvCommandResult::sendFailed;
}
