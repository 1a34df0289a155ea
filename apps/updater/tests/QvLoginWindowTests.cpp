// The login window offscreen: the sign-in and sign-up rules, the commands
// that swap the account views, and the fade after an interactive sign-in.
#include "apps/updater/tests/LoginWindowRig.h"

#include "apps/updater/LoginResources/QvAccountLockedViewController.h"
#include "apps/updater/LoginResources/QvEmailRule.h"
#include "apps/updater/LoginResources/QvLoginViewController.h"
#include "apps/updater/LoginResources/QvProgressViewController.h"
#include "apps/updater/LoginResources/QvRegisterViewController.h"
#include "apps/updater/LoginResources/QvStatusBalloon.h"
#include "apps/updater/LoginResources/QvStatusItem.h"
#include "apps/updater/UtilityClasses/QvUpdaterStrings.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvFieldEditor.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithLink.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldTextView.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTest>

#include <gtest/gtest.h>

namespace QvLoginWindowTests {
namespace {

using namespace qv::updater;
using namespace qv::updater::testing;

QString localized(const char *key)
{
    return QvUpdaterStrings::localizedString(QLatin1String(key));
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

TEST(QvEmailRuleTests, AcceptsAddressesAndRefusesTheRest)
{
    struct Case
    {
        QString address;
        bool valid;
    };
    const Case cases[] = {
        {QStringLiteral("ann@example.com"), true},
        {QStringLiteral("ANN.Lee+games@Mail.Example.CO"), true},
        {QStringLiteral("\"ann.lee\"@example.com"), true},
        {QStringLiteral("\"ann lee\"@example.com"), false},
        {QStringLiteral("ann@[192.168.1.20]"), true},
        {QStringLiteral("ann@xn--bcher-kva.example"), true},
        {QStringLiteral("a@b"), false},
        {QStringLiteral("ann@example"), false},
        {QStringLiteral("ann@example.com\n"), false},
        {QStringLiteral("ann example@example.com"), false},
        {QStringLiteral("ann@@example.com"), false},
        {QStringLiteral("@example.com"), false},
        {QString(65, u'a') + QStringLiteral("@example.com"), false},
        {QString(64, u'a') + QStringLiteral("@example.com"), true},
        {QString(),  false},
    };
    for (const Case &row : cases)
        EXPECT_EQ(QvEmailRule::validateEmail(row.address), row.valid) << row.address.toStdString();
}

TEST(QvEmailRuleTests, ALongAddressIsRefusedBeforeThePatternRuns)
{
    // Labels the pattern would try to split in many ways.
    QString address = QStringLiteral("a@");
    while (address.size() < 5000)
        address += QStringLiteral("a-a.");
    address += QStringLiteral("com");
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(QvEmailRule::validateEmail(address));
    EXPECT_FALSE(QvEmailRule::validateEmail(QString(255, u'a')));
    EXPECT_LT(timer.elapsed(), 1000);
}

class QvLoginWindowTests : public ::testing::Test
{
protected:
    QvLoginViewController &signIn() { return *rig.navigation->loginViewController(); }
    QvRegisterViewController &signUp() { return *rig.navigation->registerViewController(); }
    void fill(const QString &email, const QString &password)
    {
        signIn()._txtUserEmail->setStringValue(email);
        signIn()._txtUserPass->setStringValue(password);
        signIn().controlTextDidChange();
    }

    LoginWindowRig rig;
};

TEST_F(QvLoginWindowTests, InvalidSignInShowsTheMessageShakesAndSendsNothing)
{
    struct Case
    {
        QString email;
        QString password;
    };
    const Case cases[] = {{{}, {}},
                          {QStringLiteral("a@b"), QStringLiteral("password")},
                          {QStringLiteral("   "), QStringLiteral("password")},
                          {QStringLiteral("ann@example.com"), QStringLiteral("   ")}};
    for (const Case &row : cases) {
        SCOPED_TRACE(row.email.toStdString() + "/" + row.password.toStdString());
        fill(row.email, row.password);
        const int shakes = signIn().shakeCount();
        const QPoint origin = rig.window.pos();
        signIn().clickLogin();
        EXPECT_EQ(signIn()._txtLoginStatus->text(), localized("lkeyInvalidPass"));
        EXPECT_EQ(signIn().shakeCount(), shakes + 1);
        ASSERT_TRUE(signIn().shakeAnimation());
        EXPECT_EQ(signIn().shakeAnimation()->state(), QAbstractAnimation::Running);
        EXPECT_TRUE(signIn()._txtUserPass->stringValue().isEmpty());
        EXPECT_FALSE(signIn()._btnLogin->isEnabled());
        EXPECT_TRUE(signIn()._btnCreateAcct->isEnabled());
        EXPECT_EQ(rig.navigation->currentView(), signIn().view());
        EXPECT_TRUE(rig.delegate.actions.isEmpty());
        // The shake ends where it began.
        ASSERT_TRUE(waitUntil([this] { return !signIn().shakeAnimation(); }));
        EXPECT_EQ(rig.window.pos(), origin);
    }
}

TEST_F(QvLoginWindowTests, AValidSignInGoesBehindTheProgressViewWithTheUntrimmedAddress)
{
    fill(QStringLiteral("  ann@example.com "), QStringLiteral("s3cret pass"));
    EXPECT_TRUE(signIn()._btnLogin->isEnabled());
    click(signIn()._btnLogin);
    ASSERT_EQ(rig.delegate.actions.size(), 1);
    const auto &[action, data] = rig.delegate.actions.first();
    EXPECT_EQ(action, 1);
    EXPECT_EQ(data.value(QStringLiteral("ID")).toString(), QStringLiteral("  ann@example.com "));
    EXPECT_EQ(data.value(QStringLiteral("Password")).toString(), QStringLiteral("s3cret pass"));
    EXPECT_EQ(data.value(QStringLiteral("Remember Me Value")).toInt(), 1);
    EXPECT_TRUE(data.contains(QStringLiteral("StatusMenu")));
    EXPECT_TRUE(data.contains(QStringLiteral("TheView")));
    EXPECT_TRUE(data.contains(QStringLiteral("TheTextField")));
    EXPECT_TRUE(signIn()._loginSuccessful);
    ASSERT_TRUE(rig.navigation->progressViewController());
    EXPECT_EQ(rig.navigation->currentView(), rig.navigation->progressViewController()->view());
    EXPECT_EQ(rig.navigation->progressViewController()->progressMessage(),
              QLatin1String(QvProgressViewController::kVerifying));
    EXPECT_TRUE(rig.delegate.closeButtonHidden);
}

TEST_F(QvLoginWindowTests, AFailedSignInComesBackWithTheServersMessageOrTheLockedView)
{
    fill(QStringLiteral("ann@example.com"), QStringLiteral("wrong pass"));
    signIn().clickLogin();
    rig.command(1, {{QStringLiteral("ReturnStatus"), -1}, {QStringLiteral("Post Command Message Key"), QStringLiteral("1002")}});
    EXPECT_EQ(rig.navigation->currentView(), signIn().view());
    EXPECT_EQ(signIn()._txtLoginStatus->text(), localized("1002"));
    EXPECT_TRUE(signIn()._txtUserPass->stringValue().isEmpty());
    EXPECT_FALSE(rig.delegate.closeButtonHidden);
    EXPECT_EQ(rig.navigation->progressViewController()->progressMessage(),
              QLatin1String(QvProgressViewController::kVerifying));

    // An unknown status shows the table's stand-in text.
    rig.command(1, {{QStringLiteral("ReturnStatus"), -1}, {QStringLiteral("Post Command Message Key"), QStringLiteral("E-77")}});
    EXPECT_EQ(signIn()._txtLoginStatus->text(), QStringLiteral("No Translation"));

    ASSERT_TRUE(localized("1003").contains(QLatin1String("LOCKED")));
    rig.command(1, {{QStringLiteral("ReturnStatus"), -1}, {QStringLiteral("Post Command Message Key"), QStringLiteral("1003")}});
    QvAccountLockedViewController *locked = rig.navigation->accountLockedViewController();
    ASSERT_TRUE(locked);
    EXPECT_EQ(rig.navigation->currentView(), locked->view());
    click(locked->_btnTryAgainLater);
    EXPECT_EQ(rig.navigation->currentView(), signIn().view());
    EXPECT_EQ(rig.navigation->statusItem()->toolTip(), QLatin1String(QvLoginNavigationController::kNotLoggedIn));
}

TEST_F(QvLoginWindowTests, SignUpRefusesShortAndDifferentPasswordsAndSendsNothing)
{
    click(signIn()._btnCreateAcct);
    ASSERT_EQ(rig.navigation->currentView(), signUp().view());
    struct Case
    {
        QString first;
        QString second;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral(" 1234567  "), QStringLiteral("1234567 "), localized("lkeyPasswordLength")},
        {QStringLiteral("password-one"), QStringLiteral("password-two"), QStringLiteral("PASSWORDS DO NOT MATCH")},
        {QStringLiteral("   "), QStringLiteral("password-two"), localized("lkeyPassBlank")},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.message.toStdString());
        signUp()._txtUserEmail->setStringValue(QStringLiteral("new@example.com"));
        signUp()._txtpass1->setStringValue(row.first);
        signUp()._txtpass2->setStringValue(row.second);
        signUp().clickCreate();
        EXPECT_EQ(signUp()._txtPassStat->text(), row.message);
        EXPECT_TRUE(signUp()._txtAcctStat->text().isEmpty());
        EXPECT_TRUE(rig.delegate.actions.isEmpty());
    }
    signUp()._txtUserEmail->setStringValue(QStringLiteral("new@example"));
    signUp()._txtpass1->setStringValue(QStringLiteral("long enough"));
    signUp()._txtpass2->setStringValue(QStringLiteral("long enough"));
    signUp().clickCreate();
    EXPECT_EQ(signUp()._txtAcctStat->text(), localized("lkeyEmailInvalidFormat"));
    EXPECT_TRUE(rig.delegate.actions.isEmpty());

