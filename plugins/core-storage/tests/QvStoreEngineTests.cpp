// The store engine: first start, opening, reopening after a failure, saves
// and write operations, the lock files and threads of one process.
#include "plugins/core-storage/tests/StoreTestSupport.h"

#include "plugins/core-storage/Classes/Classes/QvStoreSchema.h"
#include "plugins/core-storage/Classes/Entities/QvEntityModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdio>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace qv::test {
namespace {

using StoreEngineTest = StoreTest;

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

int countUsers(QvCoreDataUtility &engine)
{
    auto context = engine.getSessionContext();
    QvEntityRecords users;
    if (!context || engine.getUsersWithPredicate({}, users, context.get()) != CoreDataResultDone)
        return 0;
    return int(users.size());
}

TEST_F(StoreEngineTest, CleanMachineGetsAnEmptyStoreFileAndTheTwoLockFiles)
{
    ASSERT_FALSE(QFileInfo::exists(storePath));
    QvCoreDataUtility engine(storePath);

    const QFileInfo store(storePath);
    EXPECT_TRUE(store.isFile());
    EXPECT_EQ(store.size(), 0);
    struct stat folder {};
    ASSERT_EQ(::stat(store.absolutePath().toLocal8Bit().constData(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    const QByteArray lockBytes("\x01\x01\x01\x01", 4);
    EXPECT_EQ(readFile(engine.lockPath()), lockBytes);
    EXPECT_EQ(readFile(engine.lockContextPath()), lockBytes);
    EXPECT_EQ(QFileInfo(engine.lockPath()).fileName(), QStringLiteral("storagelck"));
    EXPECT_EQ(QFileInfo(engine.lockContextPath()).fileName(), QStringLiteral("contextlck"));

    ASSERT_TRUE(engine.initCoreData());
    EXPECT_EQ(countUsers(engine), 0);
    // One table per entity, readable with any SQLite client.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'"),
              QvEntityModel::shared().entities().size());
    EXPECT_EQ(scalar("PRAGMA user_version"), QvStoreSchema::currentVersion());
}

TEST_F(StoreEngineTest, ExistingLockFilesAreLeftAsTheyAre)
{
    const QString folder = QFileInfo(storePath).absolutePath();
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/contextlck"), "held elsewhere"));
    QvCoreDataUtility engine(storePath);
    EXPECT_EQ(readFile(engine.lockContextPath()), QByteArray("held elsewhere"));
}

TEST_F(StoreEngineTest, AnEmptyFileOpensAsAnEmptyStore)
{
    ASSERT_TRUE(writeFile(storePath, {}));
    ASSERT_NE(engine(), nullptr);
    EXPECT_EQ(countUsers(*engine()), 0);
    EXPECT_EQ(write([&](QvCoreDataContext &c) { return engine()->addUserWithDetails(userNamed("a"), &c); }),
              CoreDataResultDone);
    EXPECT_EQ(countUsers(*engine()), 1);
}

TEST_F(StoreEngineTest, AStoreThatCannotBeOpenedIsLeftAloneAndTriedAgainLater)
{
    struct Case
    {
        const char *name;
        const char *setUp; // fixed SQL, or nullptr for garbage bytes
    };
    const Case cases[] = {
        {"not a database", nullptr},
        {"a newer version", "CREATE TABLE \"User\" (\"_pk\" INTEGER PRIMARY KEY); PRAGMA user_version = 99"},
        {"another program's database", "CREATE TABLE notes (text)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(storePath);
        if (c.setUp) {
            ASSERT_TRUE(writeFile(storePath, {}));
            ASSERT_TRUE(execute(c.setUp));
        } else {
            ASSERT_TRUE(writeFile(storePath, QByteArray(4096, 'x')));
        }
        const QByteArray before = readFile(storePath);

        EXPECT_EQ(QvCoreDataUtility::create(storePath), nullptr);
        EXPECT_EQ(readFile(storePath), before);

        // Once the file is fit, the next attempt opens it.
        ASSERT_TRUE(QFile::remove(storePath));
        EXPECT_NE(QvCoreDataUtility::create(storePath), nullptr);
    }
}

TEST_F(StoreEngineTest, AFailedReloadDoesNotCloseTheStoreForGood)
{
    ASSERT_NE(engine(), nullptr);
    ASSERT_EQ(write([&](QvCoreDataContext &c) { return engine()->addUserWithDetails(userNamed("kept"), &c); }),
              CoreDataResultDone);
    ASSERT_TRUE(execute("PRAGMA wal_checkpoint(TRUNCATE)"));

    // Another file takes the store's place for a while.
    const QString aside = storePath + QStringLiteral(".aside");
    ASSERT_EQ(::link(storePath.toLocal8Bit().constData(), aside.toLocal8Bit().constData()), 0);
    const QString garbage = storePath + QStringLiteral(".garbage");
    ASSERT_TRUE(writeFile(garbage, QByteArray(4096, 'x')));
    ASSERT_EQ(std::rename(garbage.toLocal8Bit().constData(), storePath.toLocal8Bit().constData()), 0);

    EXPECT_FALSE(engine()->reloadCoreData());
    EXPECT_FALSE(engine()->isLoaded());
    EXPECT_EQ(engine()->getSessionContext(), nullptr);

    ASSERT_EQ(std::rename(aside.toLocal8Bit().constData(), storePath.toLocal8Bit().constData()), 0);
    auto context = engine()->getSessionContext();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(engine()->isLoaded());
    QvEntityRecords users;
    EXPECT_EQ(engine()->getUsersWithPredicate(byName("kept"), users, context.get()), CoreDataResultDone);
}

TEST_F(StoreEngineTest, ASaveThatFailsAnswersThreeAndLeavesTheFileAsItWas)
{
    ASSERT_NE(engine(), nullptr);
    auto context = engine()->getSessionContext();
    ASSERT_EQ(engine()->addUserWithDetails(userNamed("lost"), context.get()), CoreDataResultDone);
    // An event of a macro that does not exist: the link check at commit fails.
    ASSERT_EQ(sqlite3_exec(context->rawHandle(),
                           "PRAGMA defer_foreign_keys = ON; INSERT INTO \"Event\" (\"macro\") VALUES (424242)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(engine()->saveData(context.get()), CoreDataResultNotSaved);
    engine()->endSessionContext(std::move(context));

    EXPECT_EQ(countUsers(*engine()), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Event\""), 0);
}

TEST_F(StoreEngineTest, AContextEndedWithoutSaveChangesNothing)
{
    ASSERT_NE(engine(), nullptr);
    {
        auto context = engine()->getSessionContext();
        ASSERT_EQ(engine()->addUserWithDetails(userNamed("unsaved"), context.get()), CoreDataResultDone);
        QvEntityRecords users;
        EXPECT_EQ(engine()->getUsersWithPredicate({}, users, context.get()), CoreDataResultDone);
    }
    EXPECT_EQ(countUsers(*engine()), 0);
}

TEST_F(StoreEngineTest, AWriteOperationAnnouncesOnlyWhatReachedTheFile)
{
    ASSERT_NE(engine(), nullptr);
    struct Case
    {
        const char *name;
        bool bodySucceeds;
        bool saveFails;
        int expected;
    };
    const Case cases[] = {
        {"saved", true, false, CoreDataResultDone},
        {"body failed", false, false, CoreDataResultNotFound},
        {"save failed", true, true, CoreDataResultNotSaved},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromLatin1(c.name);
        int announced = 0;
        const int rc = engine()->performWriteOperation(
            [&](QvCoreDataContext &context) {
                if (engine()->addUserWithDetails(userNamed(name), &context) != CoreDataResultDone)
                    return int(CoreDataResultNotSaved);
                if (c.saveFails)
                    sqlite3_exec(context.rawHandle(),
                                 "PRAGMA defer_foreign_keys = ON; INSERT INTO \"Event\" (\"macro\") VALUES (424242)",
                                 nullptr, nullptr, nullptr);
                return c.bodySucceeds ? int(CoreDataResultDone) : int(CoreDataResultNotFound);
            },
            [&] { ++announced; });
        EXPECT_EQ(rc, c.expected);
        EXPECT_EQ(announced, c.expected == CoreDataResultDone ? 1 : 0);
        auto context = engine()->getSessionContext();
        QvEntityRecords users;
        EXPECT_EQ(engine()->getUsersWithPredicate(byName(name), users, context.get()) == CoreDataResultDone,
                  c.expected == CoreDataResultDone);
    }
}

TEST_F(StoreEngineTest, OpeningTheStoreDoesNotWaitForAnotherEnginesUnsavedWrite)
{
    ASSERT_NE(engine(), nullptr);
    auto context = engine()->getSessionContext();
    ASSERT_EQ(engine()->addUserWithDetails(userNamed("pending"), context.get()), CoreDataResultDone);

    // Another engine (as another process would) opens the store while that
    // write waits to be saved; the save needs the storage lock the opening
    // holds, so opening must not wait for the write.
    QElapsedTimer timer;
    timer.start();
    auto another = QvCoreDataUtility::create(storePath);
    ASSERT_NE(another, nullptr);
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(engine()->saveData(context.get()), CoreDataResultDone);
    engine()->endSessionContext(std::move(context));
    EXPECT_EQ(countUsers(*another), 1);
}

TEST_F(StoreEngineTest, ThreadsOfOneProcessWriteInTurnWithoutLosingAnything)
{
    ASSERT_NE(engine(), nullptr);
    ASSERT_EQ(write([&](QvCoreDataContext &c) { return engine()->addUserWithDetails(userNamed("u"), &c); }),
              CoreDataResultDone);
    constexpr int kPerThread = 25;
    std::atomic<int> failures{0};
    auto writer = [&](const QString &prefix) {
        for (int i = 0; i < kPerThread; ++i) {
            const int rc = engine()->performWriteOperation([&](QvCoreDataContext &c) {
                return engine()->addMacroWithDetails(
                    QVariantMap{{QStringLiteral("UUID"), prefix + QString::number(i)}}, QStringLiteral("u"), &c);
            });
            if (rc != CoreDataResultDone)
                ++failures;
        }
    };
    std::thread a(writer, QStringLiteral("a"));
    std::thread b(writer, QStringLiteral("b"));
    a.join();
    b.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Macro\""), 2 * kPerThread);
}

TEST_F(StoreEngineTest, TheSharedInstanceIsMadeOnceOnTheMappedStore)
{
    QvCoreDataUtility *shared = QvCoreDataUtility::sharedInstance();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(QvCoreDataUtility::sharedInstance(), shared);
    EXPECT_EQ(shared->storePath(), storePath);
    EXPECT_TRUE(storePath.endsWith(QStringLiteral("/.qvData/QvDataStore")));
}

} // namespace
} // namespace qv::test
