#include "Drivers/QuorvikHid/QvInterfaceWrapper.h"

namespace qv {

using namespace kernel;

bool QvInterfaceWrapper::init(OSDictionary *dictionary)
{
    {
        IOLockGuard guard(m_lock);
        m_usbInterface = m_btInterface = m_btleInterface = nullptr;
        m_interfaceType = kInterfaceNone;
    }
    return super::init(dictionary);
}

void QvInterfaceWrapper::SetInterface(QvInterfaceDriver *driver, InterfaceType type)
{
    if (!driver)
        return;
    IOLockGuard guard(m_lock);
    m_interfaceType = type;
    switch (type) {
    case kInterfaceUSB: m_usbInterface = driver; break;
    case kInterfaceBluetooth: m_btInterface = driver; break;
    case kInterfaceBTLE: m_btleInterface = driver; break;
    default: break;
    }
}

void QvInterfaceWrapper::ClearInterface()
{
    IOLockGuard guard(m_lock);
    m_usbInterface = m_btInterface = m_btleInterface = nullptr;
    m_interfaceType = kInterfaceNone;
}

QvInterfaceDriver *QvInterfaceWrapper::Acquire(OSPtr<IOService> *hold) const
{
    IOLockGuard guard(m_lock);
    QvInterfaceDriver *driver = nullptr;
    switch (m_interfaceType) {
    case kInterfaceUSB: driver = m_usbInterface; break;
    case kInterfaceBluetooth: driver = m_btInterface; break;
    case kInterfaceBTLE: driver = m_btleInterface; break;
    default: break;
    }
    if (!driver)
        return nullptr;
    IOService *service = driver->InterfaceService();
    if (!service || !service->tryRetain())
        return nullptr;
    *hold = OSPtr<IOService>::adopt(service);
    return driver;
}

OSPtr<IOService> QvInterfaceWrapper::GetInterface() const
{
    OSPtr<IOService> hold;
    Acquire(&hold);
    return hold;
}

InterfaceType QvInterfaceWrapper::GetInterfaceType() const
{
    IOLockGuard guard(m_lock);
    return m_interfaceType;
}

std::uint32_t QvInterfaceWrapper::GetLocationID() const
{
    OSPtr<IOService> hold;
    QvInterfaceDriver *driver = Acquire(&hold);
    return driver ? driver->GetLocationID() : 0xFFFFFFFFu;
}

std::uint32_t QvInterfaceWrapper::GetVendorID() const
{
    OSPtr<IOService> hold;
    QvInterfaceDriver *driver = Acquire(&hold);
    return driver ? driver->GetVendorID() : 0;
}

std::int32_t QvInterfaceWrapper::GetProductID() const
{
    OSPtr<IOService> hold;
    QvInterfaceDriver *driver = Acquire(&hold);
    return driver ? driver->GetProductID() : 0;
}

OSPtr<OSDictionary> QvInterfaceWrapper::GetPersonalities() const
{
    OSPtr<IOService> hold;
    QvInterfaceDriver *driver = Acquire(&hold);
    return driver ? driver->GetPersonalities() : OSPtr<OSDictionary>();
}

IOReturn QvInterfaceWrapper::SendUpReport(IOMemoryDescriptor *report, IOHIDReportType type, IOOptionBits options)
{
    OSPtr<IOService> hold;
    QvInterfaceDriver *driver = Acquire(&hold);
    return driver ? driver->SendUpReport(report, type, options) : kIOReturnError;
}

} // namespace qv
