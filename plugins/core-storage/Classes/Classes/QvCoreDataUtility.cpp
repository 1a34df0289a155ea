#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"

#include "plugins/core-storage/Classes/Classes/QvStoreConnectionPool.h"
#include "plugins/core-storage/Classes/Classes/QvStoreMigration.h"
#include "plugins/core-storage/Classes/Classes/QvStoreSchema.h"

#include "platform/foundation/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

#include <algorithm>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace qv {
namespace {

constexpr char kLockBytes[] = {1, 1, 1, 1};

// Creates the file when nothing is at the path; O_EXCL so that two
// processes starting together do not both write it.
void createFileOnce(const QString &path, const char *bytes, size_t size)
{
    const int fd = ::open(path.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (size > 0 && ::write(fd, bytes, size) != ssize_t(size)) {
        // A short lock file still locks; nothing else reads its bytes.
    }
    ::close(fd);
}

// Whether a lock file can be opened at all, which tells a lock that could
// not be had in time from one that cannot be had.
bool lockFileOpens(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

void giveUpWaiting(std::chrono::milliseconds limit)
{
    qWarning("store: the store stayed locked by another operation for %lld ms; the write is not done",
             static_cast<long long>(limit.count()));
}

bool setWalMode(QvSqliteConnection &connection)
{
    QvSqliteConnection::Query query = connection.prepare("PRAGMA journal_mode = WAL");
    return query.isValid() && query.step() == SQLITE_ROW && query.columnText(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0;
}

} // namespace

QvCoreDataUtility *QvCoreDataUtility::sharedInstance()
{
    static std::mutex mutex;
    static std::unique_ptr<QvCoreDataUtility> instance;
    std::lock_guard lock(mutex);
    if (!instance)
        instance = create(defaultStorePath());
    return instance.get();
}

std::unique_ptr<QvCoreDataUtility> QvCoreDataUtility::create(const QString &storePath)
{
    if (storePath.isEmpty())
        return nullptr;
    auto engine = std::make_unique<QvCoreDataUtility>(storePath);
    if (!engine->initCoreData())
        return nullptr;
    return engine;
}

QString QvCoreDataUtility::defaultStorePath()
{
    return Paths::map(QStringLiteral("/Library/Application Support/Quorvik/Shared/.qvData/QvDataStore"));
}

QvCoreDataUtility::QvCoreDataUtility(const QString &storePath) : _storePath(storePath)
{
    // On this system the store is per user, and its lock files lie beside
    // it in the same private folder, which every process of the user reaches.
    const QString folder = QFileInfo(storePath).absolutePath();
    _lockPath = folder + QStringLiteral("/storagelck");
    _lockContextPath = folder + QStringLiteral("/contextlck");
    _turnstilePath = folder + QStringLiteral("/turnstilelck");
    createFileLock();
    createFileContextLock();
    createCoreDataFile();
}

QvCoreDataUtility::~QvCoreDataUtility()
{
    releaseCoreData();
}

void QvCoreDataUtility::createFileLock()
{
    (void)Paths::ensureFolder(QFileInfo(_lockPath).absolutePath());
    createFileOnce(_lockPath, kLockBytes, sizeof kLockBytes);
    // A lock is the open file's, so a holder that ended has released it; a
    // running holder's lock is never touched.
    if (!_distributedLock)
        _distributedLock = std::make_unique<FileLock>(_lockPath);
}

void QvCoreDataUtility::createFileContextLock()
{
    (void)Paths::ensureFolder(QFileInfo(_lockContextPath).absolutePath());
    createFileOnce(_lockContextPath, kLockBytes, sizeof kLockBytes);
    if (!_distributedContextLock)
        _distributedContextLock = std::make_unique<FileLock>(_lockContextPath);
    createFileOnce(_turnstilePath, kLockBytes, sizeof kLockBytes);
    if (!_turnstile)
        _turnstile = std::make_unique<FileLock>(_turnstilePath);
}

void QvCoreDataUtility::createCoreDataFile()
{
    (void)Paths::ensureFolder(QFileInfo(_storePath).absolutePath());
    createFileOnce(_storePath, nullptr, 0);
}

void QvCoreDataUtility::lock()
{
    _storageThreadLock.lock();
    // Fails only when the lock file cannot be opened; the store is then used
    // without the cross-process lock rather than not at all.
    (void)_distributedLock->lock();
}

void QvCoreDataUtility::unlock()
{
    _distributedLock->unlock();
    _storageThreadLock.unlock();
}

bool QvCoreDataUtility::contextlock()
{
    // The writer that holds the turnstile is the next to have the context
    // lock: a writer leaving the lock cannot take it again before it, since
    // it has to pass the turnstile first. The turnstile is left as soon as
    // the context lock is had, so that the next writer lines up behind.
    const std::chrono::milliseconds limit = _contextLockWaitLimit;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    const auto left = [&] {
        // Rounded up, so that a wait never ends before the limit.
        return std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()),
                        std::chrono::milliseconds(0));
    };
    if (!_contextThreadLock.try_lock_until(deadline)) {
        giveUpWaiting(limit);
        return false;
    }
    // A lock file that cannot be opened is not waited for: the store is then
    // used without that cross-process lock rather than not at all.
    if (!_turnstile->lock(left(), kLockPollInterval) && lockFileOpens(_turnstilePath)) {
        _contextThreadLock.unlock();
        giveUpWaiting(limit);
        return false;
    }
    const bool locked = _distributedContextLock->lock(left(), kLockPollInterval);
    _turnstile->unlock();
    if (!locked && lockFileOpens(_lockContextPath)) {
        _contextThreadLock.unlock();
        giveUpWaiting(limit);
        return false;
    }
    reloadCoreData();
    return true;
}

void QvCoreDataUtility::contextunlock()
{
    _distributedContextLock->unlock();
    _contextThreadLock.unlock();
}

bool QvCoreDataUtility::openLocked()
{
    createCoreDataFile();
    QvStoreConnectionPool::FileIdentity identity;
    if (!QvStoreConnectionPool::identityOf(_storePath, identity)) {
        closeLocked();
        return false;
    }
    if (_pool && _pool->identity() == identity)
        return true; // the same file: every transaction reads its latest commit
    closeLocked();

    auto connection = QvStoreConnectionPool::openConnection(_storePath);
    if (!connection)
        return false;
    int version = 0;
    bool hasTables = false;
    if (!QvStoreSchema::readVersion(*connection, version, hasTables))
        return false; // not a database
    if (version == 0 && hasTables)
        return false; // a database, but not a store
    if (version != 0 && version != QvStoreSchema::currentVersion()) {
        connection.reset();
        if (!QvStoreMigration::progressivelyMigrate(_storePath))
            return false;
        connection = QvStoreConnectionPool::openConnection(_storePath);
        if (!connection || !QvStoreConnectionPool::identityOf(_storePath, identity))
            return false;
    }
    if (!setWalMode(*connection))
        return false;
    // An empty file becomes an empty store; a store made by an older build
    // of this version gets the tables and columns added since. Deferred: a
    // complete store is only read, so opening never waits for another
    // process's write while holding the storage lock that write needs to
    // save.
    const bool ok = connection->exec("BEGIN") && QvStoreSchema::complete(*connection, QvEntityModel::shared())
        && (version != 0 || QvStoreSchema::writeVersion(*connection, QvStoreSchema::currentVersion()))
        && connection->exec("COMMIT");
    if (!ok) {
        (void)connection->exec("ROLLBACK");
        return false;
    }
    _pool = std::make_shared<QvStoreConnectionPool>(_storePath, identity);
    _pool->giveBack(std::move(connection));
    return true;
}

void QvCoreDataUtility::closeLocked()
{
    if (_pool) {
        _pool->retire();
        _pool.reset();
    }
}

bool QvCoreDataUtility::loadCoreData()
{
    bool ok;
    {
        std::lock_guard local(_localLock);
        lock();
        ok = openLocked();
        unlock();
    }
    _coreDataLoaded = ok;
    if (!ok)
        releaseCoreData();
    return ok;
}

bool QvCoreDataUtility::initCoreData()
{
    if (_coreDataLoaded)
        return true;
    return loadCoreData();
}

bool QvCoreDataUtility::reloadCoreData()
{
    _coreDataLoaded = false;
    return loadCoreData();
}

void QvCoreDataUtility::releaseCoreData()
{
    std::lock_guard local(_localLock);
    lock();
    _coreDataLoaded = false;
    closeLocked();
    unlock();
}

std::unique_ptr<QvCoreDataContext> QvCoreDataUtility::getSessionContext()
{
    // A store that failed to open or reload is tried again here, so that one
    // failure does not close it for the rest of the process.
    if (!_coreDataLoaded && !initCoreData())
        return nullptr;
    std::lock_guard local(_localLock);
    if (!_pool)
        return nullptr;
    std::shared_ptr<QvStoreConnectionPool> pool = _pool;
    std::unique_ptr<QvSqliteConnection> connection = pool->take();
    if (!connection) {
        lock();
        connection = QvStoreConnectionPool::openConnection(pool->path());
        unlock();
    }
    if (!connection)
        return nullptr;
    return std::make_unique<QvCoreDataContext>(std::move(pool), std::move(connection));
}

void QvCoreDataUtility::endSessionContext(std::unique_ptr<QvCoreDataContext> context)
{
    context.reset();
}

int QvCoreDataUtility::saveData(QvCoreDataContext *context)
{
    if (!context)
        return CoreDataResultNotSaved;
    bool ok;
    {
        std::lock_guard local(_localLock);
        lock();
        ok = context->commit();
        unlock();
    }
    return ok ? CoreDataResultDone : CoreDataResultNotSaved;
}

int QvCoreDataUtility::performWriteOperation(const std::function<int(QvCoreDataContext &)> &body,
                                             const std::function<void()> &committed)
{
    if (!contextlock())
        return CoreDataResultNotSaved;
    int result = CoreDataResultNotSaved;
    if (auto context = getSessionContext()) {
        result = body(*context);
        if (result == CoreDataResultDone && saveData(context.get()) != CoreDataResultDone)
            result = CoreDataResultNotSaved;
        endSessionContext(std::move(context));
    }
    // Announced only once it is in the file, and still under the lock, so
    // that announcements follow the order of the saves.
    if (result == CoreDataResultDone && committed)
        committed();
    contextunlock();
    return result;
}

int QvCoreDataUtility::performReadOperation(const std::function<int(QvCoreDataContext &)> &body)
{
    auto context = getSessionContext();
    if (!context)
        return CoreDataResultNotFound;
    const int result = body(*context);
    endSessionContext(std::move(context));
    return result;
}

} // namespace qv
