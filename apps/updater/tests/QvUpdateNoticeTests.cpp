// The update notice and the add-on operations of the main controller, over
// the recording fakes (the update service and the configurator channel) and
// the real add-on syncer on a fixture game folder.
#include "AddOnFixture.h"
#include "apps/updater/tests/UpdaterControllerRig.h"

#include <gtest/gtest.h>

#include "apps/updater/QvUpdaterConstants.h"
#include "platform/foundation/NotificationCenter.h"

#include <QFileInfo>

namespace QvUpdateNoticeTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;
using addon_fixture::AddOnFixture;

const QString kSuiteSentence = QStringLiteral("This is an update for Quorvik Velmora to improve features and performance.");

QVariantMap group(const QString &name, bool update, const QString &notes = {})
{
    QVariantMap component;
    if (!notes.isEmpty())
        component.insert(QStringLiteral("ReleaseNotes"), notes);
    return {{QStringLiteral("Name"), name},
            {QStringLiteral("PELLUX_NEW_UPDATE_FLAG"), update},
            {QStringLiteral("Version"), QStringLiteral("1.0")},
            {QStringLiteral("PELLUX_NEW_UPDATE_LATEST_VERSION"), QStringLiteral("2.0")},
            {QStringLiteral("component"), QVariantMap {{QStringLiteral("part"), component}}}};
}

class UpdateNotice : public ::testing::Test
{
protected:
    void SetUp() override
    {
        _observer = qv::NotificationCenter::defaultCenter().addObserver(
            QLatin1String(constants::kSignalsFromMainDelegate), [this](const qv::Notification &n) {
                commands.append(n.userInfo.value(QLatin1String(constants::kCommandKey)).toInt());
            });
    }
    void TearDown() override { qv::NotificationCenter::defaultCenter().removeObserver(_observer); }
    void start(bool withGame)
    {
        rig = std::make_unique<UpdaterControllerRig>();
        rig->delegate->applicationDidFinishLaunching();
        fixture = std::make_unique<AddOnFixture>(withGame);
        ASSERT_TRUE(fixture->isValid());
    }
    QvUpdaterMainController &controller() { return *rig->core; }
    [[nodiscard]] QList<int> operations() const
    {
        QList<int> out;
        for (const QVariantMap &message : rig->channel->messages)
            out.append(message.value(QStringLiteral("PELLUX_UI_OPERATION")).toInt());
        return out;
    }
    [[nodiscard]] QVariantMap last(int operation) const { return rig->channel->messagesOf(operation).value(0); }

    std::unique_ptr<UpdaterControllerRig> rig;
    std::unique_ptr<AddOnFixture> fixture;
    QList<int> commands; // the application delegate's commands
    qv::ObserverId _observer = 0;
};

TEST_F(UpdateNotice, PostsThePatchNoteThenTheUpdates)
{
    start(true);
    rig->components->offered = {{QStringLiteral("Felgrim Guide"), group(QStringLiteral("Felgrim Guide"), true, QStringLiteral("Fixes"))},
                                {QStringLiteral("Quorvik Velmora"), group(QStringLiteral("Quorvik Velmora"), true)},
                                {QStringLiteral("Skarn Plug-in"), group(QStringLiteral("Skarn Plug-in"), true)},
                                {QStringLiteral("Vardel"), group(QStringLiteral("Vardel"), false)}};
    controller().notifyUIForSWUpdates();
    ASSERT_EQ(operations(), (QList<int> {10, 3}));
    EXPECT_TRUE(commands.contains(26)); // the configurator does not run here
    EXPECT_EQ(last(10).value(QStringLiteral("PELLUX_FULL_UPDATE_PATCH_NOTE")).toString(),
              QStringLiteral("Felgrim Guide v2.0 \nFixes \n\nQuorvik Velmora v2.0 \n - %1 \n\n").arg(kSuiteSentence));
    EXPECT_TRUE(last(10).value(QStringLiteral("PELLUX_NEEDS_FULL_UPDATE_FLAG")).toBool());
    const QVariantList entries = last(3).value(QStringLiteral("PELLUX_NEW_UPDATE_ARRAY")).toList();
    ASSERT_EQ(entries.size(), 3);
    EXPECT_TRUE(last(3).value(QStringLiteral("PELLUX_NEW_UPDATE_FLAG")).toBool());
    const QVariantMap addOn = entries[0].toMap();
    EXPECT_EQ(addOn.value(QStringLiteral("PELLUX_NEW_UPDATE_RELEASE_NOTES")), QStringLiteral("Fixes"));
    EXPECT_EQ(addOn.value(QStringLiteral("PELLUX_NEW_UPDATE_CHANGE_LOG")), QStringLiteral("This is an update for Felgrim Guide"));
    EXPECT_EQ(addOn.value(QStringLiteral("PELLUX_NEW_UPDATE_CURRENT_VERSION")), QStringLiteral("1.0"));
    EXPECT_EQ(addOn.value(QStringLiteral("PELLUX_NEW_UPDATE_PRODUCT_FLAG")).toInt(), 0);
    EXPECT_EQ(entries[1].toMap().value(QStringLiteral("PELLUX_NEW_UPDATE_CHANGE_LOG")), kSuiteSentence);
}

