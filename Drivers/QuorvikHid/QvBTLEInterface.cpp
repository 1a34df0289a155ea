#include "Drivers/QuorvikHid/QvBTLEInterface.h"

#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMouse.h"
#include "Drivers/QuorvikHid/QvQuorvik.h"

namespace qv {

using namespace kernel;

namespace {
std::int32_t numberOr(const OSPtr<OSDictionary> &dict, std::string_view key, std::int32_t fallback)
{
    const auto n = dict ? dict->getNumber(key) : std::nullopt;
    return n ? static_cast<std::int32_t>(n->value) : fallback;
}

std::int32_t numberOr(const IORegistryEntry &entry, std::string_view key, std::int32_t fallback)
{
    const auto n = entry.getNumberProperty(key);
    return n ? static_cast<std::int32_t>(n->value) : fallback;
}
} // namespace

bool QvBTLEInterface::init(OSDictionary *dictionary)
{
    m_lastTimeStamp = 0;
    m_lastX = m_lastY = 0;
    if (!m_core.Init(dictionary) || !super::init(dictionary))
        return false;
    CreateInterfaceWrapper();
    return true;
}

IOService *QvBTLEInterface::probe(IOService *provider, std::int32_t *score)
{
    super::probe(provider, score);
    if (score)
        *score += kProbeBonus;
    return this;
}

QvInterfaceWrapper *QvBTLEInterface::CreateInterfaceWrapper()
{
    return m_core.CreateInterfaceWrapper(this, kInterfaceBTLE);
}

bool QvBTLEInterface::start(IOService *provider)
{
    m_core.vendorID = static_cast<std::uint32_t>(numberOr(m_core.personality, "VendorID", -1));
    m_core.productID = numberOr(m_core.personality, "ProductID", -1);
    m_core.interfaceNumber = numberOr(*this, "bInterfaceNumber", -1);
    if (numberOr(*this, "ProductID", 0) != m_core.productID)
        return false;
    if (!m_core.nub && !m_core.CreateQvHidDevice(this))
        return false;
    if (!m_core.nub)
        return false;
    const bool started = super::start(provider);
    if (started) {
        m_core.locationID = static_cast<std::uint32_t>(numberOr(*this, "LocationID", -1));
        m_core.nub->InitDevice(m_core.wrapper.get(), m_core.productID, m_core.interfaceNumber,
                               m_core.personality.get());
    } else {
        m_core.DestroyQvHidDevice(this);
    }
    return started;
}

void QvBTLEInterface::stop(IOService *provider)
{
    super::stop(provider);
    m_core.DestroyQvHidDevice(this);
}

void QvBTLEInterface::free()
{
    m_core.Free();
    m_lastX = m_lastY = 0;
    super::free();
}

IOReturn QvBTLEInterface::SendUpReport(IOMemoryDescriptor *report, IOHIDReportType type, IOOptionBits)
{
    if (!report)
        return kIOReturnBadArgument;
    const std::uint32_t reportID = report->getLength() ? report->bytes()[0] : 0;
    super::handleInterruptReport(m_lastTimeStamp.load(), report, type, reportID);
    return kIOReturnSuccess;
}

void QvBTLEInterface::handleInterruptReport(std::uint64_t timeStamp, IOMemoryDescriptor *report,
                                            IOHIDReportType type, std::uint32_t reportID)
{
    m_lastTimeStamp = timeStamp;
    QvHidDevice *nub = m_core.nub.get();
    if (!report || type == kIOHIDReportTypeFeature || report->getLength() == 0 || !nub) {
        super::handleInterruptReport(timeStamp, report, type, reportID);
        return;
    }
    const std::uint8_t first = report->bytes()[0];
    const std::uint32_t caps = m_core.capabilities;
    bool pass = true;
    if (((caps & 0x40000) && first == 1) || ((caps & 0x10000000) && first == 6)) {
        if (auto keyboard = nub->KeyboardEndpoint())
            pass = keyboard->HandleReport(report);
    } else if ((caps & 0x10000000) && (first == 4 || first == 5)) {
        if (auto endpoint = nub->SpecialKeyEndpoint())
            pass = endpoint->HandleReport(report);
    } else {
        if (!nub->MouseEndpoint())
            nub->InitDevice(m_core.wrapper.get(), m_core.productID, m_core.interfaceNumber,
                            m_core.personality.get());
        if (auto mouse = nub->MouseEndpoint()) {
            pass = mouse->HandleReport(report);
            if (!pass) {
                for (const IOHIDElement &e : getReportElements()) {
                    if (e.reportID != reportID || e.usagePage != 1 || !e.isRelative())
                        continue;
                    if (e.usage == 0x31)
                        m_lastY = e.value;
                    else if (e.usage == 0x30)
                        m_lastX = e.value;
                }
                dispatchRelativePointerEvent(timeStamp, m_lastX, m_lastY, 0, 0);
                return;
            }
        }
    }
    if (pass)
        super::handleInterruptReport(timeStamp, report, type, reportID);
}

} // namespace qv
