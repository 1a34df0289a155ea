#include "testing/manager-sim/QvManagerSim.h"

#include "engine/core/QvIPCMsgPort.h"
#include "engine/core/QvProductPropertyList.h"
#include "engine/devices/QvCommandQueue.h"
#include "engine/devices/QvCommandQueueAdapter.h"
#include "engine/devices/QvDevice.h"
#include "testing/simdevices/QvSimulatedDevice2500.h"

#include <QDir>
#include <QFile>

namespace {
constexpr char kDeviceConfiguration[] = "Device Configuration";
constexpr char kCommandDirection[] = "Command Direction";
constexpr char kProtocolReadDelay[] = "Protocol Read Delay";
constexpr int kReadDelay = 1000; // µs
} // namespace

QvManagerSim::PrivateRoot::PrivateRoot()
{
    for (const char *name : {"QV_TMP_DIR", "QV_PREFERENCES_DIR", "QV_SHARED_SUPPORT_DIR", "QV_APP_SUPPORT_DIR"}) {
        const QByteArray variable(name);
        _saved.append({variable, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
        const QString folder = _dir.filePath(QString::fromLatin1(variable).toLower());
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv(name, folder.toUtf8());
    }
}

QvManagerSim::PrivateRoot::~PrivateRoot()
{
    for (const auto &[name, value] : _saved) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
}

QVariantMap QvManagerSim::fixtureSettings(const QString &name)
{
    const QVariantMap list =
        QvProductPropertyList::read(QDir(QStringLiteral(QV_MANAGER_SIM_FIXTURES)).filePath(name + QStringLiteral(".plist")));
    return list.isEmpty() ? QVariantMap() : QvProductPropertyList::managerSettings(list);
}

QVariantMap QvManagerSim::pluginFixtureSettings(const QString &name)
{
    const QString folder = QDir(QStringLiteral(QV_MANAGER_SIM_PLUGIN_FIXTURES)).filePath(name);
    const QVariantMap list = QvProductPropertyList::read(QvProductPropertyList::productListPath(folder, name));
    return list.isEmpty() ? QVariantMap() : QvProductPropertyList::managerSettings(list);
}

QVariantMap QvManagerSim::withCommandDirection(QVariantMap settings, const QVariantMap &directions)
{
    QVariantMap configuration = settings.value(QLatin1String(kDeviceConfiguration)).toMap();
    configuration.insert(QLatin1String(kCommandDirection), directions);
    settings.insert(QLatin1String(kDeviceConfiguration), configuration);
    return settings;
}

QvManagerSim::QvManagerSim(const QVariantMap &settings, bool isWired, std::shared_ptr<QvSimulatedHIDLink> link)
    : _settings(settings)
    , _isWired(isWired)
    , _link(link ? std::move(link) : std::make_shared<QvSimulatedDevice2500>())
    , _log(std::make_shared<QvHexCommandLog>(std::make_shared<QvCommandQueueAdapter>()))
{
    // A short read delay, so the simulated device answers at once.
    QVariantMap configuration = _settings.value(QLatin1String(kDeviceConfiguration)).toMap();
    configuration.insert(QLatin1String(kProtocolReadDelay), kReadDelay);
    _settings.insert(QLatin1String(kDeviceConfiguration), configuration);
}

QvManagerSim::~QvManagerSim()
{
    if (QvDevice *simulated = device()) {
        detach();
        QvCommandQueue::waitForAllOperationsToFinishedForDevice(simulated->productID());
    }
    _manager.reset();
    _peer.stop();
}

bool QvManagerSim::start()
{
    if (!_peer.start())
        return false;
    QvDeviceManagerServices services;
    services.deviceServices = _links.services();
    services.deviceServices.hidLinkFactory = [simulated = _link](quint16, QvServiceHandle service, bool,
                                                                 QvHIDInterfaceCommProtocol *)
        -> std::shared_ptr<QvHIDLinkInterface> { return service != 0 ? simulated : nullptr; };
    services.commandQueue = _log;
    services.profileMacroFactory = [this](const QVariantMap &, const QString &,
                                          quint16) -> std::unique_ptr<QvProfileMacroFacade> {
        auto facade = std::make_unique<QvFakeProfileMacroFacade>();
        facade->setProductInfo(productInfo);
        _facade = facade.get();
        return facade;
    };
    services.compositorFactory = [this](std::shared_ptr<QvDevice>, quint16,
                                        const qv::QvPrismelDeviceManagerInterface *)
        -> std::unique_ptr<QvLightingCompositor> {
        auto compositor = std::make_unique<QvRecordingCompositor>();
        _compositor = compositor.get();
        return compositor;
    };
    services.sessionEventsFactory = [this]() -> std::unique_ptr<qv::SessionEvents> {
        auto events = std::make_unique<qv::FakeSessionEvents>();
        _sessionEvents = events.get();
        return events;
    };
    services.inputMonitorFactory = [state = _inputMonitor]() -> std::unique_ptr<qv::hid::HidInputMonitor> {
        return std::make_unique<QvFakeInputMonitor>(state);
    };
    services.sendToPort = [port = _peer.portName()](const QString &portName, const QByteArray &data,
                                                    qint32 messageId) {
        // Only the configurator's port is served here.
        if (portName == port)
            QvIPCMsgPort::sendToPortNamed(portName, data, messageId);
    };
    services.vendorID = [vendor = vendorID] { return vendor; };
    services.defaultsDomain = defaultsDomain;
    services.recorderInput = _recorderInput;
    _manager = makeManager ? makeManager(services, _isWired)
                           : std::make_unique<QvProductDeviceManager>(services, nullptr, _isWired);
    if (!_manager || !_manager->setUp(_settings)) {
        _manager.reset();
        return false;
    }
    return _manager->qvDevice() != nullptr;
}

void QvManagerSim::attach()
{
    if (QvDevice *simulated = device())
        simulated->deviceFoundWithPIDServiceIsBluetoothAndConnection(simulated->productID(), 11, false, 22);
}

void QvManagerSim::detach()
{
    if (QvDevice *simulated = device())
        simulated->deviceRemovedWithPID(simulated->productID());
}

void QvManagerSim::drain() const
{
    if (QvDevice *simulated = device())
        QvCommandQueue::waitForAllOperationsToFinishedForDevice(simulated->productID());
}