    signUp()._txtUserEmail->setStringValue(QStringLiteral("new@example.com"));
    signUp().clickCreate();
    ASSERT_EQ(rig.delegate.actions.size(), 1);
    EXPECT_EQ(rig.delegate.actions.first().first, 0);
    EXPECT_EQ(rig.delegate.actions.first().second,
              (QVariantMap {{QStringLiteral("ID"), QStringLiteral("new@example.com")},
                            {QStringLiteral("Password1"), QStringLiteral("long enough")},
                            {QStringLiteral("Password2"), QStringLiteral("long enough")}}));
    EXPECT_FALSE(signUp()._btnCreate->isEnabled());
    EXPECT_FALSE(signUp()._btnCancel->isEnabled());
    EXPECT_TRUE(signUp()._txtPassStat->text().isEmpty());

    // The result: the sign-in view with the new account filled in.
    rig.command(0, {{QStringLiteral("ReturnStatus"), 1},
                    {QStringLiteral("Name"), QStringLiteral("new@example.com")},
                    {QStringLiteral("Password"), QStringLiteral("long enough")}});
    EXPECT_EQ(rig.navigation->currentView(), signIn().view());
    EXPECT_EQ(signIn()._txtNewUserMsg1->text(), localized("lkeyConfirmRegister1"));
    EXPECT_EQ(signIn()._txtNewUserMsg2->text(), localized("lkeyConfirmRegister2"));
    EXPECT_EQ(signIn()._txtUserEmail->stringValue(), QStringLiteral("new@example.com"));
    EXPECT_EQ(signIn()._txtUserPass->stringValue(), QStringLiteral("long enough"));
    EXPECT_TRUE(signIn()._btnLogin->isEnabled());
}

TEST_F(QvLoginWindowTests, CreateStaysDisabledUntilThreeFieldsHoldTextAndTheAgreementIsOn)
{
    rig.navigation->switchView(1);
    QvRegisterViewController &view = signUp();
    EXPECT_FALSE(view._btnCreate->isEnabled());
    const std::pair<QvPlainTextField *, QString> steps[] = {{view._txtUserEmail, QStringLiteral("new@example.com")},
                                                            {view._txtpass1, QStringLiteral("long enough")},
                                                            {view._txtpass2, QStringLiteral("long enough")}};
    for (const auto &[field, text] : steps) {
        field->setStringValue(text);
        view.controlTextDidChange();
        EXPECT_FALSE(view._btnCreate->isEnabled());
    }
    // A click on the sentence beside its links toggles the agreement.
    QvTextFieldWithLink *sentence = view._termsAndConditionsTextField;
    const QList<QRectF> first = sentence->textView()->rectsForRange(0, 1);
    ASSERT_FALSE(first.isEmpty());
    QTest::mouseClick(sentence, Qt::LeftButton, {}, first.first().center().toPoint());
    EXPECT_TRUE(view._btnAgreeCheck->state() != 0);
    EXPECT_TRUE(view._btnCreate->isEnabled());

    view._txtpass2->setStringValue({});
    view.controlTextDidChange();
    EXPECT_FALSE(view._btnCreate->isEnabled());
    view._txtpass2->setStringValue(QStringLiteral("x"));
    view.controlTextDidChange();
    click(view._btnAgreeCheck);
    EXPECT_FALSE(view._btnCreate->isEnabled());

    click(view._btnCancel);
    EXPECT_EQ(rig.navigation->currentView(), signIn().view());
}

TEST_F(QvLoginWindowTests, TypingIntoAFieldEnablesLoginOnceBothHoldText)
{
    ASSERT_TRUE(signIn()._txtUserEmail->becomeFirstResponder());
    QvFieldEditor *editor = QvFieldEditor::forWindow(&rig.window, false);
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, QStringLiteral("ann@example.com"));
    EXPECT_EQ(signIn()._txtUserEmail->stringValue(), QStringLiteral("ann@example.com"));
    EXPECT_FALSE(signIn()._btnLogin->isEnabled());
    signIn()._txtUserPass->setStringValue(QStringLiteral("pw"));
    QTest::keyClick(editor, Qt::Key_Backspace);
    EXPECT_TRUE(signIn()._btnLogin->isEnabled());
    // A failed attempt empties the fields' texts also in the editor.
    signIn().clearNetworkError();
    EXPECT_TRUE(editor->text().isEmpty());
    EXPECT_TRUE(signIn()._txtUserEmail->stringValue().isEmpty());
}

