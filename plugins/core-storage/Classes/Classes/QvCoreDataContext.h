#pragma once
// A working context: one store operation's view of the store and its
// pending changes, as one SQLite transaction on a connection of its own.
// Saving commits it (QvCoreDataUtility::saveData); a context that ends
// without a save leaves the store as it was. Record-level steps (fetch,
// make, change, delete) are here; entities turn them into their dictionary
// form (QvEntityRecord). Belongs to one operation on one thread.

#include "plugins/core-storage/Classes/Classes/QvPredicate.h"
#include "plugins/core-storage/Classes/Classes/QvSqliteConnection.h"
#include "plugins/core-storage/Classes/Classes/QvStoreValueCodec.h"
#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"
#include "plugins/core-storage/Classes/Entities/QvEntityRecord.h"

#include <QList>

#include <memory>
#include <optional>
#include <utility>

struct sqlite3;

namespace qv {

class QvStoreConnectionPool;

using QvAttributeValues = QList<std::pair<const QvAttributeInfo *, QvStoredValue>>;

class QvCoreDataContext
{
public:
    QvCoreDataContext(std::shared_ptr<QvStoreConnectionPool> pool, std::unique_ptr<QvSqliteConnection> connection);
    ~QvCoreDataContext(); // rolls back what was not saved
    QvCoreDataContext(const QvCoreDataContext &) = delete;
    QvCoreDataContext &operator=(const QvCoreDataContext &) = delete;

    const QvEntityModel &model() const;

    // Records of the entity (and its sub-entities) that match, in the order
    // they were made; nullopt when the fetch fails (an unknown key path, a
    // failing statement).
    std::optional<QList<QvEntityRecord>> fetch(const QvEntityInfo &entity, const QvPredicate &predicate);

    // A new record of a concrete entity with those attribute values, linked
    // to its parent through `link` when given; invalid on failure.
    QvEntityRecord insert(const QvEntityInfo &entity, const QvAttributeValues &values = {},
                          const QvLinkInfo *link = nullptr, qint64 parent = 0);
    [[nodiscard]] bool update(const QvEntityRecord &record, const QvAttributeValues &values);

    struct Row
    {
        QList<QVariant> values;            // parallel to entity->attributes
        QList<std::optional<qint64>> links; // parallel to entity->links
    };
    std::optional<Row> read(const QvEntityRecord &record);
    QVariant value(const QvEntityRecord &record, const QvAttributeInfo &attribute);

    // The children through a relationship, sorted by its order attribute,
    // else in the order they were made.
    std::optional<QList<QvEntityRecord>> children(const QvEntityRecord &parent, const QvRelationshipInfo &relationship);
    QvEntityRecord record(const QvEntityInfo &entity, qint64 pk) { return QvEntityRecord(this, &entity, pk); }

    // Deletes the records and, by their relationships' delete rules, their
    // children.
    [[nodiscard]] bool remove(const QList<QvEntityRecord> &records);

    // A step whose changes are all kept or all undone: a failing primitive
    // leaves the context as it found it.
    class Step
    {
    public:
        explicit Step(QvCoreDataContext &context);
        ~Step(); // undoes the step unless finish() kept it
        Step(const Step &) = delete;
        Step &operator=(const Step &) = delete;
        // Keeps the step's changes when nothing in it failed; true then.
        [[nodiscard]] bool finish();

    private:
        QvCoreDataContext &_context;
        QByteArray _name;
        bool _open = false;
        bool _failedBefore = false;
    };

    // Commits the transaction (a new one starts with the next statement).
    // On failure everything since the last commit is undone.
    [[nodiscard]] bool commit(QString *error = nullptr);
    void rollback();
    // A statement failed since the last commit, rollback or finished step.
    bool hasFailed() const { return _failed; }
    QString lastError() const { return _lastError; }

    // The connection's handle, for tests and diagnostics.
    sqlite3 *rawHandle() const;

private:
    friend class Step;
    bool begin();
    QvSqliteConnection::Query prepare(const QByteArray &sql);
    bool failed(const QString &what);
    const QvEntityInfo *concreteEntity(const QvEntityInfo &fetched, const QvSqliteConnection::Query &q, int column) const;
    bool removeAll(const QvEntityInfo &entity, const QList<qint64> &pks, int depth);

    std::shared_ptr<QvStoreConnectionPool> _pool;
    std::unique_ptr<QvSqliteConnection> _connection;
    bool _failed = false;
    bool _transactionLost = false; // SQLite undid the transaction by itself
    QString _lastError;
    int _stepCount = 0;
};

} // namespace qv
