#pragma once
// Reads commands from a file descriptor (the simulator's standard input),
// one a line, and attaches or removes simulated devices on the backend:
//   attach MODEL PID [SETTING...]   e.g. "attach 2500 0x04D2 answer=0083:0102"
//   remove PID
// MODEL is a device model of testing/uhid-bridge ("2000", "2500"), PID the
// product id (hexadecimal with 0x, or decimal). Each command is answered on
// standard error with "attached PID", "removed PID" or "error: ...".
// Main thread; attaches run there, so the backend's watchers do too.

#include "platform/hid/SimulatedHidBackend.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QSocketNotifier;

class QvDeviceSimConsole final : public QObject
{
    Q_OBJECT

public:
    QvDeviceSimConsole(std::shared_ptr<qv::hid::SimulatedHidBackend> backend, quint16 vendorID, int fd);
    ~QvDeviceSimConsole() override;

    // One command line; the answer that goes to standard error.
    QString execute(const QString &line);

private:
    void readInput();

    std::shared_ptr<qv::hid::SimulatedHidBackend> m_backend;
    quint16 m_vendorID;
    int m_fd;
    QSocketNotifier *m_notifier = nullptr;
    QByteArray m_pending;
    std::map<quint16, quint64> m_attached; // product id -> backend entry
};
