#pragma once
// What a file watcher offers its users: paths to watch and a delegate that
// hears of their changes on the main thread.
#include <QString>

namespace qv::updater {

class FileWatcher;

class FileWatcherDelegate
{
public:
    virtual ~FileWatcherDelegate() = default;
    // notification: one of the watcher's notification names; main thread.
    virtual void watcher(FileWatcher *watcher, const QString &notification, const QString &path) = 0;
};

class FileWatcher
{
public:
    virtual ~FileWatcher() = default;

    virtual void addPath(const QString &path) = 0;
    virtual void removePath(const QString &path) = 0;
    [[nodiscard]] virtual FileWatcherDelegate *delegate() const = 0;
    // Not owned.
    virtual void setDelegate(FileWatcherDelegate *delegate) = 0;
};

} // namespace qv::updater
