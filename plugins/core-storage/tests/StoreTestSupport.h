#pragma once
// Shared fixture of the store tests: a store under a private temporary root
// (QV_SHARED_SUPPORT_DIR), an engine on it made on demand, and a plain
// SQLite look into the file for what the engine's own API does not show.

#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>
#include <QVariantMap>

#include <sqlite3.h>

#include <memory>
#include <ostream>

// Readable values in failure messages: kinds and nesting shown.
inline void describeVariant(const QVariant &v, std::ostream &os)
{
    switch (v.typeId()) {
    case QMetaType::QVariantMap: {
        os << '{';
        const QVariantMap map = v.toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            os << (it == map.cbegin() ? "" : ", ") << it.key().toStdString() << ": ";
            describeVariant(it.value(), os);
        }
        os << '}';
        return;
    }
    case QMetaType::QVariantList: {
        os << '[';
        const QVariantList list = v.toList();
        for (qsizetype i = 0; i < list.size(); ++i) {
            os << (i ? ", " : "");
            describeVariant(list.at(i), os);
        }
        os << ']';
        return;
    }
    case QMetaType::QString:
        os << '"' << v.toString().toStdString() << '"';
        return;
    default:
        os << (v.isValid() ? v.typeName() : "invalid") << '(' << v.toString().toStdString() << ')';
    }
}

inline void PrintTo(const QVariant &v, std::ostream *os)
{
    describeVariant(v, *os);
}

inline void PrintTo(const QVariantMap &v, std::ostream *os)
{
    describeVariant(QVariant(v), *os);
}

inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace qv::test {

// Integers read back as 64-bit integers; the rest keeps its own type.
inline QVariant normalised(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
        return QVariant(v.toLongLong());
    case QMetaType::QVariantMap: {
        QVariantMap out;
        const QVariantMap in = v.toMap();
        for (auto it = in.cbegin(); it != in.cend(); ++it)
            out.insert(it.key(), normalised(it.value()));
        return out;
    }
    case QMetaType::QVariantList: {
        QVariantList out;
        for (const QVariant &e : v.toList())
            out << normalised(e);
        return out;
    }
    default:
        return v;
    }
}

class StoreTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(_root.isValid());
        _hadRoot = qEnvironmentVariableIsSet("QV_SHARED_SUPPORT_DIR");
        _savedRoot = qgetenv("QV_SHARED_SUPPORT_DIR");
        qputenv("QV_SHARED_SUPPORT_DIR", _root.path().toLocal8Bit());
        storePath = QvCoreDataUtility::defaultStorePath();
        ASSERT_TRUE(storePath.startsWith(_root.path()));
    }

    void TearDown() override
    {
        _engine.reset();
        if (_hadRoot)
            qputenv("QV_SHARED_SUPPORT_DIR", _savedRoot);
        else
            qunsetenv("QV_SHARED_SUPPORT_DIR");
    }

    // The engine on the fixture's store, opened; nullptr when it cannot be.
    QvCoreDataUtility *engine()
    {
        if (!_engine)
            _engine = QvCoreDataUtility::create(storePath);
        return _engine.get();
    }
    void dropEngine() { _engine.reset(); }

    std::unique_ptr<QvCoreDataContext> context()
    {
        QvCoreDataUtility *e = engine();
        return e ? e->getSessionContext() : nullptr;
    }

    // Saves what `body` did in a context of its own; the body's code, or 3
    // when the save failed.
    int write(const std::function<int(QvCoreDataContext &)> &body)
    {
        return engine()->performWriteOperation(body);
    }

    // One number from fixed SQL on the store file (-1 on failure).
    qint64 scalar(const char *sql) const
    {
        sqlite3 *db = nullptr;
        qint64 value = -1;
        if (sqlite3_open_v2(storePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
                value = sqlite3_column_int64(stmt, 0);
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return value;
    }

    // One text from fixed SQL on the store file (empty on failure).
    QString text(const char *sql) const
    {
        sqlite3 *db = nullptr;
        QString value;
        if (sqlite3_open_v2(storePath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt *stmt = nullptr;
            if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
                value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return value;
    }

    // Fixed SQL run on the store file through a connection of its own.
    bool execute(const char *sql) const
    {
        sqlite3 *db = nullptr;
        bool ok = sqlite3_open_v2(storePath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(db);
        return ok;
    }

    QString rootPath() const { return _root.path(); }

    QString storePath;

private:
    QTemporaryDir _root;
    bool _hadRoot = false;
    QByteArray _savedRoot;
    std::unique_ptr<QvCoreDataUtility> _engine;
};

// {"Username": name}
inline QVariantMap userNamed(const QString &name)
{
    return {{QStringLiteral("Username"), name}};
}

inline QVariantMap device(const QString &name, const QString &type, qint64 pid)
{
    return {{QStringLiteral("DeviceName"), name},
            {QStringLiteral("DeviceType"), type},
            {QStringLiteral("PID"), pid},
            {QStringLiteral("VID"), qint64(0x1234)}};
}

inline QvPredicate byName(const QString &name)
{
    return QvPredicate::equals(QStringLiteral("Username"), name);
}

inline QvPredicate deviceNamed(const QString &name)
{
    return QvPredicate::equals(QStringLiteral("DeviceName"), name);
}

} // namespace qv::test
