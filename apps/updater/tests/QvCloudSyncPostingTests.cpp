// The main controller's posting side of the cloud sync: the count of
// outstanding requests under posts from several threads, refused uploads
// kept for the replay, keeping changes as offline data in the user defaults,
// and the dates of the timestamp question.
#include "apps/updater/CloudSync/QvOfflineDataService.h"
#include "apps/updater/MainClasses/QvUpdaterMainController.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "testing/updater-fakes/QvRecordingNotificationHandler.h"

#include "platform/foundation/MainQueue.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace QvCloudSyncPostingTests {
namespace {

using namespace qv::updater;

const QString kUser = QStringLiteral("ann@example.com");

// Answers each request later on the main thread, as the storage client
// does; requests may come from any thread.
class AnsweringCloudClient final : public QvUpdaterCloudClient
{
public:
    void SetDelegate(qv::sdk::QvPelluxStorageControllerDelegate *delegate) override { _delegate = delegate; }
    void sendRequest(const QVariantMap &request, int operation, int) override
    {
        ++sent;
        QVariantMap reply {{QStringLiteral("Operation"), operation}};
        for (const char *key : {"Name", "Path"})
            if (request.contains(QLatin1String(key)))
                reply.insert(QLatin1String(key), request.value(QLatin1String(key)));
        // A list pull that succeeds ends at the pull side: these are refused.
        const bool refused = settingStatus.load() != 0 || operation == 14;
        reply.insert(QStringLiteral("Setting-Status"), refused ? QStringLiteral("5") : QStringLiteral("0"));
        if (!answer)
            return;
        qv::MainQueue::async([this, reply] {
            if (_delegate)
                _delegate->didReceiveResponse(reply);
        });
    }

    std::atomic<int> sent {0};
    std::atomic<int> settingStatus {0};
    bool answer = true;

private:
    qv::sdk::QvPelluxStorageControllerDelegate *_delegate = nullptr;
};

class QvCloudSyncPosting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(preferences.isValid());
        saved = qgetenv("QV_PREFERENCES_DIR");
        qputenv("QV_PREFERENCES_DIR", preferences.path().toUtf8());
        QvUpdaterMainController::Services parts;
        parts.makeCloudClient = [this] {
            auto made = std::make_unique<AnsweringCloudClient>();
            cloud = made.get();
            return made;
        };
        auto offlineData = std::make_unique<QvOfflineDataService>();
        offline = offlineData.get();
        parts.offline = std::move(offlineData);
        parts.makeNotificationHandler = [this](QvUpdaterMainController &) {
            auto made = std::make_unique<QvRecordingNotificationHandler>(journal);
            channel = made.get();
            return made;
        };
        controller = std::make_unique<QvUpdaterMainController>(nullptr, std::move(parts));
        controller->_isLogin = true;
        controller->_isOnline = true;
        controller->_userName = kUser;
        controller->_userID = QStringLiteral("u7");
        controller->_loginToken = QStringLiteral("tok");
    }
    void TearDown() override
    {
        controller.reset();
        qputenv("QV_PREFERENCES_DIR", saved);
    }
    static void drain()
    {
        for (int round = 0; round < 10; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QVariantMap added() { return offline->offlineEntryForUser(kUser).value(QvOfflineDataService::kAdded).toMap(); }
    QVariantMap deleted() { return offline->offlineEntryForUser(kUser).value(QvOfflineDataService::kDeleted).toMap(); }

    QTemporaryDir preferences;
    QByteArray saved;
    std::shared_ptr<QvUpdaterJournal> journal = std::make_shared<QvUpdaterJournal>();
    AnsweringCloudClient *cloud = nullptr;
    QvOfflineDataService *offline = nullptr;
    QvRecordingNotificationHandler *channel = nullptr;
    std::unique_ptr<QvUpdaterMainController> controller;
};

TEST_F(QvCloudSyncPosting, TheOutstandingCountStaysExactUnderPostsFromThreeThreads)
{
    constexpr int kPerThread = 300;
    std::atomic<int> running {3};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t)
        threads.emplace_back([&, t] {
            // The pull and add-on queues' own requests: list pulls, add-on items, sync queries.
            const int types[] = {2, 6, 7};
            for (int n = 0; n < kPerThread; ++n)
                controller->postDataToPellux({{QStringLiteral("n"), n}}, types[t]);
            --running;
        });
    // Replies arrive on the main thread while the threads post.
    while (running.load() > 0)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    for (std::thread &thread : threads)
        thread.join();
    drain();
    EXPECT_EQ(cloud->sent.load(), 3 * kPerThread);
    EXPECT_EQ(controller->_callSync, 0);
    const QList<QVariantMap> statuses = channel->messagesOf(2);
    ASSERT_EQ(statuses.size(), 2 * 3 * kPerThread);
    EXPECT_EQ(statuses.last().value(QStringLiteral("PELLUX_SYNC_STATUS")).toInt(), 0);

    // Two requests and one reply: still syncing; the second reply: idle.
    cloud->answer = false;
    controller->postDataToPellux({}, 2);
    controller->postDataToPellux({}, 2);
    controller->didReceiveResponse({{QStringLiteral("Operation"), 14}, {QStringLiteral("Setting-Status"), "5"}});
    EXPECT_EQ(channel->messagesOf(2).last().value(QStringLiteral("PELLUX_SYNC_STATUS")).toInt(), 2);
    controller->didReceiveResponse({{QStringLiteral("Operation"), 14}, {QStringLiteral("Setting-Status"), "5"}});
    EXPECT_EQ(channel->messagesOf(2).last().value(QStringLiteral("PELLUX_SYNC_STATUS")).toInt(), 0);
}

