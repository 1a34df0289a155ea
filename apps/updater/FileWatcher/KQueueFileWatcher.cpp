#include "apps/updater/FileWatcher/KQueueFileWatcher.h"

#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <cerrno>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcFileWatcher, "qv.updater.filewatcher")

namespace qv::updater {

namespace {

constexpr int kWaitMilliseconds = 5000;
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_MOVED_TO | IN_ONLYDIR;

struct Watch
{
    QString path;
    int wd = -1; // -1 while no file exists at the path
    std::uint32_t mask = 0;
    qint64 size = -1;
    quint64 links = 0;
};

std::uint32_t inotifyMask(std::uint32_t kinds)
{
    std::uint32_t mask = 0;
    if (kinds & (KQueueFileWatcher::Write | KQueueFileWatcher::Extend))
        mask |= IN_MODIFY;
    if (kinds & (KQueueFileWatcher::Attrib | KQueueFileWatcher::Link))
        mask |= IN_ATTRIB;
    if (kinds & KQueueFileWatcher::Delete)
        mask |= IN_DELETE_SELF;
    if (kinds & KQueueFileWatcher::Rename)
        mask |= IN_MOVE_SELF;
    return mask; // IN_UNMOUNT comes without asking
}

void takeStat(Watch &watch)
{
    struct stat info {};
    if (::stat(QFile::encodeName(watch.path).constData(), &info) == 0) {
        watch.size = info.st_size;
        watch.links = info.st_nlink;
    } else {
        watch.links = 0;
    }
}

// The delegate as the queued main-thread calls see it: cleared when the
// delegate is replaced or the watcher goes, so a late call reaches nobody.
struct DelegateProxy
{
    std::mutex lock;
    FileWatcherDelegate *delegate = nullptr;
    KQueueFileWatcher *watcher = nullptr;

    void clear()
    {
        const std::lock_guard guard(lock);
        delegate = nullptr;
        watcher = nullptr;
    }
};

} // namespace

struct KQueueFileWatcher::State
{
    mutable std::mutex lock;
    int queueFD = -1;
    int wakeFD = -1;
    std::vector<Watch> watches;
    std::map<int, QString> folderWatches; // wd -> folder awaiting a file
    std::atomic<bool> keepThreadRunning {false};
    std::atomic<bool> started {false};
    std::atomic<bool> running {false};
    std::atomic<bool> alwaysNotify {false};
    FileWatcherDelegate *delegate = nullptr; // main thread
    std::shared_ptr<DelegateProxy> proxy;   // guarded by lock
    std::thread thread;

    ~State()
    {
        for (const Watch &watch : watches)
            if (watch.wd >= 0 && queueFD >= 0)
                ::inotify_rm_watch(queueFD, watch.wd);
        if (queueFD >= 0)
            ::close(queueFD);
        if (wakeFD >= 0)
            ::close(wakeFD);
    }

    QVariant object() const { return QVariant::fromValue(quintptr(this)); }

    void wake() const
    {
        if (wakeFD >= 0) {
            const std::uint64_t one = 1;
            (void)!::write(wakeFD, &one, sizeof one);
        }
    }

    // Under the lock: watches the listed path again when a file exists
    // there, else its folder until one appears.
    void rewatchLocked(Watch &watch)
    {
        if (queueFD < 0)
            return;
        const QByteArray name = QFile::encodeName(watch.path);
        watch.wd = ::inotify_add_watch(queueFD, name.constData(), inotifyMask(watch.mask));
        if (watch.wd < 0) {
            const QString folder = QFileInfo(watch.path).absolutePath();
            bool known = false;
            for (const auto &[wd, path] : folderWatches)
                known = known || path == folder;
            if (!known) {
                const int wd = ::inotify_add_watch(queueFD, QFile::encodeName(folder).constData(), kFolderEvents);
                if (wd >= 0)
                    folderWatches[wd] = folder;
            }
            // The file may have come between the two calls.
            watch.wd = ::inotify_add_watch(queueFD, name.constData(), inotifyMask(watch.mask));
        }
        if (watch.wd >= 0)
            takeStat(watch);
    }

    void dropUnusedFolderWatchesLocked()
    {
        for (auto it = folderWatches.begin(); it != folderWatches.end();) {
            bool needed = false;
            for (const Watch &watch : watches)
                needed = needed || (watch.wd < 0 && QFileInfo(watch.path).absolutePath() == it->second);
            if (needed) {
                ++it;
                continue;
            }
            if (queueFD >= 0)
                ::inotify_rm_watch(queueFD, it->first);
            it = folderWatches.erase(it);
        }
    }

