#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"

#include "plugins/core-storage/Classes/Entities/QvEntityTable.h"

#include <QHash>
#include <QSet>

namespace qv {
namespace {

QString text(std::string_view s)
{
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

// Names become SQL identifiers and type-tag entries; keep them plain.
bool isPlainName(std::string_view s)
{
    if (s.empty() || s.front() == '_')
        return false;
    for (char c : s) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

bool isCreatingRule(RebuildRule rule)
{
    return rule == RebuildRule::SingleChild || rule == RebuildRule::Replacing
        || rule == RebuildRule::Detaching || rule == RebuildRule::Merging;
}

} // namespace

bool QvEntityInfo::isKindOf(const QvEntityInfo *other) const
{
    for (const QvEntityInfo *e = this; e; e = e->base) {
        if (e == other)
            return true;
    }
    return false;
}

const QvAttributeInfo *QvEntityInfo::attribute(QStringView name) const
{
    for (const QvAttributeInfo *a : attributes) {
        if (a->name == name)
            return a;
    }
    return nullptr;
}

const QvLinkInfo *QvEntityInfo::link(QStringView column) const
{
    for (const QvLinkInfo *l : links) {
        if (l->name == column)
            return l;
    }
    return nullptr;
}

const QvRelationshipInfo *QvEntityInfo::relationship(QStringView name) const
{
    for (const QvRelationshipInfo *r : relationships) {
        if (r->name == name)
            return r;
    }
    return nullptr;
}

const QvEntityModel &QvEntityModel::shared()
{
    static const QvEntityModel model(
        {userEntities(), profileEntities(), assignmentEntities(), lightingEntities(), calibrationEntities(),
         statisticsEntities()});
    return model;
}

QvEntityModel::QvEntityModel(const QList<std::span<const EntityDescriptor>> &tables)
{
    resolve(tables);
}

const QvEntityInfo *QvEntityModel::entity(QStringView name) const
{
    for (const QvEntityInfo *e : _entityList) {
        if (e->name == name)
            return e;
    }
    return nullptr;
}

void QvEntityModel::resolve(const QList<std::span<const EntityDescriptor>> &tables)
{
    QHash<QString, QvEntityInfo *> byName;
    QSet<QString> tableNames; // SQLite compares identifiers without regard to case

    for (const auto &table : tables) {
        for (const EntityDescriptor &d : table) {
            const QString name = text(d.name);
            if (!isPlainName(d.name)) {
                _problems << QStringLiteral("entity name \"%1\" is not a plain name").arg(name);
                continue;
            }
            if (tableNames.contains(name.toLower())) {
                _problems << QStringLiteral("entity %1 is declared twice").arg(name);
                continue;
            }
            tableNames.insert(name.toLower());
            QvEntityInfo &info = _entities.emplace_back();
            info.descriptor = &d;
            info.name = name;
            info.table = name.toUtf8();
            byName.insert(name, &info);
        }
    }

    // Bases and chains.
    for (QvEntityInfo &info : _entities) {
        if (info.descriptor->base.empty())
            continue;
        info.base = byName.value(text(info.descriptor->base));
        if (!info.base)
            _problems << QStringLiteral("entity %1: unknown base %2").arg(info.name, text(info.descriptor->base));
    }
    for (QvEntityInfo &info : _entities) {
        QList<const QvEntityInfo *> chain;
        for (const QvEntityInfo *e = &info; e; e = e->base) {
            if (chain.contains(e)) {
                _problems << QStringLiteral("entity %1: its bases form a loop").arg(info.name);
                info.base = nullptr;
                chain = {&info};
                break;
            }
            chain.prepend(e);
        }
        info.chain = chain;
        info.root = chain.first();
        if (info.base)
            const_cast<QvEntityInfo *>(info.base)->subentities.append(&info);
    }
    for (QvEntityInfo &info : _entities)
        info.hasEntityColumn = !info.base && !info.subentities.isEmpty();

    // Own attributes.
    for (QvEntityInfo &info : _entities) {
        for (const AttributeDescriptor &a : info.descriptor->attributes) {
            if (!isPlainName(a.name)) {
                _problems << QStringLiteral("entity %1: attribute name \"%2\" is not a plain name")
                                 .arg(info.name, text(a.name));
                continue;
            }
            QvAttributeInfo &attr = _attributes.emplace_back();
            attr.descriptor = &a;
            attr.owner = &info;
            attr.name = text(a.name);
            attr.column = attr.name.toUtf8();
            attr.key = text(a.key);
            info.ownAttributes.append(&attr);
        }
    }

    // Relationships and the link columns they put in their targets' tables.
    for (QvEntityInfo &info : _entities) {
        for (const RelationshipDescriptor &r : info.descriptor->relationships) {
            const QString name = text(r.name);
            auto *target = byName.value(text(r.target));
            if (!target) {
                _problems << QStringLiteral("%1.%2: unknown target %3").arg(info.name, name, text(r.target));
                continue;
            }
            if (!isPlainName(r.inverse)) {
                _problems << QStringLiteral("%1.%2: link name \"%3\" is not a plain name")
                                 .arg(info.name, name, text(r.inverse));
                continue;
            }
            const bool toMany = r.kind == RelationshipKind::ToMany;
            const bool kindFits = (r.rule == RebuildRule::SingleChild && !toMany)
                || ((r.rule == RebuildRule::Replacing || r.rule == RebuildRule::Detaching
                     || r.rule == RebuildRule::Merging)
                    && toMany)
                || r.rule == RebuildRule::Hidden || r.rule == RebuildRule::ExportOnly;
            if (!kindFits) {
                _problems << QStringLiteral("%1.%2: rule does not fit a %3 relationship")
                                 .arg(info.name, name, toMany ? QStringLiteral("to-many") : QStringLiteral("to-one"));
                continue;
            }
            if (isCreatingRule(r.rule) && target->isAbstract()) {
                _problems << QStringLiteral("%1.%2: records of the abstract %3 cannot be made")
                                 .arg(info.name, name, target->name);
                continue;
            }
            if (r.rule != RebuildRule::Hidden && r.key.empty()) {
                _problems << QStringLiteral("%1.%2: no dictionary key").arg(info.name, name);
                continue;
            }
            QvLinkInfo &link = _links.emplace_back();
            link.name = text(r.inverse);
            link.column = link.name.toUtf8();
            link.holder = target;
            link.parent = &info;
            QvRelationshipInfo &rel = _relationships.emplace_back();
            rel.descriptor = &r;
            rel.owner = &info;
            rel.target = target;
            rel.link = &link;
            rel.name = name;
            rel.key = text(r.key);
            link.relationship = &rel;
            target->ownLinks.append(&link);
            info.ownRelationships.append(&rel);
        }
    }

    // Inherited lists.
    for (QvEntityInfo &info : _entities) {
        for (const QvEntityInfo *e : info.chain) {
            info.attributes += e->ownAttributes;
            info.relationships += e->ownRelationships;
            info.links += e->ownLinks;
        }
        for (const QvAttributeInfo *a : info.attributes) {
            if (a->descriptor->identity)
                info.identityAttributes.append(a);
        }
        bool rebuilds = false;
        for (const QvRelationshipInfo *r : info.relationships)
            rebuilds = rebuilds || isCreatingRule(r->rule());
        if (rebuilds)
            info.rebuildOperation = info.descriptor->rebuild;
        else if (info.descriptor->rebuild != RebuildOperation::Relationship)
            _problems << QStringLiteral("entity %1 names a child step but has no children to rebuild").arg(info.name);
    }

    // Column names: unique within the chain, without regard to case, since
    // key paths resolve through the chain and SQLite folds case.
    for (QvEntityInfo &info : _entities) {
        QSet<QString> seen;
        for (const QvAttributeInfo *a : info.attributes) {
            if (seen.contains(a->name.toLower()))
                _problems << QStringLiteral("entity %1: attribute %2 clashes with another column").arg(info.name, a->name);
            seen.insert(a->name.toLower());
        }
        for (const QvLinkInfo *l : info.links) {
            if (seen.contains(l->name.toLower()))
                _problems << QStringLiteral("entity %1: link %2 clashes with another column").arg(info.name, l->name);
            seen.insert(l->name.toLower());
        }
    }

    // Attributes that relationships number, sort or match by.
    for (QvRelationshipInfo &rel : _relationships) {
        const RelationshipDescriptor &r = *rel.descriptor;
        auto find = [&](std::string_view name, const char *what) -> const QvAttributeInfo * {
            if (name.empty())
                return nullptr;
            const QvAttributeInfo *a = rel.target->attribute(text(name));
            if (!a)
                _problems << QStringLiteral("%1.%2: %3 attribute %4 is not an attribute of %5")
                                 .arg(rel.owner->name, rel.name, QLatin1String(what), text(name), rel.target->name);
            return a;
        };
        rel.orderBy = find(r.orderBy, "order");
        rel.numberBy = find(r.numberBy, "numbering");
        rel.matchBy = find(r.matchBy, "matching");
        if (rel.orderBy && rel.orderBy->owner != rel.target)
            _problems << QStringLiteral("%1.%2: the order attribute must be one of %3's own")
                             .arg(rel.owner->name, rel.name, rel.target->name);
        if (r.numbering != Numbering::None && !rel.numberBy)
            _problems << QStringLiteral("%1.%2: numbering without an attribute").arg(rel.owner->name, rel.name);
        if (r.rule == RebuildRule::Merging && !rel.matchBy)
            _problems << QStringLiteral("%1.%2: merging without an attribute").arg(rel.owner->name, rel.name);
    }

    // The parent's details, declared on the entity or on its nearest base.
    for (QvEntityInfo &info : _entities) {
        for (const QvEntityInfo *e = &info; e; e = e->base) {
            if (e->descriptor->parentDetailsKey.empty())
                continue;
            info.parentDetailsKey = text(e->descriptor->parentDetailsKey);
            info.parentDetailsLink = info.link(text(e->descriptor->parentDetailsLink));
            if (!info.parentDetailsLink && e == &info)
                _problems << QStringLiteral("entity %1: unknown parent link %2")
                                 .arg(info.name, text(info.descriptor->parentDetailsLink));
            break;
        }
    }

    for (const QvEntityInfo &info : _entities)
        _entityList.append(&info);
}

} // namespace qv
