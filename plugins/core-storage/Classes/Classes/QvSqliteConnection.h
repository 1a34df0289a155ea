#pragma once
// One SQLite connection (the C handle, wrapped once) with a cache of
// prepared statements. Values only ever reach SQL through bound parameters;
// statement texts are built from the object model's names alone. A
// connection is used by one thread at a time.

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace qv {

class QvSqliteConnection
{
public:
    // A prepared statement in use; reset (and given back to the cache) when it
    // goes out of scope.
    class Query
    {
    public:
        Query() = default;
        Query(Query &&other) noexcept;
        Query &operator=(Query &&other) noexcept;
        ~Query();
        Query(const Query &) = delete;
        Query &operator=(const Query &) = delete;

        bool isValid() const { return _stmt != nullptr; }
        sqlite3_stmt *statement() const { return _stmt; }

        // Parameters count from 1.
        void bindNull(int index);
        void bindInt64(int index, qint64 value);
        void bindDouble(int index, double value);
        void bindText(int index, const QString &value);
        void bindBlob(int index, const QByteArray &value);

        // SQLITE_ROW, SQLITE_DONE or an error code.
        int step();
        // Runs to the end; true when it finished without error.
        [[nodiscard]] bool run();

        int columnType(int column) const;
        bool isNull(int column) const;
        qint64 columnInt64(int column) const;
        double columnDouble(int column) const;
        QString columnText(int column) const;
        QByteArray columnBlob(int column) const;

    private:
        friend class QvSqliteConnection;
        Query(QvSqliteConnection *owner, sqlite3_stmt *stmt, const QByteArray &cacheKey);
        void release();

        QvSqliteConnection *_owner = nullptr;
        sqlite3_stmt *_stmt = nullptr;
        QByteArray _cacheKey; // empty: a one-use statement
    };

    // Opens (and creates when `create`) the database file; nullptr and *error
    // on failure.
    static std::unique_ptr<QvSqliteConnection> open(const QString &path, bool create, QString *error = nullptr);
    ~QvSqliteConnection();
    QvSqliteConnection(const QvSqliteConnection &) = delete;
    QvSqliteConnection &operator=(const QvSqliteConnection &) = delete;

    sqlite3 *handle() const { return _db; }
    QString path() const { return _path; }

    // Fixed SQL text (no values): pragmas, transaction control, schema.
    [[nodiscard]] bool exec(const QByteArray &sql);
    // An invalid query when the text does not prepare.
    Query prepare(const QByteArray &sql);

    qint64 lastInsertRowId() const;
    bool inTransaction() const;
    QString lastError() const;

private:
    QvSqliteConnection(sqlite3 *db, const QString &path);
    void giveBack(const QByteArray &cacheKey);

    struct CachedStatement
    {
        sqlite3_stmt *stmt = nullptr;
        bool busy = false;
    };

    sqlite3 *_db = nullptr;
    QString _path;
    QHash<QByteArray, CachedStatement> _cache;
};

} // namespace qv
