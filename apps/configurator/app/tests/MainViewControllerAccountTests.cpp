// The account controls: the password change's checks and the updater's
// answers, offline mode and the action that waits for going online, the
// user switch, the last backup, and the cloud settings prompts.

#include "apps/configurator/app/tests/AccountTestFixture.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvBigButtonCell.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextField.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "platform/foundation/UserDefaults.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

int operationOf(const QVariantMap &message)
{
    return message.value("PELLUX_UI_OPERATION").toInt();
}

TEST_F(AccountTest, ThePasswordChecksComeInOrderAndLeaveTheAlertOpen)
{
    struct Case
    {
        const char *old, *fresh, *confirmation;
        const char *oldMessage, *newMessage;
    };
    const Case cases[] = {
        {"", "abcdefgh", "abcdefgX", "", "PASSWORDS DO NOT MATCH"},
        {"secret", "", "", "", "PASSWORDS ARE EMPTY"},
        {"", "abcdefgh", "abcdefgh", "PASSWORD IS EMPTY", ""},
        {"secret", "abcdefg", "abcdefg", "", "PASSWORD MUST BE AT LEAST 8 CHARACTERS"},
    };
    signInOnline();
    for (const Case &check : cases) {
        SCOPED_TRACE(check.newMessage);
        choose(1);
        ASSERT_TRUE(shown(controller->accountWindows().changePassword));
        const qsizetype before = mark();
        typePasswords(check.old, check.fresh, check.confirmation);
        controller->changePasswordOKBtnClicked();
        const QList<QLabel *> messages = passwordMessages();
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[0]->text(), QString::fromLatin1(check.oldMessage));
        EXPECT_EQ(messages[1]->text(), QString::fromLatin1(check.newMessage));
        EXPECT_TRUE(postedSince(before).isEmpty());
        EXPECT_TRUE(shown(controller->accountWindows().changePassword));
        controller->changePasswordCancelBtnClicked();
        EXPECT_FALSE(shown(controller->accountWindows().changePassword));
    }
}

TEST_F(AccountTest, EightCharactersTwiceWithAnOldPasswordPostTheChangeAndDisableBothButtons)
{
    signInOnline();
    choose(1);
    const qsizetype before = mark();
    typePasswords("old secret", "abcdefgh", "abcdefgh");
    ASSERT_TRUE(nib.changePasswordOKButton->isEnabled());
    controller->changePasswordOKBtnClicked();
    const QList<QVariantMap> posted = postedSince(before);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0], (QVariantMap {{"PELLUX_UI_OPERATION", 2},
                                       {"PELLUX_OLD_PASSWORD", "old secret"},
                                       {"PELLUX_NEW_PASSWORD", "abcdefgh"},
                                       {"PELLUX_CONFIRM_NEW_PASSWORD", "abcdefgh"}}));
    EXPECT_FALSE(nib.changePasswordOKButton->isEnabled());
    EXPECT_FALSE(nib.changePasswordCancelButton->isEnabled());
    EXPECT_TRUE(shown(controller->accountWindows().changePassword));
}

TEST_F(AccountTest, TypingInThePasswordFieldsEnablesOKOnlyWithAllThree)
{
    signInOnline();
    nib.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nib.window));
    choose(1);
    const QList<QvSecureTextField *> fields = passwordFields();
    ASSERT_EQ(fields.size(), 3);
    QTest::keyClicks(QApplication::focusWidget(), "old pass");
    EXPECT_FALSE(nib.changePasswordOKButton->isEnabled());
    for (int field : {1, 2}) {
        QvView::makeFirstResponder(controller->accountWindows().changePassword, fields[field]);
        QTest::keyClicks(QApplication::focusWidget(), "new pass");
    }
    EXPECT_EQ(fields[0]->stringValue(), QStringLiteral("old pass"));
    EXPECT_EQ(fields[1]->stringValue(), QStringLiteral("new pass"));
    EXPECT_EQ(fields[2]->stringValue(), QStringLiteral("new pass"));
    EXPECT_TRUE(nib.changePasswordOKButton->isEnabled());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    EXPECT_FALSE(nib.changePasswordOKButton->isEnabled());
}

