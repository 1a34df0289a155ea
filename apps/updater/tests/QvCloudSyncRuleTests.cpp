// The main controller's cloud-or-local rule after the timestamp extraction
// and its handling of the user's answer, over the recording fakes.
#include "UpdaterControllerRig.h"

#include <gtest/gtest.h>

namespace QvCloudSyncRuleTests {
namespace {

using namespace qv::updater;
using qv::updater::testing::UpdaterControllerRig;

const QString kUser = QStringLiteral("ann@example.com");

class QvCloudSyncRule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.delegate->applicationDidFinishLaunching();
        ASSERT_NE(rig.core, nullptr);
        rig.journal->clear();
        controller()._isLogin = true;
        controller()._userName = kUser;
        rig.offline->users = {kUser};
        rig.offline->lastSync = 1500000000;
        rig.offline->lastOfflineChange = 1490000000;
    }
    QvUpdaterMainController &controller() { return *rig.core; }
    int count(const QString &call) const { return rig.journal->count(call); }

    UpdaterControllerRig rig {UpdaterControllerRig::plain()};
};

TEST_F(QvCloudSyncRule, EqualTimesWithOfflineDataUploadWithoutAQuestion)
{
    controller()._hasOffline = true;
    rig.sync->cloudTimestamp = 1500000000;
    controller().doneProcessingTimeStamps();
    EXPECT_EQ(count(QStringLiteral("runOfflineDataConsumerThread ") + kUser), 1);
    EXPECT_TRUE(controller()._isProcessingOffline);
    EXPECT_TRUE(rig.channel->messagesOf(6).isEmpty());
}

TEST_F(QvCloudSyncRule, ANewerCloudWithOfflineDataAsksTheUser)
{
    controller()._hasOffline = true;
    rig.sync->cloudTimestamp = 1500000001;
    controller().doneProcessingTimeStamps();
    EXPECT_EQ(count(QStringLiteral("runOfflineDataConsumerThread ") + kUser), 0);
    ASSERT_EQ(rig.channel->messagesOf(6).size(), 1);
    const QVariantMap question = rig.channel->messagesOf(6).first();
    EXPECT_TRUE(question.contains(QStringLiteral("Cloud Timestamp Info")));
    EXPECT_TRUE(question.contains(QStringLiteral("Local Timestamp Info")));
    EXPECT_NE(question.value(QStringLiteral("Cloud Timestamp Info")).toMap().value(QStringLiteral("Timestamp String Value")),
              question.value(QStringLiteral("Local Timestamp Info")).toMap().value(QStringLiteral("Timestamp String Value")));
}

TEST_F(QvCloudSyncRule, ANewerCloudWithoutOfflineDataEmptiesThePendingListAndPulls)
{
    controller()._hasOffline = false;
    rig.sync->cloudTimestamp = 1500000001;
    controller().doneProcessingTimeStamps();
    EXPECT_EQ(count(QStringLiteral("clearPendingProducts")), 1);
    EXPECT_EQ(count(QStringLiteral("runPullProductDataFromServer")), 1);
    EXPECT_EQ(count(QStringLiteral("runPullMacroDataFromServer")), 1);
    EXPECT_EQ(count(QStringLiteral("set_enableTimestampExtract 1")), 0);
    EXPECT_TRUE(rig.channel->messagesOf(6).isEmpty());
}

TEST_F(QvCloudSyncRule, TheAnswerUploadsOrDownloadsAndTheCloudChoiceDropsTheKeptData)
{
    const auto answer = [](bool cloud) {
        const auto side = [](bool chosen) {
            return QVariantMap {{QStringLiteral("Timestamp String Value"), QString()},
                                {QStringLiteral("Timestamp Status"), chosen}};
        };
        return QVariantMap {{QStringLiteral("Cloud Timestamp Info"), side(cloud)},
                            {QStringLiteral("Local Timestamp Info"), side(!cloud)}};
    };
    controller().timeStampDiffAction({{QStringLiteral("Cloud Timestamp Info"), QVariantMap {}}});
    EXPECT_EQ(count(QStringLiteral("runOfflineDataConsumerThread ") + kUser), 0);
    EXPECT_EQ(count(QStringLiteral("runPullProductDataFromServer")), 0);

    controller().timeStampDiffAction(answer(false));
    EXPECT_EQ(count(QStringLiteral("runOfflineDataConsumerThread ") + kUser), 1);
    EXPECT_EQ(count(QStringLiteral("clearOfflineDataForUser ") + kUser), 0);

    controller().timeStampDiffAction(answer(true));
    EXPECT_EQ(count(QStringLiteral("runPullProductDataFromServer")), 1);
    EXPECT_EQ(count(QStringLiteral("clearOfflineDataForUser ") + kUser), 1);
    EXPECT_EQ(count(QStringLiteral("runOfflineDataConsumerThread ") + kUser), 1);
}

} // namespace
} // namespace QvCloudSyncRuleTests
