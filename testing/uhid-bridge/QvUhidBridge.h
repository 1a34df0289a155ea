#pragma once
// Exposes a simulated device model as a kernel HID device through /dev/uhid:
// the kernel sees the identity's report descriptor, bus, vendor and product
// id, and hidraw, evdev and the HID drivers bind to it as to hardware. Get
// and set report requests and output reports go to the model on the
// bridge's own thread; input reports go the other way. The kernel device
// goes away with the bridge (or when its process ends).
//
// Reports cross the model's link calls as the host side passes them: a set
// or output report without its id (the id travels alongside), a get report
// answer as the device sends it (a numbered report leads with its id; the
// bridge puts the 0 in front of unnumbered ones, as the USB HID driver
// does).

#include "engine/devices/QvHIDLinkInterface.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <memory>
#include <span>

struct QvUhidDeviceIdentity
{
    static constexpr quint16 kBusUSB = 0x03;
    static constexpr quint16 kBusBluetooth = 0x05;

    QByteArray reportDescriptor;
    quint16 bus = kBusUSB;
    quint16 vendorID = 0;
    quint16 productID = 0;
    quint32 version = 0;
    QString name;
    QString phys;
    QString uniq;
};

class QvUhidBridge
{
public:
    static constexpr const char *kDefaultPath = "/dev/uhid";

    // Nothing when the uhid node cannot be opened or the kernel refuses the
    // device; *error then tells why.
    [[nodiscard]] static std::unique_ptr<QvUhidBridge> create(const QvUhidDeviceIdentity &identity,
                                                              std::shared_ptr<QvHIDLinkInterface> model,
                                                              QString *error = nullptr,
                                                              const QString &uhidPath = QLatin1String(kDefaultPath));
    ~QvUhidBridge();
    QvUhidBridge(const QvUhidBridge &) = delete;
    QvUhidBridge &operator=(const QvUhidBridge &) = delete;

    // Whether a driver started the device (its hidraw node is then there).
    [[nodiscard]] bool waitUntilStarted(std::chrono::milliseconds timeLimit) const;
    // Whether some process has the device open.
    [[nodiscard]] bool isOpen() const;
    // An input report as the device sends it (numbered: id first).
    [[nodiscard]] bool sendInputReport(std::span<const quint8> report);
    // Removes the kernel device; later calls fail.
    void destroy();

    struct State;

private:
    explicit QvUhidBridge(std::shared_ptr<State> state);
    std::shared_ptr<State> d;
};
