#pragma once
// A device manager over a simulated device, for tests: the manager is the
// real one, made from a product's settings; its device object's HID link is
// a simulated device; every command record its controllers queue is
// written down in hex and then runs on the real product queue against the
// simulated device; its pushes reach a configurator peer serving the reply
// port; its facade, compositor, session events and click monitor are fakes
// the test drives. Time is a manual clock. Run it under a private session
// bus (dbus-run-session). Every path root of the process points into a
// folder of the harness while it lives, so harnesses in parallel test
// processes never share a port. Main thread.

#include "engine/manager/QvProductDeviceManager.h"
#include "testing/configurator-peer/ConfiguratorPeer.h"
#include "testing/device-fakes/QvFakeDeviceLinks.h"
#include "testing/manager-sim/QvFakeInputMonitor.h"
#include "testing/manager-sim/QvFakeProfileMacroFacade.h"
#include "platform/session/FakeSessionEvents.h"
#include "testing/manager-sim/QvRecordingCompositor.h"
#include "testing/manager-sim/QvHexCommandLog.h"
#include "testing/simdevices/QvSimulatedHIDLink.h"

#include "platform/foundation/Clock.h"
#include "platform/input/ScriptedInputSource.h"

#include <QByteArrayList>
#include <QTemporaryDir>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <utility>
#include <memory>

class QvManagerSim
{
public:
    // The manager settings of a product list in the harness's fixtures
    // folder ("<name>.plist"); empty when it cannot be read.
    [[nodiscard]] static QVariantMap fixtureSettings(const QString &name);
    // The manager settings of a device plug-in's product list among the
    // shared fixtures (testing/fixtures/plugins/<name>).
    [[nodiscard]] static QVariantMap pluginFixtureSettings(const QString &name);
    // Sets "Device Configuration"."Command Direction" of manager settings.
    [[nodiscard]] static QVariantMap withCommandDirection(QVariantMap settings, const QVariantMap &directions);

    // A platform 0x2500 simulated device unless another link is given.
    explicit QvManagerSim(const QVariantMap &settings, bool isWired = true,
                          std::shared_ptr<QvSimulatedHIDLink> link = {});
    ~QvManagerSim();
    QvManagerSim(const QvManagerSim &) = delete;
    QvManagerSim &operator=(const QvManagerSim &) = delete;

    // False when the peer's port or the manager cannot be made.
    [[nodiscard]] bool start();
    // Brings the device's link up (the discovery's report) and down.
    void attach();
    void detach();
    // Waits until the product queue ran everything queued so far.
    void drain() const;

    [[nodiscard]] QvProductDeviceManager *manager() const { return _manager.get(); }
    [[nodiscard]] QvDevice *device() const { return _manager ? _manager->qvDevice() : nullptr; }
    [[nodiscard]] ConfiguratorPeer &peer() { return _peer; }
    [[nodiscard]] QvHexCommandLog &commands() { return *_log; }
    [[nodiscard]] QvSimulatedHIDLink &link() { return *_link; }
    [[nodiscard]] QvFakeProfileMacroFacade *facade() const { return _facade; }
    [[nodiscard]] QvRecordingCompositor *compositor() const { return _compositor; }
    [[nodiscard]] qv::FakeSessionEvents *sessionEvents() const { return _sessionEvents; }
    [[nodiscard]] const std::shared_ptr<QvFakeInputMonitor::State> &inputMonitor() const { return _inputMonitor; }
    [[nodiscard]] QvFakeDeviceLinks &links() { return _links; }
    // The macro recorder's input (no devices unless the test adds some).
    [[nodiscard]] qv::input::ScriptedInputSource &recorderInput() { return *_recorderInput; }
    // The harness's clock, current while it lives.
    [[nodiscard]] qv::ManualClock &clock() { return _clock; }
    // Makes the manager before its set-up (a test may give a subclass).
    std::function<std::unique_ptr<QvProductDeviceManager>(const QvDeviceManagerServices &services, bool isWired)>
        makeManager;
    // Product information settings the facade answers with (set before start).
    QVariantMap productInfo;
    QString defaultsDomain = QStringLiteral("org.quorvik.manager-sim");
    quint16 vendorID = 0x1B1C;

private:
    // Points the path roots at a private folder; puts the old values back.
    class PrivateRoot
    {
    public:
        PrivateRoot();
        ~PrivateRoot();

    private:
        QTemporaryDir _dir;
        QList<std::pair<QByteArray, std::optional<QByteArray>>> _saved;
    };

    PrivateRoot _root;
    QVariantMap _settings;
    bool _isWired;
    qv::ManualClock _clock;
    qv::ScopedClock _scopedClock {_clock};
    QvFakeDeviceLinks _links;
    std::shared_ptr<QvSimulatedHIDLink> _link;
    std::shared_ptr<QvHexCommandLog> _log;
    ConfiguratorPeer _peer;
    std::shared_ptr<QvFakeInputMonitor::State> _inputMonitor = std::make_shared<QvFakeInputMonitor::State>();
    std::shared_ptr<qv::input::ScriptedInputSource> _recorderInput = std::make_shared<qv::input::ScriptedInputSource>();
    QvFakeProfileMacroFacade *_facade = nullptr;
    QvRecordingCompositor *_compositor = nullptr;
    qv::FakeSessionEvents *_sessionEvents = nullptr;
    std::unique_ptr<QvProductDeviceManager> _manager;
};
