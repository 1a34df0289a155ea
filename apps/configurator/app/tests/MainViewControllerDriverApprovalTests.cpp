// Whether the driver needs approval, with a fake probe.

#include "apps/configurator/app/tests/ShellTestFixture.h"

#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "testing/configurator-fakes/QvFakeDriverProbe.h"

#include <QFile>
#include <QFileInfo>

namespace {

void writeList(const char *fixedPath, const QVariant &value)
{
    const QString path = qv::Paths::map(QLatin1String(fixedPath));
    ASSERT_TRUE(qv::Paths::ensureFolder(QFileInfo(path).path()));
    ASSERT_TRUE(qv::PropertyList::writeFile(path, value, qv::PlistFormat::Binary));
}

class DriverApprovalTest : public ShellTest
{
protected:
    void SetUp() override
    {
        writeList("/Library/Application Support/Quorvik/QvUpdater.app/Contents/Resources/devicelist.plist",
                  QVariantMap {{"mouse", QVariantMap {{"6000", "A mouse"}}},
                               {"Headset", QVariantMap {{"7000", "A headset"}}}});
    }
    void TearDown() override
    {
        QFile::remove(qv::Paths::map("/Library/Application Support/Quorvik/QvUpdater.app/Contents/Resources/devicelist.plist"));
        QFile::remove(qv::Paths::map("/tmp/.DeviceList.plist"));
    }

    void connected(QList<int> productIds)
    {
        QVariantList entries;
        for (int id : productIds)
            entries.append(QVariantMap {{"Device Product ID", id}});
        writeList("/tmp/.DeviceList.plist", entries);
    }
};

TEST_F(DriverApprovalTest, TheVerdictFollowsTheProbeAndTheUpdatersDevices)
{
    struct Case
    {
        const char *what;
        int status;
        bool loaded;
        QList<int> connectedIds;
        bool needsApproval;
    };
    const Case cases[] = {
        {"blocked", 27, false, {}, true},
        {"not running, only a headset", 4, false, {7000}, false},
        {"not running, a supported mouse", 4, false, {7000, 6000}, true},
        {"not running, no list", 4, false, {}, false},
        {"status 4 while running", 4, true, {6000}, false},
        {"fine", 0, true, {6000}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.connectedIds.isEmpty())
            QFile::remove(qv::Paths::map("/tmp/.DeviceList.plist"));
        else
            connected(c.connectedIds);
        auto probe = std::make_shared<QvFakeDriverProbe>(c.status, c.loaded);
        MainViewController::Services services;
        services.driverProbe = probe;
        make(std::move(services));
        controller->awakeFromNib();
        EXPECT_EQ(controller->driverNeedsApprovalToLoad(), c.needsApproval);
        // Asked again in the same run: the same verdict, no second probe.
        EXPECT_EQ(controller->driverNeedsApprovalToLoad(), c.needsApproval);
        EXPECT_EQ(probe->kextutilCalls.load(), 1);
        controller.reset();
    }
}

TEST_F(DriverApprovalTest, ASignInWhileTheDriverNeedsApprovalShowsTheNoticeInsteadOfTheUpdateCheck)
{
    MainViewController::Services services;
    services.driverProbe = std::make_shared<QvFakeDriverProbe>(27, false);
    make(std::move(services));
    controller->awakeFromNib();
    controller->rcvOperationFromUpdaterNotification(signIn(true), {});
    settle();
    EXPECT_EQ(postedOperations(), (QList<int> {3, 5, 12}));
    EXPECT_TRUE(nib.approvalRequiredBorderView->isVisibleTo(nib.window.data()));
    EXPECT_FALSE(nib.connectQuorvikDeviceLabel->isVisibleTo(nib.window.data()));
}

} // namespace
