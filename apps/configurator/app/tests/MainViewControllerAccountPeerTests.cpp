// The account controls and the update notice against QvUpdaterPeer on a
// private session bus: the password change answered by operation 1, the
// offline switch answered by operation 2, and an update report posted on
// command.

#include "apps/configurator/app/MainViewController.h"
#include "apps/configurator/app/QvMainWindowNib.h"
#include "apps/configurator/app/QvNotificationViewController.h"
#include "apps/configurator/app/QvUpdaterDirectPoster.h"
#include "apps/configurator/app/QvUpdaterIdentity.h"
#include "engine/core/tests/EngineTestSupport.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableView.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextField.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigAlertWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class AccountPeerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address().isEmpty()) << "no private session bus";
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.address().toUtf8());
        if (const QString script = scriptFile(); script.isEmpty())
            qunsetenv("QV_UPDATER_PEER_SCRIPT");
        else
            qputenv("QV_UPDATER_PEER_SCRIPT", QFile::encodeName(script));
        ASSERT_TRUE(enginetest::startOnBus(m_peer, QStringLiteral(QV_UPDATER_PEER_PATH), m_bus.address()));
        ASSERT_TRUE(until([&] { return output().contains("ready"); })) << output().toStdString();
        auto updater = std::make_shared<QvUpdaterIdentity>();
        MainViewController::Services services;
        services.updater = updater;
        services.poster = std::make_shared<QvUpdaterDirectPoster>(updater);
        services.terminate = [this] { ++m_terminated; };
        services.createPluginInterface = false;
        m_controller = std::make_unique<MainViewController>(m_nib, std::move(services));
        m_controller->awakeFromNib();
        ASSERT_TRUE(until([&] { return m_controller->hasUser(); })) << output().toStdString();
    }

    void TearDown() override
    {
        m_controller.reset();
        enginetest::stopProcess(m_peer);
        qunsetenv("QV_UPDATER_PEER_SCRIPT");
    }

    // The peer's script; none: its default answers.
    [[nodiscard]] virtual QString scriptFile() const { return {}; }

    QString output()
    {
        m_output += QString::fromUtf8(m_peer.readAllStandardOutput());
        return m_output;
    }

    static bool until(const std::function<bool()> &condition, std::chrono::milliseconds limit = 20s)
    {
        return porttest::spinUntil(condition, limit);
    }

    void choose(int index)
    {
        m_nib.loginPopUpButton->menu()->performActionForItemAtIndex(index);
    }

    enginetest::EngineRoot m_root {/*withPlugins=*/false};
    enginetest::PrivateSessionBus m_bus;
    QProcess m_peer;
    QString m_output;
    QvMainWindowNib m_nib;
    std::unique_ptr<MainViewController> m_controller;
    int m_terminated = 0;
};

TEST_F(AccountPeerTest, APasswordChangeIsAnsweredAndItsPasswordsAreNeverPrinted)
{
    choose(1);
    QvBigAlertWindow *alert = m_controller->accountWindows().changePassword;
    ASSERT_TRUE(alert && alert->isVisible());
    const QList<QvSecureTextField *> fields = alert->findChildren<QvSecureTextField *>();
    ASSERT_EQ(fields.size(), 3);
    fields[0]->setStringValue("first-Secret-1");
    fields[1]->setStringValue("second-Secret-2");
    fields[2]->setStringValue("second-Secret-2");
    m_controller->changePasswordOKBtnClicked();
    ASSERT_TRUE(until([&] { return !alert->isVisible(); })) << output().toStdString();
    ASSERT_TRUE(until([&] { return output().contains("\"PELLUX_UI_OPERATION\":2"); }));
    EXPECT_FALSE(output().contains("Secret")) << output().toStdString();
}

TEST_F(AccountPeerTest, GoingOfflineAndOnlineFollowsTheUpdatersAnswer)
{
    choose(3);
    m_controller->proceedToGoOffline();
    ASSERT_TRUE(until([&] { return output().contains("{\"PELLUX_UI_OPERATION\":20,\"shouldGoOffline\":true}"); }))
        << output().toStdString();
    // The updater's connectivity answer keeps offline mode on.
    porttest::spinUntil([] { return false; }, 500ms);
    EXPECT_TRUE(m_controller->getGoOfflineState());
    EXPECT_EQ(m_nib.loginPopUpButton->itemAtIndex(3)->title(), QStringLiteral("Go Online"));
    choose(3);
    ASSERT_TRUE(until([&] { return output().contains("{\"PELLUX_UI_OPERATION\":20,\"shouldGoOffline\":false}"); }));
    porttest::spinUntil([] { return false; }, 500ms);
    EXPECT_FALSE(m_controller->getGoOfflineState());
    EXPECT_EQ(m_nib.loginPopUpButton->itemAtIndex(3)->title(), QStringLiteral("Go Offline"));
}

TEST_F(AccountPeerTest, AnUpdateReportPostedOnCommandFillsTheList)
{
    // After the peer's own answer to the update check.
    ASSERT_TRUE(until([&] { return output().contains("\"PELLUX_UI_OPERATION\":6"); }));
    porttest::spinUntil([] { return false; }, 300ms);
    m_peer.write("post PELLUX_LISTEN_MESSAGES_FROMUPDATER {\"PELLUX_UI_OPERATION\":3,\"PELLUX_NEW_UPDATE_FLAG\":true,"
                 "\"PELLUX_NEW_UPDATE_ARRAY\":[{\"PELLUX_NEW_UPDATE_PRODUCT_NAME\":\"Quorvik Velmora\","
                 "\"PELLUX_NEW_UPDATE_CURRENT_VERSION\":\"2.1\",\"PELLUX_NEW_UPDATE_LATEST_VERSION\":\"2.2\","
                 "\"PELLUX_NEW_UPDATE_CHANGE_LOG\":\"Faster.\",\"PELLUX_NEW_UPDATE_PRODUCT_FLAG\":0}]}\n");
    ASSERT_TRUE(until([&] { return m_nib.updateButton->isBreathing(); })) << output().toStdString();
    EXPECT_EQ(m_controller->notificationViewController()->tableView()->numberOfRows(), 1);
    m_controller->notificationViewController()->updateNow();
    ASSERT_TRUE(until([&] { return output().contains("{\"PELLUX_UI_OPERATION\":7}"); })) << output().toStdString();
    EXPECT_EQ(m_terminated, 1);
}

// The script a person runs the configurator with: updates waiting, then a
// settings conflict.
class AccountPeerScriptTest : public AccountPeerTest
{
protected:
    [[nodiscard]] QString scriptFile() const override
    {
        return QStringLiteral(QV_UPDATER_PEER_SCRIPTS "/account-and-updates.plist");
    }
};

TEST_F(AccountPeerScriptTest, TheScriptShowsWaitingUpdatesAndThenTheConflictPrompt)
{
    ASSERT_TRUE(until([&] { return m_nib.updateButton->isBreathing(); })) << output().toStdString();
    EXPECT_EQ(m_controller->notificationViewController()->tableView()->numberOfRows(), 2);
    ASSERT_TRUE(until([&] {
        auto *conflict = m_controller->accountWindows().conflict;
        return conflict && conflict->isVisible();
    })) << output().toStdString();
    m_controller->selectSyncCloudSettings();
    ASSERT_TRUE(until([&] { return !m_controller->accountWindows().syncing->isVisible(); }));
}

} // namespace