TEST_F(AccountTest, TheUpdatersAnswerHidesTheAlertOnlyOnItsSuccessText)
{
    struct Case
    {
        const char *status;
        bool hidden;
        const char *oldMessage, *newMessage;
        bool oldError, newError;
    };
    const Case cases[] = {
        {"CHANGE PASSWORD IS SUCCESSFUL", true, "", "", false, false},
        {"NETWORK NOT AVAILABLE", false, "", "NETWORK NOT AVAILABLE", false, true},
        {"UNABLE TO CHANGE PASSWORD", false, "", "UNABLE TO CHANGE PASSWORD", false, true},
        {"User Authentication Failed", false, "", "User Authentication Failed", false, true},
        {"INVALID PASSWORD", false, "INVALID PASSWORD", "", true, false},
        // The cloud's own refusal, or any other text, is a failure too.
        {"Password does not meet the account rules", false, "", "Password does not meet the account rules", false, true},
        {"Success", false, "", "Success", false, true},
    };
    signInOnline();
    for (const Case &answerCase : cases) {
        SCOPED_TRACE(answerCase.status);
        choose(1);
        typePasswords("old secret", "abcdefgh", "abcdefgh");
        controller->changePasswordOKBtnClicked();
        answer({{"PELLUX_UI_OPERATION", 1}, {"PELLUX_CHANGE_USER_STATUS", answerCase.status}});
        EXPECT_EQ(shown(controller->accountWindows().changePassword), !answerCase.hidden);
        EXPECT_TRUE(nib.changePasswordCancelButton->isEnabled());
        EXPECT_FALSE(nib.changePasswordOKButton->isEnabled());
        const QList<QLabel *> messages = passwordMessages();
        EXPECT_EQ(messages[0]->text(), QString::fromLatin1(answerCase.oldMessage));
        EXPECT_EQ(messages[1]->text(), QString::fromLatin1(answerCase.newMessage));
        const QList<QvSecureTextField *> fields = passwordFields();
        EXPECT_EQ(hasErrorBackground(fields[0]), answerCase.oldError);
        EXPECT_EQ(hasErrorBackground(fields[1]), answerCase.newError);
        controller->changePasswordCancelBtnClicked();
    }
}

TEST_F(AccountTest, ChangePasswordInOfflineModeAsksToGoOnlineAndThenOpensTheAlert)
{
    signInOnline();
    goOfflineByUpdater();
    ASSERT_TRUE(controller->getGoOfflineState());
    EXPECT_EQ(nib.loginPopUpButton->itemAtIndex(3)->title(), QStringLiteral("Go Online"));
    const qsizetype before = mark();
    choose(1);
    EXPECT_TRUE(shown(controller->accountWindows().offlinePrompt));
    EXPECT_FALSE(shown(controller->accountWindows().changePassword));
    EXPECT_TRUE(postedSince(before).isEmpty());
    controller->proceedToGoOnline();
    EXPECT_FALSE(shown(controller->accountWindows().offlinePrompt));
    const QList<QVariantMap> posted = postedSince(before);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0], (QVariantMap {{"PELLUX_UI_OPERATION", 20}, {"shouldGoOffline", false}}));
    settle();
    EXPECT_TRUE(shown(controller->accountWindows().changePassword));
    EXPECT_FALSE(controller->hasDeferredOfflineAction());
}

TEST_F(AccountTest, GoOnlineFromThePullDownPostsAtOnceWithoutAPrompt)
{
    signInOnline();
    goOfflineByUpdater();
    const qsizetype before = mark();
    choose(3);
    const QList<QVariantMap> posted = postedSince(before);
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(posted[0], (QVariantMap {{"PELLUX_UI_OPERATION", 20}, {"shouldGoOffline", false}}));
    EXPECT_FALSE(controller->getGoOfflineState());
    EXPECT_FALSE(shown(controller->accountWindows().offlinePrompt));
    EXPECT_EQ(nib.loginPopUpButton->itemAtIndex(3)->title(), QStringLiteral("Go Offline"));

    // Go Offline asks first; confirming posts the switch and quiets the update button.
    choose(3);
    ASSERT_TRUE(shown(controller->accountWindows().goOffline));
    controller->proceedToGoOffline();
    EXPECT_FALSE(shown(controller->accountWindows().goOffline));
    EXPECT_EQ(postedSince(before).last(), (QVariantMap {{"PELLUX_UI_OPERATION", 20}, {"shouldGoOffline", true}}));
    EXPECT_TRUE(controller->getGoOfflineState());
    EXPECT_TRUE(nib.updateButton->isEnabled());
    EXPECT_FALSE(nib.updateButton->isBreathing());
}

