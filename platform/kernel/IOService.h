#pragma once
// A service of the plane: the driver lifecycle (init, probe, start, stop,
// terminate), attachment to a provider, and registration for matching.
// Registered services can be found by class name from anywhere, as user
// space finds them. start and stop run on the thread that matches or
// terminates; everything else may be called from any thread.

#include "platform/kernel/IOReturn.h"
#include "platform/kernel/IORegistryEntry.h"

#include <atomic>
#include <cstdint>
#include <string_view>
#include <vector>

namespace qv::kernel {

class IOService : public IORegistryEntry
{
    QV_KERNEL_CLASS(IOService, IORegistryEntry)
public:
    bool init(OSDictionary *dictionary = nullptr) override;
    // Answers the service that should drive the provider (normally this).
    virtual IOService *probe(IOService *provider, std::int32_t *score);
    virtual bool start(IOService *provider);
    virtual void stop(IOService *provider);
    virtual bool willTerminate(IOService *provider, IOOptionBits options);

    virtual bool attach(IOService *provider);
    virtual void detach(IOService *provider);

    IOService *getProvider() const;
    OSPtr<IOService> copyProvider() const;
    bool isInactive() const { return m_inactive.load(); }
    bool isStarted() const { return m_started.load(); }

    // Marks this service and the clients that have no other provider
    // inactive, then stops and detaches them, clients first.
    bool terminate(IOOptionBits options = 0);

    // Makes the service findable and runs driver matching on it.
    void registerService();
    bool isRegistered() const { return m_registered.load(); }

    // Registered, active services of the class (retained), in registration
    // order.
    static std::vector<OSPtr<IOService>> getMatchingServices(std::string_view className);

protected:
    void free() override;

private:
    void unregister();

    std::atomic<bool> m_inactive{false};
    std::atomic<bool> m_started{false};
    std::atomic<bool> m_registered{false};
};

} // namespace qv::kernel
