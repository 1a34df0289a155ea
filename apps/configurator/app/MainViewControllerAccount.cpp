// MainViewController: the account pull-down, the password change, the user
// switch, offline mode with the prompt that asks to go online before an
// action, and the last cloud backup.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/app/QvAccountKeys.h"
#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/QvPromptWindows.h"
#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvShellKeys.h"
#include "apps/configurator/sdk/QvConfiguratorPluginController.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvFieldEditor.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextField.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigAlertWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPropertyAnimation>

using namespace QvAccountKeys;

// Clears the waiting action when the go-online prompt is dismissed by a
// click on its backdrop.
class MainViewController::PromptDelegates final : public QvPopupWindowWithTBGDelegate
{
public:
    explicit PromptDelegates(MainViewController &controller)
        : QvPopupWindowWithTBGDelegate({QStringLiteral("qvPopupWindowWithTBGDidDismiss")})
        , mController(controller)
    {
    }
    void qvPopupWindowWithTBGDidDismiss() override { mController.clearDeferredOfflineAction(); }

private:
    MainViewController &mController;
};

namespace {

QString text(const char *value)
{
    return QString::fromUtf8(value);
}

void setMessage(QLabel *label, const QString &message)
{
    if (label)
        label->setText(message);
}

QString fieldText(const QvSecureTextField *field)
{
    return field ? field->stringValue() : QString();
}

} // namespace

// The pull-down.

void MainViewController::setupLoginControls()
{
    if (!mLoginPopUpButton)
        return;
    QvLoginPopUpButton *button = mLoginPopUpButton;
    const QStringList titles {text(kItemWarrantyStatus), text(kItemChangePassword), text(kItemChangeUser),
                              text(mOfflineModeFlag ? kItemGoOnline : kItemGoOffline)};
    if (button->numberOfItems() == titles.size()) {
        // The items stay (with the enabled state the updater's connectivity
        // gave the second), so a choice in progress keeps its item.
        for (int index = 0; index < titles.size(); ++index)
            button->itemAtIndex(index)->setTitle(titles[index]);
        return;
    }
    (void)button->menu()->removeAllItems();
    QPointer<MainViewController> self(this);
    QPointer<QvLoginPopUpButton> sender(button);
    for (int index = 0; index < titles.size(); ++index) {
        button->addItemWithTitle(titles[index]);
        button->itemAtIndex(index)->setAction([self, sender, index](QvPlainMenuItem *) {
            if (self && sender)
                self->loginPopUpButtonAction(sender, index);
        });
    }
}

void MainViewController::setChangePasswordItemEnabled(bool enabled)
{
    if (mLoginPopUpButton && mLoginPopUpButton->numberOfItems() > kChangePasswordItem)
        mLoginPopUpButton->itemAtIndex(kChangePasswordItem)->setEnabled(enabled);
}

void MainViewController::loginPopUpButtonAction(QvLoginPopUpButton *sender, int chosenIndex)
{
    QPointer<QWidget> from(sender);
    switch (chosenIndex) {
    case 0: showWarrantyInfoWindow(sender); break;
    case 1:
        if (mOfflineModeFlag)
            showOfflineModePromptIfNeededWithTarget(this, [from](QObject &target) {
                static_cast<MainViewController &>(target).showChangePasswordWindow(from);
            });
        else
            showChangePasswordWindow(sender);
        break;
    case 2: showChangeUserWindow(sender); break;
    case 3:
        if (sender && sender->numberOfItems() > 3 && sender->itemAtIndex(3)->title() == text(kItemGoOnline)) {
            mOfflineModeFlag = false;
            postUpdaterOperation(kOpSetOffline, {{QLatin1String(QvShellKeys::kShouldGoOffline), false}});
        } else {
            showOfflineNotificationPopupWindow();
        }
        break;
    default: break;
    }
    setupLoginControls();
}

void MainViewController::mouseDownEvent(QMouseEvent *event)
{
    // A click on the name is a click on the pull-down, near its corner.
    if (!event || !mLoginPopUpButton)
        return;
    QPointer<QvLoginPopUpButton> popUp(mLoginPopUpButton);
    std::shared_ptr<QMouseEvent> copy = eventFromEvent(*event, QPointF(3, 3), popUp);
    qv::MainQueue::async([popUp, copy] {
        if (popUp)
            QCoreApplication::sendEvent(popUp, copy.get());
    });
}

void MainViewController::mouseUpEvent(QMouseEvent *event)
{
    mouseDownEvent(event); // the copy keeps the event's type
}

// Change password.

