// The main controller's handling of the downloaders' reports, over the
// recording rig: progress records and cancellations to the configurator,
// signals 10 and 18 to the update window.
#include "apps/updater/Components/QvControllerDownloadReports.h"
#include "apps/updater/tests/UpdaterControllerRig.h"
#include "platform/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

namespace QvControllerDownloadReportsTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

class UpdaterDownloadReports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        rig.delegate->applicationDidFinishLaunching();
        ASSERT_NE(rig.core, nullptr);
        ASSERT_NE(rig.channel, nullptr);
        observer = qv::NotificationCenter::defaultCenter().addObserver(
            QStringLiteral("Signals from Main Delegate"),
            [this](const qv::Notification &n) { signals_.append(n.userInfo); });
    }
    void TearDown() override { qv::NotificationCenter::defaultCenter().removeObserver(observer); }

    UpdaterControllerRig rig;
    QList<QVariantMap> signals_;
    qv::ObserverId observer {};
};

TEST_F(UpdaterDownloadReports, ProgressRecordsEndWithTheFinishFlag)
{
    QvControllerDownloadReports reports(*rig.core, rig.devices, {});
    reports.postDownloadUpdate(3000000000LL, 1000, 5, QString(), false);
    reports.postDownloadUpdate(3000000000LL, 3000000000LL, 5, QString(), true);
    ASSERT_EQ(rig.channel->downloads.size(), 2);
    const QVariantMap last = rig.channel->downloads.last().first().toMap();
    EXPECT_TRUE(last.value(QStringLiteral("PELLUX_IS_FINISH_DOWNLOADING")).toBool());
    EXPECT_EQ(last.value(QStringLiteral("PELLUX_TOTAL_BYTES_DOWNLOADED")).toLongLong(), 3000000000LL);
    EXPECT_EQ(last.value(QStringLiteral("PELLUX_DOWNLOAD_PID")).toInt(), 5);
    const QVariantMap first = rig.channel->downloads.first().first().toMap();
    EXPECT_FALSE(first.value(QStringLiteral("PELLUX_IS_FINISH_DOWNLOADING")).toBool());
}

TEST_F(UpdaterDownloadReports, AFailedDeviceDownloadGivesSignal18AndTheCancellation)
{
    QvControllerDownloadReports reports(*rig.core, rig.devices, {});
    rig.core->_callSyncGet = 1;
    reports.informDownloadError();
    reports.postDownloadCancelled(0, 5);
    ASSERT_EQ(signals_.size(), 1);
    EXPECT_EQ(signals_[0].value(QStringLiteral("COP Command Key")).toInt(), 18);
    EXPECT_EQ(signals_[0].value(QStringLiteral("Post Command Message Key")).toString(),
              QStringLiteral("PostMessageKey"));
    ASSERT_EQ(rig.channel->cancelled.size(), 1);
    EXPECT_EQ(rig.channel->cancelled[0].toList(), QVariantList{5});
    EXPECT_EQ(rig.core->_callSyncGet, 0);
}

TEST_F(UpdaterDownloadReports, SuiteProgressIsSignal10)
{
    QvControllerDownloadReports reports(*rig.core, rig.devices, {});
    reports.postSWUpdateDLStatus(10, 5000000000LL, true);
    ASSERT_EQ(signals_.size(), 1);
    EXPECT_EQ(signals_[0].value(QStringLiteral("COP Command Key")).toInt(), 10);
    EXPECT_EQ(signals_[0].value(QStringLiteral("Current number of update bytes downloaded")).toInt(), 10);
    EXPECT_GT(signals_[0].value(QStringLiteral("Total Number of Bytes for Updates")).toInt(), 0);
    EXPECT_TRUE(signals_[0].value(QStringLiteral("Flag for updates download progress")).toBool());
    reports.informSWUpdateDownloadError();
    EXPECT_EQ(signals_.last().value(QStringLiteral("COP Command Key")).toInt(), 18);
}

} // namespace
} // namespace QvControllerDownloadReportsTests
