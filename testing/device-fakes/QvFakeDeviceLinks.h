#pragma once
// Device services made of fakes: discoveries the test drives, HID and
// kernel links that answer like a device, a recording key-assignment
// runtime, and a Bluetooth LE central that records scans and disconnects.
// Keeps every link it made (also after the device dropped it) so tests can
// look at them. Must outlive the devices made with its services.

#include "engine/devices/QvDeviceServices.h"
#include "testing/device-fakes/QvFakeDriverLink.h"
#include "testing/device-fakes/QvFakeHIDLink.h"
#include "testing/device-fakes/QvFakeOTFProcessor.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class QvDeviceDiscoveryProtocol;

class QvFakeDeviceLinks
{
public:
    QvFakeDeviceLinks();
    ~QvFakeDeviceLinks();

    [[nodiscard]] QvDeviceServices services();

    // Runs on every HID link as it is made, before the device opens it.
    std::function<void(QvFakeHIDLink &)> configureHIDLink;
    bool withProcessor = true;
    QString notificationPresenterPath;

    // The discovery delegate (the device object) of a product, while its
    // discovery lives.
    [[nodiscard]] QvDeviceDiscoveryProtocol *discoveryDelegate(quint16 productID) const;
    [[nodiscard]] int liveDiscoveries() const;
    [[nodiscard]] std::vector<std::shared_ptr<QvFakeHIDLink>> hidLinks() const;
    [[nodiscard]] std::vector<std::shared_ptr<QvFakeDriverLink>> driverLinks() const;
    [[nodiscard]] std::shared_ptr<QvFakeHIDLink> lastHIDLink() const;
    [[nodiscard]] std::shared_ptr<QvFakeDriverLink> lastDriverLink() const;
    // The runtime made for the product; valid while its device lives.
    [[nodiscard]] QvFakeOTFProcessor *processor(quint16 productID) const;
    [[nodiscard]] int bleScans() const;
    [[nodiscard]] QStringList bleDisconnects() const;

    struct State;

private:
    std::shared_ptr<State> d;
};
