#pragma once
// The declarative description of the store's object model. Every entity is
// one row of constexpr tables (QvEntityTable.h); the schema, the dictionary
// form (EntityDetails) and the predicates are all driven by these rows, so a
// new entity, attribute or relationship is a new row and nothing else.
//
// Storage: one SQLite table per entity, named after it. A table has "_pk",
// one column per own attribute (named by its record key), "_kinds" (type
// tags of values whose kind the column's declared type does not imply) and
// one link column per relationship that targets the entity (named by the
// relationship's inverse). A sub-entity's table holds only its own
// attributes and shares "_pk" with its base's table; the root table of a
// family with sub-entities records each row's concrete entity in "_entity".

#include <span>
#include <string_view>

namespace qv {

// What a column is expected to hold. The stored value keeps its exact
// property-list kind whatever this says; the type only decides how a bare
// SQLite value reads back (INTEGER as bool or integer, TEXT as date or
// string), so the common case needs no type tag.
enum class AttributeType : unsigned char { Any, String, Integer, Double, Bool, Date, Data };

// A check made on import; a value that fails it is ignored.
enum class AttributeCheck : unsigned char { None, StringOnly };

struct AttributeDescriptor
{
    std::string_view name;  // record key, and the column
    std::string_view key;   // dictionary key; empty: not part of the dictionary form
    AttributeType type = AttributeType::Any;
    AttributeCheck check = AttributeCheck::None;
    bool identity = false;  // one of the attributes that getDetails/setDetails carry
    bool indexed = false;   // the column has an index of its own (a key that look-ups name)
};

enum class RelationshipKind : unsigned char { ToOne, ToMany };

// How the dictionary form carries a relationship.
enum class RebuildRule : unsigned char {
    Hidden,      // not part of the dictionary form at all
    ExportOnly,  // read into the dictionary, never written from it
    SingleChild, // to-one: a present key deletes the child and makes a new one
    Replacing,   // to-many: a present key deletes the children and makes one per entry
    Detaching,   // to-many: as Replacing, and an absent key empties the relationship
    Merging,     // to-many: entries matched to children by `matchBy`; absent key keeps
};

// What happens to the children when their parent is deleted.
enum class DeleteRule : unsigned char { Cascade, Nullify };

// How a to-many relationship numbers the children it makes from a list.
enum class Numbering : unsigned char {
    None,
    BeforeFill,  // position in the array, set before the entry is applied (the entry may override)
    AfterImport, // running count of the children made, set after the entry is applied
};

struct RelationshipDescriptor
{
    std::string_view name;    // record key
    std::string_view key;     // dictionary key
    std::string_view target;  // child entity
    std::string_view inverse; // the child's link to this parent: a link column of the child's table
    RelationshipKind kind = RelationshipKind::ToMany;
    RebuildRule rule = RebuildRule::Replacing;
    DeleteRule deleteRule = DeleteRule::Cascade;
    std::string_view orderBy = {};  // to-many read sorted ascending by this child attribute
    std::string_view numberBy = {}; // child attribute that takes the number (see Numbering)
    Numbering numbering = Numbering::None;
    std::string_view matchBy = {};  // Merging: child attribute compared numerically
};

// The name under which an entity offers the child step of its import (an
// entity whose relationships create no children offers none).
enum class RebuildOperation : unsigned char {
    Relationship,       // processRelationship
    RelationshipEvent,  // processRelationshipEvent
    RelationshipDevice, // processRelationshipDevice
};

struct EntityDescriptor
{
    std::string_view name;
    std::string_view base = {}; // the entity this one derives from
    bool abstract = false;      // no record is ever of this entity itself
    std::span<const AttributeDescriptor> attributes = {};
    std::span<const RelationshipDescriptor> relationships = {};
    // The parent record's identity attributes (getDetails), read into the
    // dictionary under this key through this link column; never written back.
    std::string_view parentDetailsKey = {};
    std::string_view parentDetailsLink = {};
    RebuildOperation rebuild = RebuildOperation::Relationship;
};

// Row helpers, so that the tables read as tables.
constexpr AttributeDescriptor attribute(std::string_view name, std::string_view key,
                                        AttributeType type = AttributeType::Any,
                                        AttributeCheck check = AttributeCheck::None)
{
    return {name, key, type, check, false};
}

// Record key and dictionary key alike.
constexpr AttributeDescriptor same(std::string_view name, AttributeType type = AttributeType::Any)
{
    return {name, name, type, AttributeCheck::None, false};
}

constexpr AttributeDescriptor identity(std::string_view name, AttributeType type)
{
    return {name, name, type, AttributeCheck::None, true};
}

// A key that look-ups name: its column gets an index.
constexpr AttributeDescriptor indexed(AttributeDescriptor a)
{
    a.indexed = true;
    return a;
}

// Stored, but never part of the dictionary form.
constexpr AttributeDescriptor internal(std::string_view name, AttributeType type)
{
    return {name, {}, type, AttributeCheck::None, false};
}

constexpr RelationshipDescriptor toOne(std::string_view name, std::string_view key,
                                       std::string_view target, std::string_view inverse,
                                       RebuildRule rule = RebuildRule::SingleChild)
{
    return {name, key, target, inverse, RelationshipKind::ToOne, rule};
}

constexpr RelationshipDescriptor toMany(std::string_view name, std::string_view key,
                                        std::string_view target, std::string_view inverse,
                                        RebuildRule rule = RebuildRule::Replacing)
{
    return {name, key, target, inverse, RelationshipKind::ToMany, rule};
}

// A to-many relationship whose children carry their position in `attribute`
// and are read back sorted by it.
constexpr RelationshipDescriptor numbered(RelationshipDescriptor r, std::string_view attribute,
                                          Numbering numbering)
{
    r.orderBy = attribute;
    r.numberBy = attribute;
    r.numbering = numbering;
    return r;
}

constexpr RelationshipDescriptor mergedBy(RelationshipDescriptor r, std::string_view attribute)
{
    r.rule = RebuildRule::Merging;
    r.matchBy = attribute;
    return r;
}

} // namespace qv
