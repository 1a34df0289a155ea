#pragma once
// Puts a headset of testing/simdevices (its responder) behind the simulated
// HID backend, as the updater opens headsets: a report set to it reaches the
// responder with its id byte in front, as the headset's own buffers lead
// with it; the answer is what the next read returns. Sent reports are kept
// with the clock's time. Thread-safe.
#include "platform/foundation/Clock.h"
#include "platform/hid/SimulatedHidBackend.h"
#include "testing/device-fakes/QvFakeHIDLink.h"

#include <QList>

#include <mutex>

class QvSimulatedHeadsetModel final : public qv::hid::SimulatedHidModel
{
public:
    struct Sent
    {
        int reportType;
        quint8 reportID;
        QByteArray bytes; // id first
        qv::Clock::TimePoint at;
    };

    explicit QvSimulatedHeadsetModel(QvFakeHIDLink::Responder responder) : _responder(std::move(responder)) {}

    bool setReport(int reportType, quint8 reportID, const QByteArray &report) override
    {
        const QByteArray bytes = QByteArray(1, char(reportID)) + report;
        std::optional<QByteArray> answer = _responder({QStringLiteral("set"), reportType, reportID, bytes});
        std::lock_guard guard(_lock);
        _sent.append({reportType, reportID, bytes, qv::Clock::current().now()});
        _answer = std::move(answer);
        return true;
    }

    std::optional<QByteArray> getReport(int, quint8) override
    {
        std::lock_guard guard(_lock);
        ++_reads;
        return _answer;
    }

    [[nodiscard]] QList<Sent> sent() const
    {
        std::lock_guard guard(_lock);
        return _sent;
    }
    [[nodiscard]] int reads() const
    {
        std::lock_guard guard(_lock);
        return _reads;
    }

private:
    QvFakeHIDLink::Responder _responder;
    mutable std::mutex _lock;
    QList<Sent> _sent;
    std::optional<QByteArray> _answer;
    int _reads = 0;
};
