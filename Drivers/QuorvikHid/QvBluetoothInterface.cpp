#include "Drivers/QuorvikHid/QvBluetoothInterface.h"

#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMouse.h"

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
        if (!nub->MouseEndpoint())
            nub->InitDevice(m_core.wrapper.get(), m_core.productID, m_core.interfaceNumber,
                            m_core.personality.get());
        if (auto mouse = nub->MouseEndpoint())
            pass = mouse->HandleReport(report);
    }
    if (pass)
        return super::handleReport(report, type, options);
    return kIOReturnSuccess;
}

} // namespace qv
