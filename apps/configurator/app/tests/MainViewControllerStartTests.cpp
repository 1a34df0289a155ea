// The start sequence, the wait for a user, the window buttons and the
// updater's device list.

#include "apps/configurator/app/tests/ShellTestFixture.h"

#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QLabel>

using namespace std::chrono_literals;

namespace {

TEST_F(ShellTest, StartAsksTheUpdaterAndEndsTenSecondsLaterWithoutAUser)
{
    make();
    controller->awakeFromNib();
    EXPECT_EQ(postedOperations(), (QList<int> {3, 5, 12}));
    EXPECT_FALSE(nib.window->isVisible());

    clock.advance(9900ms);
    settle();
    EXPECT_EQ(terminated, 0);
    clock.advance(100ms);
    settle();
    EXPECT_EQ(terminated, 1);
}

TEST_F(ShellTest, AUserConfirmedWithinTheWaitKeepsTheConfiguratorRunning)
{
    make();
    controller->awakeFromNib();
    clock.advance(3s);
    settle();
    controller->rcvOperationFromUpdaterNotification(signIn(true), {});
    clock.advance(8s);
    settle();
    EXPECT_EQ(terminated, 0);
    EXPECT_TRUE(controller->hasUser());
    EXPECT_EQ(controller->updaterConditionLock().condition(), 1);
    EXPECT_TRUE(nib.window->isVisible());
    EXPECT_EQ(nib.loginUsernameLabel->stringValue(), QStringLiteral("player"));
    // The name grows to the left of the pull-down and is wide enough for it.
    EXPECT_LE(nib.loginUsernameLabel->geometry().right(), nib.loginPopUpButton->geometry().left());
    EXPECT_GE(nib.loginUsernameLabel->width(), QFontMetrics(nib.loginUsernameLabel->font()).horizontalAdvance("player"));
    EXPECT_EQ(postedOperations(), (QList<int> {3, 5, 12, 6}));
}

TEST_F(ShellTest, TheCloseButtonEmptiesTheDomainAndKeepsOnlyTheFirstLaunchFlag)
{
    for (bool firstLaunchFlag : {true, false}) {
        SCOPED_TRACE(firstLaunchFlag);
        make();
        controller->awakeFromNib();
        auto &defaults = controller->userDefaults();
        EXPECT_EQ(defaults.stringValue("55_Banner"), QStringLiteral("QVK_Corvane_Banner_Retrieved"));
        EXPECT_EQ(defaults.stringValue("64_Banner"), QStringLiteral("NewSkarnOffer"));
        EXPECT_EQ(defaults.stringValue("55_Link"), controller->settingValue("CorvanePromotionAddress"));
        EXPECT_TRUE(defaults.stringValue("64_Link").startsWith("https://"));
        if (firstLaunchFlag)
            ASSERT_TRUE(defaults.setValue("Is Prismel First Launch", true));
        else
            ASSERT_TRUE(defaults.remove("Is Prismel First Launch"));
        const int before = terminated;
        controller->clickCloseButton(nib.closeButton.data());
        EXPECT_EQ(terminated, before + 1);
        const QVariantMap expected = firstLaunchFlag ? QVariantMap {{"Is Prismel First Launch", false}} : QVariantMap {};
        EXPECT_EQ(defaults.dictionaryRepresentation(), expected);
        controller.reset();
    }
}

TEST_F(ShellTest, QuitFromTheMenuKeepsTheUserDefaults)
{
    make();
    controller->awakeFromNib();
    ASSERT_TRUE(nib.quitMenuItem);
    EXPECT_EQ(nib.quitMenuItem->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    nib.quitMenuItem->trigger();
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(controller->userDefaults().stringValue("55_Banner"), QStringLiteral("QVK_Corvane_Banner_Retrieved"));
}

TEST_F(ShellTest, ASettingChangedInTheDomainIsUsedAndItsDefaultComesBackWhenRemoved)
{
    make();
    auto &defaults = controller->userDefaults();
    ASSERT_TRUE(defaults.setValue("CorvanePromotionAddress", "https://example.org/promo"));
    controller->awakeFromNib();
    EXPECT_EQ(defaults.stringValue("55_Link"), QStringLiteral("https://example.org/promo"));
    ASSERT_TRUE(defaults.remove("CorvanePromotionAddress"));
    EXPECT_EQ(controller->settingValue("CorvanePromotionAddress"),
              MainViewController::defaultSettings().value("CorvanePromotionAddress").toString());
}

TEST_F(ShellTest, TheUpdatersDeviceListGivesTheSupportedProductIdsInOrder)
{
    const QString path = qv::Paths::map(
        "/Library/Application Support/Quorvik/QvUpdater.app/Contents/Resources/devicelist.plist");
    ASSERT_TRUE(qv::Paths::ensureFolder(QFileInfo(path).path()));
    const QVariantMap list {
        {"mouse", QVariantMap {{"6000", "A mouse"}}},
        {"Keyboard", QVariantMap {{"4000", "A keyboard"}, {"4001", "Another"}}},
        {"Keypad", QVariantMap {{"5000", "A keypad"}}},
        {"Headset", QVariantMap {{"7000", "A headset"}}},
        {"USB Hub", QVariantMap {{"8000", "A hub"}}},
    };
    ASSERT_TRUE(qv::PropertyList::writeFile(path, list, qv::PlistFormat::Xml));
    make();
    controller->awakeFromNib();
    EXPECT_EQ(controller->supportedDevicesPIDs(), (QVariantList {"6000", "4000", "4001", "5000"}));
    ASSERT_TRUE(controller->updaterDevicesList().has_value());
    EXPECT_FALSE(controller->updaterDevicesList()->contains("Headset"));
    EXPECT_FALSE(controller->updaterDevicesList()->contains("USB Hub"));
    QFile::remove(path);

    make();
    controller->awakeFromNib();
    EXPECT_FALSE(controller->updaterDevicesList().has_value());
    EXPECT_TRUE(controller->supportedDevicesPIDs().isEmpty());
}

} // namespace
