#include "platform/kernel/IOCatalogue.h"

#include "platform/kernel/IOService.h"

#include <algorithm>
#include <array>

namespace qv::kernel {

namespace {
constexpr std::array<std::string_view, 7> kMatchKeys = {
    "idVendor", "idProduct", "bInterfaceNumber", "VendorID", "ProductID", "PrimaryUsagePage", "PrimaryUsage",
};

std::string stringOf(const OSValue &value)
{
    const auto *s = std::get_if<std::string>(&value);
    return s ? *s : std::string();
}
} // namespace

IOCatalogue &IOCatalogue::shared()
{
    static IOCatalogue catalogue;
    return catalogue;
}

void IOCatalogue::registerClass(std::string_view className, Factory factory)
{
    std::lock_guard guard(m_lock);
    m_factories.insert_or_assign(std::string(className), std::move(factory));
}

void IOCatalogue::addDrivers(const std::vector<OSPtr<OSDictionary>> &personalities)
{
    std::lock_guard guard(m_lock);
    for (const auto &p : personalities) {
        if (p)
            m_personalities.push_back(p->copy());
    }
}

void IOCatalogue::reset()
{
    std::lock_guard guard(m_lock);
    m_factories.clear();
    m_personalities.clear();
}

bool IOCatalogue::personalityMatches(const OSDictionary &personality, const IOService &provider)
{
    const std::string providerClass = stringOf(personality.getObject("IOProviderClass"));
    if (providerClass.empty() || !provider.isKindOfClass(providerClass))
        return false;
    for (std::string_view key : kMatchKeys) {
        const auto wanted = personality.getNumber(key);
        if (!wanted)
            continue;
        const auto have = provider.getNumberProperty(key);
        if (!have || have->value != wanted->value)
            return false;
    }
    return true;
}

std::vector<OSPtr<OSDictionary>> IOCatalogue::matchingPersonalities(IOService *provider) const
{
    std::vector<OSPtr<OSDictionary>> found;
    if (!provider)
        return found;
    {
        std::lock_guard guard(m_lock);
        for (const auto &p : m_personalities) {
            if (personalityMatches(*p, *provider))
                found.push_back(p);
        }
    }
    auto score = [](const OSPtr<OSDictionary> &p) {
        const auto n = p->getNumber("IOProbeScore");
        return n ? n->signedValue() : 0;
    };
    std::stable_sort(found.begin(), found.end(),
                     [&](const auto &a, const auto &b) { return score(a) > score(b); });
    return found;
}

OSPtr<IOService> IOCatalogue::startMatching(IOService *provider)
{
    struct Candidate
    {
        OSPtr<IOService> driver;
        std::int32_t score;
    };
    std::vector<Candidate> candidates;
    for (const auto &personality : matchingPersonalities(provider)) {
        Factory factory;
        {
            std::lock_guard guard(m_lock);
            const auto it = m_factories.find(stringOf(personality->getObject("IOClass")));
            if (it == m_factories.end())
                continue;
            factory = it->second;
        }
        OSPtr<IOService> driver = factory();
        auto copy = personality->copy();
        if (!driver || !driver->init(copy.get()))
            continue;
        if (!driver->attach(provider))
            continue;
        const auto initial = personality->getNumber("IOProbeScore");
        std::int32_t score = initial ? static_cast<std::int32_t>(initial->signedValue()) : 0;
        IOService *chosen = driver->probe(provider, &score);
        if (chosen != driver.get()) {
            driver->detach(provider);
            continue;
        }
        candidates.push_back({driver, score});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto &a, const auto &b) { return a.score > b.score; });

    OSPtr<IOService> started;
    for (auto &c : candidates) {
        if (!started && !provider->isInactive() && c.driver->start(provider)) {
            started = c.driver;
            continue;
        }
        c.driver->detach(provider);
    }
    return started;
}

} // namespace qv::kernel
