#pragma once
// A device's HID link (QvHIDInterfaceComm): HID reports and, for wired
// devices, USB class requests on the default control pipe. Shared by the
// device object and the queue workers that are using it: calls may come from
// several threads at once, and closing may happen while another thread sends
// or reads; once closed, sends answer 252 and reads 253. After closeDevice
// returns the link calls its delegate no more.

#include <QtGlobal>

#include <span>

class QvHIDLinkInterface
{
public:
    virtual ~QvHIDLinkInterface() = default;

    // 0, or 254 when the interface cannot be opened.
    [[nodiscard]] virtual int openHIDInterface() = 0;
    virtual void closeHIDInterface() = 0;
    virtual void closeDevice() = 0;
    virtual void stopListening() = 0;

    // Set report without a time limit; 0 or 252.
    [[nodiscard]] virtual int sendHIDReportWithType(int reportType, quint32 reportID,
                                                    std::span<const quint8> report) = 0;
    // Set report within 5000 ms; 0 or 252.
    [[nodiscard]] virtual int sendHIDReport2WithType(int reportType, quint32 reportID,
                                                     std::span<const quint8> report) = 0;
    // Get report into the buffer; *length in: capacity (at most the buffer's
    // size), out: bytes read. 0 or 253.
    [[nodiscard]] virtual int getHIDReportWithType(int reportType, quint32 reportID, std::span<quint8> buffer,
                                                   qint64 *length) = 0;
    // USB control SET_REPORT; 0 or 252.
    [[nodiscard]] virtual int setReport(std::span<const quint8> data, quint8 reportType, quint8 reportID) = 0;
    // USB control GET_REPORT of *length bytes (not updated); 0 or 252.
    [[nodiscard]] virtual int getReport(std::span<quint8> buffer, quint8 reportType, quint8 reportID,
                                        quint16 *length) = 0;
};
