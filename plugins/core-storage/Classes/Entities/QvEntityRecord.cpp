#include "plugins/core-storage/Classes/Entities/QvEntityRecord.h"

#include "plugins/core-storage/Classes/Classes/QvCoreDataContext.h"
#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"

#include <QVariantList>

#include <optional>

namespace qv {
namespace {

bool isMap(const QVariant &v)
{
    return v.typeId() == QMetaType::QVariantMap || v.typeId() == QMetaType::QVariantHash;
}

QVariantMap toMap(const QVariant &v)
{
    if (v.typeId() == QMetaType::QVariantHash) {
        const QVariantHash hash = v.toHash();
        QVariantMap map;
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
        return map;
    }
    return v.toMap();
}

bool isList(const QVariant &v)
{
    return v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList;
}

std::optional<long double> number(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        break;
    default:
        return std::nullopt;
    }
    if (v.typeId() == QMetaType::ULongLong || v.typeId() == QMetaType::ULong)
        return static_cast<long double>(v.toULongLong());
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return static_cast<long double>(v.toDouble());
    return static_cast<long double>(v.toLongLong());
}

// Numeric equality; a value that is no number equals nothing.
bool numericEqual(const QVariant &a, const QVariant &b)
{
    const auto x = number(a);
    const auto y = number(b);
    return x && y && *x == *y;
}

// The attribute values that a dictionary sets.
QvAttributeValues collect(const QList<const QvAttributeInfo *> &attributes, const QVariantMap &details)
{
    QvAttributeValues values;
    for (const QvAttributeInfo *attribute : attributes) {
        if (attribute->key.isEmpty())
            continue;
        const auto it = details.constFind(attribute->key);
        if (it == details.cend() || !it->isValid())
            continue;
        if (attribute->descriptor->check == AttributeCheck::StringOnly && it->typeId() != QMetaType::QString)
            continue;
        QvStoredValue stored = QvStoreValueCodec::encode(*it);
        if (stored.kind == QvValueKind::None)
            continue;
        values.append({attribute, std::move(stored)});
    }
    return values;
}

void setNumber(QvAttributeValues &values, const QvAttributeInfo *attribute, qint64 n, bool override)
{
    QvStoredValue v = QvStoreValueCodec::encode(QVariant(n));
    for (auto &entry : values) {
        if (entry.first == attribute) {
            if (override)
                entry.second = v;
            return;
        }
    }
    values.prepend({attribute, v});
}

class Importer
{
public:
    explicit Importer(QvCoreDataContext &context) : _context(context) {}

    QvEntityRecord make(const QvEntityInfo &entity, const QVariantMap &details, const QvLinkInfo *link, qint64 parent)
    {
        const QvEntityRecord record = _context.insert(entity, collect(entity.attributes, details), link, parent);
        if (record.isValid())
            children(record, details);
        return record;
    }

    void children(const QvEntityRecord &record, const QVariantMap &details)
    {
        for (const QvRelationshipInfo *rel : record.entity()->relationships) {
            const auto it = details.constFind(rel->key);
            const bool present = it != details.cend();
            switch (rel->rule()) {
            case RebuildRule::Hidden:
            case RebuildRule::ExportOnly:
                break;
            case RebuildRule::SingleChild:
                if (present && isMap(*it)) {
                    removeChildren(record, *rel);
                    make(record, *rel, toMap(*it), std::nullopt);
                }
                break;
            case RebuildRule::Replacing:
                if (present && isList(*it))
                    replace(record, *rel, it->toList());
                break;
            case RebuildRule::Detaching:
                if (!present)
                    removeChildren(record, *rel);
                else if (isList(*it))
                    replace(record, *rel, it->toList());
                break;
            case RebuildRule::Merging:
                if (present && isList(*it))
                    merge(record, *rel, it->toList());
                break;
            }
        }
    }

private:
    QvEntityRecord make(const QvEntityRecord &parent, const QvRelationshipInfo &rel, const QVariantMap &entry,
                        std::optional<qint64> number)
    {
        const QvEntityInfo &target = *rel.target;
        QvAttributeValues values = collect(target.attributes, entry);
        if (number && rel.numberBy)
            setNumber(values, rel.numberBy, *number, rel.descriptor->numbering == Numbering::AfterImport);
        const QvEntityRecord child = _context.insert(target, values, rel.link, parent.pk());
        if (child.isValid())
            children(child, entry);
        return child;
    }

    void replace(const QvEntityRecord &parent, const QvRelationshipInfo &rel, const QVariantList &entries)
    {
        removeChildren(parent, rel);
        qint64 made = 0;
        for (qsizetype i = 0; i < entries.size(); ++i) {
            // An entry that is no dictionary makes no child.
            if (!isMap(entries.at(i)))
                continue;
            std::optional<qint64> n;
            if (rel.descriptor->numbering == Numbering::BeforeFill)
                n = qint64(i);
            else if (rel.descriptor->numbering == Numbering::AfterImport)
                n = made;
            if (make(parent, rel, toMap(entries.at(i)), n).isValid())
                ++made;
        }
    }