TEST_F(QvCloudSyncPosting, ARefusedUploadOrDeletionIsKeptForTheNextReplay)
{
    struct Row
    {
        const char *name;
        QVariantMap item;
        int postType;
        int settingStatus;
        QString keptKey; // empty: nothing kept
        bool deletion;
    };
    const QList<Row> rows {
        {"accepted profile", {{"Name", "P1.xml"}, {"Path", "Devices\\Mouse\\Profiles"}, {"Product", "Mouse"}}, 1, 0, {}, false},
        {"refused profile", {{"Name", "P2.xml"}, {"Path", "Devices\\Mouse\\Profiles"}, {"Product", "Mouse"}}, 1, 5, "P2", false},
        {"refused macro", {{"Name", "M1.xml"}, {"Path", "Macros"}, {"Product", "Macros"}}, 0, 5, "M1", false},
        {"refused deletion", {{"Name", "M2.xml"}, {"Path", "Macros"}, {"Product", "Macros"}}, 3, 5, "M2", true},
        {"refused calibration", {{"Name", "CustomCalibration.xml"}, {"Path", "Devices\\Mouse\\Calibration"}, {"Product", "Mouse"}},
         13, 5, "Mouse_CustomCalibration.xml", false},
    };
    for (const Row &row : rows) {
        offline->clearOfflineDataForUser(kUser);
        cloud->settingStatus = row.settingStatus;
        controller->postDataToPellux(row.item, row.postType);
        drain();
        const QVariantMap kept = row.deletion ? deleted() : added();
        if (row.keptKey.isEmpty()) {
            EXPECT_FALSE(offline->userHasOfflineData(kUser)) << row.name;
        } else {
            ASSERT_TRUE(kept.contains(row.keptKey)) << row.name;
            EXPECT_FALSE(kept.value(row.keptKey).toMap().contains("Token")) << row.name;
        }
    }
    // A reply that names no upload of this session changes nothing.
    offline->clearOfflineDataForUser(kUser);
    controller->didReceiveResponse({{"Operation", 15}, {"Name", "X.xml"}, {"Path", "Macros"}, {"Setting-Status", "5"}});
    EXPECT_FALSE(offline->userHasOfflineData(kUser));
}

TEST_F(QvCloudSyncPosting, KeptChangesMakeTheEntryAndCarryTheCloudClockWithItsSign)
{
    offline->setOfflineMode(true);
    EXPECT_FALSE(offline->hasEntryForUser(kUser));
    controller->postDataToPellux({{"UUID", "M1"}, {"Offline post type", 4}}, 3);
    EXPECT_TRUE(offline->hasEntryForUser(kUser)); // made at the first kept change
    EXPECT_EQ(offline->lastOnlineDataTimeStampforUser(kUser), 0);
    EXPECT_EQ(cloud->sent.load(), 0);

    // Local minus cloud is -12 s: the cloud's clock is 12 s ahead.
    offline->setOfflineTimeStampDelta(-12, kUser);
    const double before = double(QDateTime::currentMSecsSinceEpoch()) / 1000.0;
    controller->postDataToPellux({{"UUID", "M1"}, {"Offline post type", 3}}, 0);
    const double kept = offline->logOffLastSyncTimeStampforUser(kUser);
    EXPECT_GE(kept, before + 12);
    EXPECT_LT(kept, before + 14);
    // The addition after the deletion: the replay posts the store's state once.
    EXPECT_TRUE(added().contains("M1"));
    EXPECT_FALSE(deleted().contains("M1"));
    // A deletion drops a kept addition.
    controller->postDataToPellux({{"UUID", "M1"}, {"Offline post type", 4}}, 3);
    EXPECT_FALSE(added().contains("M1"));
    EXPECT_TRUE(deleted().contains("M1"));
    // Past the table: nothing sent, nothing kept.
    controller->postDataToPellux({{"UUID", "Z"}}, 24);
    EXPECT_FALSE(added().contains("Z"));
    offline->setOfflineMode(false);
}

TEST(QvCloudSyncTimestampText, DatesShowTheCalendarYearInTheLocalesOrder)
{
    // Monday 29 December 2025 belongs to week 1 of 2026.
    const double monday = double(QDateTime(QDate(2025, 12, 29), QTime(12, 0), QTimeZone::utc()).toSecsSinceEpoch());
    const QString english = QvUpdaterMainController::timestampText(monday, QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_TRUE(english.contains(QStringLiteral("2025"))) << english.toStdString();
    EXPECT_FALSE(english.contains(QStringLiteral("2026"))) << english.toStdString();
    EXPECT_TRUE(english.startsWith(QStringLiteral("Mon"))) << english.toStdString();
    EXPECT_LT(english.indexOf(QStringLiteral("Dec")), english.indexOf(QStringLiteral("29"))) << english.toStdString();
    const QString german = QvUpdaterMainController::timestampText(monday, QLocale(QLocale::German, QLocale::Germany));
    EXPECT_TRUE(german.contains(QStringLiteral("2025"))) << german.toStdString();
    EXPECT_LT(german.indexOf(QStringLiteral("29")), german.indexOf(QStringLiteral("Dez"))) << german.toStdString();
}

} // namespace
} // namespace QvCloudSyncPostingTests
