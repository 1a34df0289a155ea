// Lighting: per-LED settings, zone effect lists with their colours and key
// colours, the follow setting, and the lighting layers with their tier lists.
#include "plugins/core-storage/Classes/Entities/QvEntityTable.h"

namespace qv {
namespace {

using T = AttributeType;

constexpr AttributeDescriptor kLED[] = {
    same("Blue"), same("Effect"), same("EnableLED"), same("Green"), same("id"),
    same("LEDBrightness"), same("Red"),
};

constexpr AttributeDescriptor kLEDEffectID[] = {
    same("id"),
};
constexpr RelationshipDescriptor kLEDEffectIDRelationships[] = {
    toMany("ledEffectList", "LEDEffectList", "LEDEffect", "ledEffectID"),
};

constexpr AttributeDescriptor kLEDEffect[] = {
    attribute("effect", "Effect"),
    attribute("effectType", "EffectType"),
    attribute("ledDelay", "LEDDelay"),
    attribute("ledDirection", "LEDDirection"),
    attribute("ledTemplate", "LEDTemplate"),
    attribute("uuid", "UUID", T::String),
};
constexpr RelationshipDescriptor kLEDEffectRelationships[] = {
    toMany("keylist", "KeyList", "KeyColor", "ledEffect"),
    toMany("colors", "Colors", "Color", "ledEffect"),
};

constexpr AttributeDescriptor kColor[] = {
    same("id"), same("clear"),
    attribute("red", "Red"), attribute("green", "Green"), attribute("blue", "Blue"),
};

constexpr AttributeDescriptor kKeyColor[] = {
    same("row"), same("column"),
    attribute("red", "Red"), attribute("green", "Green"), attribute("blue", "Blue"),
};

constexpr AttributeDescriptor kLEDPrismelFollow[] = {
    attribute("enabled", "Enabled", T::Bool),
    attribute("pid", "PID", T::Integer),
};

constexpr AttributeDescriptor kLayerFile[] = {
    same("effect"), same("enabled"), same("uuid", T::String), attribute("version", "Version"),
    same("template"),
};
constexpr RelationshipDescriptor kLayerFileRelationships[] = {
    toMany("groups", "Groups", "EffectGroup", "layerFile"),
    toMany("layerKeys", "LayerKeys", "LayerKey", "layerFile"),
};

constexpr AttributeDescriptor kEffectGroup[] = {
    attribute("angle", "Angle"),
    attribute("duration", "Duration"),
    attribute("efx", "effect"),
    attribute("end", "End"),
    same("id"),
    attribute("pattern", "Pattern"),
    attribute("pause", "Pause"),
    attribute("repeats", "Repeats"),
    attribute("speed", "Speed"),
    attribute("split", "Split"),
    attribute("trigger", "Trigger"),
    attribute("width", "Width"),
    attribute("random", "Random"), // the group's random flag, kept as given
};
constexpr RelationshipDescriptor kEffectGroupRelationships[] = {
    toMany("colors", "Colors", "EffectColor", "effectGroup"),
    toMany("patternStops", "Stops", "Stops", "effectGroup"),
};

constexpr AttributeDescriptor kEffectColor[] = {
    attribute("blue", "Blue"), attribute("green", "Green"), same("id"), same("random"),
    attribute("red", "Red"),
};

constexpr AttributeDescriptor kStops[] = {
    attribute("blue", "Blue"), attribute("green", "Green"), same("marker"), attribute("red", "Red"),
};

constexpr AttributeDescriptor kLayerKey[] = {
    same("column"), same("id"), same("row"),
};

constexpr AttributeDescriptor kTiersFile[] = {
    same("uuid", T::String),
    attribute("version", "Version"),
};
constexpr RelationshipDescriptor kTiersFileRelationships[] = {
    toMany("tierItem", "tiers", "TierItem", "tiersFile"),
};

constexpr AttributeDescriptor kTierItem[] = {
    attribute("uuid", "UUID", T::String),
    same("level"),
};
constexpr RelationshipDescriptor kTierItemRelationships[] = {
    toOne("layerFile", "layerFile", "LayerFile", "tierItem"),
};

constexpr EntityDescriptor kEntities[] = {
    {.name = "LED", .attributes = kLED},
    {.name = "LEDEffectID", .attributes = kLEDEffectID, .relationships = kLEDEffectIDRelationships},
    {.name = "LEDEffect", .attributes = kLEDEffect, .relationships = kLEDEffectRelationships},
    {.name = "Color", .attributes = kColor},
    {.name = "KeyColor", .attributes = kKeyColor},
    {.name = "LEDPrismelFollow", .attributes = kLEDPrismelFollow},
    {.name = "LayerFile", .attributes = kLayerFile, .relationships = kLayerFileRelationships},
    {.name = "EffectGroup", .attributes = kEffectGroup, .relationships = kEffectGroupRelationships},
    {.name = "EffectColor", .attributes = kEffectColor},
    {.name = "Stops", .attributes = kStops},
    {.name = "LayerKey", .attributes = kLayerKey},
    {.name = "TiersFile", .attributes = kTiersFile, .relationships = kTiersFileRelationships},
    {.name = "TierItem", .attributes = kTierItem, .relationships = kTierItemRelationships},
};

} // namespace

std::span<const EntityDescriptor> lightingEntities()
{
    return kEntities;
}

} // namespace qv
