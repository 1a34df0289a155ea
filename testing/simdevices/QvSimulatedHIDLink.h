#pragma once
// Base of the simulated devices: a HID link that records every report sent
// and counts reads, and hands both to the model (onSend, onRead). Closing
// makes later sends answer 252 and reads 253. Thread-safe: the model's
// hooks run under the link's lock.

#include "engine/devices/QvHIDLinkInterface.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>

class QvSimulatedHIDLink : public QvHIDLinkInterface
{
public:
    struct Report
    {
        QString kind; // "feature-set", "set2", "control-set"
        int reportType;
        quint32 reportID;
        QByteArray bytes;
    };

    QvSimulatedHIDLink();
    ~QvSimulatedHIDLink() override;

    int openHIDInterface() override;
    void closeHIDInterface() override;
    void closeDevice() override;
    void stopListening() override;
    int sendHIDReportWithType(int reportType, quint32 reportID, std::span<const quint8> report) override;
    int sendHIDReport2WithType(int reportType, quint32 reportID, std::span<const quint8> report) override;
    int getHIDReportWithType(int reportType, quint32 reportID, std::span<quint8> buffer, qint64 *length) override;
    int setReport(std::span<const quint8> data, quint8 reportType, quint8 reportID) override;
    int getReport(std::span<quint8> buffer, quint8 reportType, quint8 reportID, quint16 *length) override;

    [[nodiscard]] QList<Report> sent() const;
    // Forgets the reports sent so far (a long-lived link of a fuzzer).
    void clearSent();
    [[nodiscard]] int readCount() const;
    [[nodiscard]] bool isOpen() const;

protected:
    // Answer of the device to a report sent (0 or a failure code).
    virtual int onSend(const Report &report) = 0;
    // Fills buffer with the next report read; *length in: capacity, out:
    // bytes delivered. Answers 0 or a failure code.
    virtual int onRead(const QString &kind, std::span<quint8> buffer, std::size_t *length) = 0;

    mutable std::mutex _lock;

private:
    int send(const QString &kind, int reportType, quint32 reportID, std::span<const quint8> report);
    bool _open = false;
    bool _closed = false;
    QList<Report> _sent;
    int _reads = 0;
};
