#include "apps/configurator/app/MainViewController.h"

#include "apps/configurator/QvPluginInterface.h"
#include "apps/configurator/QvUpdaterChannelPoster.h"
#include "apps/configurator/app/QvHelpKeys.h"
#include "apps/configurator/app/QvHelpLink.h"
#include "apps/configurator/app/QvUrlOpener.h"
#include "apps/configurator/app/QvMainWindowNib.h"
#include "apps/configurator/app/QvNotificationViewController.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"
#include "frameworks/skin-toolkit/Classes/Progress/QvCircularProgressView.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewController.h"
#include "apps/configurator/app/Warranty/QvWarrantyViewControllerHost.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "apps/configurator/app/QvProductSelectorViewController.h"
#include "apps/configurator/app/QvShellKeys.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvClickableLabelTextField.h"
#include "frameworks/skin-toolkit/Classes/View/QvBreathingButton.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigAlertWindow.h"
#include "frameworks/skin-toolkit/Classes/Window/QvPopupWindowWithTBG.h"
#include "frameworks/skin-toolkit/Classes/Window/QvBigWindow.h"
#include "platform/foundation/DistributedNotificationCenter.h"
#include "platform/foundation/MainQueueTimer.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Paths.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/UserDefaults.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QUrl>

#include <cstdio>

using namespace QvShellKeys;

MainViewController::MainViewController(QvMainWindowNib &nib, Services services)
    : QvClickableLabelTextFieldDelegate({QStringLiteral("mouseDownEvent"), QStringLiteral("mouseUpEvent")})
    , mServices(std::move(services))
    , mUserDefaults(std::make_unique<qv::UserDefaults>(QLatin1String(kDefaultsDomain)))
{
    mMainWindow = nib.window;
    mMainView = nib.mainView;
    mProductSelectorHolderView = nib.productSelectorHolderView;
    mLoginPopUpButton = nib.loginPopUpButton.data();
    mLoginUsernameLabel = nib.loginUsernameLabel;
    mUserConnectivityStatusIcon = nib.userConnectivityStatusIcon.data();
    mConnectQuorvikDeviceLabel = nib.connectQuorvikDeviceLabel;
    mLoadSettingsProgressView = nib.loadSettingsProgressView;
    mUpdateButton = nib.updateButton.data();
    mPulsatingRedemptionButton = nib.pulsatingRedemptionButton.data();
    if (nib.pulsatingRedemptionButton)
        connect(nib.pulsatingRedemptionButton, &QvControl::action, this, [this] { clickRedemptionButton(); });
    if (nib.preferencesButton)
        connect(nib.preferencesButton, &QvControl::action, this,
                [this, button = nib.preferencesButton] { clickPreferencesButton(button); });
    if (nib.feedbackButton)
        connect(nib.feedbackButton, &QvControl::action, this, [this] { clickFeedbackButtonAction(); });
    mFBButton = nib.fbButton.data();
    mTwitterButton = nib.twitterButton.data();
    mQvStoreButton = nib.storeButton.data();
    mQvKindredButton = nib.homePageButton.data();
    const std::pair<QvPlainButton *, void (MainViewController::*)()> webButtons[] = {
        {mFBButton, &MainViewController::clickFBButton},
        {mTwitterButton, &MainViewController::clickTwitterButton},
        {mQvStoreButton, &MainViewController::clickQvStoreButton},
        {mQvKindredButton, &MainViewController::clickQvKindredButton}};
    for (const auto &webButton : webButtons) {
        if (webButton.first)
            connect(webButton.first, &QvControl::action, this, [this, method = webButton.second] { (this->*method)(); });
    }
    mApprovalRequiredBorderView = nib.approvalRequiredBorderView;
    mApprovalRequiredMessageTxt = nib.approvalRequiredMessageTxt.data();
    mSecurityAndPrivacyTextView = nib.securityAndPrivacyTextView.data();
    mChangePasswordOKButton = nib.changePasswordOKButton.data();
    mChangePasswordCancelButton = nib.changePasswordCancelButton.data();

    if (nib.closeButton)
        connect(nib.closeButton, &QvControl::action, this, [this, button = nib.closeButton] { clickCloseButton(button); });
    if (nib.minimizeButton)
        connect(nib.minimizeButton, &QvControl::action, this,
                [this, button = nib.minimizeButton] { clickMinimizeButton(button); });
    if (nib.helpButton)
        connect(nib.helpButton, &QvControl::action, this, [this, button = nib.helpButton] { clickHelpButton(button); });
    mQuorvikVelmoraMenu = nib.quorvikVelmoraMenu.data();
    mQuitQuorvikVelmoraMenuItem = nib.quitMenuItem.data();
    // Quit ends the run and keeps the user defaults (the close button resets them).
    if (nib.quitMenuItem)
        connect(nib.quitMenuItem, &QAction::triggered, this, [this] { terminate(); });
    if (nib.securityAndPrivacyTextView)
        connect(nib.securityAndPrivacyTextView, &QLabel::linkActivated, this, [this] { showSecurityAndPrivacyPreferences(); });
    setUpAccountViews(nib.promptControls);
    setUpUpdateNotices(nib.promptControls);
    setUpPreferencesViews(nib.promptControls);
    setUpFeedbackViews(nib.promptControls);
    setUpRedemptionViews(nib.promptControls);
}

