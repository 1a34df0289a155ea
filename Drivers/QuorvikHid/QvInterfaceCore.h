#pragma once
// The state every interface driver keeps (each driver has its own copy) and
// the nub and wrapper operations the three drivers share.

#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvInterfaceWrapper.h"
#include "platform/kernel/OSDictionary.h"

#include <atomic>
#include <cstdint>

namespace qv {

class QvInterfaceCore
{
public:
    std::uint32_t locationID = 0xFFFFFFFFu;
    std::uint32_t vendorID = 0xFFFFFFFFu;
    std::int32_t productID = -1;
    std::int32_t interfaceNumber = -1;
    kernel::OSPtr<QvHidDevice> nub;
    bool createdNub = false;
    kernel::OSPtr<QvInterfaceWrapper> wrapper;
    kernel::OSPtr<kernel::OSDictionary> personality;
    std::uint32_t capabilities = 0;
    bool specialKeyInterface = false;

    // Clears the fields and keeps a copy of the personality; false when
    // there is none. Reads DevType 3 (special keys) and "Capabilities".
    bool Init(kernel::OSDictionary *dictionary);
    QvInterfaceWrapper *CreateInterfaceWrapper(QvInterfaceDriver *driver, InterfaceType type);
    // Makes, attaches and starts a nub below the provider.
    bool CreateQvHidDevice(kernel::IOService *provider);
    // The creator stops and detaches the nub; the last holder deletes its
    // endpoints; every holder gives its reference back.
    void DestroyQvHidDevice(kernel::IOService *self);
    void Free();
};

} // namespace qv
