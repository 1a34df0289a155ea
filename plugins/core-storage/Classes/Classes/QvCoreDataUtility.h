#pragma once
// The store engine: the one way into the on-disk store that every process
// loading the store shares (a SQLite file in WAL mode). It opens the store
// (creating it, or bringing an older one up to date step by step), hands out
// a working context per operation, saves contexts, and provides the two
// cross-process locks: the storage lock ("storagelck", held for each open,
// reload and save) and the context lock ("contextlck", held by a write
// operation for its whole run). Writers queue for the context lock through a
// turnstile ("turnstilelck"), so that a process that writes again at once
// cannot keep the others out, and none waits past kContextLockWaitLimit. It carries the primitives of
// QvCoreDataPrimitives. No thread of its own; callers may come from several
// threads. Lock order: context lock, in-process lock, storage lock.

#include "plugins/core-storage/Classes/Classes/QvCoreDataContext.h"
#include "plugins/core-storage/Classes/Classes/QvCoreDataPrimitives.h"

#include "platform/foundation/FileLock.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>

namespace qv {

class QvStoreConnectionPool;

class QvCoreDataUtility : public QvCoreDataPrimitives
{
public:
    // The process's engine on the store at defaultStorePath(), made and
    // opened on first use; nullptr when the store cannot be opened (the next
    // call tries again). Lives until the process ends.
    static QvCoreDataUtility *sharedInstance();
    // An engine on the given store file, opened; nullptr when it cannot be.
    static std::unique_ptr<QvCoreDataUtility> create(const QString &storePath);
    static QString defaultStorePath();

    // How long a write waits for the context lock before it fails with
    // CoreDataResultNotSaved (a holder that stopped must not hang the
    // others), and the step between attempts on a lock.
    static constexpr std::chrono::milliseconds kContextLockWaitLimit{10000};
    static constexpr std::chrono::milliseconds kLockPollInterval{10};

    // Sets up the store folder (mode 0700), the empty store file and both
    // lock files; does not open the store.
    explicit QvCoreDataUtility(const QString &storePath);
    ~QvCoreDataUtility();
    QvCoreDataUtility(const QvCoreDataUtility &) = delete;
    QvCoreDataUtility &operator=(const QvCoreDataUtility &) = delete;

    // Opens the store; true at once when it is open.
    [[nodiscard]] bool initCoreData();
    // Opens the store again when the file on disk changed (replaced,
    // migrated, removed); true when it is open afterwards. A failure closes
    // the store until a later operation opens it again.
    bool reloadCoreData();
    // Closes the store; a later operation opens it again.
    void releaseCoreData();
    bool isLoaded() const { return _coreDataLoaded; }

    // A new working context; nullptr when the store cannot be opened.
    std::unique_ptr<QvCoreDataContext> getSessionContext();
    // Ends an operation's context; what was not saved is undone.
    void endSessionContext(std::unique_ptr<QvCoreDataContext> context);
    // Commits the context's changes to the file: 0, or 3 when they could not
    // be saved (none of them are in the file then).
    [[nodiscard]] int saveData(QvCoreDataContext *context);

    // The storage lock, waiting without limit.
    void lock();
    void unlock();
    // The context lock, taken in turn behind the writers that came first,
    // then a reload so that the operation starts from the latest saved
    // store. False (and logged) when the lock was not had within the wait
    // limit; the caller then does not call contextunlock().
    [[nodiscard]] bool contextlock();
    void contextunlock();
    std::chrono::milliseconds contextLockWaitLimit() const { return _contextLockWaitLimit; }
    void setContextLockWaitLimit(std::chrono::milliseconds limit) { _contextLockWaitLimit = limit; }

    // One write operation: under the context lock, the body works in a fresh
    // context; when it answers 0 the context is saved, and `committed` runs
    // (announce the change there) only once the save succeeded. Answers the
    // body's code, 3 when the save failed, 3 when no context could be had,
    // or 3 without running the body when the context lock was not had.
    [[nodiscard]] int performWriteOperation(const std::function<int(QvCoreDataContext &)> &body,
                                            const std::function<void()> &committed = {});
    // One read operation: a fresh context without the context lock, never
    // saved. Answers the body's code, or 6 when no context could be had.
    [[nodiscard]] int performReadOperation(const std::function<int(QvCoreDataContext &)> &body);

    QString storePath() const { return _storePath; }
    QString lockPath() const { return _lockPath; }
    QString lockContextPath() const { return _lockContextPath; }
    QString turnstilePath() const { return _turnstilePath; }

    // Set-up steps of the constructor.
    void createFileLock();
    void createFileContextLock();
    void createCoreDataFile();

private:
    // Opens the store under both locks and records whether it is loaded; a
    // failed open releases what was opened.
    bool loadCoreData();
    bool openLocked();
    void closeLocked();
    void takeStorageLock();
    void releaseStorageLock();

    const QString _storePath;
    QString _lockPath;
    QString _lockContextPath;
    QString _turnstilePath;
    std::unique_ptr<FileLock> _distributedLock;
    std::unique_ptr<FileLock> _distributedContextLock;
    std::unique_ptr<FileLock> _turnstile;
    std::atomic<std::chrono::milliseconds> _contextLockWaitLimit{kContextLockWaitLimit};
    // A file lock is the process's, not a thread's: these keep the process's
    // own threads apart on each lock.
    std::mutex _storageThreadLock;
    std::timed_mutex _contextThreadLock;
    std::atomic<bool> _coreDataLoaded{false};
    std::shared_ptr<QvStoreConnectionPool> _pool; // under _localLock
    bool _schemaChecked = false;                  // under _localLock
};

} // namespace qv