    void postNotification(const QString &name, const QString &path)
    {
        std::shared_ptr<DelegateProxy> delegateProxy;
        {
            const std::lock_guard guard(lock);
            delegateProxy = proxy;
        }
        if (delegateProxy) {
            MainQueue::async([delegateProxy, name, path] {
                FileWatcherDelegate *target = nullptr;
                KQueueFileWatcher *watcher = nullptr;
                {
                    const std::lock_guard guard(delegateProxy->lock);
                    target = delegateProxy->delegate;
                    watcher = delegateProxy->watcher;
                }
                if (target)
                    target->watcher(watcher, name, path);
            });
            if (!alwaysNotify)
                return;
        }
        NotificationCenter::defaultCenter().post(name, object(), {{QStringLiteral("path"), path}});
    }

    // One pass: every event read at once, one notification per kind and
    // path.
    void pass()
    {
        alignas(inotify_event) char buffer[16 * 1024];
        const ssize_t length = ::read(queueFD, buffer, sizeof buffer);
        if (length <= 0)
            return;
        std::vector<std::pair<QString, std::uint32_t>> changes;
        const auto note = [&changes](const QString &path, std::uint32_t kinds) {
            if (kinds == 0)
                return;
            for (auto &[known, set] : changes)
                if (known == path) {
                    set |= kinds;
                    return;
                }
            changes.emplace_back(path, kinds);
        };
        bool rewatch = false;
        {
            const std::lock_guard guard(lock);
            for (ssize_t at = 0; at < length;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                if (folderWatches.count(event->wd)) {
                    rewatch = true;
                    continue;
                }
                for (Watch &watch : watches) {
                    if (watch.wd != event->wd || watch.wd < 0)
                        continue;
                    std::uint32_t kinds = 0;
                    if (event->mask & IN_MODIFY) {
                        const qint64 before = watch.size;
                        takeStat(watch);
                        kinds |= Write;
                        if (watch.size > before)
                            kinds |= Extend;
                    }
                    if (event->mask & IN_ATTRIB) {
                        const quint64 before = watch.links;
                        takeStat(watch);
                        kinds |= Attrib;
                        if (watch.links != before)
                            kinds |= Link;
                    }
                    if (event->mask & IN_DELETE_SELF)
                        kinds |= Delete;
                    if (event->mask & IN_MOVE_SELF)
                        kinds |= Rename;
                    if (event->mask & IN_UNMOUNT)
                        kinds |= Revoke;
                    // The kernel ends the watch of a deleted file by itself.
                    if (event->mask & (IN_IGNORED | IN_DELETE_SELF)) {
                        watch.wd = -1;
                        rewatch = true;
                    }
                    note(watch.path, kinds & watch.mask);
                }
            }
        }
        for (const auto &[path, kinds] : changes)
            for (const QString &name : notificationNames(kinds))
                postNotification(name, path);
        if (rewatch) {
            const std::lock_guard guard(lock);
            for (Watch &watch : watches)
                if (watch.wd < 0)
                    rewatchLocked(watch);
            dropUnusedFolderWatchesLocked();
        }
    }

