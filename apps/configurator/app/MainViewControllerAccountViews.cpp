// MainViewController: the views of the account prompts and the update
// windows, built in code, wired to their actions; the overlay windows over
// them are made on first use.

#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/app/QvAccountKeys.h"
#include "apps/configurator/app/QvConfiguratorResources.h"
#include "apps/configurator/app/QvMainWindowNib.h"
#include "apps/configurator/app/QvNotificationViewController.h"
#include "apps/configurator/app/QvPromptParts.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvBigButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextField.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvColoredView.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibKeys.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigAlertWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QLabel>

using namespace QvAccountKeys;

namespace {

constexpr int kFieldWidth = 380;
constexpr int kFieldHeight = 26;

QvSecureTextField *passwordField(QWidget *parent, int y)
{
    // As the nib has it: the password cell (its box and error look), editable.
    auto field = QvSkinToolkit::createWithCoder<QvSecureTextField>(
        QStringLiteral("QvSecureTextField"), {{QvNibKey::frame, QRectF(30, y, kFieldWidth, kFieldHeight)},
                                              {QvNibKey::cellClass, QStringLiteral("QvSecureTextFieldCell")},
                                              {QvNibKey::editable, true}});
    if (!field)
        field = std::make_unique<QvSecureTextField>();
    field->setParent(parent);
    field->setGeometry(30, y, kFieldWidth, kFieldHeight);
    return field.release(); // held by the parent
}

QLabel *title(QWidget *parent, const QString &text, int width)
{
    return QvPromptParts::label(parent, text, QRect(20, 16, width - 40, 24), 16, Qt::AlignCenter);
}

QLabel *caption(QWidget *parent, const QString &text, int y)
{
    return QvPromptParts::label(parent, text, QRect(30, y, kFieldWidth, 16), 11);
}

QLabel *message(QWidget *parent, int y)
{
    return QvPromptParts::label(parent, QString(), QRect(30, y, kFieldWidth, 16), 11,
                                Qt::AlignLeft | Qt::AlignVCenter, QvPromptParts::messageColor());
}

QvPlainButton *bigButton(QWidget *parent, int y, QvBigButtonCell *&cellOut)
{
    auto *button = new QvPlainButton(parent);
    auto cell = std::make_unique<QvBigButtonCell>();
    cellOut = cell.get();
    button->setCell(std::move(cell));
    button->setGeometry(30, y, 380, 62);
    return button;
}

} // namespace

