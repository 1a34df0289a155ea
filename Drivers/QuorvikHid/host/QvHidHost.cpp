#include "Drivers/QuorvikHid/host/QvHidHost.h"

#include "platform/kernel/IOBluetoothDevice.h"
#include "platform/kernel/IOCatalogue.h"
#include "platform/kernel/IOHIDInterface.h"
#include "platform/kernel/IOUSBInterface.h"

#include <libudev.h>
#include <linux/input.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace qv {

using namespace kernel;

namespace {
std::string text(const char *s)
{
    return s ? std::string(s) : std::string();
}

// "0003:0000046D:0000C52B" -> bus, vendor, product.
bool parseHidId(const std::string &id, std::uint32_t *bus, std::uint32_t *vendor, std::uint32_t *product)
{
    unsigned b = 0, v = 0, p = 0;
    if (std::sscanf(id.c_str(), "%x:%x:%x", &b, &v, &p) != 3)
        return false;
    *bus = b;
    *vendor = v;
    *product = p;
    return true;
}

std::vector<std::string> eventNodesOf(udev *context, udev_device *hid)
{
    std::vector<std::string> nodes;
    udev_enumerate *e = udev_enumerate_new(context);
    if (!e)
        return nodes;
    udev_enumerate_add_match_subsystem(e, "input");
    udev_enumerate_add_match_parent(e, hid);
    udev_enumerate_scan_devices(e);
    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e))
    {
        udev_device *d = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
        if (!d)
            continue;
        const std::string node = text(udev_device_get_devnode(d));
        if (node.rfind("/dev/input/event", 0) == 0)
            nodes.push_back(node);
        udev_device_unref(d);
    }
    udev_enumerate_unref(e);
    return nodes;
}
// A Bluetooth provider with the identity the personalities match on.
template <class Provider>
OSPtr<IOHIDReportProvider> makeBluetoothProvider(std::uint32_t vendor, std::uint32_t product)
{
    OSPtr<IOHIDReportProvider> provider = OSMake<Provider>();
    provider->init();
    provider->setProperty("VendorID", OSNumberValue(vendor, 32));
    provider->setProperty("ProductID", OSNumberValue(product, 32));
    provider->setProperty("LocationID", OSNumberValue(0, 32));
    return provider;
}
} // namespace

OSPtr<IOHIDReportProvider> QvHidHost::bluetoothProvider(std::uint32_t vendor, std::uint32_t product,
                                                        bool throughUhid)
{
    // The kernel's own Bluetooth HID transport serves classic devices only.
    if (!throughUhid)
        return makeBluetoothProvider<IOBluetoothDevice>(vendor, product);
    // BlueZ serves Bluetooth LE devices through uhid, and classic ones too
    // when it is set up to (its userspace HID); the kernel tells them
    // apart in nothing. The drivers' personalities say which the product
    // is: a classic device when only a Bluetooth driver would start on it.
    auto lowEnergy = makeBluetoothProvider<IOHIDInterface>(vendor, product);
    if (!IOCatalogue::shared().matchingPersonalities(lowEnergy.get()).empty())
        return lowEnergy;
    auto classic = makeBluetoothProvider<IOBluetoothDevice>(vendor, product);
    if (!IOCatalogue::shared().matchingPersonalities(classic.get()).empty())
        return classic;
    return lowEnergy;
}

QvHidHost::QvHidHost(std::uint32_t vendorId, Log log) : m_vendorId(vendorId), m_log(std::move(log)) {}

QvHidHost::~QvHidHost()
{
    removeAll();
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
}

std::uint32_t QvHidHost::locationId(int busNumber, const std::string &devpath)
{
    std::uint32_t location = static_cast<std::uint32_t>(busNumber & 0xFF) << 24;
    int shift = 20;
    std::stringstream ports(devpath);
    std::string port;
    while (std::getline(ports, port, '.') && shift >= 0) {
        const int n = std::atoi(port.c_str());
        location |= static_cast<std::uint32_t>(n & 0xF) << shift;
        shift -= 4;
    }
    return location;
}

bool QvHidHost::start(std::string *error)
{
    std::string why;
    m_uhid = QvUhidDevice::available(&why);
    if (!m_uhid)
        m_log("no uhid on this machine (" + why +
              "): reports are not remapped and the input devices stay with the system; serving the user "
              "client only");
    m_udev = udev_new();
    if (!m_udev) {
        if (error)
            *error = "udev is not available";
        return false;
    }
    m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    if (m_monitor) {
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr);
        if (udev_monitor_enable_receiving(m_monitor) < 0) {
            udev_monitor_unref(m_monitor);
            m_monitor = nullptr;
        }
    }
    if (!m_monitor)
        m_log("udev monitor unavailable: devices plugged in later are not seen");

    udev_enumerate *e = udev_enumerate_new(m_udev);
    if (!e) {
        if (error)
            *error = "udev enumeration failed";
        return false;
    }
    udev_enumerate_add_match_subsystem(e, "hidraw");
    udev_enumerate_scan_devices(e);
    udev_list_entry *entry = nullptr;
    udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(e))
    {
        if (udev_device *d = udev_device_new_from_syspath(m_udev, udev_list_entry_get_name(entry))) {
            addNode(d);
            udev_device_unref(d);
        }
    }
    udev_enumerate_unref(e);
    return true;
}

int QvHidHost::monitorFd() const
{
    return m_monitor ? udev_monitor_get_fd(m_monitor) : -1;
}

void QvHidHost::processMonitorEvent()
{
    if (!m_monitor)
        return;
    udev_device *d = udev_monitor_receive_device(m_monitor);
    if (!d)
        return;
    const std::string action = text(udev_device_get_action(d));
    if (action == "add")
        addNode(d);
    else if (action == "remove")
        removeNode(text(udev_device_get_syspath(d)));
    udev_device_unref(d);
}

