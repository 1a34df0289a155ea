#include "plugins/core-storage/Classes/Classes/QvFetchQuery.h"

#include <QHash>
#include <QSet>

namespace qv {
namespace {

struct Scope
{
    const QvEntityInfo *entity = nullptr;
    QByteArray alias; // alias of `entity`'s own table on this path
    QString path;     // key path prefix, for sharing joins
};

class Builder
{
public:
    explicit Builder(const QvEntityInfo &entity)
    {
        _root.entity = &entity;
        _root.alias = "t0";
        _levelAliases.insert(levelKey(_root.path, &entity), _root.alias);
    }

    bool build(const QvPredicate &predicate, QByteArray &expression)
    {
        if (predicate.isNull()) {
            expression = "1";
            return true;
        }
        requireParents(*predicate.node());
        return expr(*predicate.node(), expression);
    }

    QByteArray levelAlias(const Scope &scope, const QvEntityInfo *level)
    {
        const QString key = levelKey(scope.path, level);
        auto it = _levelAliases.constFind(key);
        if (it != _levelAliases.cend())
            return *it;
        const QByteArray alias = nextAlias();
        _joins += " JOIN " + QvFetchQuery::quoted(level->table) + ' ' + alias + " ON " + alias + ".\"_pk\" = "
            + scope.alias + ".\"_pk\"";
        _levelAliases.insert(key, alias);
        return alias;
    }

    QString error;
    QByteArray _joins;
    QList<QvStoredValue> parameters;
    Scope _root;

private:
    static QString levelKey(const QString &path, const QvEntityInfo *level)
    {
        return path + u'#' + level->name;
    }

    QByteArray nextAlias() { return "t" + QByteArray::number(++_aliasCount); }

    // Follows the key path up to its last component, which names a column.
    bool column(const QString &keyPath, QByteArray &columnRef)
    {
        const QStringList parts = keyPath.split(u'.');
        Scope scope = _root;
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const QString &part = parts.at(i);
            const bool last = i + 1 == parts.size();
            if (last) {
                if (const QvAttributeInfo *a = scope.entity->attribute(part)) {
                    columnRef = levelAlias(scope, a->owner) + '.' + QvFetchQuery::quoted(a->column);
                    return true;
                }
                if (const QvLinkInfo *l = scope.entity->link(part)) {
                    columnRef = levelAlias(scope, l->holder) + '.' + QvFetchQuery::quoted(l->column);
                    return true;
                }
                error = QStringLiteral("%1 has no attribute %2").arg(scope.entity->name, part);
                return false;
            }
            const QString path = scope.path.isEmpty() ? part : scope.path + u'.' + part;
            if (const QvLinkInfo *l = scope.entity->link(part)) {
                // Up to the parent.
                const QByteArray from = levelAlias(scope, l->holder);
                scope = step(path, l->parent, [&](const QByteArray &alias) {
                    return alias + ".\"_pk\" = " + from + '.' + QvFetchQuery::quoted(l->column);
                });
                continue;
            }
            if (const QvRelationshipInfo *r = scope.entity->relationship(part)) {
                if (r->isToMany()) {
                    error = QStringLiteral("%1.%2 is a to-many relationship").arg(scope.entity->name, part);
                    return false;
                }
                // Down to the to-one child.
                const QByteArray from = levelAlias(scope, r->owner);
                scope = step(path, r->target, [&](const QByteArray &alias) {
                    return alias + '.' + QvFetchQuery::quoted(r->link->column) + " = " + from + ".\"_pk\"";
                });
                continue;
            }
            error = QStringLiteral("%1 has no relationship %2").arg(scope.entity->name, part);
            return false;
        }
        error = QStringLiteral("empty key path");
        return false;
    }

    template<typename On>
    Scope step(const QString &path, const QvEntityInfo *entity, On on)
    {
        Scope next;
        next.entity = entity;
        next.path = path;
        const QString key = levelKey(path, entity);
        auto it = _levelAliases.constFind(key);
        if (it != _levelAliases.cend()) {
            next.alias = *it;
            return next;
        }
        next.alias = nextAlias();
        // Outer joins, so that a missing parent only fails its own comparison;
        // inner ones where the whole predicate fails without that parent
        // anyway, which lets the query start from an index on the parent's
        // side instead of reading the record's table whole.
        const QByteArray join = _requiredPaths.contains(path) ? " JOIN " : " LEFT JOIN ";
        _joins += join + QvFetchQuery::quoted(entity->table) + ' ' + next.alias + " ON " + on(next.alias);
        _levelAliases.insert(key, next.alias);
        return next;
    }