TEST_F(QvLoginWindowTests, TheFadeAfterAnInteractiveSignInLaunchesTheConfiguratorOnceWithoutHoldingTheThread)
{
    rig.command(1, {{QStringLiteral("ReturnStatus"), 1}, {QStringLiteral("Post Data Key"), QStringLiteral("ann@example.com")}});
    EXPECT_EQ(rig.navigation->statusItem()->toolTip(),
              QStringLiteral("Quorvik Velmora Configuration logged in as ann@example.com"));
    EXPECT_TRUE(rig.navigation->mNeedToLaunchConfigApp);
    QElapsedTimer timer;
    timer.start();
    rig.command(12, {{QStringLiteral("Post Data Key"), false}});
    EXPECT_LT(timer.elapsed(), 200);
    EXPECT_TRUE(rig.started.isEmpty());
    // A command during the fade waits for its end.
    rig.command(23);
    EXPECT_TRUE(rig.navigation->isHoldingCommands());
    ASSERT_TRUE(waitUntil([this] { return !rig.started.isEmpty(); }));
    EXPECT_FALSE(rig.window.isVisible());
    EXPECT_TRUE(rig.navigation->mIsLoggedIn);
    EXPECT_FALSE(rig.navigation->isHoldingCommands());
    ASSERT_EQ(rig.started.size(), 1);
    EXPECT_EQ(rig.started.first().first, QvConfiguratorControl::programPath());
    EXPECT_EQ(rig.started.first().second, QStringList {QStringLiteral("QuorvikVelmora://OpenVelmora")});
    EXPECT_FALSE(rig.navigation->progressViewController());

    // An automatic sign-in's end launches nothing.
    rig.command(1, {{QStringLiteral("ReturnStatus"), 1}, {QStringLiteral("Post Data Key"), QStringLiteral("ann@example.com")}});
    rig.command(12, {{QStringLiteral("Post Data Key"), true}});
    spin(500);
    EXPECT_EQ(rig.started.size(), 1);

    // Sign-out: the tool tip goes back.
    rig.command(15);
    EXPECT_EQ(rig.navigation->statusItem()->toolTip(), QLatin1String(QvLoginNavigationController::kNotLoggedIn));
    EXPECT_FALSE(rig.navigation->mIsLoggedIn);
}