void QvHidHost::addNode(udev_device *hidraw)
{
    const std::string syspath = text(udev_device_get_syspath(hidraw));
    const std::string devnode = text(udev_device_get_devnode(hidraw));
    if (syspath.empty() || devnode.empty() || m_nodes.count(syspath))
        return;
    udev_device *hid = udev_device_get_parent_with_subsystem_devtype(hidraw, "hid", nullptr);
    if (!hid)
        return;
    std::uint32_t bus = 0, vendor = 0, product = 0;
    if (!parseHidId(text(udev_device_get_property_value(hid, "HID_ID")), &bus, &vendor, &product) ||
        vendor != m_vendorId)
        return;
    // Our own virtual devices carry the marker; driving them would loop.
    if (text(udev_device_get_property_value(hid, "HID_PHYS")).find(QvUhidDevice::kPhysMarker) != std::string::npos)
        return;

    std::string error;
    auto raw = QvHidrawNode::open(devnode, &error);
    if (!raw) {
        m_log("skipping " + error);
        return;
    }

    Node node;
    OSPtr<IOHIDReportProvider> provider;
    if (bus == BUS_USB) {
        udev_device *intf = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_interface");
        udev_device *usb = udev_device_get_parent_with_subsystem_devtype(hidraw, "usb", "usb_device");
        if (!intf || !usb) {
            m_log("skipping " + devnode + ": no USB interface above it");
            return;
        }
        const int number = static_cast<int>(
            std::strtol(text(udev_device_get_sysattr_value(intf, "bInterfaceNumber")).c_str(), nullptr, 16));
        const int busNumber = std::atoi(text(udev_device_get_sysattr_value(usb, "busnum")).c_str());
        const std::uint32_t location = locationId(busNumber, text(udev_device_get_sysattr_value(usb, "devpath")));
        node.usbDevice = text(udev_device_get_syspath(usb));
        auto &device = m_usbDevices[node.usbDevice];
        if (!device.service) {
            device.service = OSMake<IOUSBDevice>();
            device.service->init();
            device.service->setProperty("idVendor", OSNumberValue(vendor, 32));
            device.service->setProperty("idProduct", OSNumberValue(product, 32));
            device.service->setProperty("LocationID", OSNumberValue(location, 32));
            device.service->registerService();
        }
        ++device.interfaces;
        auto usbInterface = OSMake<IOUSBInterface>();
        usbInterface->init();
        usbInterface->setProperty("idVendor", OSNumberValue(vendor, 32));
        usbInterface->setProperty("idProduct", OSNumberValue(product, 32));
        usbInterface->setProperty("bInterfaceNumber", OSNumberValue(static_cast<std::uint32_t>(number), 32));
        usbInterface->setProperty("LocationID", OSNumberValue(location, 32));
        usbInterface->attach(device.service.get());
        provider = usbInterface;
    } else if (bus == BUS_BLUETOOTH) {
        const bool throughUhid = text(udev_device_get_syspath(hid)).find("/virtual/misc/uhid") != std::string::npos;
        provider = bluetoothProvider(vendor, product, throughUhid);
    } else {
        return;
    }
    provider->setReportDescriptor(raw->info().descriptor);

    if (m_uhid) {
        QvUhidDevice::Identity identity;
        identity.name = raw->info().name;
        identity.phys = std::string(QvUhidDevice::kPhysMarker) + "/" + raw->info().phys;
        identity.bus = static_cast<std::uint16_t>(bus);
        identity.vendor = vendor;
        identity.product = product;
        node.uhid = QvUhidDevice::create(identity, raw->info().descriptor, raw->fd(), &error);
        if (!node.uhid)
            m_log(devnode + ": no virtual device (" + error + "); its input stays with the system");
        else
            provider->setReportSink(node.uhid);
    }
    provider->registerService();
    // Without a driver the reports reach the system unchanged; said, so
    // that a product missing from the personalities is easy to spot.
    bool driven = false;
    for (const auto &child : provider->getChildIterator()) {
        const auto *service = OSDynamicCast<IOService>(child.get());
        driven = driven || (service && service->isStarted());
    }
    const std::string what = devnode + ": product " + std::to_string(product) + " as " +
                             std::string(provider->getClassName()) +
                             (driven ? "" : " (no driver matches it: its reports pass unchanged)");
    if (node.uhid) {
        const int grabbed = raw->grabInputDevices(eventNodesOf(m_udev, hid));
        m_log(what + ", " + std::to_string(grabbed) + " input device(s) taken over");
    } else {
        m_log(what + ", its input left with the system");
    }
    raw->startReading([p = provider.get()](std::span<const std::uint8_t> report) { p->deliverReport(report); });
    node.raw = std::move(raw);
    node.provider = provider;
    m_nodes.emplace(syspath, std::move(node));
}

void QvHidHost::removeNode(const std::string &syspath)
{
    auto it = m_nodes.find(syspath);
    if (it == m_nodes.end())
        return;
    Node node = std::move(it->second);
    m_nodes.erase(it);
    node.raw->stopReading();
    node.provider->setReportSink(nullptr);
    node.provider->terminate();
    node.uhid.reset();
    node.raw.reset();
    if (!node.usbDevice.empty()) {
        auto dev = m_usbDevices.find(node.usbDevice);
        if (dev != m_usbDevices.end() && --dev->second.interfaces <= 0) {
            dev->second.service->terminate();
            m_usbDevices.erase(dev);
        }
    }
}

void QvHidHost::removeAll()
{
    while (!m_nodes.empty())
        removeNode(m_nodes.begin()->first);
}

} // namespace qv