void MainViewController::setUpAccountViews(QWidget *holder)
{
    QWidget *host = mMainWindow ? static_cast<QWidget *>(mMainWindow.data()) : nullptr;
    auto onAction = [this](QvPlainButton *button, void (MainViewController::*action)()) {
        if (button)
            connect(button, &QvControl::action, this, [this, action] { (this->*action)(); });
    };

    // The account pull-down: the item chosen, and the name label's clicks.
    if (mLoginPopUpButton) {
        // The items are this controller's (setupLoginControls makes them).
        (void)mLoginPopUpButton->menu()->removeAllItems();
        mLoginPopUpButton->setAutoenablesItems(false);
        mLoginPopUpButton->setTarget(this);
        mLoginPopUpButton->setAction([](QvPlainPopUpButton *) {});
    }

    // Change password; the nib's OK and Cancel buttons move into the alert.
    mChangePasswordAlertView = QvPromptParts::panel(440, 316, holder);
    QWidget *alert = mChangePasswordAlertView;
    title(alert, QStringLiteral("CHANGE PASSWORD"), 440);
    caption(alert, QStringLiteral("OLD PASSWORD"), 56);
    mChangePasswordOldPassword = passwordField(alert, 74);
    mChangePasswordOldPasswordStatus = message(alert, 102);
    caption(alert, QStringLiteral("NEW PASSWORD"), 124);
    mChangePasswordNewPassword = passwordField(alert, 142);
    caption(alert, QStringLiteral("CONFIRM NEW PASSWORD"), 176);
    mChangePasswordConfirmNewPassword = passwordField(alert, 194);
    mChangePasswordNewPasswordStatus = message(alert, 222);
    if (!mChangePasswordOKButton)
        mChangePasswordOKButton = QvPromptParts::button(alert, QStringLiteral("OK"), {});
    if (!mChangePasswordCancelButton)
        mChangePasswordCancelButton = QvPromptParts::button(alert, QStringLiteral("CANCEL"), {});
    mChangePasswordCancelButton->setParent(alert);
    mChangePasswordCancelButton->setGeometry(120, 262, 90, 28);
    mChangePasswordOKButton->setParent(alert);
    mChangePasswordOKButton->setGeometry(230, 262, 90, 28);
    onAction(mChangePasswordOKButton, &MainViewController::changePasswordOKBtnClicked);
    onAction(mChangePasswordCancelButton, &MainViewController::changePasswordCancelBtnClicked);

    // Change user.
    mSwitchUserAlertView = QvPromptParts::panel(480, 300, holder);
    QWidget *switchUser = mSwitchUserAlertView;
    title(switchUser, QStringLiteral("CHANGE USER"), 480);
    mChangeUserDescription = QvPromptParts::paragraph(switchUser, QString(), QRect(30, 56, 420, 170), 12);
    mChangeUserGoOnlineButton = QvPromptParts::button(switchUser, QStringLiteral("GO ONLINE"), QRect(30, 248, 120, 28));
    auto *switchCancel = QvPromptParts::button(switchUser, QStringLiteral("CANCEL"), QRect(260, 248, 90, 28));
    auto *switchOK = QvPromptParts::button(switchUser, QStringLiteral("OK"), QRect(360, 248, 90, 28));
    onAction(mChangeUserGoOnlineButton, &MainViewController::changeUserGoOnline);
    onAction(switchCancel, &MainViewController::switchUserCancelBtnClicked);
    onAction(switchOK, &MainViewController::switchUserOKBtnClicked);

    // Going offline, and the prompt to go online first.
    const auto confirmation = [&](const QString &heading, const QString &text, const QString &proceed,
                                  void (MainViewController::*proceedAction)(),
                                  void (MainViewController::*cancelAction)()) {
        QvColoredView *view = QvPromptParts::panel(440, 220, holder);
        title(view, heading, 440);
        QvPromptParts::paragraph(view, text, QRect(30, 56, 380, 90), 12, Qt::AlignHCenter | Qt::AlignTop);
        onAction(QvPromptParts::button(view, QStringLiteral("CANCEL"), QRect(110, 168, 100, 28)), cancelAction);
        onAction(QvPromptParts::button(view, proceed, QRect(230, 168, 100, 28)), proceedAction);
        return view;
    };
    mGoOfflinePopupView = confirmation(
        QStringLiteral("GO OFFLINE"),
        QStringLiteral("In offline mode your settings are kept on this computer and are not saved to your cloud "
                       "account until you go online again."),
        QStringLiteral("GO OFFLINE"), &MainViewController::proceedToGoOffline, &MainViewController::cancelGoOffline);
    mOfflineModePromptView = confirmation(
        QStringLiteral("ONLINE MODE REQUIRED"),
        QStringLiteral("This needs a connection to your cloud account. Go online now?"), QStringLiteral("GO ONLINE"),
        &MainViewController::proceedToGoOnline, &MainViewController::cancelGoOnline);

    // The settings conflict: cloud or local settings.
    mComponentConflictAlertView = QvPromptParts::panel(440, 290, holder);
    QWidget *conflict = mComponentConflictAlertView;
    title(conflict, QStringLiteral("SETTINGS CONFLICT"), 440);
    QvPromptParts::label(conflict, QStringLiteral("Your cloud and local settings differ. Which do you want to keep?"),
                         QRect(20, 44, 400, 20), 11, Qt::AlignCenter);
    mCloudNotificationButton = bigButton(conflict, 76, mCloudNotificationButtonCell);
    mLocalNotificationButton = bigButton(conflict, 150, mLocalNotificationButtonCell);
    onAction(mCloudNotificationButton, &MainViewController::selectSyncCloudSettings);
    onAction(mLocalNotificationButton, &MainViewController::selectSyncLocalSettings);
    onAction(QvPromptParts::button(conflict, QStringLiteral("CANCEL"), QRect(170, 236, 100, 28)),
             &MainViewController::cancelSyncSettingsSelection);

    // The synchronising notice.
    mSyncingInProgressView = QvPromptParts::panel(320, 150, holder);
    mCircularProgressView = new QvCircularProgressView(mSyncingInProgressView);
    mCircularProgressView->setGeometry(140, 26, 40, 40);
    mtxtProgressMessage = QvPromptParts::label(mSyncingInProgressView, QString(), QRect(20, 82, 280, 44), 14);

    // The last cloud backup and "sync now", in the main window under the name.
    if (host) {
        const int right = QvMainWindowNib::kWidth - 24;
        mOfflineTimeStampLabel = QvPromptParts::label(host, QString(), QRect(right - 420, 42, 310, 16), 10,
                                                      Qt::AlignRight | Qt::AlignVCenter);
        mOfflineSyncNow = QvPromptParts::button(host, QStringLiteral("SYNC NOW"), QRect(right - 100, 40, 100, 20));
        connect(mOfflineSyncNow, &QvControl::action, this, [this] { syncNow(); });
        mOfflineTimeStampLabel->hide();
        mOfflineSyncNow->hide();
    }
}

