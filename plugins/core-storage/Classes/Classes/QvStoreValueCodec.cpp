#include "plugins/core-storage/Classes/Classes/QvStoreValueCodec.h"

#include "platform/foundation/PropertyList.h"

#include <QDateTime>

#include <sqlite3.h>

#include <limits>

namespace qv {
namespace {

QvStoredValue stored(QvValueKind kind, int type)
{
    QvStoredValue v;
    v.kind = kind;
    v.storageType = type;
    return v;
}

QVariant readDate(const QString &text)
{
    QDateTime date = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!date.isValid())
        return text;
    return date.toUTC();
}

} // namespace

QString QvStoreValueCodec::dateText(const QDateTime &date)
{
    return date.toUTC().toString(Qt::ISODateWithMs);
}

QvStoredValue QvStoreValueCodec::encode(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: {
        QvStoredValue v = stored(QvValueKind::Bool, SQLITE_INTEGER);
        v.integer = value.toBool() ? 1 : 0;
        return v;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: {
        QvStoredValue v = stored(QvValueKind::Integer, SQLITE_INTEGER);
        v.integer = value.toLongLong();
        return v;
    }
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const quint64 u = value.toULongLong();
        if (u <= quint64(std::numeric_limits<qint64>::max())) {
            QvStoredValue v = stored(QvValueKind::Integer, SQLITE_INTEGER);
            v.integer = qint64(u);
            return v;
        }
        QvStoredValue v = stored(QvValueKind::Unsigned, SQLITE_TEXT);
        v.text = QString::number(u);
        return v;
    }
    case QMetaType::Double:
    case QMetaType::Float: {
        QvStoredValue v = stored(QvValueKind::Real, SQLITE_FLOAT);
        v.real = value.toDouble();
        return v;
    }
    case QMetaType::QString: {
        QvStoredValue v = stored(QvValueKind::String, SQLITE_TEXT);
        v.text = value.toString();
        return v;
    }
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return {};
        QvStoredValue v = stored(QvValueKind::Date, SQLITE_TEXT);
        v.text = dateText(date);
        return v;
    }
    case QMetaType::QByteArray: {
        QvStoredValue v = stored(QvValueKind::Data, SQLITE_BLOB);
        v.blob = value.toByteArray();
        return v;
    }
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QVariantMap:
    case QMetaType::QVariantHash: {
        const bool isMap = value.typeId() == QMetaType::QVariantMap || value.typeId() == QMetaType::QVariantHash;
        QByteArray bytes = PropertyList::toBinary(value);
        if (bytes.isEmpty())
            return {};
        QvStoredValue v = stored(isMap ? QvValueKind::Map : QvValueKind::Array, SQLITE_BLOB);
        v.blob = std::move(bytes);
        return v;
    }
    default:
        return {};
    }
}

void QvStoreValueCodec::bind(QvSqliteConnection::Query &query, int index, const QvStoredValue &value)
{
    switch (value.storageType) {
    case SQLITE_INTEGER:
        query.bindInt64(index, value.integer);
        break;
    case SQLITE_FLOAT:
        query.bindDouble(index, value.real);
        break;
    case SQLITE_TEXT:
        query.bindText(index, value.text);
        break;
    case SQLITE_BLOB:
        query.bindBlob(index, value.blob);
        break;
    default:
        query.bindNull(index);
        break;
    }
}

QvValueKind QvStoreValueCodec::naturalKind(int storageType, AttributeType declared)
{
    switch (storageType) {
    case SQLITE_INTEGER:
        return declared == AttributeType::Bool ? QvValueKind::Bool : QvValueKind::Integer;
    case SQLITE_FLOAT:
        return QvValueKind::Real;
    case SQLITE_TEXT:
        return declared == AttributeType::Date ? QvValueKind::Date : QvValueKind::String;
    case SQLITE_BLOB:
        return QvValueKind::Data;
    default:
        return QvValueKind::None;
    }
}

bool QvStoreValueCodec::needsTag(const QvStoredValue &value, AttributeType declared)
{
    return value.kind != naturalKind(value.storageType, declared);
}

QVariant QvStoreValueCodec::read(const QvSqliteConnection::Query &query, int column, AttributeType declared,
                                 QvValueKind tag)
{
    const int type = query.columnType(column);
    if (type == SQLITE_NULL)
        return {};
    const QvValueKind kind = tag == QvValueKind::None ? naturalKind(type, declared) : tag;
    switch (kind) {
    case QvValueKind::Bool:
        return query.columnInt64(column) != 0;
    case QvValueKind::Integer:
        return query.columnInt64(column);
    case QvValueKind::Unsigned: {
        bool ok = false;
        const quint64 u = query.columnText(column).toULongLong(&ok);
        return ok ? QVariant(u) : QVariant(query.columnText(column));
    }
    case QvValueKind::Real:
        return query.columnDouble(column);
    case QvValueKind::String:
        return query.columnText(column);
    case QvValueKind::Date:
        return readDate(query.columnText(column));
    case QvValueKind::Data:
        return query.columnBlob(column);
    case QvValueKind::Array:
    case QvValueKind::Map: {
        QVariant tree = PropertyList::decode(query.columnBlob(column));
        return tree.isValid() ? tree : QVariant(query.columnBlob(column));
    }
    case QvValueKind::None:
        break;
    }
    return {};
}

QMap<QString, QvValueKind> QvStoreValueCodec::parseTags(const QString &text)
{
    QMap<QString, QvValueKind> tags;
    if (text.isEmpty())
        return tags;
    const QStringList entries = text.split(u';', Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const qsizetype eq = entry.indexOf(u'=');
        if (eq <= 0 || eq + 2 != entry.size())
            continue;
        const char k = entry.at(eq + 1).toLatin1();
        switch (k) {
        case 'b': case 'i': case 'u': case 'r': case 's': case 't': case 'd': case 'a': case 'm':
            tags.insert(entry.left(eq), QvValueKind(k));
            break;
        default:
            break;
        }
    }
    return tags;
}

QString QvStoreValueCodec::formatTags(const QMap<QString, QvValueKind> &tags)
{
    if (tags.isEmpty())
        return {};
    QString text;
    for (auto it = tags.cbegin(); it != tags.cend(); ++it) {
        if (!text.isEmpty())
            text += u';';
        text += it.key() + u'=' + QChar::fromLatin1(char(it.value()));
    }
    return text;
}

} // namespace qv
