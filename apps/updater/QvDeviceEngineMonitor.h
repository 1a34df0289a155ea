#pragma once
// The engine watchdog: every 2 s, the first time at once, it probes the
// engine's message port and starts the engine when the port is gone. One
// instance per process; it lives on the main thread.
#include "platform/foundation/MainQueueTimer.h"

#include <QString>

#include <functional>
#include <memory>

namespace qv::updater {

class QvDeviceEngineMonitor
{
public:
    using Launcher = std::function<void()>;

    static QvDeviceEngineMonitor &sharedInstance();

    // Starts (or restarts) the watchdog; the work is queued to the main queue.
    void startDeviceEngineProcessMonitoring();
    void stop();

    // What a tick that finds no port runs (the engine's start by default).
    void setLauncher(Launcher launcher);
    // The port probed (the engine's by default).
    void setPortName(const QString &name);
    [[nodiscard]] bool isRunning() const { return static_cast<bool>(_timer); }

private:
    QvDeviceEngineMonitor();
    void tick();

    std::unique_ptr<qv::MainQueueTimer> _timer;
    Launcher _launcher;
    QString _portName;
};

} // namespace qv::updater
