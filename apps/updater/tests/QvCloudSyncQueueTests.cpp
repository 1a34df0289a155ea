// The sync queue and the offline data: their keys, the replacing and
// merging of records, the wait on the test clock, the lock under threads,
// and the offline data in user defaults under a temporary preferences root.
#include "apps/updater/CloudSync/QvDataSyncQueue.h"
#include "apps/updater/CloudSync/QvOfflineDataService.h"
#include "apps/updater/CloudSync/QvSyncRecordKey.h"
#include "apps/updater/CloudSync/QvUploadLedger.h"

#include "platform/foundation/Clock.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace QvCloudSyncQueueTests {
namespace {

using namespace qv::updater;
using namespace std::chrono_literals;

const QString kUser = QStringLiteral("ann@example.com");

QVariantMap record(std::initializer_list<std::pair<QString, QVariant>> fields)
{
    QVariantMap map;
    for (const auto &[key, value] : fields)
        map.insert(key, value);
    return map;
}

QVariantMap side(QvDataSyncQueue &queue, const char *which)
{
    return queue.syncData().value(kUser).toMap().value(QLatin1String(which)).toMap();
}

void drainMain()
{
    qv::MainQueueTimer::waitUntilIdle();
    for (int round = 0; round < 5; ++round)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

TEST(QvCloudSyncQueue, RecordsAreKeyedByItemUuidThenUUIDThenDeviceAndName)
{
    struct Row
    {
        const char *name;
        QVariantMap record;
        std::optional<QString> key;
    };
    const QList<Row> rows {
        {"layer", record({{"uuid", "L1"}, {"UUID", "P1"}, {"DeviceName", "Mouse"}}), QStringLiteral("L1")},
        {"macro", record({{"UUID", "M1"}}), QStringLiteral("M1")},
        {"calibration", record({{"DeviceName", "Mouse"}, {"Name", "CustomCalibration.xml"}}),
         QStringLiteral("Mouse_CustomCalibration.xml")},
        {"bulk profile change", record({{"DeviceName", "Mouse"}}), std::nullopt},
        {"empty uuid", record({{"UUID", ""}}), std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(QvSyncRecordKey::of(row.record), row.key) << row.name;
}

TEST(QvCloudSyncQueue, AnAdditionReplacesItsKeyAndLayerListsOfOneProfileMerge)
{
    QvDataSyncQueue queue;
    for (int save = 0; save < 5; ++save)
        queue.addToSyncData(record({{"UUID", "M1"}, {"change key", 5}, {"n", save}}), kUser);
    ASSERT_EQ(side(queue, QvDataSyncQueue::kAdded).size(), 1);
    EXPECT_EQ(side(queue, QvDataSyncQueue::kAdded).value("M1").toMap().value("n"), 4);

    const QString listKey = QvSyncRecordKey::layerListKey("Mouse", "P1");
    queue.addToSyncData(record({{"uuid", listKey}, {"change key", 26}, {"layerFiles", QVariantList {"A", "B"}}}), kUser);
    queue.addToSyncData(record({{"uuid", listKey}, {"change key", 26}, {"layerFiles", QVariantList {"B", "C"}}}), kUser);
    queue.addToSyncData(record({{"uuid", QvSyncRecordKey::layerListKey("Mouse", "P2")}, {"change key", 26},
                                {"layerFiles", QVariantList {"D"}}}),
                        kUser);
    EXPECT_EQ(side(queue, QvDataSyncQueue::kAdded).value(listKey).toMap().value("layerFiles"),
              (QVariantList {"A", "B", "C"}));
    EXPECT_EQ(side(queue, QvDataSyncQueue::kAdded).size(), 3);

    queue.addToDeletedSyncData(record({{"UUID", "M1"}}), kUser);
    EXPECT_TRUE(queue.userHasSyncData(kUser));
    queue.removeFromSyncData(record({{"UUID", "M1"}}), kUser);
    EXPECT_FALSE(side(queue, QvDataSyncQueue::kAdded).contains("M1"));
    EXPECT_TRUE(side(queue, QvDataSyncQueue::kDeleted).contains("M1"));

    // The consumer takes off what it posted, not a newer change of the key.
    const QVariantMap posted = record({{"UUID", "M3"}, {"change key", 5}, {"n", 1}});
    queue.addToSyncData(posted, kUser);
    queue.addToSyncData(record({{"UUID", "M3"}, {"change key", 5}, {"n", 2}}), kUser);
    queue.removeConsumedSyncData(posted, kUser, false);
    EXPECT_EQ(side(queue, QvDataSyncQueue::kAdded).value("M3").toMap().value("n"), 2);
    queue.removeConsumedSyncData(side(queue, QvDataSyncQueue::kAdded).value("M3").toMap(), kUser, false);
    EXPECT_FALSE(side(queue, QvDataSyncQueue::kAdded).contains("M3"));

    queue.clearSyncDataForUser(kUser);
    EXPECT_FALSE(queue.userHasSyncData(kUser));
    // Removing for a user without an entry makes none.
    queue.removeFromSyncData(record({{"UUID", "M1"}}), QStringLiteral("nobody"));
    EXPECT_FALSE(queue.syncData().contains("nobody"));
    drainMain();
}

TEST(QvCloudSyncQueue, TheWaitEndsOnlyAfterTheLastChangeOnTheTestClock)
{
    qv::ManualClock clock;
    qv::ScopedClock scoped(clock);
    QvDataSyncQueue queue;
    int expired = 0;
    QVariantMap posted;
    const auto id = qv::NotificationCenter::defaultCenter().addObserver(
        QLatin1String(QvDataSyncQueue::kTimerExpired), [&](const qv::Notification &note) {
            ++expired;
            posted = note.userInfo;
        });

    for (int save = 0; save < 5; ++save) {
        queue.addToSyncData(record({{"UUID", "M1"}}), kUser);
        drainMain();
        clock.advance(400ms); // five saves within two seconds
        drainMain();
    }
    EXPECT_EQ(expired, 0);
    clock.advance(2500ms); // 2.9 s after the last save
    drainMain();
    EXPECT_EQ(expired, 0);
    clock.advance(200ms);
    drainMain();
    EXPECT_EQ(expired, 1);
    EXPECT_TRUE(posted.value(kUser).toMap().value(QvDataSyncQueue::kAdded).toMap().contains("M1"));
    EXPECT_FALSE(queue.isTimerRunning());

    // A shorter wait, as tests set it; the running wait stops.
    queue.addToSyncData(record({{"UUID", "M2"}}), kUser);
    drainMain();
    queue.setTimerExpiration(0.5);
    EXPECT_FALSE(queue.isTimerRunning());
    queue.addToSyncData(record({{"UUID", "M3"}}), kUser);
    drainMain();
    clock.advance(600ms);
    drainMain();
    EXPECT_EQ(expired, 2);
    // A record without a key does not restart the wait.
    queue.addToSyncData(record({{"Other", 1}}), kUser);
    drainMain();
    EXPECT_FALSE(queue.isTimerRunning());
    qv::NotificationCenter::defaultCenter().removeObserver(id);
}

TEST(QvCloudSyncQueue, ChangesFromSeveralThreadsAreAllKept)
{
    QvDataSyncQueue queue;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&queue, t] {
            for (int n = 0; n < 200; ++n) {
                const QVariantMap item {{QStringLiteral("UUID"), QStringLiteral("%1-%2").arg(t).arg(n)}};
                queue.addToSyncData(item, kUser);
                if (n % 2)
                    queue.removeFromSyncData(item, kUser);
            }
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(side(queue, QvDataSyncQueue::kAdded).size(), 400);
    drainMain();
}

class QvCloudSyncOfflineData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        previous = qgetenv("QV_PREFERENCES_DIR");
        qputenv("QV_PREFERENCES_DIR", root.path().toUtf8());
    }
    void TearDown() override
    {
        if (previous.isEmpty())
            qunsetenv("QV_PREFERENCES_DIR");
        else
            qputenv("QV_PREFERENCES_DIR", previous);
    }

    QTemporaryDir root;
    QByteArray previous;
};

TEST_F(QvCloudSyncOfflineData, TheSwitchIsWrittenWhenAbsentAndSeenFromAnotherWriter)
{
    QvOfflineDataService service;
    qv::UserDefaults defaults(QStringLiteral("com.quorvikhub.QvUpdater"));
    EXPECT_FALSE(defaults.contains("shouldGoOffline"));
    EXPECT_FALSE(service.offlineMode());
    EXPECT_TRUE(defaults.contains("shouldGoOffline"));
    // The configurator writes the same value.
    qv::UserDefaults other(QStringLiteral("com.quorvikhub.QvUpdater"));
    ASSERT_TRUE(other.setValue("shouldGoOffline", true));
    EXPECT_TRUE(service.offlineMode());
    // A start in offline mode stays in it.
    service.initialize();
    EXPECT_TRUE(service.offlineMode());
    EXPECT_TRUE(defaults.dictionaryValue("OFFLINE_DATA").isEmpty());
    EXPECT_TRUE(defaults.contains("OFFLINE_DATA"));
}

TEST_F(QvCloudSyncOfflineData, KeptRecordsHoldNoSecretAndSurviveARestart)
{
    {
        QvOfflineDataService service;
        service.initialize();
        service.addToOfflineData(record({{"UUID", "P1"}, {"DeviceName", "Mouse"}, {"Offline post type", 9},
                                         {"ID", "u7"}, {"Token", "secret-token"}}),
                                 kUser);
        service.addToDeletedOfflineData(record({{"UUID", "M1"}, {"Offline post type", 4}}), kUser);
        service.addToOfflineData(record({{"Offline post type", 3}}), kUser); // no key: not kept
        service.setOfflineTimeStampDelta(-12, kUser);
    }
    qv::UserDefaults defaults(QStringLiteral("com.quorvikhub.QvUpdater"));
    QFile file(defaults.filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_FALSE(written.contains("secret-token"));
    EXPECT_FALSE(written.contains("u7"));

    QvOfflineDataService again;
    again.initialize();
    EXPECT_TRUE(again.userHasOfflineData(kUser));
    const QVariantMap entry = again.offlineEntryForUser(kUser);
    EXPECT_EQ(entry.value(QvOfflineDataService::kAdded).toMap().keys(), QStringList {"P1"});
    EXPECT_EQ(entry.value(QvOfflineDataService::kDeleted).toMap().keys(), QStringList {"M1"});
    EXPECT_EQ(again.offlineTimeStampDeltaforUser(kUser), -12);
    EXPECT_EQ(again.lastOnlineDataTimeStampforUser(QStringLiteral("nobody")), 0);

    again.removeFromOfflineData(record({{"UUID", "P1"}}), kUser);
    again.clearOfflineDataForUser(kUser);
    EXPECT_FALSE(again.userHasOfflineData(kUser));
    EXPECT_TRUE(again.hasEntryForUser(kUser)); // the timestamps stay
    EXPECT_EQ(again.offlineTimeStampDeltaforUser(kUser), -12);
}

TEST(QvCloudSyncLedger, ARefusedItemIsReplayedByTheRecordOfItsNameAndPath)
{
    struct Row
    {
        QString name;
        QString path;
        int postType;
        QVariantMap record;
    };
    const QList<Row> rows {
        {"M1.xml", "Macros", 0, record({{"UUID", "M1"}, {"Offline post type", 3}})},
        {"M1.xml", "Macros", 3, record({{"UUID", "M1"}, {"Offline post type", 4}})},
        {"F1.xml", "InterDevice", 9, record({{"UUID", "F1"}, {"Offline post type", 14}})},
        {"P1.xml", "Devices\\Mouse\\Profiles", 1,
         record({{"UUID", "P1"}, {"DeviceName", "Mouse"}, {"Offline post type", 9}})},
        {"P1.xml", "Devices\\Mouse\\Profiles", 3,
         record({{"UUID", "P1"}, {"DeviceName", "Mouse"}, {"Offline post type", 10}})},
        {"CustomCalibration.xml", "Devices\\Mouse\\Calibration", 13,
         record({{"DeviceName", "Mouse"}, {"Name", "CustomCalibration.xml"}, {"Offline post type", 17}})},
        {"T1.xml", "Devices\\Mouse\\Profiles\\P1\\RGBLayers", 22,
         record({{"uuid", "T1"}, {"UUID", "P1"}, {"DeviceName", "Mouse"}, {"Offline post type", 22}})},
        {"L1.xml", "Devices\\Mouse\\Profiles\\P1\\RGBLayers", 3,
         record({{"uuid", "L1"}, {"UUID", "P1"}, {"DeviceName", "Mouse"}, {"Offline post type", 24}})},
        {"X.xml", "Elsewhere", 0, {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(QvUploadLedger::offlineRecordFor(row.name, row.path, row.postType), row.record)
            << row.name.toStdString() << " " << row.postType;
}

} // namespace
} // namespace QvCloudSyncQueueTests