TEST_F(AccountTest, TheWaitingActionRunsOnceAndNeverAgainFromALaterPrompt)
{
    signInOnline();
    goOfflineByUpdater();
    QObject target;
    int runs = 0;
    controller->showOfflineModePromptIfNeededWithTarget(&target, [&runs](QObject &) { ++runs; });
    controller->proceedToGoOnline();
    settle();
    EXPECT_EQ(runs, 1);

    // Offline again; the prompt shown on its own (settings, feedback,
    // warranty) runs nothing when confirmed.
    goOfflineByUpdater();
    controller->showOfflineModePromptWindow();
    ASSERT_TRUE(shown(controller->accountWindows().offlinePrompt));
    controller->proceedToGoOnline();
    settle();
    EXPECT_EQ(runs, 1);

    // Waiting, then dropped by a later prompt without an action.
    goOfflineByUpdater();
    controller->showOfflineModePromptIfNeededWithTarget(&target, [&runs](QObject &) { ++runs; });
    controller->showOfflineModePromptWindow();
    controller->proceedToGoOnline();
    settle();
    EXPECT_EQ(runs, 1);
}

TEST_F(AccountTest, AWaitingActionIsDroppedByCancelOrBackdropAndSkippedWhenItsTargetIsGone)
{
    signInOnline();
    int runs = 0;
    const auto count = [&runs](QObject &) { ++runs; };

    // Outside offline mode nothing is asked and nothing runs.
    QObject kept;
    controller->showOfflineModePromptIfNeededWithTarget(&kept, count);
    EXPECT_FALSE(controller->hasDeferredOfflineAction());
    EXPECT_FALSE(shown(controller->accountWindows().offlinePrompt));

    goOfflineByUpdater();
    controller->showOfflineModePromptIfNeededWithTarget(&kept, count);
    controller->cancelGoOnline();
    EXPECT_FALSE(controller->hasDeferredOfflineAction());

    controller->showOfflineModePromptIfNeededWithTarget(&kept, count);
    QTest::mouseClick(controller->accountWindows().offlinePrompt->contentView(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_FALSE(shown(controller->accountWindows().offlinePrompt));
    EXPECT_FALSE(controller->hasDeferredOfflineAction());

    auto gone = std::make_unique<QObject>();
    controller->showOfflineModePromptIfNeededWithTarget(gone.get(), count);
    gone.reset();
    controller->proceedToGoOnline();
    settle();
    EXPECT_EQ(runs, 0);

    // A plug-in's form: the target's method by name.
    goOfflineByUpdater();
    auto *plugInTarget = new QObject;
    QPointer<QObject> watch(plugInTarget);
    controller->showOfflineModePromptIfNeededWithTarget(plugInTarget, QByteArray("deleteLater:"), QVariant());
    controller->proceedToGoOnline();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(watch.isNull());
}

TEST_F(AccountTest, TheOfflineSwitchIsReadFromTheUpdatersDefaults)
{
    make();
    controller->setOfflineModeFlag();
    EXPECT_FALSE(controller->getGoOfflineState()); // no file: online
    qv::UserDefaults updater {QStringLiteral("com.quorvikhub.QvUpdater")};
    ASSERT_TRUE(updater.setValue(QStringLiteral("shouldGoOffline"), true));
    controller->awakeFromNib();
    EXPECT_TRUE(controller->getGoOfflineState());
    ASSERT_TRUE(updater.setValue(QStringLiteral("shouldGoOffline"), false));
    controller->setOfflineModeFlag();
    EXPECT_FALSE(controller->getGoOfflineState());
}

TEST_F(AccountTest, ChangePasswordFollowsTheNetworkAndOfflineModeShowsTheLastBackup)
{
    signInOnline();
    QvPlainMenuItem *changePassword = nib.loginPopUpButton->itemAtIndex(1);
    EXPECT_TRUE(changePassword->isEnabled());
    answer({{"PELLUX_UI_OPERATION", 2}, {"PELLUX_SYNC_STATUS", 1}, {"shouldGoOffline", true},
            {"lastSyncTimestamp", 1781690400.0}});
    EXPECT_FALSE(nib.loginPopUpButton->itemAtIndex(1)->isEnabled());
    EXPECT_TRUE(controller->getOfflineState());
    QLabel *backup = nullptr;
    for (QLabel *label : nib.window->findChildren<QLabel *>(Qt::FindDirectChildrenOnly)) {
        if (label->text().startsWith("Last cloud backup on "))
            backup = label;
    }
    ASSERT_NE(backup, nullptr);
    EXPECT_TRUE(backup->isVisible());
    const QString text = backup->text();
    EXPECT_TRUE(text.contains(QStringLiteral("2026"))) << text.toStdString();
    // Without a time stamp the label keeps its text.
    answer({{"PELLUX_UI_OPERATION", 2}, {"PELLUX_SYNC_STATUS", 1}, {"shouldGoOffline", true}});
    EXPECT_EQ(backup->text(), text);
    EXPECT_TRUE(backup->isVisible());
    answer({{"PELLUX_UI_OPERATION", 2}, {"PELLUX_SYNC_STATUS", 0}, {"shouldGoOffline", false}});
    EXPECT_FALSE(backup->isVisible());
    EXPECT_TRUE(nib.loginPopUpButton->itemAtIndex(1)->isEnabled());
}

TEST_F(AccountTest, SwitchingTheUserWithoutAPlugInSignsOutAndClosesTheWindowTwoSecondsLater)
{
    signInOnline();
    ASSERT_TRUE(controller->userDefaults().setValue(QStringLiteral("Is Prismel First Launch"), true));
    choose(2);
    ASSERT_TRUE(shown(controller->accountWindows().switchUser));
    const QString caution = QStringLiteral(
        "CAUTION: YOUR QUORVIK VELMORA ENABLED DEVICE WILL BE REVERTED TO ITS DEFAULT SETTINGS. YOU CAN RETRIEVE "
        "YOUR SETTINGS THE NEXT TIME YOU LOGIN TO THIS ACCOUNT.\n\nARE YOU SURE YOU WANT TO PROCEED?");
    bool found = false;
    for (QLabel *label : controller->accountWindows().switchUser->findChildren<QLabel *>())
        found = found || label->text() == caution;
    EXPECT_TRUE(found);
    const qsizetype before = mark();
    controller->switchUserOKBtnClicked();
    EXPECT_FALSE(shown(controller->accountWindows().switchUser));
    ASSERT_EQ(postedSince(before).size(), 1);
    EXPECT_EQ(operationOf(postedSince(before)[0]), 1);
    clock.advance(1999ms);
    settle();
    EXPECT_TRUE(nib.window->isVisible());
    clock.advance(1ms);
    settle();
    EXPECT_FALSE(nib.window->isVisible());
    // Nobody's view was shown: name, defaults and the user stay.
    EXPECT_TRUE(controller->hasUser());
    EXPECT_EQ(nib.loginUsernameLabel->stringValue(), QStringLiteral("player"));
    EXPECT_TRUE(controller->userDefaults().boolValue(QStringLiteral("Is Prismel First Launch")));
}

TEST_F(AccountTest, AClickOnTheNameOpensThePullDown)
{
    signInOnline();
    nib.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(nib.window));
    QTest::mouseClick(nib.loginUsernameLabel, Qt::LeftButton, {}, QPoint(4, 4));
    settle();
    EXPECT_TRUE(nib.loginPopUpButton->menu()->isVisible());
    nib.loginPopUpButton->menu()->close();
}

TEST_F(AccountTest, TheConflictPromptOffersBothSidesAndTheCloudChoiceSynchronises)
{
    signInOnline();
    const QVariantMap conflict {{"PELLUX_UI_OPERATION", 6},
                                {"Cloud Timestamp Info", QVariantMap {{"Timestamp String Value", "12 Dec 2026 10:00AM"}}},
                                {"Local Timestamp Info", QVariantMap {{"Timestamp String Value", "15 Dec 2026 08:30PM"}}}};
    answer(conflict);
    QvPopupWindowWithTBG *prompt = controller->accountWindows().conflict;
    ASSERT_TRUE(shown(prompt));
    EXPECT_FALSE(prompt->backgroundClickEnabled());
    EXPECT_FALSE(quitItem()->isEnabled());
    QList<QvPlainButton *> buttons;
    for (QvPlainButton *button : prompt->findChildren<QvPlainButton *>()) {
        if (dynamic_cast<QvBigButtonCell *>(button->cell()))
            buttons.append(button);
    }
    ASSERT_EQ(buttons.size(), 2);
    auto *cloud = dynamic_cast<QvBigButtonCell *>(buttons[0]->cell());
    auto *local = dynamic_cast<QvBigButtonCell *>(buttons[1]->cell());
    EXPECT_EQ(cloud->mainTopLabel(), QStringLiteral("DOWNLOAD MY CLOUD SETTINGS"));
    EXPECT_EQ(cloud->centerLabel(), QStringLiteral("Last Modified: 12 Dec 2026 10:00AM"));
    EXPECT_EQ(cloud->bottomLabel(), QStringLiteral("(This will overwrite your local settings)"));
    EXPECT_EQ(local->mainTopLabel(), QStringLiteral("UPLOAD MY LOCAL SETTINGS"));
    EXPECT_EQ(local->centerLabel(), QStringLiteral("Last Modified: 15 Dec 2026 08:30PM"));
    EXPECT_EQ(local->bottomLabel(), QStringLiteral("(This will overwrite your cloud settings)"));

    const qsizetype before = mark();
    QTest::mouseClick(buttons[0], Qt::LeftButton, {}, QPoint(100, 30));
    settle();
    ASSERT_EQ(postedSince(before).size(), 1);
    EXPECT_EQ(postedSince(before)[0],
              (QVariantMap {{"PELLUX_UI_OPERATION", 11},
                            {"Cloud Timestamp Info", QVariantMap {{"Timestamp String Value", ""}, {"Timestamp Status", true}}},
                            {"Local Timestamp Info",
                             QVariantMap {{"Timestamp String Value", ""}, {"Timestamp Status", false}}}}));
    EXPECT_FALSE(shown(prompt));
    QvPopupWindowWithTBG *syncing = controller->accountWindows().syncing;
    ASSERT_TRUE(shown(syncing));
    bool message = false;
    for (QLabel *label : syncing->findChildren<QLabel *>())
        message = message || label->text() == QStringLiteral("SYNCING IN PROGRESS . . .");
    EXPECT_TRUE(message);
    EXPECT_FALSE(quitItem()->isEnabled());
    answer({{"PELLUX_UI_OPERATION", 7}});
    EXPECT_FALSE(shown(syncing));
    EXPECT_TRUE(quitItem()->isEnabled());
}

TEST_F(AccountTest, TheLocalChoiceSwapsTheStatusesAndCancelKeepsQuitDisabledUntilTheUpdaterIsDone)
{
    signInOnline();
    const QVariantMap conflict {{"PELLUX_UI_OPERATION", 6}};
    answer(conflict);
    qsizetype before = mark();
    controller->selectSyncLocalSettings();
    ASSERT_EQ(postedSince(before).size(), 1);
    EXPECT_EQ(postedSince(before)[0].value("Local Timestamp Info").toMap().value("Timestamp Status"), QVariant(true));
    EXPECT_EQ(postedSince(before)[0].value("Cloud Timestamp Info").toMap().value("Timestamp Status"), QVariant(false));
    answer({{"PELLUX_UI_OPERATION", 7}});

    answer(conflict);
    before = mark();
    controller->cancelSyncSettingsSelection();
    EXPECT_FALSE(shown(controller->accountWindows().conflict));
    EXPECT_TRUE(postedSince(before).isEmpty());
    EXPECT_FALSE(quitItem()->isEnabled());
    answer({{"PELLUX_UI_OPERATION", 7}});
    EXPECT_TRUE(quitItem()->isEnabled());
}

} // namespace