    // The steps of the key paths that a top-level conjunct compares with a
    // value: without the record at the end of such a step the conjunct, and
    // so the predicate, cannot hold.
    void requireParents(const QvPredicate::Node &node)
    {
        switch (node.op) {
        case QvPredicate::Operator::And:
            for (const QvPredicate &operand : node.operands) {
                if (!operand.isNull())
                    requireParents(*operand.node());
            }
            return;
        case QvPredicate::Operator::Equals:
            if (!node.values.value(0).isValid())
                return; // IS NULL holds without the parent
            break;
        case QvPredicate::Operator::In:
            break;
        case QvPredicate::Operator::Or:
            return;
        }
        const QStringList parts = node.keyPath.split(u'.');
        QString path;
        for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
            path = path.isEmpty() ? parts.at(i) : path + u'.' + parts.at(i);
            _requiredPaths.insert(path);
        }
    }

    bool bindValue(const QVariant &value)
    {
        QvStoredValue v = QvStoreValueCodec::encode(value);
        if (v.kind == QvValueKind::None || v.kind == QvValueKind::Array || v.kind == QvValueKind::Map) {
            error = QStringLiteral("a value of type %1 cannot be compared").arg(QString::fromLatin1(value.typeName()));
            return false;
        }
        parameters.append(std::move(v));
        return true;
    }

    bool expr(const QvPredicate::Node &node, QByteArray &out)
    {
        switch (node.op) {
        case QvPredicate::Operator::Equals: {
            QByteArray col;
            if (!column(node.keyPath, col))
                return false;
            const QVariant value = node.values.value(0);
            if (!value.isValid()) {
                out = col + " IS NULL";
                return true;
            }
            if (!bindValue(value))
                return false;
            out = col + " = ?";
            return true;
        }
        case QvPredicate::Operator::In: {
            QByteArray col;
            if (!column(node.keyPath, col))
                return false;
            if (node.values.isEmpty()) {
                out = "0";
                return true;
            }
            QByteArray list;
            for (const QVariant &v : node.values) {
                if (!bindValue(v))
                    return false;
                list += list.isEmpty() ? "?" : ", ?";
            }
            out = col + " IN (" + list + ')';
            return true;
        }
        case QvPredicate::Operator::And:
        case QvPredicate::Operator::Or: {
            const bool isAnd = node.op == QvPredicate::Operator::And;
            if (node.operands.isEmpty()) {
                out = isAnd ? "1" : "0";
                return true;
            }
            QByteArray joined;
            for (const QvPredicate &operand : node.operands) {
                QByteArray part;
                if (operand.isNull())
                    part = "1";
                else if (!expr(*operand.node(), part))
                    return false;
                if (!joined.isEmpty())
                    joined += isAnd ? " AND " : " OR ";
                joined += '(' + part + ')';
            }
            out = joined;
            return true;
        }
        }
        return false;
    }

    QHash<QString, QByteArray> _levelAliases;
    QSet<QString> _requiredPaths;
    int _aliasCount = 0;
};

} // namespace

QByteArray QvFetchQuery::quoted(const QByteArray &name)
{
    return '"' + name + '"';
}

bool QvFetchQuery::compile(const QvEntityInfo &entity, const QvPredicate &predicate, Compiled &out,
                           QString *error)
{
    Builder builder(entity);
    QByteArray where;
    if (!builder.build(predicate, where)) {
        if (error)
            *error = builder.error;
        return false;
    }
    QByteArray select = "SELECT t0.\"_pk\"";
    out.selectsEntity = entity.root->hasEntityColumn;
    if (out.selectsEntity)
        select += ", " + builder.levelAlias(builder._root, entity.root) + ".\"_entity\"";
    out.sql = select + " FROM " + quoted(entity.table) + " t0" + builder._joins + " WHERE " + where
        + " ORDER BY t0.\"_pk\"";
    out.parameters = builder.parameters;
    return true;
}

} // namespace qv
