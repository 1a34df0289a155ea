// An engine-like process for the restart test: "write" fills the cache from
// the store bundle under QV_SHARED_SUPPORT_DIR and writes a device, a macro
// and a profile; "read" fills a new cache and prints what it holds.
#include "engine/storage/QvCoreDataCache.h"
#include "plugins/core-storage/Classes/Interface/QvCoreStorageLoader.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2)
        return 2;
    if (args.at(1) == QLatin1String("write")) {
        // A fresh store: its user first, as the updater would make it.
        const auto storage = qv::QvCoreStorageLoader::sharedQvCoreDataStorage();
        if (!storage || storage->createNewUser("peer") != 0 || storage->switchToUser("peer") != 0)
            return 5;
    }
    qv::QvCoreDataCache *cache = qv::QvCoreDataCache::sharedInstance();
    if (!cache->hasStore())
        return 3;
    const QString device = QStringLiteral("Peer Mouse");
    if (args.at(1) == QLatin1String("write")) {
        cache->addOperation({{"operationid", qv::CacheOperationAddDevice}, {"device", device}, {"pid", 7},
                             {"vid", 8}, {"type", "Mouse"}},
                            nullptr);
        const QVariantMap macro{{"macroID", "m-peer"}, {"MacroName", "Peer macro"},
                                {"sequence", QVariantList{QVariantMap{{"page", 7}, {"argument", 4}, {"command", 1}}}}};
        if (cache->addMacro(macro) != 0
            || cache->addProfile({{"ProfileID", "p-peer"}, {"ProfileName", "Peer profile"}}, device) != 0)
            return 4;
        cache->waitforOperation();
        return 0;
    }
    QTextStream out(stdout);
    out << cache->getMacroWithMacroUUID("m-peer").value_or(QVariantMap()).value("MacroName").toString() << '\n'
        << cache->getProfileWithUUID("p-peer", device).value_or(QVariantMap()).value("ProfileName").toString() << '\n';
    return 0;
}