void MainViewController::showChangePasswordWindow(QWidget *sender)
{
    QWidget *parent = sender ? sender->window() : mMainWindow.data();
    QvBigAlertWindow *alert = QvPromptWindows::overlayOnce(mChangePasswordPopUpWindow, mChangePasswordAlertView, parent);
    if (!alert)
        return;
    for (QvSecureTextField *field :
         {mChangePasswordOldPassword.data(), mChangePasswordNewPassword.data(), mChangePasswordConfirmNewPassword.data()}) {
        if (field) {
            field->setStringValue(QString());
            field->setToErrorBackground(false);
        }
    }
    setMessage(mChangePasswordOldPasswordStatus, QString());
    setMessage(mChangePasswordNewPasswordStatus, QString());
    if (mChangePasswordOKButton)
        mChangePasswordOKButton->setEnabled(false);
    if (mChangePasswordCancelButton)
        mChangePasswordCancelButton->setEnabled(true);
    alert->show();
    // The window's field editor reports the typing.
    if (QvFieldEditor *editor = QvFieldEditor::forWindow(alert->window(), true))
        connect(editor, &QLineEdit::textEdited, this, &MainViewController::controlTextDidChange, Qt::UniqueConnection);
    alert->makeKeyWindow();
    if (mChangePasswordOldPassword)
        QvView::makeFirstResponder(alert, mChangePasswordOldPassword);
}

void MainViewController::controlTextDidChange()
{
    if (!mChangePasswordPopUpWindow || !mChangePasswordPopUpWindow->isVisible() || !mChangePasswordOKButton)
        return;
    if (fieldText(mChangePasswordOldPassword).isEmpty())
        return;
    mChangePasswordOKButton->setEnabled(!fieldText(mChangePasswordNewPassword).isEmpty()
                                        && !fieldText(mChangePasswordConfirmNewPassword).isEmpty());
}

void MainViewController::changePasswordOKBtnClicked()
{
    const QString old = fieldText(mChangePasswordOldPassword);
    const QString fresh = fieldText(mChangePasswordNewPassword);
    const QString confirmation = fieldText(mChangePasswordConfirmNewPassword);
    if (fresh != confirmation) {
        setMessage(mChangePasswordNewPasswordStatus, text(kPasswordsDoNotMatch));
        return;
    }
    if (fresh.isEmpty() || confirmation.isEmpty()) {
        setMessage(mChangePasswordNewPasswordStatus, text(kPasswordsAreEmpty));
        return;
    }
    setMessage(mChangePasswordNewPasswordStatus, QString());
    if (old.isEmpty()) {
        setMessage(mChangePasswordOldPasswordStatus, text(kPasswordIsEmpty));
        return;
    }
    setMessage(mChangePasswordOldPasswordStatus, QString());
    if (fresh.toUcs4().size() < kMinimumPasswordLength) {
        setMessage(mChangePasswordNewPasswordStatus, text(kPasswordTooShort));
        return;
    }
    // The poster addresses the updater alone; the passwords go nowhere else.
    postUpdaterOperation(kOpChangePassword, {{text(kOldPassword), old},
                                             {text(kNewPassword), fresh},
                                             {text(kConfirmNewPassword), confirmation}});
    if (mChangePasswordOKButton)
        mChangePasswordOKButton->setEnabled(false);
    if (mChangePasswordCancelButton)
        mChangePasswordCancelButton->setEnabled(false);
}

void MainViewController::processChangeUserStatus(const QVariantMap &userInfo)
{
    const QString status = userInfo.value(text(kChangeUserStatus)).toString();
    if (status == text(kInvalidPassword)) {
        setMessage(mChangePasswordOldPasswordStatus, status);
        setMessage(mChangePasswordNewPasswordStatus, QString());
        if (mChangePasswordOldPassword)
            mChangePasswordOldPassword->setToErrorBackground(true);
    } else if (status == text(kPasswordChanged)) {
        setMessage(mChangePasswordOldPasswordStatus, QString());
        setMessage(mChangePasswordNewPasswordStatus, QString());
        for (QvSecureTextField *field : {mChangePasswordOldPassword.data(), mChangePasswordNewPassword.data()}) {
            if (field)
                field->setToErrorBackground(false);
        }
        if (mChangePasswordPopUpWindow)
            mChangePasswordPopUpWindow->hide();
    } else {
        // The named refusals, the cloud's own text, or anything else: a
        // failure to read in the alert, never a success.
        setMessage(mChangePasswordOldPasswordStatus, QString());
        setMessage(mChangePasswordNewPasswordStatus, status.isEmpty() ? text(kUnableToChange) : status);
        if (mChangePasswordNewPassword)
            mChangePasswordNewPassword->setToErrorBackground(true);
    }
    if (mChangePasswordCancelButton)
        mChangePasswordCancelButton->setEnabled(true);
}

