#pragma once
// The driver catalogue: the personalities (matching dictionaries) of the
// loaded drivers and a factory per driver class. When a service registers,
// every personality whose provider class and match keys fit it makes a
// driver candidate; candidates are probed and the best score is started
// first, the next one only if it fails. Thread-safe.
//
// Personality keys: "IOClass" (driver class), "IOProviderClass", optional
// "IOProbeScore", and match keys compared with the provider's properties
// when present: "idVendor", "idProduct", "bInterfaceNumber", "VendorID",
// "ProductID", "PrimaryUsagePage", "PrimaryUsage".

#include "platform/kernel/OSDictionary.h"
#include "platform/kernel/OSPtr.h"

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace qv::kernel {

class IOService;

class IOCatalogue
{
public:
    using Factory = std::function<OSPtr<IOService>()>;

    static IOCatalogue &shared();

    void registerClass(std::string_view className, Factory factory);
    void addDrivers(const std::vector<OSPtr<OSDictionary>> &personalities);
    // Drops every personality and class (tests, host shut-down).
    void reset();

    // Personalities that match the provider, best probe score first.
    std::vector<OSPtr<OSDictionary>> matchingPersonalities(IOService *provider) const;
    // Starts the best matching driver on the provider; answers it or none.
    OSPtr<IOService> startMatching(IOService *provider);

    static bool personalityMatches(const OSDictionary &personality, const IOService &provider);

private:
    mutable std::mutex m_lock;
    std::map<std::string, Factory, std::less<>> m_factories;
    std::vector<OSPtr<OSDictionary>> m_personalities;
};

} // namespace qv::kernel
