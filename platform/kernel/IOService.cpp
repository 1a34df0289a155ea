#include "platform/kernel/IOService.h"

#include "platform/kernel/IOCatalogue.h"

#include <algorithm>
#include <mutex>

namespace qv::kernel {

namespace {
struct ServiceList
{
    std::mutex lock;
    std::vector<IOService *> services; // not retained: entries leave in free()
};

ServiceList &registered()
{
    static ServiceList list;
    return list;
}
} // namespace

bool IOService::init(OSDictionary *dictionary)
{
    return super::init(dictionary);
}

IOService *IOService::probe(IOService *, std::int32_t *)
{
    return this;
}

bool IOService::start(IOService *)
{
    m_started = true;
    return true;
}

void IOService::stop(IOService *)
{
    m_started = false;
}

bool IOService::willTerminate(IOService *, IOOptionBits)
{
    return true;
}

bool IOService::attach(IOService *provider)
{
    return attachToParent(provider);
}

void IOService::detach(IOService *provider)
{
    detachFromParent(provider);
}

IOService *IOService::getProvider() const
{
    return copyProvider().get();
}

OSPtr<IOService> IOService::copyProvider() const
{
    for (const auto &parent : getParentIterator()) {
        if (auto *service = OSDynamicCast<IOService>(parent.get()))
            return OSPtr<IOService>::retain(service);
    }
    return {};
}

bool IOService::terminate(IOOptionBits options)
{
    bool expected = false;
    if (!m_inactive.compare_exchange_strong(expected, true))
        return false;
    OSPtr<IOService> self = OSPtr<IOService>::retain(this);
    unregister();

    for (const auto &child : getChildIterator()) {
        auto *client = OSDynamicCast<IOService>(child.get());
        if (!client)
            continue;
        bool otherProvider = false;
        for (const auto &parent : client->getParentIterator()) {
            auto *p = OSDynamicCast<IOService>(parent.get());
            if (p && p != this && !p->isInactive())
                otherProvider = true;
        }
        if (otherProvider)
            client->detach(this);
        else
            client->terminate(options);
    }

    for (const auto &parent : getParentIterator()) {
        auto *provider = OSDynamicCast<IOService>(parent.get());
        if (!provider)
            continue;
        willTerminate(provider, options);
        if (m_started)
            stop(provider);
        detach(provider);
    }
    return true;
}

void IOService::registerService()
{
    if (isInactive())
        return;
    {
        auto &list = registered();
        std::lock_guard guard(list.lock);
        if (!m_registered.exchange(true))
            list.services.push_back(this);
    }
    IOCatalogue::shared().startMatching(this);
}

std::vector<OSPtr<IOService>> IOService::getMatchingServices(std::string_view className)
{
    std::vector<OSPtr<IOService>> found;
    auto &list = registered();
    std::lock_guard guard(list.lock);
    for (IOService *service : list.services) {
        if (service->isInactive() || !service->isKindOfClass(className))
            continue;
        // A service whose last reference is being given back is skipped.
        if (service->tryRetain())
            found.push_back(OSPtr<IOService>::adopt(service));
    }
    return found;
}

void IOService::unregister()
{
    auto &list = registered();
    std::lock_guard guard(list.lock);
    if (!m_registered.exchange(false))
        return;
    list.services.erase(std::remove(list.services.begin(), list.services.end(), this),
                        list.services.end());
}

void IOService::free()
{
    unregister();
    super::free();
}

} // namespace qv::kernel
