#include "plugins/core-storage/Classes/Classes/QvCoreDataContext.h"

#include "plugins/core-storage/Classes/Classes/QvFetchQuery.h"
#include "plugins/core-storage/Classes/Classes/QvStoreConnectionPool.h"

#include <QHash>
#include <QMap>

#include <sqlite3.h>

namespace qv {
namespace {

// Deeper than any chain of records the model makes; guards a faulty model.
constexpr int kMaxDepth = 64;

QByteArray q(const QByteArray &name)
{
    return QvFetchQuery::quoted(name);
}

QByteArray placeholders(qsizetype count)
{
    QByteArray text;
    for (qsizetype i = 0; i < count; ++i)
        text += i ? ", ?" : "?";
    return text;
}

// The statement texts depend on the model alone; each thread keeps the ones
// it has made.
QByteArray readSql(const QvEntityInfo &entity)
{
    thread_local QHash<const QvEntityInfo *, QByteArray> cache;
    auto it = cache.constFind(&entity);
    if (it != cache.cend())
        return *it;
    // Columns, level by level: attributes then "_kinds"; then the links.
    QByteArray columns;
    QByteArray from;
    QHash<const QvEntityInfo *, QByteArray> aliases;
    auto alias = [&](const QvEntityInfo *level) -> QByteArray {
        auto found = aliases.constFind(level);
        if (found != aliases.cend())
            return *found;
        const QByteArray a = "t" + QByteArray::number(aliases.size());
        if (aliases.isEmpty())
            from = q(level->table) + ' ' + a;
        else
            from += " JOIN " + q(level->table) + ' ' + a + " ON " + a + ".\"_pk\" = t0.\"_pk\"";
        aliases.insert(level, a);
        return a;
    };
    alias(entity.chain.first());
    int count = 0;
    auto add = [&](const QByteArray &column) {
        columns += (count++ ? ", " : "") + column;
    };
    for (const QvEntityInfo *level : entity.chain) {
        if (level->ownAttributes.isEmpty())
            continue;
        const QByteArray a = alias(level);
        for (const QvAttributeInfo *attribute : level->ownAttributes)
            add(a + '.' + q(attribute->column));
        add(a + ".\"_kinds\"");
    }
    for (const QvLinkInfo *link : entity.links)
        add(alias(link->holder) + '.' + q(link->column));
    return *cache.insert(&entity, count ? "SELECT " + columns + " FROM " + from + " WHERE t0.\"_pk\" = ?" : QByteArray());
}

QByteArray childrenSql(const QvRelationshipInfo &relationship)
{
    thread_local QHash<const QvRelationshipInfo *, QByteArray> cache;
    auto it = cache.constFind(&relationship);
    if (it != cache.cend())
        return *it;
    const QvEntityInfo &target = *relationship.target;
    QByteArray sql = "SELECT c.\"_pk\"";
    QByteArray from = " FROM " + q(target.table) + " c";
    if (target.root->hasEntityColumn) {
        if (target.root == &target) {
            sql += ", c.\"_entity\"";
        } else {
            sql += ", r.\"_entity\"";
            from += " JOIN " + q(target.root->table) + " r ON r.\"_pk\" = c.\"_pk\"";
        }
    }
    sql += from + " WHERE c." + q(relationship.link->column) + " = ? ORDER BY ";
    if (relationship.orderBy)
        sql += "c." + q(relationship.orderBy->column) + ", ";
    sql += "c.\"_pk\"";
    return *cache.insert(&relationship, sql);
}

} // namespace

QvCoreDataContext::QvCoreDataContext(std::shared_ptr<QvStoreConnectionPool> pool,
                                     std::unique_ptr<QvSqliteConnection> connection)
    : _pool(std::move(pool)), _connection(std::move(connection))
{
}

QvCoreDataContext::~QvCoreDataContext()
{
    rollback();
    if (_pool)
        _pool->giveBack(std::move(_connection));
}

const QvEntityModel &QvCoreDataContext::model() const
{
    return QvEntityModel::shared();
}

sqlite3 *QvCoreDataContext::rawHandle() const
{
    return _connection ? _connection->handle() : nullptr;
}

bool QvCoreDataContext::begin()
{
    if (!_connection)
        return false;
    if (_connection->inTransaction())
        return true;
    if (_transactionLost)
        return false; // nothing more until the caller commits (and learns) or rolls back
    if (!_connection->exec("BEGIN")) {
        _failed = true;
        _lastError = _connection->lastError();
        return false;
    }
    return true;
}

bool QvCoreDataContext::failed(const QString &what)
{
    _failed = true;
    _lastError = what + QStringLiteral(": ") + (_connection ? _connection->lastError() : QStringLiteral("no connection"));
    // Some errors make SQLite undo the whole transaction by itself; what was
    // done before is gone, so the context must not commit what follows.
    if (_connection && !_connection->inTransaction())
        _transactionLost = true;
    return false;
}

QvSqliteConnection::Query QvCoreDataContext::prepare(const QByteArray &sql)
{
    if (!begin())
        return {};
    QvSqliteConnection::Query query = _connection->prepare(sql);
    if (!query.isValid())
        failed(QStringLiteral("prepare"));
    return query;
}

const QvEntityInfo *QvCoreDataContext::concreteEntity(const QvEntityInfo &fetched, const QvSqliteConnection::Query &query,
                                                      int column) const
{
    if (!fetched.root->hasEntityColumn || query.isNull(column))
        return &fetched;
    const QvEntityInfo *e = model().entity(query.columnText(column));
    return e && e->isKindOf(&fetched) ? e : &fetched;
}

std::optional<QList<QvEntityRecord>> QvCoreDataContext::fetch(const QvEntityInfo &entity, const QvPredicate &predicate)
{
    QvFetchQuery::Compiled compiled;
    QString error;
    if (!QvFetchQuery::compile(entity, predicate, compiled, &error)) {
        _lastError = error;
        return std::nullopt;
    }
    QvSqliteConnection::Query query = prepare(compiled.sql);
    if (!query.isValid())
        return std::nullopt;
    for (qsizetype i = 0; i < compiled.parameters.size(); ++i)
        QvStoreValueCodec::bind(query, int(i + 1), compiled.parameters.at(i));
    QList<QvEntityRecord> records;
    int rc;
    while ((rc = query.step()) == SQLITE_ROW) {
        const QvEntityInfo *e = compiled.selectsEntity ? concreteEntity(entity, query, 1) : &entity;
        records.append(QvEntityRecord(this, e, query.columnInt64(0)));
    }
    if (rc != SQLITE_DONE) {
        failed(QStringLiteral("fetch %1").arg(entity.name));
        return std::nullopt;
    }
    return records;
}

QvEntityRecord QvCoreDataContext::insert(const QvEntityInfo &entity, const QvAttributeValues &values,
                                         const QvLinkInfo *link, qint64 parent)
{
    if (entity.isAbstract()) {
        _lastError = QStringLiteral("%1 is abstract").arg(entity.name);
        return {};
    }
    qint64 pk = 0;
    for (const QvEntityInfo *level : entity.chain) {
        QList<QByteArray> columns;
        QList<QvStoredValue> parameters;
        if (level->base) {
            columns << "\"_pk\"";
            QvStoredValue v;
            v.storageType = SQLITE_INTEGER;
            v.integer = pk;
            parameters << v;
        }
        if (level->hasEntityColumn) {
            columns << "\"_entity\"";
            QvStoredValue v;
            v.storageType = SQLITE_TEXT;
            v.text = entity.name;
            parameters << v;
        }
        QMap<QString, QvValueKind> tags;
        for (const auto &[attribute, value] : values) {
            if (attribute->owner != level)
                continue;
            columns << q(attribute->column);
            parameters << value;
            if (QvStoreValueCodec::needsTag(value, attribute->descriptor->type))
                tags.insert(attribute->name, value.kind);
        }
        if (!tags.isEmpty()) {
            columns << "\"_kinds\"";
            QvStoredValue v;
            v.storageType = SQLITE_TEXT;
            v.text = QvStoreValueCodec::formatTags(tags);
            parameters << v;
        }
        if (link && link->holder == level) {
            columns << q(link->column);
            QvStoredValue v;
            v.storageType = SQLITE_INTEGER;
            v.integer = parent;
            parameters << v;
        }
        QByteArray sql = "INSERT INTO " + q(level->table);
        if (columns.isEmpty()) {
            sql += " DEFAULT VALUES";
        } else {
            QByteArray list;
            for (const QByteArray &c : columns)
                list += list.isEmpty() ? c : ", " + c;
            sql += " (" + list + ") VALUES (" + placeholders(columns.size()) + ')';
        }
        QvSqliteConnection::Query query = prepare(sql);
        if (!query.isValid())
            return {};
        for (qsizetype i = 0; i < parameters.size(); ++i)
            QvStoreValueCodec::bind(query, int(i + 1), parameters.at(i));
        if (!query.run()) {
            failed(QStringLiteral("insert %1").arg(level->name));
            return {};
        }
        if (!level->base)
            pk = _connection->lastInsertRowId();
    }
    return QvEntityRecord(this, &entity, pk);
}

bool QvCoreDataContext::update(const QvEntityRecord &record, const QvAttributeValues &values)
{
    const QvEntityInfo &entity = *record.entity();
    for (const QvEntityInfo *level : entity.chain) {
        QvAttributeValues own;
        for (const auto &entry : values) {
            if (entry.first->owner == level)
                own << entry;
        }
        if (own.isEmpty())
            continue;
        QMap<QString, QvValueKind> tags;
        {
            QvSqliteConnection::Query kinds = prepare("SELECT \"_kinds\" FROM " + q(level->table) + " WHERE \"_pk\" = ?");
            if (!kinds.isValid())
                return false;
            kinds.bindInt64(1, record.pk());
            const int rc = kinds.step();
            if (rc == SQLITE_ROW)
                tags = QvStoreValueCodec::parseTags(kinds.columnText(0));
            else if (rc != SQLITE_DONE)
                return failed(QStringLiteral("read %1").arg(level->name));
            else
                return failed(QStringLiteral("no %1 record %2").arg(level->name).arg(record.pk()));
        }
        QByteArray assignments;
        for (const auto &[attribute, value] : own) {
            assignments += (assignments.isEmpty() ? "" : ", ") + q(attribute->column) + " = ?";
            if (QvStoreValueCodec::needsTag(value, attribute->descriptor->type))
                tags.insert(attribute->name, value.kind);
            else
                tags.remove(attribute->name);
        }
        assignments += ", \"_kinds\" = ?";
        QvSqliteConnection::Query query =
            prepare("UPDATE " + q(level->table) + " SET " + assignments + " WHERE \"_pk\" = ?");
        if (!query.isValid())
            return false;
        int index = 1;
        for (const auto &entry : own)
            QvStoreValueCodec::bind(query, index++, entry.second);
        const QString tagText = QvStoreValueCodec::formatTags(tags);
        if (tagText.isNull())
            query.bindNull(index++);
        else
            query.bindText(index++, tagText);
        query.bindInt64(index, record.pk());
        if (!query.run())
            return failed(QStringLiteral("update %1").arg(level->name));
    }
    return true;
}

std::optional<QvCoreDataContext::Row> QvCoreDataContext::read(const QvEntityRecord &record)
{
    const QvEntityInfo &entity = *record.entity();
    const QByteArray sql = readSql(entity);
    const bool hasColumns = !sql.isEmpty();
    Row row;
    if (!hasColumns)
        return row;
    QvSqliteConnection::Query query = prepare(sql);
    if (!query.isValid())
        return std::nullopt;
    query.bindInt64(1, record.pk());
    const int rc = query.step();
    if (rc != SQLITE_ROW) {
        if (rc == SQLITE_DONE)
            _lastError = QStringLiteral("no %1 record %2").arg(entity.name).arg(record.pk());
        else
            failed(QStringLiteral("read %1").arg(entity.name));
        return std::nullopt;
    }
    int column = 0;
    for (const QvEntityInfo *level : entity.chain) {
        if (level->ownAttributes.isEmpty())
            continue;
        const int kindsColumn = column + int(level->ownAttributes.size());
        const auto tags = QvStoreValueCodec::parseTags(query.columnText(kindsColumn));
        for (const QvAttributeInfo *attribute : level->ownAttributes) {
            row.values << QvStoreValueCodec::read(query, column++, attribute->descriptor->type,
                                                  tags.value(attribute->name, QvValueKind::None));
        }
        ++column; // "_kinds"
    }
    for (qsizetype i = 0; i < entity.links.size(); ++i, ++column) {
        if (query.isNull(column))
            row.links << std::nullopt;
        else
            row.links << query.columnInt64(column);
    }
    return row;
}

QVariant QvCoreDataContext::value(const QvEntityRecord &record, const QvAttributeInfo &attribute)
{
    QvSqliteConnection::Query query = prepare("SELECT " + q(attribute.column) + ", \"_kinds\" FROM "
                                              + q(attribute.owner->table) + " WHERE \"_pk\" = ?");
    if (!query.isValid())
        return {};
    query.bindInt64(1, record.pk());
    const int rc = query.step();
    if (rc != SQLITE_ROW) {
        if (rc != SQLITE_DONE)
            failed(QStringLiteral("read %1").arg(attribute.owner->name));
        return {};
    }
    const auto tags = QvStoreValueCodec::parseTags(query.columnText(1));
    return QvStoreValueCodec::read(query, 0, attribute.descriptor->type, tags.value(attribute.name, QvValueKind::None));
}

std::optional<QList<QvEntityRecord>> QvCoreDataContext::children(const QvEntityRecord &parent,
                                                                 const QvRelationshipInfo &relationship)
{
    const QvEntityInfo &target = *relationship.target;
    const bool selectsEntity = target.root->hasEntityColumn;
    const QByteArray sql = childrenSql(relationship);
    QvSqliteConnection::Query query = prepare(sql);
    if (!query.isValid())
        return std::nullopt;
    query.bindInt64(1, parent.pk());
    QList<QvEntityRecord> records;
    int rc;
    while ((rc = query.step()) == SQLITE_ROW) {
        const QvEntityInfo *e = selectsEntity ? concreteEntity(target, query, 1) : &target;
        records.append(QvEntityRecord(this, e, query.columnInt64(0)));
    }
    if (rc != SQLITE_DONE) {
        failed(QStringLiteral("children %1").arg(relationship.name));
        return std::nullopt;
    }
    return records;
}

bool QvCoreDataContext::remove(const QList<QvEntityRecord> &records)
{
    QHash<const QvEntityInfo *, QList<qint64>> byEntity;
    QList<const QvEntityInfo *> order;
    for (const QvEntityRecord &r : records) {
        if (!byEntity.contains(r.entity()))
            order << r.entity();
        byEntity[r.entity()] << r.pk();
    }
    for (const QvEntityInfo *entity : order) {
        if (!removeAll(*entity, byEntity.value(entity), 0))
            return false;
    }
    return true;
}

bool QvCoreDataContext::removeAll(const QvEntityInfo &entity, const QList<qint64> &pks, int depth)
{
    if (depth > kMaxDepth)
        return failed(QStringLiteral("records nested too deep"));
    for (const QvRelationshipInfo *relationship : entity.relationships) {
        if (relationship->descriptor->deleteRule == DeleteRule::Nullify) {
            QvSqliteConnection::Query query = prepare("UPDATE " + q(relationship->link->holder->table) + " SET "
                                                      + q(relationship->link->column) + " = NULL WHERE "
                                                      + q(relationship->link->column) + " = ?");
            if (!query.isValid())
                return false;
            for (qint64 pk : pks) {
                query.bindInt64(1, pk);
                if (!query.run())
                    return failed(QStringLiteral("unlink %1").arg(relationship->name));
                sqlite3_reset(query.statement());
            }
            continue;
        }
        QList<QvEntityRecord> kids;
        for (qint64 pk : pks) {
            auto found = children(QvEntityRecord(this, &entity, pk), *relationship);
            if (!found)
                return false;
            kids += *found;
        }
        if (!kids.isEmpty() && !remove(kids))
            return false;
    }
    // Most derived table first: each level's row refers to its base's.
    for (auto it = entity.chain.crbegin(); it != entity.chain.crend(); ++it) {
        QvSqliteConnection::Query query = prepare("DELETE FROM " + q((*it)->table) + " WHERE \"_pk\" = ?");
        if (!query.isValid())
            return false;
        for (qint64 pk : pks) {
            query.bindInt64(1, pk);
            if (!query.run())
                return failed(QStringLiteral("delete %1").arg((*it)->name));
            sqlite3_reset(query.statement());
        }
    }
    return true;
}

QvCoreDataContext::Step::Step(QvCoreDataContext &context) : _context(context)
{
    _failedBefore = context._failed;
    if (!context.begin())
        return;
    _name = "step" + QByteArray::number(++context._stepCount);
    _open = context._connection->exec("SAVEPOINT " + _name);
    if (!_open)
        context.failed(QStringLiteral("savepoint"));
}

QvCoreDataContext::Step::~Step()
{
    if (!_open)
        return;
    if (_context._connection->inTransaction()) {
        const bool undone = _context._connection->exec("ROLLBACK TO " + _name)
            && _context._connection->exec("RELEASE " + _name);
        if (undone) {
            _context._failed = _failedBefore;
            return;
        }
    }
    _context.failed(QStringLiteral("undo"));
}

bool QvCoreDataContext::Step::finish()
{
    if (!_open)
        return false;
    if (_context._failed && !_failedBefore)
        return false; // the destructor undoes it
    if (!_context._connection->exec("RELEASE " + _name)) {
        _context.failed(QStringLiteral("release"));
        return false;
    }
    _open = false;
    return true;
}

bool QvCoreDataContext::commit(QString *error)
{
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        rollback();
        return false;
    };
    if (!_connection)
        return refuse(QStringLiteral("no connection"));
    if (_transactionLost)
        return refuse(QStringLiteral("the transaction was lost: ") + _lastError);
    if (_failed)
        return refuse(QStringLiteral("a step failed: ") + _lastError);
    if (!_connection->inTransaction())
        return true;
    if (!_connection->exec("COMMIT")) {
        const QString why = _connection->lastError();
        return refuse(why);
    }
    _failed = false;
    _lastError.clear();
    return true;
}

void QvCoreDataContext::rollback()
{
    if (_connection && _connection->inTransaction()) {
        if (!_connection->exec("ROLLBACK"))
            _lastError = _connection->lastError();
    }
    _failed = false;
    _transactionLost = false;
}

} // namespace qv