void MainViewController::changePasswordCancelBtnClicked()
{
    if (mChangePasswordPopUpWindow)
        mChangePasswordPopUpWindow->hide();
}

// Change user.

void MainViewController::showChangeUserWindow(QWidget *sender)
{
    if (mChangeUserDescription)
        mChangeUserDescription->setText(text(mOfflineModeFlag ? kSwitchUserOfflineText : kSwitchUserOnlineText));
    if (mChangeUserGoOnlineButton)
        mChangeUserGoOnlineButton->setVisible(mOfflineModeFlag);
    QWidget *parent = sender ? sender->window() : mMainWindow.data();
    if (QvBigAlertWindow *alert = QvPromptWindows::overlayOnce(mSwitchUserPopUpWindow, mSwitchUserAlertView, parent)) {
        alert->show();
        alert->makeKeyWindow();
    }
}

void MainViewController::switchUserOKBtnClicked()
{
    if (mSwitchUserPopUpWindow)
        mSwitchUserPopUpWindow->hide();
    postUpdaterOperation(kOpSignOut);
    QPointer<QvConfiguratorPluginController> controller = mCurrentProductController;
    if (controller)
        controller->resetDeviceToDefaultSettings();
    QWidget *pluginView = controller ? controller->view() : nullptr;
    if (pluginView) {
        pluginView->hide();
        pluginView->setParent(nullptr);
        mCurrentProductController = nullptr;
        setCurrentProductLoadedInfo({});
        mShownProductInfo.clear();
        if (mProductSelectorViewController)
            mProductSelectorViewController->deselectAllProducts();
        if (mLoginPopUpButton) {
            mLoginPopUpButton->setTitle(QString());
            mLoginPopUpButton->setUserIsLogin(false);
        }
        if (mLoginUsernameLabel)
            mLoginUsernameLabel->setStringValue(QString());
        mHasUser = false;
        fadeLoginWindow(mMainWindow);
        resetUserDefaults();
    }
    QPointer<MainViewController> self(this);
    qv::MainQueueTimer::after(std::chrono::milliseconds(kCloseAfterSwitchMs), [self] {
        if (self && self->mMainWindow)
            self->mMainWindow->close();
    });
}

void MainViewController::resetUserDefaults()
{
    const bool hadFirstLaunch = mUserDefaults->contains(QLatin1String(QvShellKeys::kFirstLaunch));
    for (const QString &key : mUserDefaults->dictionaryRepresentation().keys())
        (void)mUserDefaults->remove(key);
    if (hadFirstLaunch)
        (void)mUserDefaults->setValue(QLatin1String(QvShellKeys::kFirstLaunch), false);
}

void MainViewController::changeUserGoOnline()
{
    syncNow();
    if (mSwitchUserPopUpWindow)
        mSwitchUserPopUpWindow->hide();
    makeMainWindowKey();
}

void MainViewController::switchUserCancelBtnClicked()
{
    if (mSwitchUserPopUpWindow)
        mSwitchUserPopUpWindow->hide();
}