void MainViewController::setUpUpdateNotices(QWidget *holder)
{
    // The update button breathes with its "ready to install" picture and
    // opens the update window.
    if (mUpdateButton) {
        mUpdateButton->initializeBreathing(
            QvConfiguratorResources::pathForResource(QLatin1String(kReadyToInstallOnImage), QStringLiteral("png")));
        connect(mUpdateButton, &QvControl::action, this, [this] { clickUpdateButton(mUpdateButton); });
    }

    // The release notes over the list of updates.
    mNewNotificationView = QvPromptParts::panel(640, 460, holder);
    QWidget *notes = mNewNotificationView;
    title(notes, QStringLiteral("SOFTWARE UPDATES"), 640);
    mNewNotificationTextView = QvPromptParts::paragraph(
        notes, QStringLiteral("New versions are ready to install. Tick the ones you want and choose UPDATE NOW."),
        QRect(20, 52, 600, 110), 11);
    mNotificationViewController = std::make_unique<QvNotificationViewController>();
    QWidget *list = mNotificationViewController->loadView(notes);
    list->move(20, 176);
    mNotificationViewController->setMainViewController(this);
    mNotificationViewController->setUpdateButton(mUpdateButton);
    mNotificationViewController->awakeFromNib();
    auto *close = QvPromptParts::button(notes, QStringLiteral("\u00D7"), QRect(640 - 40, 14, 26, 24));
    connect(close, &QvControl::action, mNotificationViewController.get(),
            [controller = mNotificationViewController.get()] { controller->closeNotificationWindow(); });

    // Up to date.
    mNoUpdateNotificationView = QvPromptParts::panel(420, 200, holder);
    title(mNoUpdateNotificationView, QStringLiteral("SOFTWARE UPDATE"), 420);
    QvPromptParts::paragraph(mNoUpdateNotificationView, QStringLiteral("YOUR SOFTWARE IS UP TO DATE."),
                             QRect(30, 70, 360, 40), 13, Qt::AlignCenter);
    mNoUpdateNotificationOKButton =
        QvPromptParts::button(mNoUpdateNotificationView, QStringLiteral("OK"), QRect(165, 146, 90, 28));
    mNoUpdateNotificationCloseButton =
        QvPromptParts::button(mNoUpdateNotificationView, QStringLiteral("\u00D7"), QRect(420 - 40, 14, 26, 24));
    connect(mNoUpdateNotificationOKButton, &QvControl::action, this, [this] { clickOKNoUpdateNotification(); });
    connect(mNoUpdateNotificationCloseButton, &QvControl::action, this, [this] { clickCloseNoUpdateNotification(); });
}

MainViewController::AccountWindows MainViewController::accountWindows() const
{
    return {mChangePasswordPopUpWindow, mSwitchUserPopUpWindow, mGoOfflinePopupWindow, mOfflineModePromptWindow,
            mComponentConflictNotifiationWindow, mSyncingInProgressWindow, mNewNotificationWindow,
            mNoUpdateNotificationWindow};
}
