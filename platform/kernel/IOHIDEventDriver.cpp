#include "platform/kernel/IOHIDEventDriver.h"

#include "platform/kernel/IOHIDDevice.h"
#include "platform/kernel/IOHIDReportProvider.h"
#include "platform/kernel/IOHIKeyboard.h"
#include "platform/kernel/IOHIPointing.h"

#include <algorithm>

namespace qv::kernel {

namespace {
bool isKeyboard(const IOHIDReportDescriptor::Collection &c)
{
    return c.usagePage == 1 && (c.usage == 6 || c.usage == 7);
}

bool isPointer(const IOHIDReportDescriptor::Collection &c)
{
    return c.usagePage == 1 && (c.usage == 1 || c.usage == 2);
}

template <class T>
void startChild(IOService *parent)
{
    auto child = OSMake<T>();
    if (!child->init() || !child->attach(parent))
        return;
    if (!child->start(parent)) {
        child->detach(parent);
        return;
    }
    child->registerService();
}
} // namespace

bool IOHIDEventDriver::attach(IOService *provider)
{
    if (!super::attach(provider))
        return false;
    IOHIDDevice::copyIdentification(this, *provider);
    return true;
}

bool IOHIDEventDriver::start(IOService *provider)
{
    std::vector<IOHIDReportDescriptor::Collection> collections;
    if (auto *p = OSDynamicCast<IOHIDReportProvider>(provider))
        collections = p->topLevelCollections();
    else if (auto *d = OSDynamicCast<IOHIDDevice>(provider))
        collections = d->topLevelCollections();
    else
        return false;
    m_source = OSPtr<IOService>::retain(provider);
    if (!super::start(provider))
        return false;
    createSystemServices(this, collections);
    return true;
}

void IOHIDEventDriver::stop(IOService *provider)
{
    terminateSystemServices(this);
    super::stop(provider);
}

void IOHIDEventDriver::createSystemServices(IOService *parent,
                                            const std::vector<IOHIDReportDescriptor::Collection> &collections)
{
    if (std::any_of(collections.begin(), collections.end(), isKeyboard))
        startChild<IOHIKeyboard>(parent);
    if (std::any_of(collections.begin(), collections.end(), isPointer))
        startChild<IOHIPointing>(parent);
}

void IOHIDEventDriver::terminateSystemServices(IOService *parent)
{
    for (const auto &child : parent->getChildIterator()) {
        auto *service = OSDynamicCast<IOService>(child.get());
        if (!service)
            continue;
        const auto name = service->getClassName();
        if (name == IOHIKeyboard::kClassName || name == IOHIPointing::kClassName)
            service->terminate();
    }
}

std::vector<IOHIDElement> IOHIDEventDriver::getReportElements() const
{
    if (auto *p = OSDynamicCast<IOHIDReportProvider>(m_source.get()))
        return p->copyElements();
    if (auto *d = OSDynamicCast<IOHIDDevice>(m_source.get()))
        return d->copyElements();
    return {};
}

void IOHIDEventDriver::handleProviderReport(std::uint64_t timeStamp, IOMemoryDescriptor *report,
                                            IOHIDReportType type, std::uint8_t reportID)
{
    handleInterruptReport(timeStamp, report, type, reportID);
}

void IOHIDEventDriver::handleInterruptReport(std::uint64_t, IOMemoryDescriptor *report, IOHIDReportType type,
                                             std::uint32_t)
{
    if (!report || type != kIOHIDReportTypeInput)
        return;
    if (auto *p = OSDynamicCast<IOHIDReportProvider>(m_source.get())) {
        if (auto sink = p->reportSink())
            sink->inputReport(report->bytes());
    }
}

void IOHIDEventDriver::dispatchRelativePointerEvent(std::uint64_t, std::int32_t dx, std::int32_t dy,
                                                    std::uint32_t buttons, IOOptionBits)
{
    auto *p = OSDynamicCast<IOHIDReportProvider>(m_source.get());
    if (!p)
        return;
    const auto sink = p->reportSink();
    if (!sink)
        return;
    const auto elements = p->copyElements();
    auto relative = [&](std::uint32_t usage) {
        return std::find_if(elements.begin(), elements.end(), [&](const IOHIDElement &e) {
            return e.type == kIOHIDReportTypeInput && e.usagePage == 1 && e.usage == usage && e.isRelative() &&
                   e.isVariable();
        });
    };
    const auto x = relative(0x30);
    const auto y = relative(0x31);
    if (x == elements.end() || y == elements.end() || x->reportID != y->reportID)
        return;
    const std::uint8_t id = x->reportID;
    std::uint32_t bits = 0;
    for (const auto &e : elements) {
        if (e.type == kIOHIDReportTypeInput && e.reportID == id)
            bits = std::max(bits, e.bitOffset + e.bitSize);
    }
    std::vector<std::uint8_t> out((bits + 7) / 8, 0);
    if (id != 0 && !out.empty())
        out[0] = id;
    x->writeValue(out, std::clamp(dx, x->logicalMin, x->logicalMax));
    y->writeValue(out, std::clamp(dy, y->logicalMin, y->logicalMax));
    for (const auto &e : elements) {
        if (e.type == kIOHIDReportTypeInput && e.reportID == id && e.usagePage == 9 && e.isVariable() &&
            e.usage >= 1 && e.usage <= 32 && e.bitSize == 1)
            e.writeValue(out, (buttons >> (e.usage - 1)) & 1);
    }
    sink->inputReport(out);
}

} // namespace qv::kernel
