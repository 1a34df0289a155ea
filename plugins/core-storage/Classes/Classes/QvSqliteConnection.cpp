#include "plugins/core-storage/Classes/Classes/QvSqliteConnection.h"

#include <sqlite3.h>

namespace qv {
namespace {

// Distinct statement texts a connection keeps prepared; past this, new texts
// are prepared for one use.
constexpr qsizetype kMaxCachedStatements = 512;

} // namespace

QvSqliteConnection::Query::Query(QvSqliteConnection *owner, sqlite3_stmt *stmt, const QByteArray &cacheKey)
    : _owner(owner), _stmt(stmt), _cacheKey(cacheKey)
{
}

QvSqliteConnection::Query::Query(Query &&other) noexcept
    : _owner(other._owner), _stmt(other._stmt), _cacheKey(std::move(other._cacheKey))
{
    other._owner = nullptr;
    other._stmt = nullptr;
    other._cacheKey.clear();
}

QvSqliteConnection::Query &QvSqliteConnection::Query::operator=(Query &&other) noexcept
{
    if (this != &other) {
        release();
        _owner = other._owner;
        _stmt = other._stmt;
        _cacheKey = std::move(other._cacheKey);
        other._owner = nullptr;
        other._stmt = nullptr;
        other._cacheKey.clear();
    }
    return *this;
}

QvSqliteConnection::Query::~Query()
{
    release();
}

void QvSqliteConnection::Query::release()
{
    if (!_stmt)
        return;
    if (!_cacheKey.isEmpty()) {
        sqlite3_reset(_stmt);
        sqlite3_clear_bindings(_stmt);
        _owner->giveBack(_cacheKey);
        _cacheKey.clear();
    } else {
        sqlite3_finalize(_stmt);
    }
    _stmt = nullptr;
    _owner = nullptr;
}

void QvSqliteConnection::Query::bindNull(int index)
{
    sqlite3_bind_null(_stmt, index);
}

void QvSqliteConnection::Query::bindInt64(int index, qint64 value)
{
    sqlite3_bind_int64(_stmt, index, value);
}

void QvSqliteConnection::Query::bindDouble(int index, double value)
{
    sqlite3_bind_double(_stmt, index, value);
}

void QvSqliteConnection::Query::bindText(int index, const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text64(_stmt, index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                        SQLITE_UTF8);
}

void QvSqliteConnection::Query::bindBlob(int index, const QByteArray &value)
{
    // A null QByteArray would bind NULL; data that is empty stays data.
    static const char empty = 0;
    sqlite3_bind_blob64(_stmt, index, value.isEmpty() ? &empty : value.constData(),
                        sqlite3_uint64(value.size()), SQLITE_TRANSIENT);
}

int QvSqliteConnection::Query::step()
{
    return _stmt ? sqlite3_step(_stmt) : SQLITE_MISUSE;
}

bool QvSqliteConnection::Query::run()
{
    int rc;
    while ((rc = step()) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

int QvSqliteConnection::Query::columnType(int column) const
{
    return sqlite3_column_type(_stmt, column);
}

bool QvSqliteConnection::Query::isNull(int column) const
{
    return sqlite3_column_type(_stmt, column) == SQLITE_NULL;
}

qint64 QvSqliteConnection::Query::columnInt64(int column) const
{
    return sqlite3_column_int64(_stmt, column);
}

double QvSqliteConnection::Query::columnDouble(int column) const
{
    return sqlite3_column_double(_stmt, column);
}

QString QvSqliteConnection::Query::columnText(int column) const
{
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(_stmt, column));
    const int size = sqlite3_column_bytes(_stmt, column);
    return text ? QString::fromUtf8(text, size) : QString();
}

QByteArray QvSqliteConnection::Query::columnBlob(int column) const
{
    const void *data = sqlite3_column_blob(_stmt, column);
    const int size = sqlite3_column_bytes(_stmt, column);
    if (!data)
        return QByteArray("", 0); // empty data, not a null array
    return QByteArray(static_cast<const char *>(data), size);
}

std::unique_ptr<QvSqliteConnection> QvSqliteConnection::open(const QString &path, bool create, QString *error)
{
    sqlite3 *db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        if (error)
            *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    return std::unique_ptr<QvSqliteConnection>(new QvSqliteConnection(db, path));
}

QvSqliteConnection::QvSqliteConnection(sqlite3 *db, const QString &path) : _db(db), _path(path) {}

QvSqliteConnection::~QvSqliteConnection()
{
    for (const CachedStatement &c : std::as_const(_cache))
        sqlite3_finalize(c.stmt);
    _cache.clear();
    sqlite3_close(_db);
}

bool QvSqliteConnection::exec(const QByteArray &sql)
{
    return sqlite3_exec(_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

QvSqliteConnection::Query QvSqliteConnection::prepare(const QByteArray &sql)
{
    auto it = _cache.find(sql);
    if (it != _cache.end() && !it->busy) {
        it->busy = true;
        return Query(this, it->stmt, sql);
    }
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v3(_db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr)
            != SQLITE_OK
        || !stmt) {
        sqlite3_finalize(stmt);
        return Query();
    }
    // A text already in use (a query nested in its own loop) gets a
    // one-use statement of its own.
    if (it == _cache.end() && _cache.size() < kMaxCachedStatements) {
        _cache.insert(sql, CachedStatement{stmt, true});
        return Query(this, stmt, sql);
    }
    return Query(this, stmt, QByteArray());
}

void QvSqliteConnection::giveBack(const QByteArray &cacheKey)
{
    auto it = _cache.find(cacheKey);
    if (it != _cache.end())
        it->busy = false;
}

qint64 QvSqliteConnection::lastInsertRowId() const
{
    return sqlite3_last_insert_rowid(_db);
}

bool QvSqliteConnection::inTransaction() const
{
    return sqlite3_get_autocommit(_db) == 0;
}

QString QvSqliteConnection::lastError() const
{
    return QString::fromUtf8(sqlite3_errmsg(_db));
}

} // namespace qv