TEST_F(QvLoginWindowTests, PendingSignOutShowsTheProgressViewUntilItGoesAhead)
{
    rig.command(13);
    ASSERT_TRUE(rig.navigation->progressViewController());
    EXPECT_EQ(rig.navigation->currentView(), rig.navigation->progressViewController()->view());
    EXPECT_EQ(rig.navigation->progressViewController()->progressMessage(),
              QLatin1String(QvProgressViewController::kSyncingToCloud));
    EXPECT_FALSE(rig.navigation->statusItem()->isEnabled());
    EXPECT_TRUE(rig.delegate.closeButtonHidden);
    rig.command(14);
    EXPECT_EQ(rig.navigation->currentView(), signIn().view());
    EXPECT_TRUE(rig.navigation->statusItem()->isEnabled());
    EXPECT_EQ(rig.navigation->progressViewController()->progressMessage(),
              QLatin1String(QvProgressViewController::kVerifying));

    // Commands without a number, or without meaning here, change nothing.
    QWidget *shown = rig.navigation->currentView();
    rig.command(QVariantMap {});
    rig.command(QVariantMap {{QStringLiteral("ReturnStatus"), 1}});
    for (int number : {2, 3, 9, 17, 21, 24, 27})
        rig.command(number);
    EXPECT_EQ(rig.navigation->currentView(), shown);
    EXPECT_TRUE(rig.delegate.actions.isEmpty());
}

