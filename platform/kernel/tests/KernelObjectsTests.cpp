// Reference counting, the service plane, the service life cycle and driver
// matching.

#include "platform/kernel/IOCatalogue.h"
#include "platform/kernel/IOService.h"
#include "platform/kernel/OSData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv::kernel {
namespace {

std::vector<std::string> gEvents;

class Recorder : public IOService
{
    QV_KERNEL_CLASS(Recorder, IOService)
public:
    explicit Recorder(std::string name = {}, bool startResult = true, std::int32_t bonus = 0)
        : m_name(std::move(name)), m_startResult(startResult), m_bonus(bonus)
    {
    }
    IOService *probe(IOService *provider, std::int32_t *score) override
    {
        *score += m_bonus;
        return super::probe(provider, score);
    }
    bool start(IOService *provider) override
    {
        gEvents.push_back("start " + m_name);
        return m_startResult && super::start(provider);
    }
    void stop(IOService *provider) override
    {
        gEvents.push_back("stop " + m_name);
        super::stop(provider);
    }
    std::string m_name;

protected:
    void free() override
    {
        gEvents.push_back("free " + m_name);
        super::free();
    }

private:
    bool m_startResult;
    std::int32_t m_bonus;
};

class Special final : public Recorder
{
    QV_KERNEL_CLASS(Special, Recorder)
public:
    using Recorder::Recorder;
};

TEST(OSObject, LastReleaseFreesOnceAndHandlesCountReferences)
{
    gEvents.clear();
    {
        OSPtr<Recorder> a = OSMake<Recorder>("a");
        OSPtr<Recorder> b = a;
        EXPECT_EQ(a->getRetainCount(), 2);
        OSPtr<IOService> c = std::move(b);
        EXPECT_FALSE(b);
        EXPECT_EQ(a->getRetainCount(), 2);
        EXPECT_TRUE(a->tryRetain());
        a->release();
        c.reset();
        EXPECT_EQ(a->getRetainCount(), 1);
        EXPECT_TRUE(gEvents.empty());
    }
    EXPECT_EQ(gEvents, std::vector<std::string>{"free a"});
}

TEST(OSObject, ClassNamesFollowTheChain)
{
    auto s = OSMake<Special>("s");
    EXPECT_EQ(s->getClassName(), "Special");
    for (const char *name : {"Special", "Recorder", "IOService", "IORegistryEntry", "OSObject"})
        EXPECT_TRUE(s->isKindOfClass(name)) << name;
    EXPECT_FALSE(s->isKindOfClass("OSData"));
    EXPECT_EQ(OSDynamicCast<Special>(static_cast<OSObject *>(s.get())), s.get());
    EXPECT_EQ(OSDynamicCast<OSData>(static_cast<OSObject *>(s.get())), nullptr);
}

TEST(IORegistryEntry, LinksAndPropertiesBothWays)
{
    auto parent = OSMake<IOService>();
    auto child = OSMake<IOService>();
    parent->init();
    child->init();
    ASSERT_TRUE(child->attach(parent.get()));
    EXPECT_TRUE(child->attach(parent.get())); // once only
    EXPECT_EQ(parent->getChildIterator().size(), 1u);
    EXPECT_EQ(child->getProvider(), parent.get());
    EXPECT_TRUE(child->isParent(parent.get()));
    child->detach(parent.get());
    EXPECT_TRUE(parent->getChildIterator().empty());
    EXPECT_EQ(child->getProvider(), nullptr);

    child->setProperty("n", OSNumberValue(0xFFFF, 16));
    child->setProperty("s", std::string("x"));
    EXPECT_EQ(child->getNumberProperty("n")->signedValue(), -1);
    EXPECT_EQ(child->getNumberProperty("n")->value, 0xFFFFu);
    EXPECT_FALSE(child->getNumberProperty("s"));
    child->removeProperty("n");
    EXPECT_FALSE(child->getNumberProperty("n"));

    auto dict = OSDictionary::withCapacity();
    dict->setObject("k", OSNumberValue(5));
    auto entry = OSMake<IOService>();
    entry->init(dict.get());
    dict->setObject("k", OSNumberValue(6)); // the entry keeps its own copy
    EXPECT_EQ(entry->getNumberProperty("k")->value, 5u);
}

TEST(IOService, TerminateStopsClientsFirstAndSparesClientsWithAnotherProvider)
{
    gEvents.clear();
    auto root = OSMake<Recorder>("root");
    auto other = OSMake<Recorder>("other");
    auto only = OSMake<Recorder>("only");
    auto shared = OSMake<Recorder>("shared");
    auto grandchild = OSMake<Recorder>("grandchild");
    for (auto *s : {root.get(), other.get(), only.get(), shared.get(), grandchild.get()})
        s->init();
    only->attach(root.get());
    only->start(root.get());
    grandchild->attach(only.get());
    grandchild->start(only.get());
    shared->attach(root.get());
    shared->attach(other.get());
    shared->start(root.get());
    root->registerService();
    only->registerService();
    gEvents.clear();

    EXPECT_EQ(IOService::getMatchingServices("Recorder").size(), 2u);
    EXPECT_TRUE(root->terminate());
    EXPECT_FALSE(root->terminate());
    EXPECT_EQ(gEvents, (std::vector<std::string>{"stop grandchild", "stop only"}));
    EXPECT_TRUE(only->isInactive());
    EXPECT_TRUE(grandchild->isInactive());
    EXPECT_FALSE(shared->isInactive());
    EXPECT_FALSE(shared->isParent(root.get()));
    EXPECT_TRUE(shared->isParent(other.get()));
    EXPECT_TRUE(IOService::getMatchingServices("Recorder").empty());
    shared->detach(other.get());
}

TEST(IOCatalogue, MatchesByProviderClassAndKeysAndStartsTheBestProbe)
{
    gEvents.clear();
    auto &catalogue = IOCatalogue::shared();
    catalogue.reset();
    catalogue.registerClass("Recorder", [] { return OSPtr<IOService>(OSMake<Recorder>("low", true, 0)); });
    catalogue.registerClass("Special", [] { return OSPtr<IOService>(OSMake<Special>("high", false, 50)); });
    auto personality = [](const char *cls, const char *provider, int product) {
        auto p = OSDictionary::withCapacity();
        p->setObject("IOClass", std::string(cls));
        p->setObject("IOProviderClass", std::string(provider));
        p->setObject("idProduct", OSNumberValue(static_cast<std::uint64_t>(product)));
        return p;
    };
    catalogue.addDrivers({personality("Recorder", "IOService", 7), personality("Special", "IOService", 7),
                          personality("Recorder", "IOService", 8), personality("Recorder", "OSData", 7),
                          personality("Nothing", "IOService", 7)});

    struct Case
    {
        const char *name;
        std::optional<int> product;
        std::size_t matches;
    };
    const Case cases[] = {{"product 7", 7, 3}, {"product 9", 9, 0}, {"no product property", {}, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto provider = OSMake<IOService>();
        provider->init();
        if (c.product)
            provider->setProperty("idProduct", OSNumberValue(static_cast<std::uint64_t>(*c.product)));
        EXPECT_EQ(catalogue.matchingPersonalities(provider.get()).size(), c.matches);
    }

    // The better probe fails to start, so the other one drives the provider.
    auto provider = OSMake<IOService>();
    provider->init();
    provider->setProperty("idProduct", OSNumberValue(7));
    provider->registerService();
    EXPECT_EQ(gEvents, (std::vector<std::string>{"start high", "start low", "free high"}));
    const auto children = provider->getChildIterator();
    ASSERT_EQ(children.size(), 1u);
    EXPECT_EQ(static_cast<Recorder *>(children[0].get())->m_name, "low");
    provider->terminate();
    catalogue.reset();
}

} // namespace
} // namespace qv::kernel
