#pragma once
// A device of platform 0x3000 over USB: takes each request packet as a
// feature report (type 2, id 0) and answers the following reads with 16
// bytes of the reply (header and the first 8 data bytes): first the "not
// ready" replies, then the final one, which later reads repeat. Before any
// request, and when silent, a read answers status 0 (not ready).

#include "testing/simdevices/QvSimulated3000Responder.h"
#include "testing/simdevices/QvSimulatedHIDLink.h"

#include <QByteArray>
#include <QList>

class QvSimulatedDevice3000 : public QvSimulatedHIDLink
{
public:
    static constexpr int kReplyLength = 16;

    [[nodiscard]] QvSimulated3000Responder &responder() { return _responder; }
    // The size of the reports it answers reads with (kReplyLength unless
    // set; a device whose descriptor has longer reports sends them whole).
    void setReportLength(int length);
    // The packets taken, with their report type and id checked.
    [[nodiscard]] QList<QByteArray> requests() const;
    [[nodiscard]] bool requestsWellFormed() const;

protected:
    int onSend(const Report &report) override;
    int onRead(const QString &kind, std::span<quint8> buffer, std::size_t *length) override;

private:
    QvSimulated3000Responder _responder;
    QList<QByteArray> _replies;
    QByteArray _last;
    int _reportLength = kReplyLength;
    bool _wellFormed = true;
};