MainViewController::~MainViewController()
{
    // The tile queue's edition queries end before the engine link goes.
    endDeviceEditionQueries();
    mTileQueue.waitForDone();
    // The reply queue stops before the plug-in controllers (and their
    // operation delegates) go.
    if (mPluginInterface)
        mPluginInterface->setConfiguratorOperationDelegate(nullptr);
    mPluginInterface.reset();
    qv::NotificationCenter::defaultCenter().removeObservers(this);
    qv::DistributedNotificationCenter::defaultCenter().removeObservers(this);
}

QVariantMap MainViewController::defaultSettings()
{
    return {
        {QLatin1String(kCorvanePromotionAddress), QStringLiteral("https://www.quorvikhub.com/promotions/corvane")},
        {QLatin1String(kMouseLaunchPromotionAddress), QStringLiteral("https://www.quorvikhub.com/promotions/skarn")},
        {QLatin1String(kDeviceAccessHelpDocument), QStringLiteral("DeviceAccess.html")},
        {QLatin1String(QvHelpKeys::kMakerSiteAddress), QStringLiteral("https://www.quorvikhub.com")},
        {QLatin1String(QvHelpKeys::kStoreAddress), QStringLiteral("https://store.quorvikhub.com")},
        {QLatin1String(QvHelpKeys::kFacebookAddress), QStringLiteral("https://www.facebook.com/quorvikhub")},
        {QLatin1String(QvHelpKeys::kTwitterAddress), QStringLiteral("https://twitter.com/quorvikhub")},
        {QLatin1String(QvHelpKeys::kYoutubeAddress), QStringLiteral("https://www.youtube.com/user/quorvikhub")},
        {QLatin1String(QvHelpKeys::kGooglePlusAddress), QStringLiteral("https://plus.google.com/+quorvikhub")},
    };
}

QString MainViewController::settingValue(const QString &key) const
{
    return mUserDefaults->stringValue(key, defaultSettings().value(key).toString());
}

