// The status menu built from menu data, its profile and quick-setting
// choices, and the balloons below the status item, offscreen.
#include "apps/updater/tests/LoginWindowRig.h"

#include "apps/updater/LoginResources/QvLoginViewController.h"
#include "apps/updater/LoginResources/QvStatusBalloon.h"
#include "apps/updater/LoginResources/QvStatusItem.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace QvStatusMenuTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

QVariantMap menuData(const QVariantMap &devices)
{
    return {{QStringLiteral("Devices"), devices}};
}

const QVariantMap kVelox {{QStringLiteral("ProductName"), QStringLiteral("Quorvik Velox")},
                          {QStringLiteral("PID"), QStringLiteral("1234")},
                          {QStringLiteral("Active"), QStringLiteral("UUID-B")},
                          {QStringLiteral("UUID-A"), QStringLiteral("Profile 10")},
                          {QStringLiteral("UUID-B"), QStringLiteral("Profile 2")},
                          {QStringLiteral("UUID-C"), QStringLiteral("Default")}};

const QVariantMap kVantor {
    {QStringLiteral("ProductName"), QStringLiteral("Quorvik Vantor")},
    {QStringLiteral("PID"), QStringLiteral("1235")},
    {QStringLiteral("UUID"), QStringLiteral("UUID-Q")},
    {QStringLiteral("items"),
     QVariantList {QVariantMap {{QStringLiteral("name"), QStringLiteral("Game Mode")},
                                {QStringLiteral("function"), QStringLiteral("GameMode")},
                                {QStringLiteral("value"), false}},
                   QVariantMap {{QStringLiteral("name"), QStringLiteral("Open Configurator")},
                                {QStringLiteral("function"), QStringLiteral("OpenVelmora")},
                                {QStringLiteral("value"), false}}}}};

QStringList titles(const QMenu &menu)
{
    QStringList found;
    for (const QAction *action : menu.actions())
        found.append(action->isSeparator() ? QStringLiteral("---") : action->text());
    return found;
}

class QvStatusMenuTests : public ::testing::Test
{
protected:
    QMenu &menu() { return *rig.navigation->statusItem()->menu(); }
    void deliver(const QVariantMap &data)
    {
        rig.command(8, {{QStringLiteral("Post Data Key"), data}});
        LoginWindowRig::settle();
    }
    QMenu *submenu(int index) { return menu().actions().at(index)->menu(); }

    LoginWindowRig rig;
};

TEST_F(QvStatusMenuTests, WithoutDevicesTheMenuHoldsOnlyTheOpenItem)
{
    ASSERT_TRUE(rig.navigation->statusItem()->menu());
    EXPECT_EQ(titles(menu()), QStringList {QStringLiteral("Open Quorvik Velmora")});
    EXPECT_TRUE(rig.navigation->statusItem()->isEnabled());
    deliver(menuData({}));
    EXPECT_EQ(titles(menu()), QStringList {QStringLiteral("Open Quorvik Velmora")});
}

TEST_F(QvStatusMenuTests, ProfilesAreInNaturalOrderWithTheActiveOneCheckedAndASeparatorBeforeOpen)
{
    deliver(menuData({{QStringLiteral("1234"), kVelox}, {QStringLiteral("1235"), kVantor}}));
    EXPECT_EQ(titles(menu()), (QStringList {QStringLiteral("Quorvik Velox"), QStringLiteral("Quorvik Vantor"),
                                            QStringLiteral("---"), QStringLiteral("Open Quorvik Velmora")}));
    QMenu *profiles = submenu(0);
    ASSERT_TRUE(profiles);
    EXPECT_EQ(titles(*profiles),
              (QStringList {QStringLiteral("Default"), QStringLiteral("Profile 2"), QStringLiteral("Profile 10")}));
    QStringList checked;
    for (const QAction *action : profiles->actions())
        if (action->isChecked())
            checked.append(action->text());
    EXPECT_EQ(checked, QStringList {QStringLiteral("Profile 2")});

    profiles->actions().at(2)->trigger();
    ASSERT_FALSE(rig.delegate.actions.isEmpty());
    const auto &[action, data] = rig.delegate.actions.last();
    EXPECT_EQ(action, 9);
    EXPECT_EQ(data.value(QStringLiteral("ProfileName")).toString(), QStringLiteral("Profile 10"));
    EXPECT_EQ(data.value(QStringLiteral("ProfileUUID")).toString(), QStringLiteral("UUID-A"));
    EXPECT_EQ(data.value(QStringLiteral("DevicePID")).toString(), QStringLiteral("1234"));
    EXPECT_FALSE(data.value(QStringLiteral("Device")).toString().contains(QStringLiteral("Quorvik ")));
}

