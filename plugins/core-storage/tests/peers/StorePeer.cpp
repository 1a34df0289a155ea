// A second process of the store, driven by the process tests. The store is
// the one the environment's path roots give (QV_SHARED_SUPPORT_DIR).
//   StorePeer write <user> <prefix> <count>  one saved operation per macro
//                                            "<prefix>-<i>", "committed <i>" after each
//   StorePeer half <user> <prefix> <count>   as write, then adds macros "half-*"
//                                            without saving, says "half" and waits
//   StorePeer hold                           takes the context lock, says "locked",
//                                            releases it when stdin closes
//   StorePeer write ... <limit ms>           as write, waiting at most that long for the
//                                            context lock; exits 7 when a write answers 3
//   StorePeer stats <user> <app> <count>     saves statistics of <app> for the new
//                                            devices "dev-0" to "dev-<count - 1>", once
//                                            "go" is read; prints "failed <i> <code>"
//   StorePeer busy <user> <prefix> <ms>      says "ready", reads "go", then adds macros
//                                            for <ms> and prints "count <n>"
#include "plugins/core-storage/Classes/Classes/QvCoreDataUser.h"
#include "plugins/core-storage/Classes/Classes/QvCoreDataUtility.h"

#include <QCoreApplication>
#include <QElapsedTimer>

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

void waitForGo()
{
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, stdin)) {
        if (std::strncmp(buffer, "go", 2) == 0)
            return;
    }
}

int addMacro(QvCoreDataUtility &engine, const QString &user, const QString &uuid)
{
    return engine.performWriteOperation(
        [&](QvCoreDataContext &context) { return engine.addMacroWithDetails(macro(uuid), user, &context); });
}

int writeMacros(QvCoreDataUtility &engine, const QString &user, const QString &prefix, int count)
{
    for (int i = 0; i < count; ++i) {
        const int rc = addMacro(engine, user, prefix + u'-' + QString::number(i));
        if (rc != 0)
            return rc;
        std::printf("committed %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

int saveStats(QvCoreDataUtility &engine, const QString &user, const QString &application, int count)
{
    const auto storeUser = QvCoreDataUser::initWithUserInfo({{QStringLiteral("Username"), user}}, &engine);
    say("ready");
    waitForGo();
    int failures = 0;
    for (int i = 0; i < count; ++i) {
        const int rc = storeUser->saveDataStats(QVariantMap{{QStringLiteral("ApplicationName"), application}},
                                                QStringLiteral("dev-%1").arg(i), 1, 1);
        if (rc != 0) {
            std::printf("failed %d %d\n", i, rc);
            ++failures;
        }
    }
    std::fflush(stdout);
    return failures == 0 ? 0 : 8;
}

int writeBusily(QvCoreDataUtility &engine, const QString &user, const QString &prefix, int milliseconds)
{
    say("ready");
    waitForGo();
    QElapsedTimer timer;
    timer.start();
    int count = 0;
    while (timer.elapsed() < milliseconds) {
        if (addMacro(engine, user, prefix + u'-' + QString::number(count)) != 0)
            return 4;
        ++count;
    }
    std::printf("count %d\n", count);
    std::fflush(stdout);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    QCoreApplication app(argc, argv); // the change notifications go out over D-Bus
    auto engine = QvCoreDataUtility::create(QvCoreDataUtility::defaultStorePath());
    if (!engine) {
        say("no store");
        return 3;
    }
    const char *command = argv[1];
    if (std::strcmp(command, "hold") == 0) {
        if (!engine->contextlock())
            return 6;
        say("locked");
        waitForStdinToClose();
        engine->contextunlock();
        return 0;
    }
    if (argc != 5 && argc != 6)
        return 2;
    const QString user = QString::fromLocal8Bit(argv[2]);
    const QString prefix = QString::fromLocal8Bit(argv[3]);
    const int count = std::atoi(argv[4]);
    if (argc == 6)
        engine->setContextLockWaitLimit(std::chrono::milliseconds(std::atoi(argv[5])));
    if (std::strcmp(command, "stats") == 0)
        return saveStats(*engine, user, prefix, count);
    if (std::strcmp(command, "busy") == 0)
        return writeBusily(*engine, user, prefix, count);
    if (const int rc = writeMacros(*engine, user, prefix, count); rc != 0)
        return rc == 3 ? 7 : 4;
    if (std::strcmp(command, "half") == 0) {
        if (!engine->contextlock())
            return 6;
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
