// Another process on the same store, as the updater would be: it writes a
// macro and a profile of "Fan Mouse" through a cache of its own, then makes
// sure its change notifications have left before it ends.
#include "engine/storage/QvCoreDataCache.h"
#include "platform/foundation/DistributedNotificationCenter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <QUuid>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qv::QvCoreDataCache *cache = qv::QvCoreDataCache::sharedInstance();
    if (!cache->hasStore())
        return 3;
    const QVariantMap macro{{"macroID", "m-peer"}, {"MacroName", "Peer macro"},
                            {"sequence", QVariantList{QVariantMap{{"page", 7}, {"argument", 4}, {"command", 1}}}}};
    if (cache->addMacro(macro) != 0
        || cache->addProfile({{"ProfileID", "p-peer"}, {"ProfileName", "Peer profile"}}, "Fan Mouse") != 0)
        return 4;
    cache->waitforOperation();

    // Our own last post coming back means every earlier one has been sent.
    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    const QString marker = QStringLiteral("change peer done ") + QUuid::createUuid().toString();
    bool heard = false;
    const qv::ObserverId id = center.addObserver(marker, [&heard](const qv::Notification &) { heard = true; });
    if (id == 0 || !center.post(marker))
        return 5;
    QTimer tick;
    tick.start(5);
    QDeadlineTimer deadline(20000);
    while (!heard && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    center.removeObserver(id);
    return heard ? 0 : 6;
}
