#include "apps/updater/QvDeviceEngineMonitor.h"

#include "apps/updater/MainClasses/QvDeviceEngineControl.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "engine/core/EnginePortNames.h"
#include "platform/foundation/ChildProcess.h"
#include "platform/foundation/MainQueue.h"
#include "platform/messageport/MessagePortClient.h"

namespace qv::updater {

QvDeviceEngineMonitor &QvDeviceEngineMonitor::sharedInstance()
{
    static QvDeviceEngineMonitor instance;
    return instance;
}

QvDeviceEngineMonitor::QvDeviceEngineMonitor()
    : _launcher([] { (void)qv::ChildProcess::startDetached(QvDeviceEngineControl::enginePath(), {}); })
    , _portName(QLatin1String(EnginePortNames::kEngine))
{
}

void QvDeviceEngineMonitor::setLauncher(Launcher launcher) { _launcher = std::move(launcher); }

void QvDeviceEngineMonitor::setPortName(const QString &name) { _portName = name; }

void QvDeviceEngineMonitor::startDeviceEngineProcessMonitoring()
{
    qv::MainQueue::async([this] {
        stop();
        _timer = std::make_unique<qv::MainQueueTimer>(constants::kWatchdogPeriod, [this] { tick(); });
        tick();
    });
}

void QvDeviceEngineMonitor::stop()
{
    if (_timer)
        _timer->invalidate();
    _timer.reset();
}

void QvDeviceEngineMonitor::tick()
{
    const qv::MessagePortClient port(_portName, constants::kPortProbeTimeout);
    if (port.isValid())
        return;
    if (_launcher)
        _launcher();
}

} // namespace qv::updater