TEST_F(QvStatusMenuTests, AQuickSettingThatWasOffIsSentOnAndShownChecked)
{
    deliver(menuData({{QStringLiteral("1235"), kVantor}}));
    QMenu *settings = submenu(0);
    ASSERT_TRUE(settings);
    QAction *gameMode = settings->actions().at(0);
    EXPECT_FALSE(gameMode->isChecked());
    gameMode->trigger();
    ASSERT_EQ(rig.delegate.actions.size(), 1);
    const auto &[action, data] = rig.delegate.actions.first();
    EXPECT_EQ(action, 28);
    EXPECT_EQ(data.value(QStringLiteral("ProfileUUID")).toString(), QStringLiteral("UUID-Q"));
    EXPECT_EQ(data.value(QStringLiteral("Menu Item Settings")).toMap().value(QStringLiteral("value")), true);
    EXPECT_TRUE(gameMode->isChecked());
    // The menu data keeps the new value for the next choice.
    gameMode->trigger();
    EXPECT_EQ(rig.delegate.actions.last().second.value(QStringLiteral("Menu Item Settings")).toMap().value(
                  QStringLiteral("value")),
              false);
    EXPECT_FALSE(gameMode->isChecked());
}

TEST_F(QvStatusMenuTests, ShowingTheLoginWindowEmptiesTheMenu)
{
    deliver(menuData({{QStringLiteral("1234"), kVelox}}));
    EXPECT_EQ(menu().actions().size(), 3);
    rig.command(7);
    LoginWindowRig::settle();
    EXPECT_EQ(titles(menu()), QStringList {QStringLiteral("Open Quorvik Velmora")});
    // The open item brings the login window forward while nobody has signed in.
    menu().actions().last()->trigger();
    EXPECT_EQ(rig.delegate.loginUIs, 1);
    EXPECT_TRUE(rig.started.isEmpty());
}

class QvBalloonTests : public QvStatusMenuTests
{
protected:
    [[nodiscard]] QString balloonText() const
    {
        QvStatusBalloon *balloon = rig.navigation->attachedWindow();
        return balloon && balloon->isVisible() && rig.navigation->balloonTextField()
                   ? rig.navigation->balloonTextField()->text()
                   : QString();
    }
};

TEST_F(QvBalloonTests, CommandsShowTheirTexts)
{
    const std::pair<int, QString> cases[] = {
        {4, QStringLiteral("Download in progress...")},
        {5, QStringLiteral("Installing components...")},
        {6, QStringLiteral("Installation has completed.")},
        {18, QStringLiteral("Cannot proceed. Server error.")},
        {26, QStringLiteral("A new update for Quorvik Velmora is available. Click to update.")},
        {25, QStringLiteral("Quorvik Velox detected.")},
    };
    for (const auto &[command, text] : cases) {
        rig.command(command, {{QStringLiteral("Active Attached Device"), QStringLiteral("Quorvik Velox")}});
        EXPECT_EQ(balloonText(), text) << command;
        ASSERT_TRUE(rig.navigation->balloonView());
        EXPECT_EQ(rig.navigation->balloonView()->window(), rig.navigation->attachedWindow());
    }
}

