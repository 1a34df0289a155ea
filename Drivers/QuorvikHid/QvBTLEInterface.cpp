#include "Drivers/QuorvikHid/QvBTLEInterface.h"

#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMouse.h"
#include "Drivers/QuorvikHid/QvQuorvik.h"

namespace qv {

using namespace kernel;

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
    if (!m_core.PrepareWirelessStart(this))
        return false;
    return m_core.FinishStart(super::start(provider), *this, this);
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
        if (auto mouse = m_core.MouseEndpointForReport()) {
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
