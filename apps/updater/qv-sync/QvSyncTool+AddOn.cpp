// qv-sync's game add-on commands: the version of a table-of-contents file,
// and the file watcher's notifications printed as they come.
#include "apps/updater/qv-sync/QvSyncTool.h"

#include "apps/updater/FileWatcher/KQueueFileWatcher.h"
#include "apps/updater/QvWoWAddOnSyncer.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qv::updater {

int QvSyncTool::addOn(const QStringList &arguments)
{
    const QString command = arguments.value(0);
    if (command == QLatin1String("toc") && arguments.size() == 2) {
        if (!QFileInfo(arguments.at(1)).isFile()) {
            _err << "qv-sync: no such file: " << arguments.at(1) << '\n';
            return 2;
        }
        QvWoWAddOnSyncer::TocVersion version {0, 0, 0};
        QvWoWAddOnSyncer::getTOCVersion(arguments.at(1), version);
        _out << version[0] << '.' << version[1] << '.' << version[2] << '\n';
        return 0;
    }
    if (command != QLatin1String("watch")) {
        _err << "qv-sync: unknown addon command; see qv-sync --help\n";
        return 2;
    }
    const std::unique_ptr<KQueueFileWatcher> watcher = KQueueFileWatcher::create();
    if (!watcher) {
        _err << "qv-sync: no file watcher can be made\n";
        return 1;
    }
    for (const QString &file : arguments.mid(1)) {
        watcher->addPath(QFileInfo(file).absoluteFilePath());
        if (!watcher->watchedPaths().contains(QFileInfo(file).absoluteFilePath()))
            _err << "qv-sync: cannot watch " << file << '\n';
    }
    if (watcher->watchedPaths().isEmpty())
        return 2;
    // Posted on the watcher thread; printed on this one.
    const ObserverId observer = NotificationCenter::defaultCenter().addObserver(
        {}, [this](const Notification &notification) {
            const QString line = notification.name + u' ' + notification.userInfo.value(QStringLiteral("path")).toString();
            MainQueue::async([this, line] {
                _out << line << '\n';
                _out.flush();
            });
        },
        watcher->notificationObject());
    _out << "watching " << watcher->watchedPaths().join(QStringLiteral(", ")) << '\n';
    _out.flush();
    watcher->runFileWatcherThread();
    const int status = QCoreApplication::exec();
    NotificationCenter::defaultCenter().removeObserver(observer);
    return status;
}

} // namespace qv::updater
