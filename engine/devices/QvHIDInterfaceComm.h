#pragma once
// The HID link of one attached device: reports through the HID backend's
// entry and, for wired devices, USB class requests on the default control
// pipe. Every report call and control transfer waits at most kTimeLimit; a
// call that runs out answers the send (252) or read (253) failure.

#include "engine/devices/QvDeviceHandles.h"
#include "engine/devices/QvHIDLinkInterface.h"

#include "platform/hid/HidBackend.h"
#include "platform/usb/UsbBackend.h"

#include <chrono>
#include <memory>
#include <mutex>

class QvHIDInterfaceCommProtocol;

class QvHIDInterfaceComm final : public QvHIDLinkInterface
{
public:
    static constexpr std::chrono::milliseconds kTimeLimit {5000};
    // Over classic Bluetooth, with the id byte.
    static constexpr std::size_t kBluetoothReportSize = 91;
    static constexpr std::size_t kBluetoothShortestAnswer = 21;

    // Nothing when the service or the delegate is missing. Without the USB
    // backend, or over Bluetooth, there are no control transfers.
    static std::shared_ptr<QvHIDInterfaceComm> initWithPID(quint16 pid, QvServiceHandle service, bool isBluetooth,
                                                           QvHIDInterfaceCommProtocol *delegate,
                                                           std::shared_ptr<qv::hid::HidBackend> hidBackend,
                                                           std::shared_ptr<qv::usb::UsbBackend> usbBackend,
                                                           quint16 vendorID);
    ~QvHIDInterfaceComm() override;

    int openHIDInterface() override;
    void closeHIDInterface() override;
    void closeDevice() override;
    void stopListening() override;
    int sendHIDReportWithType(int reportType, quint32 reportID, std::span<const quint8> report) override;
    int sendHIDReport2WithType(int reportType, quint32 reportID, std::span<const quint8> report) override;
    int getHIDReportWithType(int reportType, quint32 reportID, std::span<quint8> buffer, qint64 *length) override;
    int setReport(std::span<const quint8> data, quint8 reportType, quint8 reportID) override;
    int getReport(std::span<quint8> buffer, quint8 reportType, quint8 reportID, quint16 *length) override;

    [[nodiscard]] bool hasUSBDeviceInterface() const;

private:
    QvHIDInterfaceComm() = default;
    [[nodiscard]] std::shared_ptr<qv::hid::HidDevice> hidDevice() const;
    [[nodiscard]] std::shared_ptr<qv::usb::UsbDevice> usbDevice() const;
    int send(int reportType, quint32 reportID, std::span<const quint8> report);

    quint16 _pid = 0;
    bool _isBluetooth = false;
    mutable std::mutex _lock;
    QvServiceHandle _deviceHID = 0;
    std::shared_ptr<qv::hid::HidBackend> _backend;
    std::shared_ptr<qv::hid::HidDevice> _devHID;
    std::shared_ptr<qv::usb::UsbDevice> _dev;
    QvHIDInterfaceCommProtocol *_delegate = nullptr;
    bool _isListening = false;
};
