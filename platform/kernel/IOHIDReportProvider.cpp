#include "platform/kernel/IOHIDReportProvider.h"

#include "platform/kernel/IOClock.h"
#include "platform/kernel/IOHIDReportClient.h"

namespace qv::kernel {

void IOHIDUpdateElementValues(std::vector<IOHIDElement> &elements, bool usesReportIDs,
                              std::span<const std::uint8_t> report)
{
    if (report.empty())
        return;
    const std::uint8_t id = usesReportIDs ? report[0] : 0;
    for (auto &e : elements) {
        if (e.type != kIOHIDReportTypeInput || e.reportID != id)
            continue;
        std::int32_t v = 0;
        if (e.readValue(report, &v))
            e.value = v;
    }
}

void IOHIDReportProvider::setReportDescriptor(std::span<const std::uint8_t> descriptor)
{
    {
        std::lock_guard guard(m_lock);
        m_descriptor.assign(descriptor.begin(), descriptor.end());
        m_haveDescriptor = true;
        m_parsed = IOHIDReportDescriptor::parse(descriptor);
    }
    setProperty("ReportDescriptor", OSBytes(descriptor.begin(), descriptor.end()));
}

void IOHIDReportProvider::setReportSink(std::shared_ptr<IOHIDReportSink> sink)
{
    std::lock_guard guard(m_lock);
    m_sink = std::move(sink);
}

std::shared_ptr<IOHIDReportSink> IOHIDReportProvider::reportSink() const
{
    std::lock_guard guard(m_lock);
    return m_sink;
}

OSPtr<IOMemoryDescriptor> IOHIDReportProvider::copyReportDescriptor() const
{
    std::lock_guard guard(m_lock);
    if (!m_haveDescriptor)
        return {};
    return IOMemoryDescriptor::withBytes(m_descriptor);
}

std::vector<IOHIDElement> IOHIDReportProvider::copyElements() const
{
    std::lock_guard guard(m_lock);
    return m_parsed.elements;
}

std::vector<IOHIDReportDescriptor::Collection> IOHIDReportProvider::topLevelCollections() const
{
    std::lock_guard guard(m_lock);
    return m_parsed.topLevelCollections;
}

void IOHIDReportProvider::deliverReport(std::span<const std::uint8_t> report, IOHIDReportType type)
{
    std::uint8_t reportID = 0;
    std::shared_ptr<IOHIDReportSink> sink;
    {
        std::lock_guard guard(m_lock);
        if (type == kIOHIDReportTypeInput)
            IOHIDUpdateElementValues(m_parsed.elements, m_parsed.usesReportIDs, report);
        if (m_parsed.usesReportIDs && !report.empty())
            reportID = report[0];
        sink = m_sink;
    }
    for (const auto &child : getChildIterator()) {
        auto *service = OSDynamicCast<IOService>(child.get());
        auto *client = dynamic_cast<IOHIDReportClient *>(child.get());
        if (!client || !service->isStarted() || service->isInactive())
            continue;
        auto md = IOMemoryDescriptor::withBytes(report);
        client->handleProviderReport(IOUptimeNanoseconds(), md.get(), type, reportID);
        return;
    }
    if (sink && type == kIOHIDReportTypeInput)
        sink->inputReport(report);
}

} // namespace qv::kernel