TEST_F(UpdateNotice, WithoutTheGameAnAddOnUpdateIsDropped)
{
    start(false);
    rig->components->offered = {{QStringLiteral("Felgrim Guide"), group(QStringLiteral("Felgrim Guide"), true, QStringLiteral("Fixes"))}};
    controller().notifyUIForSWUpdates();
    ASSERT_EQ(operations(), (QList<int> {10, 3}));
    EXPECT_EQ(last(10).value(QStringLiteral("PELLUX_FULL_UPDATE_PATCH_NOTE")).toString(),
              QStringLiteral("Quorvik Velmora \n - ") + kSuiteSentence);
    EXPECT_FALSE(last(10).value(QStringLiteral("PELLUX_NEEDS_FULL_UPDATE_FLAG")).toBool());
    EXPECT_TRUE(last(3).value(QStringLiteral("PELLUX_NEW_UPDATE_ARRAY")).toList().isEmpty());
    EXPECT_FALSE(last(3).value(QStringLiteral("PELLUX_NEW_UPDATE_FLAG")).toBool());
    EXPECT_FALSE(commands.contains(26));
}

TEST_F(UpdateNotice, FirmwareUpdatesPendingOrNoGroupsPostNothing)
{
    start(true);
    controller().notifyUIForSWUpdates(); // no groups
    rig->components->offered = {{QStringLiteral("Quorvik Velmora"), group(QStringLiteral("Quorvik Velmora"), true)}};
    rig->components->fwUpdates = 1;
    controller().notifyUIForSWUpdates();
    EXPECT_TRUE(operations().isEmpty());
}

TEST_F(UpdateNotice, TheConnectedDevicesGoOutAsOperationFive)
{
    start(true);
    controller()._supportedDevices = {513, 275};
    controller().postActiveProductIDToPellux();
    ASSERT_EQ(operations(), QList<int> {5});
    EXPECT_EQ(last(5).value(QStringLiteral("PELLUX_LIST_OF_CONNECTED_DEVICES")).toList(), (QVariantList {513, 275}));
}

TEST_F(UpdateNotice, ConnectedProductsNameTheirAddOnsAndDeviceLoaderValue)
{
    start(true);
    EXPECT_FALSE(controller().productArrayPIDs());
    EXPECT_TRUE(controller().supportedAddOnsBasedOnConnectedProducts().isEmpty());
    rig->sync->products = {QVariantMap {{QStringLiteral("Device Product ID"), 520}},
                           QVariantMap {{QStringLiteral("Device Product ID"), 42}}};
    EXPECT_EQ(controller().productArrayPIDs(), (QStringList {"520", "42"}));
    const QVariantMap addOns = controller().supportedAddOnsBasedOnConnectedProducts();
    ASSERT_EQ(addOns.keys(), QStringList {"FelgrimGuideWOWAddOn"});
    EXPECT_EQ(addOns.first().toMap().value(QStringLiteral("groupcompname")), QStringLiteral("Felgrim Guide"));

    ASSERT_TRUE(AddOnFixture::writeFile(fixture->addOns(QStringLiteral("FelgrimGuide/DeviceLoader.lua")), "activeDevice = 0"));
    controller().addToLocalAddOns(AddOnFixture::chosenRecord());
    controller().addToLocalAddOns({});
    EXPECT_EQ(controller().localAddOns().size(), 1);
    controller().QvUpdaterMainController::updateAddOnDeviceLoader();
    EXPECT_EQ(AddOnFixture::readFile(fixture->addOns(QStringLiteral("FelgrimGuide/DeviceLoader.lua"))), "activeDevice = 2");
}

TEST_F(UpdateNotice, DownloadedPackagesReachThePackageStore)
{
    start(true);
    controller().informAboutWOWzipPath(fixture->package(QStringLiteral("3.0.0")));
    controller().informAboutWOWzipPath(fixture->path(QStringLiteral("outside.zip")));
    EXPECT_TRUE(controller().unzipDownloadedFiles());
    EXPECT_TRUE(QFileInfo::exists(fixture->store(QStringLiteral("FelgrimGuide/FelgrimGuide/Core.lua"))));
}

} // namespace
} // namespace QvUpdateNoticeTests