void MainViewController::awakeFromNib()
{
    // 1. The window in the middle of the screen.
    if (mMainWindow) {
        if (QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame = mMainWindow->frameGeometry();
            frame.moveCenter(screen->availableGeometry().center());
            mMainWindow->move(frame.topLeft());
        }
    }
    // 2 to 5. Empty tables and the starting state.
    mConnectedDevices.clear();
    setConnectedDevicesEditionDict({});
    mConnectedDevicesLightingSyncInfo.clear();
    mConnectedDevicesTriColorLightingSyncInfo.clear();
    mConnectedDeviceDefaultSettingsInfo.clear();
    mConnectedDevicesTransportInfo.clear();
    mProductControllerList.clear();
    mCurrentProductController = nullptr;
    mUpdaterPelluxConnectedDevice.clear();
    mNetworkStatusIsOnline = true;
    mOfflineModeFlag = false;
    mOfflineTimeStamp = 0;
    mDeviceHasSWUpdates = false;
    mUserLoginName.clear();
    mRedemptionBannerToUse.clear();
    mRedemptionLinkToUse.clear();
    mRedemptionProductID = 0;
    mDriverNeedsApprovalToLoad = false;
    mAppVerifiedDriverLoadability = false;
    if (auto *label = qobject_cast<QLabel *>(mFeedbackNoNetworkTxt.data())) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(palette);
    }
    mIsQueryingDeviceEdition = false;
    mHasFinishedAddingDeviceToProductSelector = true;

    // 6. The promotion defaults.
    (void)mUserDefaults->setValue(QLatin1String(kBanner55), QLatin1String(kBanner55Value));
    (void)mUserDefaults->setValue(QLatin1String(kLink55), settingValue(QLatin1String(kCorvanePromotionAddress)));
    (void)mUserDefaults->setValue(QLatin1String(kBanner64), QLatin1String(kBanner64Value));
    (void)mUserDefaults->setValue(QLatin1String(kLink64), settingValue(QLatin1String(kMouseLaunchPromotionAddress)));

    // 7, 8. The help tables and the updater's device list.
    mConnectedDevicesInfo.clear();
    mConnectedDevicesSerialNumberInfo.clear();
    mConnectedDevicesFWVersionInfo.clear();
    mConnectedDevicesWithEdition.clear();
    readUpdaterDevicesList();

    // 9, 10.
    setupLoginControls();
    setupProductInstallList();
    setupWarrantyRegistrationTextView();
    setupOpenSecurityAndPrivacyTextView();
    setValueToRedemptionTextView(QString());

    // 11. The tile strip in its holder view.
    createProductSelector();

    // 12. The animations' stand-ins start disabled.
    if (mUpdateButton)
        mUpdateButton->setEnabled(false);
    if (mPulsatingRedemptionButton)
        mPulsatingRedemptionButton->setEnabled(false);

    // 13, 14. The engine link; its replies can arrive from here on.
    mCanListenToDownloadInstallUpdates = false;
    mHasUser = false;
    if (mServices.createPluginInterface) {
        mPluginInterface = std::make_unique<QvPluginInterface>(mServices.poster);
        mPluginInterface->setPluginInterfaceDelegate(this);
        mPluginInterface->setConfiguratorOperationPelluxDelegate(this);
    }

    // 15 to 17.
    if (mChangePasswordOKButton)
        mChangePasswordOKButton->setEnabled(false);
    if (mChangePasswordCancelButton)
        mChangePasswordCancelButton->setEnabled(true);
    if (mLoginUsernameLabel)
        mLoginUsernameLabel->setClickableLabelTextFieldDelegate(this);
    if (mMainView)
        mMainView->hide();
    if (auto *quit = qobject_cast<QAction *>(mQuitQuorvikVelmoraMenuItem.data()))
        quit->setEnabled(true);
    setUpPreferencesLegalTextView();

    // 18. Observers.
    qv::NotificationCenter::defaultCenter().addObserver(
        QLatin1String(kOpenSpecificPlugin),
        [this](const qv::Notification &notification) { openSpecificPlugin(notification.userInfo); }, {}, this);
    qv::DistributedNotificationCenter::defaultCenter().addObserver(
        QLatin1String(kFromUpdater),
        [this](const qv::Notification &notification) {
            rcvOperationFromUpdaterNotification(notification.userInfo, notification.sender);
        },
        this, {}, this);

    // 19. Who is signed in, the connectivity, and that the configurator runs.
    postUpdaterOperation(kOpSignIn);
    setOfflineModeFlag();
    postUpdaterOperation(kOpConnectivity);
    postUpdaterOperation(kOpStarted);

    // 20.
    startWaitForUser();
}

