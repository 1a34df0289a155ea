#include "Drivers/QuorvikHid/host/QvHidSimulation.h"

#include "Drivers/QuorvikHid/DevTree.h"
#include "Drivers/QuorvikHid/QuorvikHidModule.h"
#include "Drivers/QuorvikHid/QvConsumer.h"
#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvInterfaceDriver.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMouse.h"
#include "Drivers/QuorvikHid/QvQuorvik.h"
#include "platform/kernel/IOBluetoothDevice.h"
#include "platform/kernel/IOCatalogue.h"
#include "platform/kernel/IOHIDInterface.h"
#include "platform/kernel/IOUSBDevice.h"
#include "platform/kernel/IOUSBInterface.h"

#include <QRegularExpression>
#include <QStringList>

#include <cstdio>

namespace qv {

using namespace kernel;

namespace {

std::string hex32(std::uint32_t v)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08X", v);
    return buffer;
}

struct Snapshot
{
    IOService *mouse = nullptr, *keyboard = nullptr, *special = nullptr, *consumer = nullptr;
    bool published = false;
};

Snapshot snapshot(QvHidDevice *nub)
{
    Snapshot s;
    if (!nub)
        return s;
    s.mouse = nub->MouseEndpoint().get();
    s.keyboard = nub->KeyboardEndpoint().get();
    s.special = nub->SpecialKeyEndpoint().get();
    s.consumer = nub->ConsumerEndpoint().get();
    s.published = nub->isRegistered();
    return s;
}

std::string describeNew(QvHidDevice *nub, const Snapshot &before, const Snapshot &after)
{
    std::vector<std::string> parts;
    if (after.mouse && after.mouse != before.mouse) {
        auto m = nub->MouseEndpoint();
        parts.push_back(std::string(m->HasEndpoint() ? "QvMouse" : "QvMouse without endpoint") + " (" +
                        hex32(m->Capabilities()) + ")");
    }
    if (after.keyboard && after.keyboard != before.keyboard) {
        auto k = nub->KeyboardEndpoint();
        std::string text = k->HasSystemKeyboard() ? "QvKeyboard" : "QvKeyboard without system keyboard";
        if (k->FunctionKeysMapped())
            text += ", function keys mapped";
        parts.push_back(text + " (" + hex32(k->Capabilities()) + ")");
    }
    if (after.special && after.special != before.special)
        parts.push_back("QvQuorvik (" + hex32(nub->SpecialKeyEndpoint()->Capabilities()) + ")");
    if (after.consumer && after.consumer != before.consumer)
        parts.push_back("QvConsumer (" + hex32(nub->ConsumerEndpoint()->Capabilities()) + ")");
    std::string line = parts.empty() ? "created nothing" : "created ";
    for (std::size_t i = 0; i < parts.size(); ++i)
        line += (i ? ", " : "") + parts[i];
    if (after.published && !before.published)
        line += "; published";
    return line;
}

OSPtr<QvHidDevice> findNub(IOService *root)
{
    if (!root)
        return {};
    return OSDynamicPtrCast<QvHidDevice>(DevTree::FindDevice(root, false, QvHidDevice::kClassName));
}

std::string driverOn(IOService *provider)
{
    for (const auto &child : provider->getChildIterator()) {
        auto *service = OSDynamicCast<IOService>(child.get());
        if (service && dynamic_cast<QvInterfaceDriver *>(child.get()) && service->isStarted())
            return std::string(service->getClassName());
    }
    return {};
}

} // namespace

std::optional<std::vector<std::uint8_t>> QvHidSimulation::parseHex(const QString &text)
{
    std::vector<std::uint8_t> bytes;
    for (const QString &part : text.split(QRegularExpression("[\\s,]+"), Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint v = part.toUInt(&ok, 16);
        if (!ok || v > 0xFF)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(v));
    }
    return bytes;
}

