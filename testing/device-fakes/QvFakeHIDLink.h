#pragma once
// A HID link that answers like a device: each report sent is handed to the
// responder, whose answer the next report read returns (no answer: the read
// fails with 253). Sends and reads are recorded. Closing makes later sends
// answer 252 and reads 253, as a real link does. Thread-safe; a test may
// hold a worker inside a send with the send hook.

#include "engine/devices/QvHIDLinkInterface.h"
#include "engine/devices/QvDeviceHandles.h"

#include <QByteArray>
#include <QList>

#include <functional>
#include <mutex>
#include <optional>

class QvHIDInterfaceCommProtocol;

class QvFakeHIDLink final : public QvHIDLinkInterface
{
public:
    struct Report
    {
        QString kind; // "feature-set", "set2", "control-set"
        int reportType;
        quint32 reportID;
        QByteArray bytes;
    };
    // The answer to a sent report; nothing leaves no answer.
    using Responder = std::function<std::optional<QByteArray>(const Report &sent)>;

    QvFakeHIDLink(quint16 productID, QvServiceHandle service, bool isBluetooth, QvHIDInterfaceCommProtocol *delegate);
    ~QvFakeHIDLink() override;

    void setResponder(Responder responder);
    void setOpenResult(int result);
    // Runs inside every send, outside the link's lock.
    void setSendHook(std::function<void()> hook);

    int openHIDInterface() override;
    void closeHIDInterface() override;
    void closeDevice() override;
    void stopListening() override;
    int sendHIDReportWithType(int reportType, quint32 reportID, std::span<const quint8> report) override;
    int sendHIDReport2WithType(int reportType, quint32 reportID, std::span<const quint8> report) override;
    int getHIDReportWithType(int reportType, quint32 reportID, std::span<quint8> buffer, qint64 *length) override;
    int setReport(std::span<const quint8> data, quint8 reportType, quint8 reportID) override;
    int getReport(std::span<quint8> buffer, quint8 reportType, quint8 reportID, quint16 *length) override;

    const quint16 productID;
    const QvServiceHandle service;
    const bool isBluetooth;

    [[nodiscard]] QList<Report> sent() const;
    [[nodiscard]] int readCount() const;
    [[nodiscard]] bool isOpen() const;
    [[nodiscard]] bool isClosed() const;
    [[nodiscard]] QStringList calls() const; // "open", "stopListening", "closeInterface", "closeDevice"

private:
    int send(const QString &kind, int reportType, quint32 reportID, std::span<const quint8> report);
    int read(std::span<quint8> buffer, std::size_t wanted, std::size_t *delivered);

    mutable std::mutex _lock;
    Responder _responder;
    std::function<void()> _sendHook;
    int _openResult = 0;
    bool _open = false;
    bool _closed = false;
    QList<Report> _sent;
    std::optional<QByteArray> _answer;
    int _reads = 0;
    QStringList _calls;
};