    // Entries update the first child of equal `matchBy` found before the
    // merge, or make a new child; children that no entry names go.
    void merge(const QvEntityRecord &parent, const QvRelationshipInfo &rel, const QVariantList &entries)
    {
        const QvAttributeInfo *match = rel.matchBy;
        auto before = _context.children(parent, rel);
        if (!before)
            return;
        QList<QVariant> beforeValues;
        for (const QvEntityRecord &child : *before)
            beforeValues << _context.value(child, *match);
        QList<QVariant> named;
        for (const QVariant &e : entries) {
            if (!isMap(e))
                continue;
            const QVariantMap entry = toMap(e);
            const QVariant wanted = entry.value(match->key);
            named << wanted;
            qsizetype found = -1;
            for (qsizetype i = 0; i < before->size() && found < 0; ++i) {
                if (numericEqual(beforeValues.at(i), wanted))
                    found = i;
            }
            if (found >= 0)
                (void)before->at(found).setDictionaryDetails(entry);
            else
                make(parent, rel, entry, std::nullopt);
        }
        auto now = _context.children(parent, rel);
        if (!now)
            return;
        QList<QvEntityRecord> leaving;
        for (const QvEntityRecord &child : *now) {
            const QVariant value = _context.value(child, *match);
            bool keep = false;
            for (const QVariant &n : named)
                keep = keep || numericEqual(value, n);
            if (!keep)
                leaving << child;
        }
        // A child that leaves is out of reach of every operation: delete it
        // rather than keep it in the file.
        if (!leaving.isEmpty())
            (void)_context.remove(leaving);
    }

    void removeChildren(const QvEntityRecord &parent, const QvRelationshipInfo &rel)
    {
        auto current = _context.children(parent, rel);
        if (current && !current->isEmpty())
            (void)_context.remove(*current);
    }

    QvCoreDataContext &_context;
};

} // namespace

QString QvEntityRecord::entityName() const
{
    return _entity ? _entity->name : QString();
}

QVariantMap QvEntityRecord::getDictionaryDetails() const
{
    QVariantMap details;
    if (!isValid())
        return details;
    const auto row = _context->read(*this);
    if (!row)
        return details;
    for (qsizetype i = 0; i < _entity->attributes.size(); ++i) {
        const QvAttributeInfo *attribute = _entity->attributes.at(i);
        const QVariant &value = row->values.at(i);
        if (!attribute->key.isEmpty() && value.isValid())
            details.insert(attribute->key, value);
    }
    if (const QvLinkInfo *link = _entity->parentDetailsLink) {
        const auto parent = row->links.value(_entity->links.indexOf(link));
        if (parent)
            details.insert(_entity->parentDetailsKey, _context->record(*link->parent, *parent).getDetails());
    }
    for (const QvRelationshipInfo *rel : _entity->relationships) {
        if (rel->rule() == RebuildRule::Hidden)
            continue;
        const auto kids = _context->children(*this, *rel);
        if (!kids)
            continue;
        if (!rel->isToMany()) {
            if (!kids->isEmpty())
                details.insert(rel->key, kids->first().getDictionaryDetails());
            continue;
        }
        QVariantList list;
        list.reserve(kids->size());
        for (const QvEntityRecord &kid : *kids)
            list.append(kid.getDictionaryDetails());
        details.insert(rel->key, list);
    }
    return details;
}

int QvEntityRecord::setDictionaryDetails(const QVariant &details) const
{
    if (!isMap(details) || !isValid())
        return 3;
    const QVariantMap map = toMap(details);
    const QvAttributeValues values = collect(_entity->attributes, map);
    if (!values.isEmpty())
        (void)_context->update(*this, values);
    Importer(*_context).children(*this, map);
    return 0;
}

void QvEntityRecord::processRelationship(const QVariant &details) const
{
    rebuild(RebuildOperation::Relationship, details);
}

void QvEntityRecord::processRelationshipEvent(const QVariant &details) const
{
    rebuild(RebuildOperation::RelationshipEvent, details);
}

void QvEntityRecord::processRelationshipDevice(const QVariant &details) const
{
    rebuild(RebuildOperation::RelationshipDevice, details);
}

void QvEntityRecord::rebuild(RebuildOperation operation, const QVariant &details) const
{
    if (isMap(details) && isValid() && _entity->rebuildOperation == operation)
        Importer(*_context).children(*this, toMap(details));
}

QVariantMap QvEntityRecord::getDetails() const
{
    QVariantMap details;
    if (!isValid() || _entity->identityAttributes.isEmpty())
        return details;
    const auto row = _context->read(*this);
    if (!row)
        return details;
    for (qsizetype i = 0; i < _entity->attributes.size(); ++i) {
        const QvAttributeInfo *attribute = _entity->attributes.at(i);
        if (attribute->descriptor->identity && row->values.at(i).isValid())
            details.insert(attribute->key, row->values.at(i));
    }
    return details;
}

int QvEntityRecord::setDetails(const QVariant &details) const
{
    if (!isMap(details) || !isValid())
        return 3;
    const QvAttributeValues values = collect(_entity->identityAttributes, toMap(details));
    if (!values.isEmpty())
        (void)_context->update(*this, values);
    return 0;
}

QvEntityRecord QvEntityRecord::insertWithDetails(QvCoreDataContext &context, const QvEntityInfo &entity,
                                                 const QVariant &details, const QvLinkInfo *link, qint64 parent)
{
    if (!isMap(details))
        return {};
    return Importer(context).make(entity, toMap(details), link, parent);
}

QVariant QvEntityRecord::value(QStringView recordKey) const
{
    if (!isValid())
        return {};
    const QvAttributeInfo *attribute = _entity->attribute(recordKey);
    return attribute ? _context->value(*this, *attribute) : QVariant();
}

} // namespace qv
