#pragma once
// The state every interface driver keeps (each driver has its own copy) and
// the nub and wrapper operations the three drivers share.

#include "Drivers/QuorvikHid/QvHidDevice.h"
#include "Drivers/QuorvikHid/QvInterfaceWrapper.h"
#include "platform/kernel/OSDictionary.h"

#include <atomic>
#include <cstdint>
#include <string_view>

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

    // A number property of the entry, or the fallback when it has none.
    static std::int32_t NumberOr(const kernel::IORegistryEntry &entry, std::string_view key,
                                 std::int32_t fallback);

    // Before a Bluetooth driver's base start: the ids from the personality
    // and the driver, and a nub of the driver's own. False when the driver's
    // ProductID is not the personality's or there is no nub.
    bool PrepareWirelessStart(kernel::IOService *driver);
    // After the base start: on success records the location (read from
    // locationSource) and sets the nub's device up; otherwise gives the nub
    // back. Answers started.
    bool FinishStart(bool started, const kernel::IORegistryEntry &locationSource, kernel::IOService *self);
    // Sets the nub's device up for this interface.
    void InitNubDevice();
    // The nub's mouse endpoint, setting the device up first when it has none.
    kernel::OSPtr<QvMouse> MouseEndpointForReport();
};

} // namespace qv
