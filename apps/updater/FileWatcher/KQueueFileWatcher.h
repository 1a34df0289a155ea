#pragma once
// Watches single files through one inotify descriptor (queueFD), one watch
// per path, and a thread of its own that waits for events (5 s at most per
// wait) and turns them into notifications {"path": the watched path}, posted
// in the process's default NotificationCenter on the watcher thread with the
// watcher as object, and/or handed to the delegate on the main thread.
//
// The change kinds keep the kernel-queue flag values of the file format the
// callers use:
//   delete 0x01 (IN_DELETE_SELF), write 0x02 (IN_MODIFY), extend 0x04
//   (IN_MODIFY with a larger size than last seen), attribute change 0x08
//   (IN_ATTRIB), link count 0x10 (IN_ATTRIB with a changed link count),
//   rename 0x20 (IN_MOVE_SELF), revoke 0x40 (IN_UNMOUNT).
// The kinds read in one pass give one notification per kind and path, in the
// order rename, write, delete, attributes, size, link count, revocation.
//
// A deleted file's watch ends by itself; the watcher keeps the path listed
// and watches it again as soon as a file exists there again (its folder is
// watched meanwhile), while the other paths stay watched.
//
// The thread is started at most once (runFileWatcherThread) and ends soon
// after stopFileWatcherThread or the watcher's destruction. The lists are
// guarded by the watcher's lock; any thread.
#include "apps/updater/FileWatcher/FileWatcher.h"

#include <QList>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <memory>

namespace qv::updater {

inline constexpr char kKQueueFileRenamedNotification[] = "KQueueFileRenamedNotification";
inline constexpr char kKQueueFileWrittenToNotification[] = "KQueueFileWrittenToNotification";
inline constexpr char kKQueueFileDeletedNotification[] = "KQueueFileDeletedNotification";
inline constexpr char kKQueueFileAttributesChangedNotification[] = "KQueueFileAttributesChangedNotification";
inline constexpr char kKQueueFileSizeIncreasedNotification[] = "KQueueFileSizeIncreasedNotification";
inline constexpr char kKQueueFileLinkCountChangedNotification[] = "KQueueFileLinkCountChangedNotification";
inline constexpr char kKQueueFileAccessRevocationNotification[] = "KQueueFileAccessRevocationNotification";

class KQueueFileWatcher final : public FileWatcher
{
public:
    enum Kind : std::uint32_t {
        Delete = 0x01,
        Write = 0x02,
        Extend = 0x04,
        Attrib = 0x08,
        Link = 0x10,
        Rename = 0x20,
        Revoke = 0x40,
    };
    // What addPath watches: delete | write | attribute change | rename.
    static constexpr std::uint32_t kDefaultMask = Delete | Write | Attrib | Rename;

    // None when the kernel refuses a descriptor.
    [[nodiscard]] static std::unique_ptr<KQueueFileWatcher> create();
    // A process-wide watcher, made on first use (none when refused).
    [[nodiscard]] static KQueueFileWatcher *sharedFileWatcher();
    ~KQueueFileWatcher() override;
    KQueueFileWatcher(const KQueueFileWatcher &) = delete;
    KQueueFileWatcher &operator=(const KQueueFileWatcher &) = delete;

    [[nodiscard]] int queueFD() const;

    void addPath(const QString &path) override { addPathToQueue(path); }
    void removePath(const QString &path) override { removePathFromQueue(path); }
    void addPathToQueue(const QString &path) { addPathToQueue(path, kDefaultMask); }
    // A path that cannot be watched is not listed.
    void addPathToQueue(const QString &path, std::uint32_t mask);
    void removePathFromQueue(const QString &path);
    void removeAllPathsFromQueue();

    void runFileWatcherThread();
    void stopFileWatcherThread();
    [[nodiscard]] bool isThreadRunning() const;

    [[nodiscard]] FileWatcherDelegate *delegate() const override;
    void setDelegate(FileWatcherDelegate *delegate) override;
    [[nodiscard]] bool alwaysNotify() const;
    void setAlwaysNotify(bool on);
    [[nodiscard]] QStringList watchedPaths() const;
    // The watch descriptor of each path, same order; -1 while a deleted
    // file has not come back.
    [[nodiscard]] QList<int> watchedFDs() const;
    // Watches exactly these paths (in this order) from now on.
    void setWatchedPaths(const QStringList &paths);

    // The object of the watcher's notifications.
    [[nodiscard]] QVariant notificationObject() const;
    [[nodiscard]] QString description() const;

    // The notification names of the kinds set, in posting order.
    [[nodiscard]] static QStringList notificationNames(std::uint32_t kinds);

private:
    struct State;
    explicit KQueueFileWatcher(std::shared_ptr<State> state);
    std::shared_ptr<State> _state;
};

} // namespace qv::updater
