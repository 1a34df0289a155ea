#pragma once
// The object model resolved from the descriptor tables: entities with their
// inherited attributes and relationships, and the link columns that tie a
// child's table to its parent's. Built once, read-only afterwards, so any
// thread may use it.

#include "plugins/core-storage/Classes/Entities/QvEntityDescriptor.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <optional>

namespace qv {

struct QvEntityInfo;
struct QvRelationshipInfo;

struct QvAttributeInfo
{
    const AttributeDescriptor *descriptor = nullptr;
    const QvEntityInfo *owner = nullptr; // the entity whose table holds the column
    QByteArray column;                   // unquoted column name
    QString name;                        // record key
    QString key;                         // dictionary key (empty: not in the dictionary form)
};

// A link column in `holder`'s table that points at a row of `parent`'s table.
struct QvLinkInfo
{
    QByteArray column;
    QString name;
    const QvEntityInfo *holder = nullptr;
    const QvEntityInfo *parent = nullptr;
    const QvRelationshipInfo *relationship = nullptr;
};

struct QvRelationshipInfo
{
    const RelationshipDescriptor *descriptor = nullptr;
    const QvEntityInfo *owner = nullptr; // the entity that declares it
    const QvEntityInfo *target = nullptr;
    const QvLinkInfo *link = nullptr;
    QString name;
    QString key;
    const QvAttributeInfo *orderBy = nullptr;
    const QvAttributeInfo *numberBy = nullptr;
    const QvAttributeInfo *matchBy = nullptr;

    bool isToMany() const { return descriptor->kind == RelationshipKind::ToMany; }
    RebuildRule rule() const { return descriptor->rule; }
};

struct QvEntityInfo
{
    const EntityDescriptor *descriptor = nullptr;
    QByteArray table; // unquoted table name (the entity's name)
    QString name;
    const QvEntityInfo *base = nullptr;
    const QvEntityInfo *root = nullptr;
    QList<const QvEntityInfo *> chain;       // root first, this entity last
    QList<const QvEntityInfo *> subentities; // direct sub-entities
    bool hasEntityColumn = false;            // root of a family: "_entity" names each row's entity

    QList<const QvAttributeInfo *> ownAttributes;
    QList<const QvAttributeInfo *> attributes; // whole chain, root's first
    QList<const QvAttributeInfo *> identityAttributes;
    QList<const QvRelationshipInfo *> ownRelationships;
    QList<const QvRelationshipInfo *> relationships; // whole chain, root's first
    QList<const QvLinkInfo *> ownLinks;              // link columns of this entity's own table
    QList<const QvLinkInfo *> links;                 // whole chain
    const QvLinkInfo *parentDetailsLink = nullptr;
    QString parentDetailsKey;
    // The child step this entity offers; none when no relationship of its
    // chain makes children from the dictionary form.
    std::optional<RebuildOperation> rebuildOperation;

    bool isAbstract() const { return descriptor->abstract; }
    bool isKindOf(const QvEntityInfo *other) const;
    const QvAttributeInfo *attribute(QStringView name) const;
    const QvLinkInfo *link(QStringView column) const;
    const QvRelationshipInfo *relationship(QStringView name) const;
};

class QvEntityModel
{
public:
    // The model of this build's descriptor tables.
    static const QvEntityModel &shared();

    // A model of other rows (tests of the resolution itself).
    explicit QvEntityModel(const QList<std::span<const EntityDescriptor>> &tables);
    QvEntityModel(const QvEntityModel &) = delete;
    QvEntityModel &operator=(const QvEntityModel &) = delete;

    const QvEntityInfo *entity(QStringView name) const;
    const QList<const QvEntityInfo *> &entities() const { return _entityList; }
    // Faults found in the tables (unknown targets, clashing column names, ...);
    // empty for a sound table. A faulty row is left out of the model.
    const QStringList &problems() const { return _problems; }

private:
    void resolve(const QList<std::span<const EntityDescriptor>> &tables);

    std::deque<QvEntityInfo> _entities;
    std::deque<QvAttributeInfo> _attributes;
    std::deque<QvRelationshipInfo> _relationships;
    std::deque<QvLinkInfo> _links;
    QList<const QvEntityInfo *> _entityList;
    QStringList _problems;
};

} // namespace qv
