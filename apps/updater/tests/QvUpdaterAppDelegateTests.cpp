// The launch sequence, the login-status file, the OS gate, the first-install
// flag, the menu resource and the relaunch.
#include "apps/updater/tests/UpdaterControllerRig.h"

#include "apps/updater/tests/UpdaterFixtures.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/PropertyList.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>

namespace QvUpdaterAppDelegateTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

// Points the updater's resources at a temporary folder for the scope.
class ScopedResources
{
public:
    explicit ScopedResources(const QString &folder) : _saved(qgetenv("QV_UPDATER_RESOURCES_DIR"))
    {
        qputenv("QV_UPDATER_RESOURCES_DIR", QFile::encodeName(folder));
    }
    ~ScopedResources() { qputenv("QV_UPDATER_RESOURCES_DIR", _saved); }

private:
    QByteArray _saved;
};

TEST(QvUpdaterAppDelegateTests, AFirstLaunchWritesNoAndPostsNothing)
{
    UpdaterControllerRig rig;
    int heard = 0;
    auto &center = qv::DistributedNotificationCenter::defaultCenter();
    // Other test processes share the bus: count only this process's posts.
    const QString self = center.uniqueName();
    const auto id = center.addObserver(QStringLiteral("VelmoraUserLoggedInSuccessNotification"),
                                       [&heard, self](const qv::Notification &n) {
                                           if (n.sender == self)
                                               ++heard;
                                       });
    ASSERT_FALSE(rig.delegate->isSavedLoginStatusInfoAvailable());
    rig.delegate->applicationDidFinishLaunching();
    EXPECT_EQ(qv::PropertyList::readFile(QvUpdaterAppDelegate::loginStatusFilePath()).toMap(),
              (QVariantMap {{QStringLiteral("IsUserLoggedIn"), false}}));
    EXPECT_TRUE(rig.delegate->isSavedLoginStatusInfoAvailable());
    EXPECT_EQ(rig.journal->lines(),
              (QStringList {QStringLiteral("terminateQvDeviceEngine"), QStringLiteral("stopEngineUnit"),
                            QStringLiteral("openEngine"), QStringLiteral("startEngineMonitoring"),
                            QStringLiteral("offline initialize"), QStringLiteral("checkForNetworkReachability"),
                            QStringLiteral("launchLoginScreens")}));
    EXPECT_FALSE(rig.delegate->window()->isVisible());
    const QDeadlineTimer deadline(300);
    while (!deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(heard, 0);
    center.removeObserver(id);
}

TEST(QvUpdaterAppDelegateTests, TheEngineRestartNeedsTen12OrLater)
{
    const struct
    {
        int major, minor;
        bool qualifies;
    } cases[] = {{10, 11, false}, {10, 12, true}, {10, 15, true}, {11, 0, true}, {14, 5, true}, {9, 20, false}};
    for (const auto &c : cases)
        EXPECT_EQ(QvUpdaterAppDelegate::qualifiesForEngineWatchdog(c.major, c.minor), c.qualifies)
            << c.major << "." << c.minor;
}

TEST(QvUpdaterAppDelegateTests, RelaunchPassesThePathFirstAndTheDecimalIdSecond)
{
    UpdaterControllerRig rig;
    ASSERT_TRUE(rig.delegate->relaunch());
    ASSERT_EQ(rig.started.size(), 1);
    EXPECT_TRUE(rig.started[0].first.endsWith(QStringLiteral("/QvUpdater/ComponentList/QvRelaunch")));
    EXPECT_EQ(rig.started[0].second, (QStringList {QStringLiteral("/opt/quorvik/bin/QvUpdater"), QStringLiteral("4242")}));
    EXPECT_EQ(rig.quits, 1);

    rig.startSucceeds = false;
    EXPECT_FALSE(rig.delegate->relaunch());
    EXPECT_EQ(rig.quits, 1); // keeps running
}

TEST(QvUpdaterAppDelegateTests, TheFirstInstallFlagLaunchesTheConfiguratorOnce)
{
    UpdaterControllerRig rig;
    const QString folder = rig.root.path() + QStringLiteral("/resources");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(qv::PropertyList::writeFile(folder + QStringLiteral("/QvComponentList"),
                                            QVariantMap {{QStringLiteral("FirstInstall"), true}}, qv::PlistFormat::Xml));
    ScopedResources resources(folder);
    rig.delegate->checkForFirstInstallFlag();
    rig.delegate->checkForFirstInstallFlag();
    ASSERT_EQ(rig.started.size(), 1);
    EXPECT_TRUE(rig.started[0].first.endsWith(QStringLiteral("/Quorvik Velmora.app")));
    EXPECT_FALSE(qv::PropertyList::readFile(folder + QStringLiteral("/QvComponentList"))
                     .toMap()
                     .value(QStringLiteral("FirstInstall"))
                     .toBool());
}

TEST(QvUpdaterAppDelegateTests, TheMenuResourceSaysWhichProductsHaveProfiles)
{
    UpdaterControllerRig rig;
    const QString folder = rig.root.path() + QStringLiteral("/menu");
    ASSERT_TRUE(QDir().mkpath(folder));
    ScopedResources resources(folder);
    EXPECT_FALSE(rig.delegate->isProfilesHavingForDevice(5)); // no file
    const QVariantMap menu {{QStringLiteral("lut"),
                             QVariantMap {{QStringLiteral("having profiles"),
                                           QVariantList {QStringLiteral("5"), QStringLiteral("90")}}}}};
    ASSERT_TRUE(qv::PropertyList::writeFile(folder + QStringLiteral("/menu.plist"), menu, qv::PlistFormat::Xml));
    EXPECT_TRUE(rig.delegate->isProfilesHavingForDevice(5));
    EXPECT_TRUE(rig.delegate->isProfilesHavingForDevice(90));
    EXPECT_FALSE(rig.delegate->isProfilesHavingForDevice(9));
}

TEST(QvUpdaterAppDelegateTests, ALoginStatusFileWithoutTheKeyCountsAsAbsent)
{
    UpdaterControllerRig rig;
    const QString path = QvUpdaterAppDelegate::loginStatusFilePath();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    ASSERT_TRUE(qv::PropertyList::writeFile(path, QVariantMap {{QStringLiteral("Other"), 1}}, qv::PlistFormat::Xml));
    EXPECT_FALSE(rig.delegate->isSavedLoginStatusInfoAvailable());
}

TEST(QvUpdaterAppDelegateTests, TheLoginWindowShowsAndItsQueuedActivationOutlivesNoWindow)
{
    auto rig = std::make_unique<UpdaterControllerRig>();
    rig->delegate->applicationDidFinishLaunching();
    rig->delegate->showLoginUI();
    EXPECT_TRUE(rig->delegate->window()->isVisible());
    EXPECT_DOUBLE_EQ(rig->delegate->window()->windowOpacity(), 1.0);
    rig->delegate->hideWindow();
    EXPECT_FALSE(rig->delegate->window()->isVisible());
    rig->delegate->showLoginUI();
    rig.reset(); // the activation is still queued
    UpdaterControllerRig::drainMainQueue();
}

} // namespace
} // namespace QvUpdaterAppDelegateTests
