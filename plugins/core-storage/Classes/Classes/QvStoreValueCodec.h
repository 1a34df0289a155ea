#pragma once
// How a property-list value sits in a SQLite column so that it reads back as
// exactly the same kind: strings as TEXT, integers as INTEGER, reals as REAL,
// data as BLOB, bools as INTEGER 0/1, dates as ISO-8601 TEXT (UTC, ms),
// arrays and dictionaries as binary property lists. When the column's
// declared type does not imply the kind of a stored value (a bool in an
// integer column), the row's "_kinds" column carries a tag for it. Stateless.

#include "plugins/core-storage/Classes/Classes/QvSqliteConnection.h"
#include "plugins/core-storage/Classes/Entities/QvEntityDescriptor.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>

namespace qv {

enum class QvValueKind : char {
    None = 0, // no property-list form
    Bool = 'b',
    Integer = 'i',
    Unsigned = 'u', // above the signed 64-bit range
    Real = 'r',
    String = 's',
    Date = 't',
    Data = 'd',
    Array = 'a',
    Map = 'm',
};

struct QvStoredValue
{
    QvValueKind kind = QvValueKind::None;
    int storageType = 0; // SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_TEXT or SQLITE_BLOB
    qint64 integer = 0;
    double real = 0;
    QString text;
    QByteArray blob;
};

class QvStoreValueCodec
{
public:
    // The stored form of a value; kind None when it has no property-list form.
    static QvStoredValue encode(const QVariant &value);
    static void bind(QvSqliteConnection::Query &query, int index, const QvStoredValue &value);

    // The kind a bare stored value of that SQLite type reads back as.
    static QvValueKind naturalKind(int storageType, AttributeType declared);
    static bool needsTag(const QvStoredValue &value, AttributeType declared);

    // Reads a column; `tag` None reads the natural kind.
    static QVariant read(const QvSqliteConnection::Query &query, int column, AttributeType declared,
                         QvValueKind tag);

    // The "_kinds" text: "name=k;name=k", names in order. A null string for no tags.
    static QMap<QString, QvValueKind> parseTags(const QString &text);
    static QString formatTags(const QMap<QString, QvValueKind> &tags);

    static QString dateText(const QDateTime &date);
};

} // namespace qv