namespace {

TEST_F(AccountTest, ThePlugInsAskTheOfflineStateAndForThePromptByName)
{
    signInOnline();
    using Delegate = QvConfiguratorOperationDelegate;
    EXPECT_EQ(controller->ask<bool>(Delegate::kQueryOfflineState), std::optional<bool>(false));
    EXPECT_EQ(controller->ask<bool>(Delegate::kQueryGoOfflineState), std::optional<bool>(false));
    goOfflineByUpdater(/*networkUp=*/false);
    EXPECT_EQ(controller->ask<bool>(Delegate::kQueryOfflineState), std::optional<bool>(true));
    EXPECT_EQ(controller->ask<bool>(Delegate::kQueryGoOfflineState), std::optional<bool>(true));

    QObject target;
    QObject *targetPointer = &target;
    EXPECT_TRUE(controller->call(Delegate::kQueryShowOfflinePromptIfNeeded, targetPointer, QByteArray("deleteLater"),
                                 QVariant()));
    EXPECT_TRUE(shown(controller->accountWindows().offlinePrompt));
    EXPECT_TRUE(controller->hasDeferredOfflineAction());
    EXPECT_TRUE(controller->call(Delegate::kQueryShowOfflinePrompt));
    EXPECT_FALSE(controller->hasDeferredOfflineAction());
}

} // namespace