TEST_F(QvBalloonTests, ADeviceBalloonHoldsTheNextCommandsForASecondWithoutBlocking)
{
    rig.command(25, {{QStringLiteral("Active Attached Device"), QStringLiteral("Velox")}});
    rig.command(4);
    EXPECT_EQ(balloonText(), QStringLiteral("Velox detected."));
    EXPECT_TRUE(rig.navigation->isHoldingCommands());
    bool timerRan = false;
    QTimer::singleShot(100, [&timerRan] { timerRan = true; });
    ASSERT_TRUE(waitUntil([&timerRan] { return timerRan; }, 500));
    EXPECT_EQ(balloonText(), QStringLiteral("Velox detected."));
    ASSERT_TRUE(waitUntil([this] { return balloonText() == QStringLiteral("Download in progress..."); }, 3000));
    EXPECT_FALSE(rig.navigation->isHoldingCommands());
}

TEST_F(QvBalloonTests, EachWaitClosesOnlyItsOwnBalloon)
{
    rig.navigation->setBalloonWait(std::chrono::milliseconds(400));
    rig.command(4);
    QPointer<QvStatusBalloon> first = rig.navigation->attachedWindow();
    spin(250);
    rig.command(5);
    QPointer<QvStatusBalloon> second = rig.navigation->attachedWindow();
    ASSERT_TRUE(second);
    EXPECT_NE(first.data(), second.data());
    EXPECT_TRUE(!first || !first->isVisible());
    // The first balloon's wait would have ended by now.
    spin(300);
    EXPECT_EQ(balloonText(), QStringLiteral("Installing components..."));
    ASSERT_TRUE(waitUntil([&second] { return !second; }, 3000));
    EXPECT_FALSE(rig.navigation->attachedWindow());
}

TEST_F(QvBalloonTests, NoBalloonOrItsWaitOutlivesTheController)
{
    rig.navigation->setBalloonWait(std::chrono::milliseconds(100));
    rig.command(4);
    QPointer<QvStatusBalloon> replaced = rig.navigation->attachedWindow();
    rig.command(5);
    QPointer<QvStatusBalloon> shown = rig.navigation->attachedWindow();
    ASSERT_TRUE(replaced);
    ASSERT_TRUE(shown);
    ASSERT_NE(replaced.data(), shown.data());
    // The replaced balloon's deferred delete has not run yet.
    rig.navigation.reset();
    EXPECT_FALSE(replaced);
    EXPECT_FALSE(shown);
    // Past both waits and fades: nothing calls into the controller that is gone.
    spin(700);
}

TEST_F(QvBalloonTests, AnActionWithoutABalloonViewKeepsTheLastOne)
{
    rig.navigation->actionFromController(2, {});
    rig.command(6);
    EXPECT_EQ(balloonText(), QStringLiteral("Installation has completed."));
}

TEST_F(QvBalloonTests, OnlyTheUpdateBalloonsClickQuitsTheConfiguratorAndInstalls)
{
    QProcess configurator;
    configurator.start(QStringLiteral(QV_BUS_NAME_HOLDER_PATH), {QLatin1String(QvConfiguratorControl::kBusName)});
    ASSERT_TRUE(configurator.waitForStarted(5000));
    ASSERT_TRUE(configurator.waitForReadyRead(5000));
    ASSERT_TRUE(rig.configurator.isRunning());

    rig.command(4);
    QTest::mouseClick(rig.navigation->balloonView(), Qt::LeftButton);
    LoginWindowRig::settle();
    EXPECT_TRUE(rig.delegate.actions.isEmpty());
    EXPECT_EQ(configurator.state(), QProcess::Running);

    rig.command(26);
    QTest::mouseClick(rig.navigation->balloonView(), Qt::LeftButton);
    LoginWindowRig::settle();
    EXPECT_EQ(rig.actionNumbers(), QList<int> {27});
    // It may have ended while the click settled (waitForFinished is false then).
    EXPECT_TRUE(configurator.state() == QProcess::NotRunning || configurator.waitForFinished(5000));
    EXPECT_FALSE(rig.navigation->attachedWindow() && rig.navigation->attachedWindow()->isVisible());
}

} // namespace
} // namespace QvStatusMenuTests
