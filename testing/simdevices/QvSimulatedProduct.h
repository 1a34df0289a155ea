#pragma once
// A product attached over USB to a simulated device: a device object of the
// given platform whose HID link is the simulated device, owned by a stub
// manager, on a manual clock. The product sets a read delay of 1 ms, so
// polling to the limit costs no real time.

#include "engine/devices/QvDevice.h"
#include "testing/device-fakes/QvFakeDeviceLinks.h"
#include "testing/device-fakes/QvRecordingDeviceDelegate.h"
#include "testing/device-fakes/QvStubDeviceManager.h"
#include "testing/simdevices/QvSimulatedHIDLink.h"

#include "platform/foundation/Clock.h"

#include <memory>

class QvSimulatedProduct
{
public:
    static constexpr quint32 kReadDelay = 1000; // µs

    QvSimulatedProduct(std::shared_ptr<QvSimulatedHIDLink> link, quint16 productID, quint16 platform);
    ~QvSimulatedProduct();

    [[nodiscard]] QvDevice *device() const { return _device.get(); }
    [[nodiscard]] const std::shared_ptr<QvSimulatedHIDLink> &link() const { return _link; }
    [[nodiscard]] qv::ManualClock &clock() { return _clock; }

private:
    qv::ManualClock _clock;
    qv::ScopedClock _scopedClock {_clock};
    QvFakeDeviceLinks _links;
    QvStubDeviceManager _manager;
    QvRecordingDeviceDelegate _delegate;
    std::shared_ptr<QvSimulatedHIDLink> _link;
    std::shared_ptr<QvDevice> _device;
};
