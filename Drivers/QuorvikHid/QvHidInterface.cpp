#include "Drivers/QuorvikHid/QvHidInterface.h"

#include "Drivers/QuorvikHid/DevTree.h"
#include "Drivers/QuorvikHid/QvConsumer.h"
#include "Drivers/QuorvikHid/QvKeyboard.h"
#include "Drivers/QuorvikHid/QvMouse.h"
#include "Drivers/QuorvikHid/QvQuorvik.h"
#include "platform/kernel/IOClock.h"
#include "platform/kernel/IOHIDEventDriver.h"
#include "platform/kernel/IOHIDReportDescriptor.h"
#include "platform/kernel/IOHIPointing.h"
#include "platform/kernel/IOUSBDevice.h"

namespace qv {

using namespace kernel;

bool QvHidInterface::init(OSDictionary *dictionary)
{
    m_consumerInterface = false;
    m_usbDevice = nullptr;
    m_primaryUsage = -1;
    if (!m_core.Init(dictionary))
        return false;
    if (const auto devType = m_core.personality->getNumber("DevType"))
        m_consumerInterface = devType->value == 5;
    if (!super::init(dictionary))
        return false;
    CreateInterfaceWrapper();
    return true;
}

IOService *QvHidInterface::probe(IOService *provider, std::int32_t *score)
{
    super::probe(provider, score);
    return this;
}

QvInterfaceWrapper *QvHidInterface::CreateInterfaceWrapper()
{
    return m_core.CreateInterfaceWrapper(this, kInterfaceUSB);
}

bool QvHidInterface::start(IOService *provider)
{
    if (!provider)
        return false;
    m_core.vendorID = static_cast<std::uint32_t>(QvInterfaceCore::NumberOr(*provider, "idVendor", -1));
    m_core.productID = QvInterfaceCore::NumberOr(*provider, "idProduct", -1);
    m_core.interfaceNumber = QvInterfaceCore::NumberOr(*provider, "bInterfaceNumber", -1);

    OSPtr<IOService> usbDevice = DevTree::FindDevice(provider, true, IOUSBDevice::kClassName);
    if (!usbDevice)
        return false;
    m_usbDevice = usbDevice.get();

    if (m_core.interfaceNumber < 0 || m_core.interfaceNumber > 2)
        return false;
    if (auto found = DevTree::FindDevice(usbDevice.get(), false, QvHidDevice::kClassName)) {
        m_core.nub = OSDynamicPtrCast<QvHidDevice>(found);
    } else if (!m_core.CreateQvHidDevice(this)) {
        return false;
    }
    if (!m_core.nub)
        return false;

    bool baseStarted = false;
    for (int attempt = 0; attempt < kStartAttempts && !baseStarted; ++attempt) {
        if (attempt > 0)
            IOSleep(kStartRetryMs);
        baseStarted = super::start(provider);
    }

    bool result = baseStarted;
    if (baseStarted && m_core.specialKeyInterface) {
        result = IsQuorvikInterfaceDescriptor();
        const auto table = QvProductTable::Current();
        const QvProductSetup *product = table->Find(m_core.productID);
        if (!result && m_core.interfaceNumber != 0 && product && product->specialKeyFallbackInterface &&
            *product->specialKeyFallbackInterface == m_core.interfaceNumber) {
            m_core.personality->setObject("DevType", OSNumberValue(2, 32));
            m_core.personality->setObject("Capabilities",
                                          OSNumberValue(product->specialKeyFallbackCapabilities, 32));
            m_core.capabilities = product->specialKeyFallbackCapabilities;
            m_core.specialKeyInterface = false;
            result = true;
        }
        if (!result)
            super::stop(provider);
    }

    if (result)
        m_primaryUsage = QvInterfaceCore::NumberOr(*this, "PrimaryUsage", -1);
    return m_core.FinishStart(result, *provider, this);
}

void QvHidInterface::stop(IOService *provider)
{
    super::stop(provider);
    m_core.DestroyQvHidDevice(this);
}

void QvHidInterface::free()
{
    m_core.Free();
    super::free();
}

bool QvHidInterface::HasQuorvikCollections(std::span<const std::uint8_t> descriptor)
{
    int depth = 0;
    bool open = false;
    int topLevel = 0;
    for (const auto &item : IOHIDReportDescriptor::readItems(descriptor)) {
        if (item.type != IOHIDReportDescriptor::ItemType::Main)
            continue;
        if (item.tag == IOHIDReportDescriptor::kCollection) {
            ++depth;
            open = true;
        } else if (item.tag == IOHIDReportDescriptor::kEndCollection) {
            if (depth > 0)
                --depth;
        } else {
            continue;
        }
        if (depth == 0 && open) {
            open = false;
            if (++topLevel >= 4)
                return true;
        }
    }
    return false;
}

bool QvHidInterface::IsQuorvikInterfaceDescriptor() const
{
    OSPtr<IOMemoryDescriptor> descriptor;
    if (newReportDescriptor(&descriptor) != kIOReturnSuccess || !descriptor)
        return false;
    const auto bytes = descriptor->bytes();
    return HasQuorvikCollections(bytes.first(std::min(bytes.size(), kDescriptorTestLength)));
}

IOReturn QvHidInterface::SendUpReport(IOMemoryDescriptor *report, IOHIDReportType type, IOOptionBits options)
{
    return super::handleReport(report, type, options);
}

bool QvHidInterface::PassOn(bool pass, IOMemoryDescriptor *report, IOHIDReportType type, IOOptionBits options)
{
    if (pass)
        super::handleReport(report, type, options);
    return pass;
}

IOReturn QvHidInterface::handleReport(IOMemoryDescriptor *report, IOHIDReportType type, IOOptionBits options)
{
    QvHidDevice *nub = m_core.nub.get();
    if (type == kIOHIDReportTypeFeature || !nub)
        return super::handleReport(report, type, options);

    bool pass = true;
    if (m_core.specialKeyInterface) {
        if (auto endpoint = nub->SpecialKeyEndpoint())
            pass = endpoint->HandleReport(report);
    } else if (m_consumerInterface) {
        if (auto endpoint = nub->ConsumerEndpoint())
            pass = endpoint->HandleReport(report);
    } else if (m_primaryUsage == 6) {
        if (auto keyboard = nub->KeyboardEndpoint()) {
            if (!nub->MouseEndpoint()) {
                OSPtr<IOService> pointing = DevTree::FindDevice(m_usbDevice, false, IOHIPointing::kClassName);
                if (!pointing)
                    pointing = DevTree::FindDevice(m_usbDevice, false, IOHIDEventDriver::kClassName);
                OSPtr<IOService> owner = DevTree::FindDevice(pointing.get(), true, QvHidInterface::kClassName);
                if (auto *driver = OSDynamicCast<QvHidInterface>(owner.get()))
                    nub->InitQvMouse(driver->CreateInterfaceWrapper(), m_core.productID);
            }
            pass = keyboard->HandleReport(report);
        }
    } else if (m_primaryUsage == 2) {
        if (auto mouse = m_core.MouseEndpointForReport())
            pass = mouse->HandleReport(report);
    }
    PassOn(pass, report, type, options);
    return kIOReturnSuccess;
}

} // namespace qv