    static void watcherThread(const std::shared_ptr<State> &state)
    {
        while (state->keepThreadRunning) {
            pollfd fds[2] = {{state->queueFD, POLLIN, 0}, {state->wakeFD, POLLIN, 0}};
            const int ready = ::poll(fds, 2, kWaitMilliseconds);
            if (ready <= 0)
                continue; // time-out, or a failed wait ends the pass
            if (fds[1].revents & POLLIN) {
                std::uint64_t count = 0;
                (void)!::read(state->wakeFD, &count, sizeof count);
            }
            if (!(fds[0].revents & POLLIN) || !state->keepThreadRunning)
                continue;
            try {
                state->pass();
            } catch (...) {
                qCWarning(lcFileWatcher) << "a watcher pass failed";
            }
        }
        const std::lock_guard guard(state->lock);
        for (Watch &watch : state->watches)
            watch.wd = -1;
        state->folderWatches.clear();
        ::close(state->queueFD);
        state->queueFD = -1;
        state->running = false;
    }
};

std::unique_ptr<KQueueFileWatcher> KQueueFileWatcher::create()
{
    auto state = std::make_shared<State>();
    state->queueFD = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    state->wakeFD = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (state->queueFD < 0 || state->wakeFD < 0) {
        qCWarning(lcFileWatcher) << "no inotify descriptor:" << strerror(errno);
        return nullptr;
    }
    return std::unique_ptr<KQueueFileWatcher>(new KQueueFileWatcher(std::move(state)));
}

KQueueFileWatcher *KQueueFileWatcher::sharedFileWatcher()
{
    static KQueueFileWatcher *const shared = create().release();
    return shared;
}

KQueueFileWatcher::KQueueFileWatcher(std::shared_ptr<State> state)
    : _state(std::move(state))
{
}

KQueueFileWatcher::~KQueueFileWatcher()
{
    setDelegate(nullptr);
    _state->keepThreadRunning = false;
    _state->wake();
    if (_state->thread.joinable()) {
        // An observer on the watcher thread may be the one letting go.
        if (_state->thread.get_id() == std::this_thread::get_id())
            _state->thread.detach();
        else
            _state->thread.join();
    }
}

int KQueueFileWatcher::queueFD() const
{
    const std::lock_guard guard(_state->lock);
    return _state->queueFD;
}

void KQueueFileWatcher::addPathToQueue(const QString &path, std::uint32_t mask)
{
    const std::lock_guard guard(_state->lock);
    if (path.isEmpty() || _state->queueFD < 0)
        return;
    Watch watch {path, -1, mask};
    watch.wd = ::inotify_add_watch(_state->queueFD, QFile::encodeName(path).constData(), inotifyMask(mask));
    if (watch.wd < 0)
        return; // not watchable: not listed
    takeStat(watch);
    _state->watches.push_back(watch);
}

void KQueueFileWatcher::removePathFromQueue(const QString &path)
{
    int wd = -1;
    {
        const std::lock_guard guard(_state->lock);
        auto &watches = _state->watches;
        const auto it = std::find_if(watches.begin(), watches.end(), [&](const Watch &w) { return w.path == path; });
        if (it == watches.end())
            return;
        wd = it->wd;
        watches.erase(it);
        // Another listed path on the same file keeps the watch.
        for (const Watch &other : watches)
            if (other.wd == wd)
                wd = -1;
        _state->dropUnusedFolderWatchesLocked();
        if (wd >= 0 && _state->queueFD >= 0)
            ::inotify_rm_watch(_state->queueFD, wd);
    }
}

void KQueueFileWatcher::removeAllPathsFromQueue()
{
    const std::lock_guard guard(_state->lock);
    for (const Watch &watch : _state->watches)
        if (watch.wd >= 0 && _state->queueFD >= 0)
            ::inotify_rm_watch(_state->queueFD, watch.wd);
    _state->watches.clear();
    _state->dropUnusedFolderWatchesLocked();
}

void KQueueFileWatcher::runFileWatcherThread()
{
    // Started here rather than through the main queue, so that a watcher
    // works without an application object too.
    if (_state->started.exchange(true))
        return;
    _state->keepThreadRunning = true;
    _state->running = true;
    _state->thread = std::thread(&State::watcherThread, _state);
}

void KQueueFileWatcher::stopFileWatcherThread()
{
    _state->keepThreadRunning = false;
    _state->wake();
}

bool KQueueFileWatcher::isThreadRunning() const
{
    return _state->running;
}

FileWatcherDelegate *KQueueFileWatcher::delegate() const
{
    return _state->delegate;
}

void KQueueFileWatcher::setDelegate(FileWatcherDelegate *delegate)
{
    std::shared_ptr<DelegateProxy> proxy;
    if (delegate) {
        proxy = std::make_shared<DelegateProxy>();
        proxy->delegate = delegate;
        proxy->watcher = this;
    }
    std::shared_ptr<DelegateProxy> old;
    {
        const std::lock_guard guard(_state->lock);
        old = std::exchange(_state->proxy, proxy);
        _state->delegate = delegate;
    }
    if (old)
        old->clear();
}

bool KQueueFileWatcher::alwaysNotify() const
{
    return _state->alwaysNotify;
}

void KQueueFileWatcher::setAlwaysNotify(bool on)
{
    _state->alwaysNotify = on;
}

QList<int> KQueueFileWatcher::watchedFDs() const
{
    const std::lock_guard guard(_state->lock);
    QList<int> descriptors;
    for (const Watch &watch : _state->watches)
        descriptors.append(watch.wd);
    return descriptors;
}

QStringList KQueueFileWatcher::watchedPaths() const
{
    const std::lock_guard guard(_state->lock);
    QStringList paths;
    for (const Watch &watch : _state->watches)
        paths.append(watch.path);
    return paths;
}

void KQueueFileWatcher::setWatchedPaths(const QStringList &paths)
{
    removeAllPathsFromQueue();
    for (const QString &path : paths)
        addPathToQueue(path);
}

QVariant KQueueFileWatcher::notificationObject() const
{
    return _state->object();
}

QString KQueueFileWatcher::description() const
{
    return QStringLiteral("KQueueFileWatcher { watchedPaths = (%1), alwaysNotify = %2 }")
        .arg(watchedPaths().join(QStringLiteral(", ")),
             alwaysNotify() ? QStringLiteral("YES") : QStringLiteral("NO"));
}

QStringList KQueueFileWatcher::notificationNames(std::uint32_t kinds)
{
    static const std::pair<std::uint32_t, const char *> order[] = {
        {Rename, kKQueueFileRenamedNotification},
        {Write, kKQueueFileWrittenToNotification},
        {Delete, kKQueueFileDeletedNotification},
        {Attrib, kKQueueFileAttributesChangedNotification},
        {Extend, kKQueueFileSizeIncreasedNotification},
        {Link, kKQueueFileLinkCountChangedNotification},
        {Revoke, kKQueueFileAccessRevocationNotification},
    };
    QStringList names;
    for (const auto &[kind, name] : order)
        if (kinds & kind)
            names.append(QLatin1String(name));
    return names;
}

} // namespace qv::updater
