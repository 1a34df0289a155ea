#include "platform/kernel/IOHIDDevice.h"

#include "platform/kernel/IOHIDEventDriver.h"
#include "platform/kernel/IOHIDReportProvider.h"

#include <array>
#include <string_view>

namespace qv::kernel {

void IOHIDDevice::copyIdentification(IORegistryEntry *to, const IORegistryEntry &from)
{
    static constexpr std::array<std::string_view, 7> kKeys = {
        "idVendor", "idProduct", "bInterfaceNumber", "VendorID", "ProductID", "LocationID", "Transport",
    };
    for (std::string_view key : kKeys) {
        OSValue v = from.getProperty(key);
        if (!std::holds_alternative<std::monostate>(v))
            to->setProperty(key, std::move(v));
    }
}

bool IOHIDDevice::attach(IOService *provider)
{
    if (!super::attach(provider))
        return false;
    copyIdentification(this, *provider);
    return true;
}

IOReturn IOHIDDevice::newReportDescriptor(OSPtr<IOMemoryDescriptor> *descriptor) const
{
    if (!descriptor)
        return kIOReturnBadArgument;
    auto *provider = OSDynamicCast<IOHIDReportProvider>(getProvider());
    *descriptor = provider ? provider->copyReportDescriptor() : OSPtr<IOMemoryDescriptor>();
    return *descriptor ? kIOReturnSuccess : kIOReturnError;
}

bool IOHIDDevice::start(IOService *provider)
{
    OSPtr<IOMemoryDescriptor> descriptor;
    if (newReportDescriptor(&descriptor) != kIOReturnSuccess || !descriptor)
        return false;
    auto parsed = IOHIDReportDescriptor::parse(descriptor->bytes());
    if (!parsed.complete || !parsed.balanced)
        return false;
    auto *reportProvider = OSDynamicCast<IOHIDReportProvider>(provider);
    {
        std::lock_guard guard(m_lock);
        m_parsed = parsed;
        m_sink = reportProvider ? reportProvider->reportSink() : nullptr;
    }
    if (!parsed.topLevelCollections.empty()) {
        setProperty("PrimaryUsagePage", OSNumberValue(parsed.topLevelCollections.front().usagePage, 32));
        setProperty("PrimaryUsage", OSNumberValue(parsed.topLevelCollections.front().usage, 32));
    }
    if (!super::start(provider))
        return false;

    auto eventDriver = OSMake<IOHIDEventDriver>();
    if (eventDriver->init() && eventDriver->attach(this) && !eventDriver->start(this))
        eventDriver->detach(this);
    return true;
}

void IOHIDDevice::stop(IOService *provider)
{
    for (const auto &child : getChildIterator()) {
        auto *driver = OSDynamicCast<IOHIDEventDriver>(child.get());
        if (driver && driver->getClassName() == IOHIDEventDriver::kClassName)
            driver->terminate();
    }
    super::stop(provider);
}

IOReturn IOHIDDevice::handleReport(IOMemoryDescriptor *report, IOHIDReportType type, IOOptionBits)
{
    if (!report)
        return kIOReturnBadArgument;
    std::shared_ptr<IOHIDReportSink> sink;
    {
        std::lock_guard guard(m_lock);
        if (type == kIOHIDReportTypeInput)
            IOHIDUpdateElementValues(m_parsed.elements, m_parsed.usesReportIDs, report->bytes());
        sink = m_sink;
    }
    if (sink && type == kIOHIDReportTypeInput)
        sink->inputReport(report->bytes());
    return kIOReturnSuccess;
}

void IOHIDDevice::handleProviderReport(std::uint64_t, IOMemoryDescriptor *report, IOHIDReportType type,
                                       std::uint8_t)
{
    handleReport(report, type, 0);
}

std::vector<IOHIDElement> IOHIDDevice::copyElements() const
{
    std::lock_guard guard(m_lock);
    return m_parsed.elements;
}

std::vector<IOHIDReportDescriptor::Collection> IOHIDDevice::topLevelCollections() const
{
    std::lock_guard guard(m_lock);
    return m_parsed.topLevelCollections;
}

std::shared_ptr<IOHIDReportSink> IOHIDDevice::reportSink() const
{
    std::lock_guard guard(m_lock);
    return m_sink;
}

} // namespace qv::kernel