void MainViewController::readUpdaterDevicesList()
{
    mUpdaterDevicesList.reset();
    mSupportedDevicesPIDs.clear();
    const QString path = qv::Paths::map(QLatin1String(kUpdaterDeviceList));
    const QVariant list = qv::PropertyList::readFile(path);
    if (list.typeId() != QMetaType::QVariantMap)
        return;
    QVariantMap devices = list.toMap();
    for (const char *removed : {"USB Hub", "Mousemat", "Microphone", "Headset"})
        devices.remove(QLatin1String(removed));
    for (const char *kind : {"mouse", "Keyboard", "Keypad"}) {
        const QVariant entry = devices.value(QLatin1String(kind));
        if (entry.typeId() != QMetaType::QVariantMap)
            continue;
        for (const QString &key : entry.toMap().keys())
            mSupportedDevicesPIDs.append(key);
    }
    mUpdaterDevicesList = devices;
}

void MainViewController::startWaitForUser()
{
    // The wait runs on the clock of the main queue's timers, so the
    // condition is looked at once, when the time is up.
    QPointer<MainViewController> self(this);
    qv::MainQueueTimer::after(std::chrono::milliseconds(kWaitForUserMs), [self] {
        if (self)
            self->endWaitForUser();
    });
}

void MainViewController::endWaitForUser()
{
    if (mUpdaterConditionLock.lockWhenCondition(1, std::chrono::milliseconds(0)))
        mUpdaterConditionLock.unlockWithCondition(1);
    if (!mHasUser) {
        std::fprintf(stderr, "QuorvikVelmora: the updater confirmed no signed-in user within %d s; ending\n",
                     kWaitForUserMs / 1000);
        terminate();
    }
}

void MainViewController::terminate()
{
    if (mServices.terminate)
        mServices.terminate();
    else
        QCoreApplication::exit(0);
}

void MainViewController::clickCloseButton(QWidget *sender)
{
    resetUserDefaults();
    if (QWidget *window = sender ? sender->window() : nullptr) {
        window->setFocus();
        window->close();
    }
    terminate();
}

void MainViewController::clickMinimizeButton(QWidget *sender)
{
    if (QWidget *window = sender ? sender->window() : nullptr)
        window->showMinimized();
}

void MainViewController::clickHelpButton(QWidget *)
{
    if (!mCurrentProductController)
        return;
    QString help;
    if (!QMetaObject::invokeMethod(mCurrentProductController, "helpFileInfo", Qt::DirectConnection,
                                   Q_RETURN_ARG(QString, help))
        || help.isEmpty())
        return;
    QString folder;
    (void)QMetaObject::invokeMethod(mCurrentProductController, "bundlePath", Qt::DirectConnection,
                                    Q_RETURN_ARG(QString, folder));
    const QUrl target = QvHelpLink::openableTarget(help, folder);
    if (target.isEmpty()) {
        std::fprintf(stderr, "QuorvikVelmora: not opening the help text %s\n", qPrintable(help));
        return;
    }
    QvUrlOpener::open(target);
}

void MainViewController::invalidateMessagePortOfPluginInterface()
{
    // The reply thread may wait for the main thread; it stops waiting.
    mShuttingDown = true;
    if (mPluginInterface)
        mPluginInterface->invalidateMessagePort();
}

void MainViewController::postUpdaterOperation(int operation, const QVariantMap &keys)
{
    if (mServices.poster)
        mServices.poster->post(QvUpdaterChannelPoster::withOperation(keys, operation));
}
