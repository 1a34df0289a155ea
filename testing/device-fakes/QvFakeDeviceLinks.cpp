#include "testing/device-fakes/QvFakeDeviceLinks.h"

#include "engine/devices/QvDeviceDiscoveryProtocol.h"

#include <QHash>

struct QvFakeDeviceLinks::State
{
    mutable std::mutex lock;
    QHash<quint16, QvDeviceDiscoveryProtocol *> discoveries;
    int liveDiscoveries = 0;
    std::vector<std::shared_ptr<QvFakeHIDLink>> hidLinks;
    std::vector<std::shared_ptr<QvFakeDriverLink>> driverLinks;
    QHash<quint16, QvFakeOTFProcessor *> processors;
    int bleScans = 0;
    QStringList bleDisconnects;
};

namespace {

class FakeDiscovery final : public QvDeviceDiscoveryInterface
{
public:
    FakeDiscovery(std::shared_ptr<QvFakeDeviceLinks::State> state, quint16 productID)
        : _state(std::move(state)), _productID(productID)
    {
    }
    ~FakeDiscovery() override
    {
        std::lock_guard guard(_state->lock);
        --_state->liveDiscoveries;
        _state->discoveries.remove(_productID);
    }

private:
    std::shared_ptr<QvFakeDeviceLinks::State> _state;
    quint16 _productID;
};

} // namespace

QvFakeDeviceLinks::QvFakeDeviceLinks() : d(std::make_shared<State>()) {}

QvFakeDeviceLinks::~QvFakeDeviceLinks() = default;

QvDeviceServices QvFakeDeviceLinks::services()
{
    QvDeviceServices services;
    std::shared_ptr<State> state = d;
    services.discoveryFactory = [state](quint16 pid, const QString &, QvDeviceDiscoveryProtocol *delegate)
        -> std::unique_ptr<QvDeviceDiscoveryInterface> {
        std::lock_guard guard(state->lock);
        state->discoveries.insert(pid, delegate);
        ++state->liveDiscoveries;
        return std::make_unique<FakeDiscovery>(state, pid);
    };
    auto configure = configureHIDLink;
    services.hidLinkFactory = [state, configure](quint16 pid, QvServiceHandle service, bool isBluetooth,
                                                 QvHIDInterfaceCommProtocol *delegate)
        -> std::shared_ptr<QvHIDLinkInterface> {
        if (service == 0)
            return nullptr;
        auto link = std::make_shared<QvFakeHIDLink>(pid, service, isBluetooth, delegate);
        if (configure)
            configure(*link);
        std::lock_guard guard(state->lock);
        state->hidLinks.push_back(link);
        return link;
    };
    services.driverLinkFactory = [state](quint16 pid, QvConnectionHandle connection,
                                         QvDriverInterfaceCommProtocol *delegate)
        -> std::shared_ptr<QvDriverLinkInterface> {
        if (connection == 0)
            return nullptr;
        auto link = std::make_shared<QvFakeDriverLink>(pid, connection, delegate);
        std::lock_guard guard(state->lock);
        state->driverLinks.push_back(link);
        return link;
    };
    if (withProcessor) {
        services.otfProcessorFactory = [state](quint16 pid, QvDevice *) -> std::unique_ptr<QvOTFProcessorInterface> {
            auto processor = std::make_unique<QvFakeOTFProcessor>();
            std::lock_guard guard(state->lock);
            state->processors.insert(pid, processor.get());
            return processor;
        };
    }
    services.startBLEScan = [state] {
        std::lock_guard guard(state->lock);
        ++state->bleScans;
    };
    services.disconnectBLEPeripheral = [state](const QString &identity) {
        std::lock_guard guard(state->lock);
        state->bleDisconnects.append(identity);
    };
    services.notificationPresenterPath = notificationPresenterPath;
    return services;
}

QvDeviceDiscoveryProtocol *QvFakeDeviceLinks::discoveryDelegate(quint16 productID) const
{
    std::lock_guard guard(d->lock);
    return d->discoveries.value(productID);
}

int QvFakeDeviceLinks::liveDiscoveries() const
{
    std::lock_guard guard(d->lock);
    return d->liveDiscoveries;
}

std::vector<std::shared_ptr<QvFakeHIDLink>> QvFakeDeviceLinks::hidLinks() const
{
    std::lock_guard guard(d->lock);
    return d->hidLinks;
}

std::vector<std::shared_ptr<QvFakeDriverLink>> QvFakeDeviceLinks::driverLinks() const
{
    std::lock_guard guard(d->lock);
    return d->driverLinks;
}

std::shared_ptr<QvFakeHIDLink> QvFakeDeviceLinks::lastHIDLink() const
{
    std::lock_guard guard(d->lock);
    return d->hidLinks.empty() ? nullptr : d->hidLinks.back();
}

std::shared_ptr<QvFakeDriverLink> QvFakeDeviceLinks::lastDriverLink() const
{
    std::lock_guard guard(d->lock);
    return d->driverLinks.empty() ? nullptr : d->driverLinks.back();
}

QvFakeOTFProcessor *QvFakeDeviceLinks::processor(quint16 productID) const
{
    std::lock_guard guard(d->lock);
    return d->processors.value(productID);
}

int QvFakeDeviceLinks::bleScans() const
{
    std::lock_guard guard(d->lock);
    return d->bleScans;
}

QStringList QvFakeDeviceLinks::bleDisconnects() const
{
    std::lock_guard guard(d->lock);
    return d->bleDisconnects;
}
