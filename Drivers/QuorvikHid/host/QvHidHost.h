#pragma once
// The driver host on a Linux desktop: it finds the maker's hidraw nodes
// with udev (at start and as they come and go), publishes each as a
// provider service so that the driver classes match and start on it,
// grabs the node's input devices, reads its reports into the drivers and
// hands what they pass on to the system through a uhid device with the same
// report descriptor. Without uhid it only runs the drivers (the nubs stay
// reachable for the user client) and leaves the system's input alone.
// Everything but the report path runs on the thread that owns the host.

#include "Drivers/QuorvikHid/host/QvHidrawNode.h"
#include "Drivers/QuorvikHid/host/QvUhidDevice.h"
#include "platform/kernel/IOHIDReportProvider.h"
#include "platform/kernel/IOUSBDevice.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

struct udev;
struct udev_device;
struct udev_monitor;

namespace qv {

class QvHidHost
{
public:
    using Log = std::function<void(const std::string &)>;

    QvHidHost(std::uint32_t vendorId, Log log);
    ~QvHidHost();
    QvHidHost(const QvHidHost &) = delete;
    QvHidHost &operator=(const QvHidHost &) = delete;

    // Opens udev and its monitor and takes the nodes present now.
    bool start(std::string *error);
    bool uhidAvailable() const { return m_uhid; }
    // The monitor's descriptor; readable when a node came or went.
    int monitorFd() const;
    void processMonitorEvent();
    void removeAll();
    std::size_t nodeCount() const { return m_nodes.size(); }

    // "1-2.3" under bus 1 -> 0x01230000: bus in the top byte, then one
    // nibble per port.
    static std::uint32_t locationId(int busNumber, const std::string &devpath);
    // The provider of a Bluetooth HID device: a Bluetooth device (classic)
    // or a Bluetooth LE HID interface. Through uhid both are possible, and
    // the loaded personalities decide; an LE interface when neither kind
    // would start a driver.
    static kernel::OSPtr<kernel::IOHIDReportProvider> bluetoothProvider(std::uint32_t vendor, std::uint32_t product,
                                                                         bool throughUhid);

private:
    struct Node
    {
        std::unique_ptr<QvHidrawNode> raw;
        std::shared_ptr<QvUhidDevice> uhid;
        kernel::OSPtr<kernel::IOHIDReportProvider> provider;
        std::string usbDevice; // key into m_usbDevices, empty for Bluetooth
    };
    struct UsbDevice
    {
        kernel::OSPtr<kernel::IOUSBDevice> service;
        int interfaces = 0;
    };

    void addNode(udev_device *hidraw);
    void removeNode(const std::string &syspath);

    std::uint32_t m_vendorId;
    Log m_log;
    bool m_uhid = false;
    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
    std::map<std::string, Node> m_nodes;
    std::map<std::string, UsbDevice> m_usbDevices;
};

} // namespace qv