std::optional<std::vector<std::string>> QvHidSimulation::run(const QvHidBundle::Contents &bundle,
                                                             const QVariantMap &fixture, QString *error)
{
    auto &catalogue = IOCatalogue::shared();
    catalogue.reset();
    QuorvikHidModule::Load(catalogue, bundle.personalities, bundle.table);

    std::vector<std::string> lines;
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        catalogue.reset();
        return std::optional<std::vector<std::string>>();
    };
    const std::uint32_t vendor = bundle.vendorId;
    int index = 0;
    for (const QVariant &entry : fixture.value("Devices").toList()) {
        ++index;
        const QVariantMap device = entry.toMap();
        const QString transport = device.value("Transport").toString();
        bool ok = false;
        const uint product = device.value("ProductID").toUInt(&ok);
        if (!ok || product > 0xFFFF)
            return fail(QStringLiteral("device %1: bad ProductID").arg(index));
        const QVariantList interfaces = device.value("Interfaces").toList();
        if (interfaces.isEmpty())
            return fail(QStringLiteral("device %1: no interfaces").arg(index));

        OSPtr<IOService> root;
        if (transport == "USB") {
            auto usb = OSMake<IOUSBDevice>();
            usb->init();
            usb->setProperty("idVendor", OSNumberValue(vendor, 32));
            usb->setProperty("idProduct", OSNumberValue(product, 32));
            usb->setProperty("LocationID", OSNumberValue(0x01000000u + (std::uint32_t(index) << 20), 32));
            usb->registerService();
            root = usb;
        } else if (transport != "Bluetooth" && transport != "BTLE") {
            return fail(QStringLiteral("device %1: unknown transport \"%2\"").arg(index).arg(transport));
        }

        std::vector<OSPtr<IOHIDReportProvider>> providers;
        for (const QVariant &item : interfaces) {
            const QVariantMap interfaceEntry = item.toMap();
            const auto descriptor = parseHex(interfaceEntry.value("ReportDescriptor").toString());
            if (!descriptor)
                return fail(QStringLiteral("device %1: bad report descriptor").arg(index));
            OSPtr<IOHIDReportProvider> provider;
            if (transport == "USB")
                provider = OSMake<IOUSBInterface>();
            else if (transport == "BTLE")
                provider = OSMake<IOHIDInterface>();
            else
                provider = OSMake<IOBluetoothDevice>();
            provider->init();
            const bool numbered = interfaceEntry.contains("Number");
            const int number = interfaceEntry.value("Number").toInt();
            if (transport == "USB") {
                provider->setProperty("idVendor", OSNumberValue(vendor, 32));
                provider->setProperty("idProduct", OSNumberValue(product, 32));
                provider->setProperty("LocationID", root->getProperty("LocationID"));
                provider->attach(root.get());
            } else {
                provider->setProperty("VendorID", OSNumberValue(vendor, 32));
                provider->setProperty("ProductID", OSNumberValue(product, 32));
                provider->setProperty("LocationID", OSNumberValue(0x05000000u + std::uint32_t(index), 32));
            }
            if (numbered)
                provider->setProperty("bInterfaceNumber", OSNumberValue(static_cast<std::uint32_t>(number), 32));
            provider->setReportDescriptor(*descriptor);

            IOService *searchRoot = root ? root.get() : provider.get();
            OSPtr<QvHidDevice> nubBefore = findNub(searchRoot);
            const Snapshot before = snapshot(nubBefore.get());
            provider->registerService();
            OSPtr<QvHidDevice> nub = findNub(searchRoot);
            const Snapshot after = snapshot(nub.get());

            std::string line = "product " + std::to_string(product) + " " + transport.toStdString() +
                               (numbered ? " interface " + std::to_string(number) : std::string()) + ": ";
            const std::string driver = driverOn(provider.get());
            if (driver.empty())
                line += "no driver";
            else
                line += driver + ", " + describeNew(nub.get(), nubBefore == nub ? before : Snapshot(), after);
            lines.push_back(line);
            providers.push_back(provider);
        }
        for (auto &provider : providers)
            provider->terminate();
        if (root)
            root->terminate();
    }
    catalogue.reset();
    return lines;
}

} // namespace qv
