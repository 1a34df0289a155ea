#pragma once
// A simulated HID link whose answers are a script: every read takes the next
// answer of the script (one length byte, then that many bytes; the rest of
// the read's buffer is zero) and fails once the script is used up. The
// answer's bytes are XORed with those of the last report sent, so a zero
// byte of the script echoes the request (a transaction id, a command code)
// and the fuzzer need not guess it. Every send succeeds. Thread-safe, as its
// base.

#include "testing/simdevices/QvSimulatedHIDLink.h"

#include <QByteArray>

class ScriptedAnswerLink : public QvSimulatedHIDLink
{
public:
    void setScript(const QByteArray &script);

protected:
    int onSend(const Report &report) override;
    int onRead(const QString &kind, std::span<quint8> buffer, std::size_t *length) override;

private:
    QByteArray _script;
    QByteArray _lastSent;
    qsizetype _at = 0;
};
