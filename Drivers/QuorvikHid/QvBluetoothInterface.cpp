#include "Drivers/QuorvikHid/QvBluetoothInterface.h"

#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMouse.h"

namespace qv {

using namespace kernel;

bool QvBluetoothInterface::init(OSDictionary *dictionary)
{
    if (!m_core.Init(dictionary) || !super::init(dictionary))
        return false;
    CreateInterfaceWrapper();
    return true;
}

IOService *QvBluetoothInterface::probe(IOService *provider, std::int32_t *score)
{
    super::probe(provider, score);
    if (score)
        *score += kProbeBonus;
    return this;
}

QvInterfaceWrapper *QvBluetoothInterface::CreateInterfaceWrapper()
{
    return m_core.CreateInterfaceWrapper(this, kInterfaceBluetooth);
}

bool QvBluetoothInterface::start(IOService *provider)
{
    if (!m_core.PrepareWirelessStart(this))
        return false;
    return m_core.FinishStart(super::start(provider), *this, this);
}

void QvBluetoothInterface::stop(IOService *provider)
{
    super::stop(provider);
    m_core.DestroyQvHidDevice(this);
}

void QvBluetoothInterface::free()
{
    m_core.Free();
    super::free();
}

IOReturn QvBluetoothInterface::SendUpReport(IOMemoryDescriptor *report, IOHIDReportType type,
                                            IOOptionBits options)
{
    return super::handleReport(report, type, options);
}

IOReturn QvBluetoothInterface::handleReport(IOMemoryDescriptor *report, IOHIDReportType type, IOOptionBits options)
{
    QvHidDevice *nub = m_core.nub.get();
    if (!report || type == kIOHIDReportTypeFeature || report->getLength() == 0 || !nub)
        return super::handleReport(report, type, options);

    bool pass = true;
    if ((m_core.capabilities & 0x40000) && report->bytes()[0] == 1) {
        if (auto keyboard = nub->KeyboardEndpoint())
            pass = keyboard->HandleReport(report);
    } else {
        if (auto mouse = m_core.MouseEndpointForReport())
            pass = mouse->HandleReport(report);
    }
    if (pass)
        return super::handleReport(report, type, options);
    return kIOReturnSuccess;
}

} // namespace qv