void MainViewController::fadeLoginWindow(QWidget *window)
{
    if (!window)
        return;
    auto *fade = new QPropertyAnimation(window, "windowOpacity", window);
    fade->setDuration(kFadeMs);
    fade->setStartValue(window->windowOpacity());
    fade->setEndValue(0.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// Offline mode.

void MainViewController::showOfflineNotificationPopupWindow()
{
    QvPromptWindows::showWithBackdrop(QvPromptWindows::overlayOnce(mGoOfflinePopupWindow, mGoOfflinePopupView, mMainWindow.data()), kConflictBackdrop,
                     true);
}

void MainViewController::proceedToGoOffline()
{
    postUpdaterOperation(kOpSetOffline, {{QLatin1String(QvShellKeys::kShouldGoOffline), true}});
    if (mGoOfflinePopupWindow)
        mGoOfflinePopupWindow->hide();
    resetNotificationIconImage();
    if (mUpdateButton) {
        const QImage image = QvConfiguratorResources::imageNamed(text(kUpdateImage));
        if (!image.isNull())
            mUpdateButton->setImage(QvSkinImage(image, QvImageRole::Decoration, text(kUpdateImage)));
        mUpdateButton->setEnabled(true);
        mUpdateButton->stopBreathing();
    }
    mOfflineModeFlag = true;
    setupLoginControls();
}

void MainViewController::cancelGoOffline()
{
    if (mGoOfflinePopupWindow)
        mGoOfflinePopupWindow->hide();
    clearDeferredOfflineAction();
}

void MainViewController::showOfflineModePromptIfNeededWithTarget(QObject *target, std::function<void(QObject &)> action)
{
    if (!mOfflineModeFlag)
        return;
    mOfflineTarget = target;
    mOfflineAction = target ? std::move(action) : std::function<void(QObject &)>();
    presentOfflineModePrompt();
}

void MainViewController::showOfflineModePromptIfNeededWithTarget(QObject *target, const QByteArray &selector,
                                                                 const QVariant &object)
{
    // "name", "name:" or "name(...)": the method's name.
    QByteArray name = selector;
    for (char end : {':', '('}) {
        if (const qsizetype at = name.indexOf(end); at >= 0)
            name.truncate(at);
    }
    std::function<void(QObject &)> action;
    if (!name.isEmpty()) {
        action = [name, object](QObject &receiver) {
            if (object.isValid())
                QMetaObject::invokeMethod(&receiver, name.constData(), Qt::DirectConnection, Q_ARG(QVariant, object));
            else
                QMetaObject::invokeMethod(&receiver, name.constData(), Qt::DirectConnection);
        };
    }
    showOfflineModePromptIfNeededWithTarget(target, std::move(action));
}

void MainViewController::showOfflineModePromptWindow()
{
    // Shown on its own, the prompt must not run an action someone left.
    clearDeferredOfflineAction();
    presentOfflineModePrompt();
}

void MainViewController::presentOfflineModePrompt()
{
    QvPopupWindowWithTBG *prompt = QvPromptWindows::overlayOnce(mOfflineModePromptWindow, mOfflineModePromptView, mMainWindow.data());
    if (!prompt)
        return;
    if (!mPromptDelegates) {
        mPromptDelegates = std::make_shared<PromptDelegates>(*this);
        prompt->setPoupWindowWithTBGDelegate(mPromptDelegates.get());
    }
    QvPromptWindows::showWithBackdrop(prompt, kOfflinePromptBackdrop, true);
}

void MainViewController::proceedToGoOnline()
{
    postUpdaterOperation(kOpSetOffline, {{QLatin1String(QvShellKeys::kShouldGoOffline), false}});
    if (mOfflineModePromptWindow)
        mOfflineModePromptWindow->hide();
    mOfflineModeFlag = false;
    // The action runs once: it is taken now, and skipped when its target
    // has gone by the time it runs.
    QPointer<QObject> target = mOfflineTarget;
    std::function<void(QObject &)> action = std::move(mOfflineAction);
    clearDeferredOfflineAction();
    if (target && action) {
        qv::MainQueue::async([target, action] {
            if (target)
                action(*target);
        });
    }
    setupLoginControls();
}

void MainViewController::cancelGoOnline()
{
    if (mOfflineModePromptWindow)
        mOfflineModePromptWindow->hide();
    clearDeferredOfflineAction();
    // The feedback message loses its border while the prompt is up.
    if (mReportMessageTextView)
        mReportMessageTextView->setFrameShape(QFrame::StyledPanel);
}

void MainViewController::clearDeferredOfflineAction()
{
    mOfflineTarget = nullptr;
    mOfflineAction = nullptr;
}

void MainViewController::syncNow()
{
    postUpdaterOperation(kOpSetOffline, {{QLatin1String(QvShellKeys::kShouldGoOffline), false}});
}

std::optional<QVariantMap> MainViewController::getOfflineDataOfCurrentUser() const
{
    const qv::UserDefaults updater {text(kUpdaterDomain)};
    if (!QFileInfo::exists(updater.filePath()))
        return std::nullopt;
    return updater.dictionaryRepresentation();
}

void MainViewController::setOfflineModeFlag()
{
    const std::optional<QVariantMap> settings = getOfflineDataOfCurrentUser();
    mOfflineModeFlag = settings && settings->value(QLatin1String(QvShellKeys::kShouldGoOffline)).toBool();
}

void MainViewController::setLastOfflineTimestampControls()
{
    if (mOfflineTimeStampLabel)
        mOfflineTimeStampLabel->setVisible(mOfflineModeFlag);
    if (mOfflineSyncNow)
        mOfflineSyncNow->setVisible(mOfflineModeFlag);
    if (mOfflineModeFlag && mOfflineTimeStamp != 0 && mOfflineTimeStampLabel)
        mOfflineTimeStampLabel->setText(text(kLastBackup).arg(getDateStringFromTimeStamp()));
}

QString MainViewController::getDateStringFromTimeStamp() const
{
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(qint64(mOfflineTimeStamp * 1000.0));
    return QLocale().toString(when.toLocalTime(), text(kBackupDateFormat));
}
