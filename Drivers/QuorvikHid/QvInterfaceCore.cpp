#include "Drivers/QuorvikHid/QvInterfaceCore.h"

#include "Drivers/QuorvikHid/QvMouse.h"

namespace qv {

using namespace kernel;

bool QvInterfaceCore::Init(OSDictionary *dictionary)
{
    locationID = 0xFFFFFFFFu;
    vendorID = 0xFFFFFFFFu;
    productID = -1;
    interfaceNumber = -1;
    nub.reset();
    createdNub = false;
    capabilities = 0;
    specialKeyInterface = false;
    personality.reset();
    if (!dictionary)
        return false;
    personality = dictionary->copy();
    if (const auto devType = personality->getNumber("DevType"))
        specialKeyInterface = devType->value == 3;
    if (const auto caps = personality->getNumber("Capabilities"))
        capabilities = static_cast<std::uint32_t>(caps->value);
    return true;
}

QvInterfaceWrapper *QvInterfaceCore::CreateInterfaceWrapper(QvInterfaceDriver *driver, InterfaceType type)
{
    if (!wrapper) {
        wrapper = OSMake<QvInterfaceWrapper>();
        wrapper->init();
    }
    wrapper->SetInterface(driver, type);
    return wrapper.get();
}

bool QvInterfaceCore::CreateQvHidDevice(IOService *provider)
{
    auto device = OSMake<QvHidDevice>();
    if (!device->init())
        return false;
    if (!device->attach(provider))
        return false;
    if (!device->start(provider)) {
        device->detach(provider);
        return false;
    }
    nub = std::move(device);
    createdNub = true;
    return true;
}

void QvInterfaceCore::DestroyQvHidDevice(IOService *self)
{
    if (!nub)
        return;
    if (createdNub && nub->isParent(self)) {
        if (nub->isStarted())
            nub->stop(self);
        nub->detach(self);
    }
    createdNub = false;
    if (nub->getRetainCount() == 1)
        nub->TermDevice();
    nub.reset();
}

void QvInterfaceCore::Free()
{
    personality.reset();
    if (wrapper)
        wrapper->ClearInterface();
    wrapper.reset();
}

std::int32_t QvInterfaceCore::NumberOr(const IORegistryEntry &entry, std::string_view key, std::int32_t fallback)
{
    const auto n = entry.getNumberProperty(key);
    return n ? static_cast<std::int32_t>(n->value) : fallback;
}

bool QvInterfaceCore::PrepareWirelessStart(IOService *driver)
{
    const auto personalityNumber = [this](std::string_view key) {
        const auto n = personality ? personality->getNumber(key) : std::nullopt;
        return n ? static_cast<std::int32_t>(n->value) : -1;
    };
    vendorID = static_cast<std::uint32_t>(personalityNumber("VendorID"));
    productID = personalityNumber("ProductID");
    interfaceNumber = NumberOr(*driver, "bInterfaceNumber", -1);
    if (NumberOr(*driver, "ProductID", 0) != productID)
        return false;
    if (!nub && !CreateQvHidDevice(driver))
        return false;
    return static_cast<bool>(nub);
}

bool QvInterfaceCore::FinishStart(bool started, const IORegistryEntry &locationSource, IOService *self)
{
    if (started) {
        locationID = static_cast<std::uint32_t>(NumberOr(locationSource, "LocationID", -1));
        InitNubDevice();
    } else {
        DestroyQvHidDevice(self);
    }
    return started;
}

void QvInterfaceCore::InitNubDevice()
{
    nub->InitDevice(wrapper.get(), productID, interfaceNumber, personality.get());
}

OSPtr<QvMouse> QvInterfaceCore::MouseEndpointForReport()
{
    if (!nub->MouseEndpoint())
        InitNubDevice();
    return nub->MouseEndpoint();
}

} // namespace qv
