#include "plugins/core-storage/Classes/Classes/QvStoreConnectionPool.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace qv {
namespace {

constexpr size_t kMaxIdleConnections = 4;
// SQLite's own waits (another process checkpointing or committing); the
// store's operations are kept apart by the cross-process locks first.
constexpr int kBusyTimeoutMs = 10000;

} // namespace

bool QvStoreConnectionPool::identityOf(const QString &path, FileIdentity &identity)
{
    struct stat st {};
    if (::stat(path.toLocal8Bit().constData(), &st) != 0)
        return false;
    identity.device = quint64(st.st_dev);
    identity.inode = quint64(st.st_ino);
    return true;
}

QvStoreConnectionPool::QvStoreConnectionPool(const QString &path, FileIdentity identity)
    : _path(path), _identity(identity)
{
}

QvStoreConnectionPool::~QvStoreConnectionPool() = default;

std::unique_ptr<QvSqliteConnection> QvStoreConnectionPool::take()
{
    std::lock_guard lock(_mutex);
    if (_retired || _idle.empty())
        return nullptr;
    auto connection = std::move(_idle.back());
    _idle.pop_back();
    return connection;
}

void QvStoreConnectionPool::giveBack(std::unique_ptr<QvSqliteConnection> connection)
{
    if (!connection)
        return;
    std::unique_ptr<QvSqliteConnection> closing;
    {
        std::lock_guard lock(_mutex);
        if (_retired || _idle.size() >= kMaxIdleConnections || connection->inTransaction())
            closing = std::move(connection);
        else
            _idle.push_back(std::move(connection));
    }
}

void QvStoreConnectionPool::retire()
{
    std::vector<std::unique_ptr<QvSqliteConnection>> closing;
    {
        std::lock_guard lock(_mutex);
        _retired = true;
        closing.swap(_idle);
    }
}

std::unique_ptr<QvSqliteConnection> QvStoreConnectionPool::openConnection(const QString &path, QString *error)
{
    auto connection = QvSqliteConnection::open(path, false, error);
    if (!connection)
        return nullptr;
    sqlite3_busy_timeout(connection->handle(), kBusyTimeoutMs);
    // FULL: a commit that answered success survives a power cut, not only a
    // crash of the process.
    if (!connection->exec("PRAGMA foreign_keys = ON") || !connection->exec("PRAGMA synchronous = FULL")) {
        if (error)
            *error = connection->lastError();
        return nullptr;
    }
    return connection;
}

} // namespace qv
