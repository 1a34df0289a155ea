#pragma once
// One stored record of an entity, seen through the working context that
// fetched or made it, and its dictionary form (EntityDetails) both ways.
// Every entity's rules come from its descriptor rows: which keys it carries,
// how its children are rebuilt (single child, replacing, detaching, merging),
// numbering and order of its lists. A record is valid while its context
// lives, and is used on that context's thread only.

#include "plugins/core-storage/Classes/Entities/QvEntityDescriptor.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace qv {

class QvCoreDataContext;
struct QvEntityInfo;
struct QvLinkInfo;

class QvEntityRecord
{
public:
    QvEntityRecord() = default;
    QvEntityRecord(QvCoreDataContext *context, const QvEntityInfo *entity, qint64 pk)
        : _context(context), _entity(entity), _pk(pk)
    {
    }

    bool isValid() const { return _context && _entity && _pk > 0; }
    QvCoreDataContext *context() const { return _context; }
    const QvEntityInfo *entity() const { return _entity; }
    QString entityName() const;
    qint64 pk() const { return _pk; }
    bool operator==(const QvEntityRecord &other) const
    {
        return _context == other._context && _entity == other._entity && _pk == other._pk;
    }

    // The record as EntityDetails: each attribute that holds a value under its
    // key, each to-one child that exists as its dictionary, each to-many
    // relationship as an array (empty when it has no children).
    QVariantMap getDictionaryDetails() const;

    // Applies EntityDetails: each attribute whose key holds a value takes it
    // (an absent key keeps it), then the children are rebuilt by their rules.
    // 3 when `details` is no dictionary, else 0. Values that no rule accepts
    // (a child list that is no array, a child that is no dictionary, a value
    // that fails its attribute's check or has no property-list form) are
    // ignored.
    [[nodiscard]] int setDictionaryDetails(const QVariant &details) const;
    // The child step of setDictionaryDetails alone, under the name that the
    // record's entity gives it (most entities processRelationship; key maps,
    // side panels, macros, calibration lists, preset calibrations and
    // inter-device functions processRelationshipEvent; users and the local
    // user processRelationshipDevice). A name the entity does not offer, or
    // no dictionary, does nothing.
    void processRelationship(const QVariant &details) const;
    void processRelationshipEvent(const QVariant &details) const;
    void processRelationshipDevice(const QVariant &details) const;

    // The identity attributes only (a device's "DeviceType", "DeviceName",
    // "PID", "VID").
    QVariantMap getDetails() const;
    [[nodiscard]] int setDetails(const QVariant &details) const;

    // A new record made from EntityDetails (as a new record followed by
    // setDictionaryDetails), linked to its parent when `link` is given.
    // Invalid when `details` is no dictionary or the record cannot be made.
    static QvEntityRecord insertWithDetails(QvCoreDataContext &context, const QvEntityInfo &entity,
                                            const QVariant &details, const QvLinkInfo *link = nullptr,
                                            qint64 parent = 0);

    // One attribute by its record key; invalid when unset or unknown.
    QVariant value(QStringView recordKey) const;

private:
    void rebuild(RebuildOperation operation, const QVariant &details) const;

    QvCoreDataContext *_context = nullptr;
    const QvEntityInfo *_entity = nullptr;
    qint64 _pk = 0;
};

} // namespace qv
