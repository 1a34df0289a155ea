#pragma once
// The per-product set-up of the nub: for each product id and interface
// number, which endpoints are made with which capabilities, whether their
// interfaces are recorded for re-creation, and when the nub is published.
// It comes from the driver's property list (the host loads it); products
// not in the table are set up from their personalities. The installed
// table is read by any thread.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

struct QvEndpointSetup
{
    enum class Kind { Mouse, MouseNoEndpoint, Keyboard, KeyboardNoSystem, SpecialKey, Consumer };
    Kind kind = Kind::Mouse;
    std::optional<std::uint32_t> capabilities; // none: the endpoint keeps 0
    bool recordWrapper = false;
    bool mapFunctionKeys = false;
};

struct QvInterfaceSetup
{
    enum class Mode { Refused, Endpoints, ByPersonality, ByPersonalitySpecialKeyOnly };
    enum class Publish { Never, WhenKeyboard, WhenSpecialKey };
    Mode mode = Mode::Refused;
    std::vector<QvEndpointSetup> endpoints;
    Publish publish = Publish::Never;
};

struct QvProductSetup
{
    std::int32_t productId = -1;
    // Without an interface table every interface is set up by personality.
    bool hasInterfaceTable = false;
    std::map<std::int32_t, QvInterfaceSetup> interfaces;
    QvInterfaceSetup otherInterfaces; // any number not in the map
    // Re-creation of missing endpoints from the recorded interfaces: the
    // mouse with these capabilities and a keyboard without system keyboard,
    // instead of by the recorded interfaces' personalities.
    bool reInitCombined = false;
    std::uint32_t reInitMouseCapabilities = 0;
    // A special-key interface whose descriptor fails the test becomes a
    // keyboard interface with these capabilities on this interface number.
    std::optional<std::int32_t> specialKeyFallbackInterface;
    std::uint32_t specialKeyFallbackCapabilities = 0;
};

class QvProductTable
{
public:
    void Add(QvProductSetup product);
    const QvProductSetup *Find(std::int32_t productId) const;
    // The rule of one interface of a product.
    QvInterfaceSetup Rule(std::int32_t productId, std::int32_t interfaceNumber) const;
    std::vector<std::int32_t> ProductIds() const;

    // The table in force (empty until one is installed).
    static std::shared_ptr<const QvProductTable> Current();
    static void Install(std::shared_ptr<const QvProductTable> table);

private:
    std::map<std::int32_t, QvProductSetup> m_products;
};

} // namespace qv
