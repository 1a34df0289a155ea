#include "plugins/core-storage/Classes/Classes/QvStoreSchema.h"

#include "plugins/core-storage/Classes/Classes/QvFetchQuery.h"

#include <QSet>

#include <sqlite3.h>

namespace qv {
namespace {

// Version 1 stores had no lighting layers or tier lists, and their macro
// events carried no number: their place was the order they were stored in.
constexpr QvStoreSchema::Step kSteps[] = {
    {1, "QvDataModel1", {}},
    {2, "QvDataModel2",
     // Each event's place among the events of its macro, in the order they
     // were stored; numbered in one pass, so a long macro stays quick.
     "UPDATE \"Event\" SET \"Sequence\" = numbered.place FROM"
     " (SELECT \"_pk\", ROW_NUMBER() OVER (PARTITION BY \"macro\" ORDER BY \"_pk\") - 1 AS place"
     " FROM \"Event\") AS numbered"
     " WHERE numbered.\"_pk\" = \"Event\".\"_pk\" AND \"Event\".\"Sequence\" IS NULL"},
};

const char *typeComment(AttributeType type)
{
    switch (type) {
    case AttributeType::Any: return "any";
    case AttributeType::String: return "string";
    case AttributeType::Integer: return "integer";
    case AttributeType::Double: return "double";
    case AttributeType::Bool: return "bool";
    case AttributeType::Date: return "date";
    case AttributeType::Data: return "data";
    }
    return "any";
}

QByteArray indexSql(const QvLinkInfo &link)
{
    return "CREATE INDEX IF NOT EXISTS " + QvFetchQuery::quoted(link.holder->table + '_' + link.column) + " ON "
        + QvFetchQuery::quoted(link.holder->table) + " (" + QvFetchQuery::quoted(link.column) + ')';
}

QByteArray indexSql(const QvAttributeInfo &attribute)
{
    return "CREATE INDEX IF NOT EXISTS " + QvFetchQuery::quoted(attribute.owner->table + '_' + attribute.column)
        + " ON " + QvFetchQuery::quoted(attribute.owner->table) + " (" + QvFetchQuery::quoted(attribute.column) + ')';
}

} // namespace

std::span<const QvStoreSchema::Step> QvStoreSchema::steps()
{
    return kSteps;
}

int QvStoreSchema::currentVersion()
{
    return kSteps[std::size(kSteps) - 1].version;
}

const QvStoreSchema::Step *QvStoreSchema::step(int version)
{
    for (const Step &s : kSteps) {
        if (s.version == version)
            return &s;
    }
    return nullptr;
}

QByteArray QvStoreSchema::columnSql(const QvAttributeInfo &attribute)
{
    // No declared SQL type, so SQLite keeps every value's own storage class;
    // the comment tells a reader of the schema what the column holds.
    return QvFetchQuery::quoted(attribute.column) + " /* " + typeComment(attribute.descriptor->type) + " */";
}

QByteArray QvStoreSchema::linkColumnSql(const QvLinkInfo &link)
{
    return QvFetchQuery::quoted(link.column) + " INTEGER REFERENCES " + QvFetchQuery::quoted(link.parent->table)
        + " (\"_pk\")";
}

QByteArray QvStoreSchema::createTableSql(const QvEntityInfo &entity)
{
    QList<QByteArray> columns;
    if (entity.base)
        columns << "\"_pk\" INTEGER PRIMARY KEY REFERENCES " + QvFetchQuery::quoted(entity.base->table) + " (\"_pk\")";
    else
        columns << "\"_pk\" INTEGER PRIMARY KEY";
    if (entity.hasEntityColumn)
        columns << "\"_entity\" TEXT";
    if (!entity.ownAttributes.isEmpty())
        columns << "\"_kinds\" TEXT";
    for (const QvAttributeInfo *a : entity.ownAttributes)
        columns << columnSql(*a);
    for (const QvLinkInfo *l : entity.ownLinks)
        columns << linkColumnSql(*l);
    QByteArray sql = "CREATE TABLE " + QvFetchQuery::quoted(entity.table) + " (\n  ";
    for (qsizetype i = 0; i < columns.size(); ++i) {
        if (i)
            sql += ",\n  ";
        sql += columns.at(i);
    }
    return sql + "\n)";
}

bool QvStoreSchema::complete(QvSqliteConnection &connection, const QvEntityModel &model, QString *error)
{
    auto failed = [&](const QByteArray &what) {
        if (error)
            *error = QString::fromUtf8(what) + QStringLiteral(": ") + connection.lastError();
        return false;
    };
    for (const QvEntityInfo *entity : model.entities()) {
        QSet<QString> existing;
        {
            QvSqliteConnection::Query columns = connection.prepare("SELECT name FROM pragma_table_info(?)");
            if (!columns.isValid())
                return failed("schema");
            columns.bindText(1, entity->name);
            int rc;
            while ((rc = columns.step()) == SQLITE_ROW)
                existing.insert(columns.columnText(0).toLower());
            if (rc != SQLITE_DONE)
                return failed(entity->table);
        }
        if (existing.isEmpty()) {
            if (!connection.exec(createTableSql(*entity)))
                return failed(entity->table);
        } else {
            QList<QByteArray> missing;
            if (entity->hasEntityColumn && !existing.contains(QStringLiteral("_entity")))
                missing << "\"_entity\" TEXT";
            if (!entity->ownAttributes.isEmpty() && !existing.contains(QStringLiteral("_kinds")))
                missing << "\"_kinds\" TEXT";
            for (const QvAttributeInfo *a : entity->ownAttributes) {
                if (!existing.contains(a->name.toLower()))
                    missing << columnSql(*a);
            }
            for (const QvLinkInfo *l : entity->ownLinks) {
                if (!existing.contains(l->name.toLower()))
                    missing << linkColumnSql(*l);
            }
            for (const QByteArray &column : missing) {
                if (!connection.exec("ALTER TABLE " + QvFetchQuery::quoted(entity->table) + " ADD COLUMN " + column))
                    return failed(entity->table);
            }
        }
        for (const QvLinkInfo *l : entity->ownLinks) {
            if (!connection.exec(indexSql(*l)))
                return failed(entity->table);
        }
        for (const QvAttributeInfo *a : entity->ownAttributes) {
            if (a->descriptor->indexed && !connection.exec(indexSql(*a)))
                return failed(entity->table);
        }
    }
    return true;
}

bool QvStoreSchema::readVersion(QvSqliteConnection &connection, int &version, bool &hasTables)
{
    {
        QvSqliteConnection::Query q = connection.prepare("PRAGMA user_version");
        if (!q.isValid() || q.step() != SQLITE_ROW)
            return false;
        version = int(q.columnInt64(0));
    }
    QvSqliteConnection::Query q = connection.prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'");
    if (!q.isValid() || q.step() != SQLITE_ROW)
        return false;
    hasTables = q.columnInt64(0) > 0;
    return true;
}

bool QvStoreSchema::writeVersion(QvSqliteConnection &connection, int version)
{
    // PRAGMA takes no parameters; the number is ours, not outside input.
    return connection.exec("PRAGMA user_version = " + QByteArray::number(version));
}

} // namespace qv
