// Stores of older versions are brought up to date step by step, through a
// step file renamed over the store; a failed or interrupted step never
// costs the store.
#include "plugins/core-storage/tests/StoreTestSupport.h"

#include "plugins/core-storage/Classes/Classes/QvStoreConnectionPool.h"
#include "plugins/core-storage/Classes/Classes/QvStoreMigration.h"
#include "plugins/core-storage/Classes/Classes/QvStoreSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qv::test {
namespace {

using L = QVariantList;
using M = QVariantMap;

class StoreMigrationTest : public StoreTest
{
protected:
    // The store file as version 1 wrote it, plus `extra` fixed SQL.
    void writeVersion1Store(const char *extra = nullptr)
    {
        QFile fixture(QStringLiteral(QV_CORE_STORAGE_TEST_DIR "/fixtures/QvDataStore-v1.sql"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        const QByteArray sql = fixture.readAll();
        ASSERT_TRUE(QDir().mkpath(QFileInfo(storePath).absolutePath()));
        QFile(storePath).open(QIODevice::WriteOnly);
        ASSERT_TRUE(execute(sql.constData()));
        if (extra) {
            ASSERT_TRUE(execute(extra));
        }
        ASSERT_EQ(scalar("PRAGMA user_version"), 1);
    }

    QByteArray storeBytes() const
    {
        QFile file(storePath);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString stepFile() const { return QvStoreMigration::stepFilePath(storePath, QStringLiteral("QvDataModel2")); }
};

TEST_F(StoreMigrationTest, StepFilesAreNamedFromTheStorePathAndTheVersion)
{
    EXPECT_EQ(QvStoreMigration::stepFilePath("/a/.qvData/QvDataStore", "QvDataModel2"),
              QStringLiteral("/a/.qvData/QvDataStore.QvDataModel2."));
    EXPECT_EQ(QvStoreMigration::stepFilePath("/a/store.sqlite", "QvDataModel2"),
              QStringLiteral("/a/store.QvDataModel2.sqlite"));
}

TEST_F(StoreMigrationTest, AVersionOneStoreIsMigratedAndKeepsItsRecords)
{
    writeVersion1Store();
    ASSERT_NE(engine(), nullptr);
    EXPECT_EQ(scalar("PRAGMA user_version"), QvStoreSchema::currentVersion());
    EXPECT_FALSE(QFileInfo::exists(stepFile()));

    auto c = context();
    QvEntityRecords found;
    ASSERT_EQ(engine()->getMacrosWithPredicate(QvPredicate::equals("user.Username", "fixture"), found, c.get()), 0);
    // The events got their numbers from the order they were stored in.
    EXPECT_EQ(found.first().getDictionaryDetails(),
              (M{{"UUID", "m-1"}, {"MacroName", "Burst"}, {"Sequence", qint64(0)},
                 {"event", L{M{{"HID", qint64(4)}, {"State", qint64(1)}, {"Delay", qint64(0)}},
                             M{{"HID", qint64(4)}, {"State", qint64(0)}, {"Delay", qint64(30)}},
                             M{{"HID", qint64(5)}, {"State", qint64(1)}, {"Delay", qint64(0)}}}}}));

    ASSERT_EQ(engine()->getProfileWithPredicate(QvPredicate::equals("device.DeviceName", "Mouse One"), "Mouse", found,
                                                c.get()),
              0);
    const QVariantMap profile = found.first().getDictionaryDetails();
    EXPECT_EQ(profile.value("PollingRate"), QVariant(qint64(1000)));
    EXPECT_EQ(profile.value("Active"), QVariant(true));
    EXPECT_EQ(profile.value("StageDPI").toList().size(), 2);
    EXPECT_EQ(profile.value("KeyList").toList().value(0).toMap().value("UUID"), QVariant("m-1"));

    // What version 2 added is there to use.
    EXPECT_EQ(engine()->createLayerFile(QvPredicate::equals("UUID", "p-1"), M{{"uuid", "layer"}}, c.get()), 0);
    EXPECT_EQ(engine()->saveData(c.get()), 0);
}

TEST_F(StoreMigrationTest, AStepFileLeftByAnInterruptedMigrationIsDoneAgain)
{
    writeVersion1Store();
    QFile leftover(stepFile());
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.write(QByteArray(1000, 'x'));
    leftover.close();

    ASSERT_NE(engine(), nullptr);
    EXPECT_EQ(scalar("PRAGMA user_version"), QvStoreSchema::currentVersion());
    EXPECT_FALSE(QFileInfo::exists(stepFile()));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Event\" WHERE \"Sequence\" IS NOT NULL"), 3);
}

TEST_F(StoreMigrationTest, AFailingStepLeavesTheStoreAsItWas)
{
    // Something in the store's way of version 2: a view where its table goes.
    writeVersion1Store("CREATE VIEW \"LayerFile\" AS SELECT 1 AS \"uuid\"");
    const QByteArray before = storeBytes();

    EXPECT_EQ(engine(), nullptr);
    EXPECT_EQ(storeBytes(), before);
    EXPECT_EQ(scalar("PRAGMA user_version"), 1);
    EXPECT_FALSE(QFileInfo::exists(stepFile()));
}

TEST_F(StoreMigrationTest, AStoreAtTheCurrentVersionIsOpenedInPlace)
{
    ASSERT_NE(engine(), nullptr);
    dropEngine();
    QvStoreConnectionPool::FileIdentity before, after;
    ASSERT_TRUE(QvStoreConnectionPool::identityOf(storePath, before));
    ASSERT_NE(engine(), nullptr);
    ASSERT_TRUE(QvStoreConnectionPool::identityOf(storePath, after));
    EXPECT_EQ(before, after);
}

TEST_F(StoreMigrationTest, AStoreReplacedByAnotherProcessIsReopenedOnTheNextOperation)
{
    ASSERT_NE(engine(), nullptr);
    ASSERT_EQ(write([&](QvCoreDataContext &c) { return engine()->addUserWithDetails(userNamed("old"), &c); }), 0);
    dropEngine();
    // Hold an engine on the current file, then let a version 1 store be
    // migrated in its place, as another process's newer build would.
    ASSERT_NE(engine(), nullptr);
    {
        const QString other = rootPath() + QStringLiteral("/other/QvDataStore");
        const QString kept = storePath;
        storePath = other;
        writeVersion1Store();
        {
            auto migrated = QvCoreDataUtility::create(other);
            ASSERT_NE(migrated, nullptr);
        }
        storePath = kept;
        ASSERT_TRUE(execute("PRAGMA wal_checkpoint(TRUNCATE)"));
        QFile::remove(kept + QStringLiteral("-wal"));
        QFile::remove(kept + QStringLiteral("-shm"));
        ASSERT_EQ(std::rename(other.toLocal8Bit().constData(), kept.toLocal8Bit().constData()), 0);
    }
    int users = 0;
    ASSERT_EQ(engine()->performWriteOperation([&](QvCoreDataContext &c) {
                  QvEntityRecords found;
                  const int rc = engine()->getUsersWithPredicate({}, found, &c);
                  users = int(found.size());
                  return rc;
              }),
              0);
    EXPECT_EQ(users, 1); // "fixture", not "old"
}

} // namespace
} // namespace qv::test
