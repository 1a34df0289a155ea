// A second process of the store, driven by the process tests. The store is
// the one the environment's path roots give (QV_SHARED_SUPPORT_DIR).
//   StorePeer write <user> <prefix> <count>  one saved operation per macro
//                                            "<prefix>-<i>", "committed <i>" after each
//   StorePeer half <user> <prefix> <count>   as write, then adds macros "half-*"
//                                            without saving, says "half" and waits
//   StorePeer hold                           takes the context lock, says "locked",
//                                            releases it when stdin closes
#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"

#include <QString>
#include <sqlite3.h>
#include <QVariantMap>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace qv;

namespace {

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void waitForStdinToClose()
{
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
    }
}

QVariantMap macro(const QString &uuid)
{
    return {{QStringLiteral("UUID"), uuid},
            {QStringLiteral("MacroName"), uuid},
            {QStringLiteral("event"),
             QVariantList{QVariantMap{{QStringLiteral("HID"), 4}, {QStringLiteral("State"), 1}},
                          QVariantMap{{QStringLiteral("HID"), 4}, {QStringLiteral("State"), 0}}}}};
}

bool writeMacros(QvCoreDataUtility &engine, const QString &user, const QString &prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        const int rc = engine.performWriteOperation([&](QvCoreDataContext &context) {
            return engine.addMacroWithDetails(macro(prefix + u'-' + QString::number(i)), user, &context);
        });
        if (rc != 0)
            return false;
        std::printf("committed %d\n", i);
        std::fflush(stdout);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    auto engine = QvCoreDataUtility::create(QvCoreDataUtility::defaultStorePath());
    if (!engine) {
        say("no store");
        return 3;
    }
    const char *command = argv[1];
    if (std::strcmp(command, "hold") == 0) {
        engine->contextlock();
        say("locked");
        waitForStdinToClose();
        engine->contextunlock();
        return 0;
    }
    if (argc != 5)
        return 2;
    const QString user = QString::fromLocal8Bit(argv[2]);
    const QString prefix = QString::fromLocal8Bit(argv[3]);
    const int count = std::atoi(argv[4]);
    if (!writeMacros(*engine, user, prefix, count))
        return 4;
    if (std::strcmp(command, "half") == 0) {
        engine->contextlock();
        auto context = engine->getSessionContext();
        // A tiny page cache, so that the unsaved pages spill into the log
        // file before the process is killed.
        sqlite3_exec(context->rawHandle(), "PRAGMA cache_size = 2", nullptr, nullptr, nullptr);
        for (int i = 0; i < 200; ++i) {
            if (engine->addMacroWithDetails(macro(QStringLiteral("half-") + QString::number(i)), user, context.get()) != 0)
                return 5;
        }
        say("half");
        waitForStdinToClose(); // killed here
        return 0;
    }
    return 0;
}
