#pragma once
// The open connections to one store file, kept for reuse by the working
// contexts. Replaced as a whole when the store is reopened: contexts still
// holding a connection of the old pool keep working, and their connections
// are closed when given back. Thread-safe.

#include "plugins/core-storage/Classes/Classes/QvSqliteConnection.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

namespace qv {

class QvStoreConnectionPool
{
public:
    // The identity of a file on disk: a rename over the path changes it.
    struct FileIdentity
    {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileIdentity &) const = default;
    };
    static bool identityOf(const QString &path, FileIdentity &identity);

    QvStoreConnectionPool(const QString &path, FileIdentity identity);
    ~QvStoreConnectionPool();
    QvStoreConnectionPool(const QvStoreConnectionPool &) = delete;
    QvStoreConnectionPool &operator=(const QvStoreConnectionPool &) = delete;

    QString path() const { return _path; }
    FileIdentity identity() const { return _identity; }

    // An idle connection, or nullptr when there is none.
    std::unique_ptr<QvSqliteConnection> take();
    void giveBack(std::unique_ptr<QvSqliteConnection> connection);
    // Closes the idle connections; connections given back later are closed.
    void retire();

    // A connection set up as every connection to the store is (busy wait,
    // link checks, durable commits). The file must exist.
    static std::unique_ptr<QvSqliteConnection> openConnection(const QString &path, QString *error = nullptr);

private:
    const QString _path;
    const FileIdentity _identity;
    std::mutex _mutex;
    std::vector<std::unique_ptr<QvSqliteConnection>> _idle;
    bool _retired = false;
};

} // namespace qv