TEST_F(QvLoginWindowTests, EveryAccountViewKeepsItsControlsInsideAndApart)
{
    // QV_GRAB_DIR keeps the grabs for a look by eye.
    const QString grabs = qEnvironmentVariable("QV_GRAB_DIR");
    rig.navigation->switchView(1);
    rig.navigation->switchView(6);
    rig.command(1, {{QStringLiteral("ReturnStatus"), -1}, {QStringLiteral("Post Command Message Key"), QStringLiteral("1002")}});
    spin(500);
    const std::pair<const char *, QWidget *> views[] = {
        {"sign-in", signIn().view()},
        {"sign-up", signUp().view()},
        {"progress", rig.navigation->progressViewController()->view()},
        {"account-locked", rig.navigation->accountLockedViewController()->view()}};
    for (const auto &[name, view] : views) {
        SCOPED_TRACE(name);
        const QList<QWidget *> controls = view->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        ASSERT_FALSE(controls.isEmpty());
        for (const QWidget *control : controls) {
            EXPECT_TRUE(view->rect().contains(control->geometry())) << control->metaObject()->className();
            for (const QWidget *other : controls) {
                if (other != control && !other->isHidden() && !control->isHidden()) {
                    EXPECT_FALSE(control->geometry().intersects(other->geometry()))
                        << control->metaObject()->className() << " and " << other->metaObject()->className();
                }
            }
        }
        const QImage image = view->grab().toImage();
        EXPECT_FALSE(image.isNull());
        if (!grabs.isEmpty())
            image.save(QDir(grabs).filePath(QStringLiteral("%1.png").arg(QLatin1String(name))));
    }
    rig.command(26);
    if (!grabs.isEmpty() && rig.navigation->attachedWindow())
        rig.navigation->attachedWindow()->grab().save(QDir(grabs).filePath(QStringLiteral("balloon.png")));
}

} // namespace
} // namespace QvLoginWindowTests
