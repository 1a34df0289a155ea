#include "apps/updater/LoginResources/QvLoginNavigationController.h"

#include "apps/updater/LoginResources/CustomView.h"
#include "apps/updater/LoginResources/QvAccountLockedViewController.h"
#include "apps/updater/LoginResources/QvLoginNavigationDelegate.h"
#include "apps/updater/LoginResources/QvLoginViewController.h"
#include "apps/updater/LoginResources/QvProgressViewController.h"
#include "apps/updater/LoginResources/QvRegisterViewController.h"
#include "apps/updater/LoginResources/QvStatusBalloon.h"
#include "apps/updater/LoginResources/QvStatusItem.h"
#include "apps/updater/MainClasses/QvConfiguratorControl.h"
#include "apps/updater/MainClasses/QvDeviceInfo.h"
#include "apps/updater/MainClasses/QvDeviceManager.h"
#include "apps/updater/QvUpdaterConstants.h"
#include "apps/updater/UpdateWindows/QvFirmwareUpdaterUIController.h"
#include "apps/updater/UpdateWindows/QvProductUpdaterController.h"
#include "apps/updater/UtilityClasses/QvUpdaterStrings.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWidget>

namespace qv::updater {

namespace {

const QString kCommand = QLatin1String(constants::kCommandKey);
const QString kReturnStatus = QLatin1String(constants::kReturnStatusKey);
const QString kMessage = QLatin1String(constants::kMessageKey);
const QString kData = QLatin1String(constants::kDataKey);

} // namespace

QvLoginNavigationController::QvLoginNavigationController(QWidget *window, QvLoginNavigationDelegate *delegate,
                                                         Services services)
    : _navigationWindow(window)
    , _delegate(delegate)
    , _services(services)
    , _view(std::make_unique<QWidget>())
{
    _view->resize(window ? window->size() : QSize(420, 520));
    _loginViewController = std::make_unique<QvLoginViewController>(this, this);
    _registerViewController = std::make_unique<QvRegisterViewController>(this);
    _accountLockedViewController = std::make_unique<QvAccountLockedViewController>(this);
    _progressViewController = std::make_unique<QvProgressViewController>();
    _productUpdaterController = std::make_unique<QvProductUpdaterController>(QvProductUpdaterController::Services {
        [configurator = _services.configurator] {
            if (configurator)
                (void)configurator->launch();
        },
        _services.reboot});
    _productUpdaterController->set_delegate(this);
    _firmwareUpdaterController = std::make_unique<QvFirmwareUpdaterUIController>();
    _firmwareUpdaterController->set_delegate(this);
    _firmwareUpdaterController->restoreWindow();
    // The sign-in view's balloon serves until an action hands over another.
    theView = _loginViewController->theView.get();
    theTextField = _loginViewController->theTextField;
    if (window && window->screen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(window->screen()->availableGeometry().center());
        window->move(frame.topLeft());
    }

    auto &centre = qv::NotificationCenter::defaultCenter();
    _signalsObserver = centre.addObserver(
        QLatin1String(constants::kSignalsFromMainDelegate),
        [this](const qv::Notification &notification) {
            if (QThread::currentThread() == thread()) {
                messageFromMainApp(notification.userInfo);
                return;
            }
            QMetaObject::invokeMethod(
                this, [this, info = notification.userInfo] { messageFromMainApp(info); }, Qt::QueuedConnection);
        },
        {}, this);
    _balloonObserver = centre.addObserver(
        QLatin1String(CustomView::kClickedNotification),
        [this](const qv::Notification &) {
            QMetaObject::invokeMethod(this, [this] { ballonNotificationClicked(); }, Qt::AutoConnection);
        },
        {}, this);

    showInContainer(_loginViewController->view());
    _loginViewController->initializeControls();
    setupStatusItem();
    _loginViewController->setupForgotPasswordLink();
}

QvLoginNavigationController::~QvLoginNavigationController()
{
    qv::NotificationCenter::defaultCenter().removeObservers(this);
    // A replaced or faded balloon waits for a deferred delete that may never
    // come before this goes; its timer and fade would then call into a
    // controller that is gone.
    for (const QPointer<QvStatusBalloon> &balloon : std::as_const(_balloons))
        delete balloon.data();
}

const QvDeviceManager &QvLoginNavigationController::deviceManager() const
{
    return _services.deviceManager ? *_services.deviceManager : QvDeviceManager::sharedDeviceManager();
}

const QvDeviceInfo &QvLoginNavigationController::deviceInfo() const
{
    return _services.deviceInfo ? *_services.deviceInfo : QvDeviceInfo::sharedDeviceInfo();
}

void QvLoginNavigationController::showInContainer(QWidget *view)
{
    if (!view || view == _currentView)
        return;
    if (_currentView)
        _currentView->hide();
    view->setParent(_view.get());
    view->move(0, 0);
    view->show();
    _currentView = view;
}

void QvLoginNavigationController::showHideCloseButton(bool hidden)
{
    if (_delegate)
        _delegate->showHideCloseButton(hidden);
}

void QvLoginNavigationController::setProgressText(const char *text)
{
    if (_progressViewController)
        _progressViewController->updateProgressMsgWithString(QLatin1String(text));
}

void QvLoginNavigationController::switchView(int view)
{
    switch (view) {
    case 0:
    case 7:
        if (!_loginViewController)
            _loginViewController = std::make_unique<QvLoginViewController>(this, this);
        _loginViewController->disappearLoginMessage();
        _loginViewController->clearLoginDetails();
        showInContainer(_loginViewController->view());
        _loginViewController->makeEmailFirstResponder();
        if (_statusItem)
            _statusItem->setToolTip(QLatin1String(kNotLoggedIn));
        mIsLoggedIn = false;
        break;
    case 1:
        if (!_registerViewController)
            _registerViewController = std::make_unique<QvRegisterViewController>(this);
        showInContainer(_registerViewController->view());
        _registerViewController->resetRegisterFields();
        _registerViewController->makeEmailFirstResponder();
        break;
    case 3:
        if (!_progressViewController)
            _progressViewController = std::make_unique<QvProgressViewController>();
        showHideCloseButton(true);
        showInContainer(_progressViewController->view());
        break;
    case 6:
        if (!_accountLockedViewController)
            _accountLockedViewController = std::make_unique<QvAccountLockedViewController>(this);
        showInContainer(_accountLockedViewController->view());
        break;
    case 2:
    case 5:
        // The update windows are windows of their own; the login window
        // steps aside while one shows.
        if (view == 2)
            _productUpdaterController->showWindow();
        else
            _firmwareUpdaterController->showWindow();
        if (_navigationWindow)
            _navigationWindow->hide();
        break;
    default:
        break;
    }
}

void QvLoginNavigationController::actionFromController(int action, const QVariantMap &data)
{
    if (_delegate)
        _delegate->actionFromUI(action, data);
    // An action that carries no balloon view leaves the last one in place.
    if (auto *view = qobject_cast<QWidget *>(data.value(QStringLiteral("TheView")).value<QObject *>()))
        theView = view;
    if (auto *field = qobject_cast<QLabel *>(data.value(QStringLiteral("TheTextField")).value<QObject *>()))
        theTextField = field;
}

void QvLoginNavigationController::showLoginWindow()
{
    fadeInLoginWindow();
    if (_navigationWindow) {
        _navigationWindow->show();
        _navigationWindow->raise();
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            devicesAndProfilesDict.clear();
            setupStatusMenuItems();
            if (_statusItem)
                _statusItem->setToolTip(QLatin1String(kNotLoggedIn));
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (_navigationWindow)
                _navigationWindow->activateWindow();
        },
        Qt::QueuedConnection);
}

void QvLoginNavigationController::fadeLoginWindow(std::function<void()> done)
{
    const auto finish = [this, done = std::move(done)] {
        if (_navigationWindow)
            _navigationWindow->hide();
        mIsLoggedIn = true;
        if (done)
            done();
    };
    if (!_navigationWindow || !_navigationWindow->isVisible()) {
        if (_navigationWindow)
            _navigationWindow->setWindowOpacity(0.0);
        finish();
        return;
    }
    if (_fade)
        _fade->stop();
    auto *fade = new QPropertyAnimation(_navigationWindow, "windowOpacity", this);
    fade->setDuration(int(kFadeDuration.count()));
    fade->setStartValue(_navigationWindow->windowOpacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, finish);
    _fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

void QvLoginNavigationController::fadeInLoginWindow()
{
    if (_fade)
        _fade->stop();
    if (_navigationWindow)
        _navigationWindow->setWindowOpacity(1.0);
}

void QvLoginNavigationController::removeProgressViewForLogin()
{
    if (!_loginViewController)
        _loginViewController = std::make_unique<QvLoginViewController>(this, this);
    _loginViewController->disappearLoginMessage();
    showInContainer(_loginViewController->view());
}

void QvLoginNavigationController::initializeLoginControllers()
{
    if (!_progressViewController)
        _progressViewController = std::make_unique<QvProgressViewController>();
    if (!_registerViewController)
        _registerViewController = std::make_unique<QvRegisterViewController>(this);
    if (!_accountLockedViewController)
        _accountLockedViewController = std::make_unique<QvAccountLockedViewController>(this);
}

void QvLoginNavigationController::destoryLoginControllers()
{
    const auto isShown = [this](const auto &controller) { return controller && controller->view() == _currentView; };
    if (!isShown(_progressViewController))
        _progressViewController.reset();
    if (!isShown(_registerViewController))
        _registerViewController.reset();
}

void QvLoginNavigationController::clearLoginData()
{
    if (_loginViewController)
        _loginViewController->clearLoginDetails();
}

void QvLoginNavigationController::beginHold()
{
    ++_holds;
}

void QvLoginNavigationController::endHold()
{
    if (_holds > 0)
        --_holds;
    while (_holds == 0 && !_heldCommands.isEmpty())
        carryOut(_heldCommands.takeFirst());
}

void QvLoginNavigationController::messageFromMainApp(const QVariantMap &userInfo)
{
    if (userInfo.isEmpty() || !userInfo.contains(kCommand))
        return;
    if (_holds > 0) {
        _heldCommands.append(userInfo);
        return;
    }
    carryOut(userInfo);
}

void QvLoginNavigationController::carryOut(const QVariantMap &userInfo)
{
    const int command = userInfo.value(kCommand).toInt();
    const auto localized = [&] { return QvUpdaterStrings::localizedString(userInfo.value(kMessage).toString()); };
    switch (command) {
    case 0:
        if (_registerViewController)
            _registerViewController->enableButtons(true);
        if (userInfo.value(kReturnStatus).toInt() == 1) {
            switchView(0);
            _loginViewController->showConfirmAddressMessage(true);
            _loginViewController->disappearLoginMessage();
            _loginViewController->setUserEmail(userInfo.value(QStringLiteral("Name")).toString());
            _loginViewController->setUserPass(userInfo.value(QStringLiteral("Password")).toString());
        } else {
            showHideCloseButton(false);
            if (_registerViewController)
                _registerViewController->showLoginStatus(localized());
        }
        break;
    case 1:
        if (userInfo.value(kReturnStatus).toInt() == -1) {
            removeProgressViewForLogin();
            showHideCloseButton(false);
            const QString message = localized();
            if (message.contains(QLatin1String("LOCKED")))
                switchView(6);
            else
                _loginViewController->showInvalidLoginMessage(message);
            setProgressText(QvProgressViewController::kVerifying);
            _loginViewController->makeEmailFirstResponder();
        } else {
            mNeedToLaunchConfigApp = true;
            _loginViewController->enableCreateAccount();
            clearLoginData();
            if (_statusItem)
                _statusItem->setToolTip(QStringLiteral("%1 %2").arg(QLatin1String(kLoggedInAs),
                                                                    userInfo.value(kData).toString()));
        }
        break;
    case 4: showBalloon(QStringLiteral("Download in progress...")); break;
    case 5: showBalloon(QStringLiteral("Installing components...")); break;
    case 6: showBalloon(QStringLiteral("Installation has completed.")); break;
    case 7:
        showLoginWindow();
        _loginViewController->clearLoginDetails();
        _loginViewController->makeEmailFirstResponder();
        mIsLoggedIn = false;
        break;
    case 8: {
        const QVariantMap data = userInfo.value(kData).toMap();
        QMetaObject::invokeMethod(
            this,
            [this, data] {
                devicesAndProfilesDict = data;
                setupStatusMenuItems();
                if (_statusItem)
                    _statusItem->setEnabled(true);
            },
            Qt::QueuedConnection);
        break;
    }
    case 10:
    case 20:
        if (_statusItem)
            _statusItem->setEnabled(false);
        switchView(command == 10 ? 2 : 5);
        if (command == 10)
            _productUpdaterController->doUpdateAndAnimateProgressBarWithDetails(userInfo);
        else
            _firmwareUpdaterController->updateProgressBarStatus(userInfo);
        break;
    case 11:
        showHideCloseButton(true);
        setProgressText(QvProgressViewController::kSyncingFromCloud);
        break;
    case 12: {
        if (userInfo.value(kData).toBool())
            mNeedToLaunchConfigApp = false;
        if (!mNeedToLaunchConfigApp) {
            if (_statusItem)
                _statusItem->setEnabled(true);
            break;
        }
        mNeedToLaunchConfigApp = false;
        // The commands that follow wait for the fade, as they would behind
        // a blocking one.
        beginHold();
        fadeLoginWindow([this] {
            removeProgressViewForLogin();
            showHideCloseButton(false);
            if (_services.configurator)
                (void)_services.configurator->launch();
            if (_progressViewController) {
                _progressViewController->stopAnimation();
                setProgressText(QvProgressViewController::kVerifying);
            }
            destoryLoginControllers();
            if (_statusItem)
                _statusItem->setEnabled(true);
            endHold();
        });
        break;
    }
    case 13:
        switchView(3);
        showLoginWindow();
        if (_statusItem)
            _statusItem->setEnabled(false);
        showHideCloseButton(true);
        setProgressText(QvProgressViewController::kSyncingToCloud);
        break;
    case 14:
        removeProgressViewForLogin();
        if (_statusItem)
            _statusItem->setEnabled(true);
        showHideCloseButton(false);
        setProgressText(QvProgressViewController::kVerifying);
        break;
    case 15:
        if (_statusItem)
            _statusItem->setEnabled(true);
        switchView(0);
        _loginViewController->clearLoginDetails();
        _loginViewController->clearLoginDetailsAtStartup();
        _loginViewController->makeEmailFirstResponder();
        mIsLoggedIn = false;
        break;
    case 16:
        if (_statusItem)
            _statusItem->setEnabled(true);
        _productUpdaterController->cancelUpdate();
        break;
    case 18: showBalloon(QStringLiteral("Cannot proceed. Server error.")); break;
    case 22: initializeLoginControllers(); break;
    case 23:
        if (_statusItem)
            _statusItem->setEnabled(true);
        _loginViewController->clearNetworkError();
        break;
    case 25: {
        showBalloon(QStringLiteral("%1 detected.").arg(userInfo.value(QStringLiteral("Active Attached Device")).toString()));
        // A pause after the device balloon, without holding the thread.
        beginHold();
        QTimer::singleShot(kDeviceBalloonPause, this, [this] { endHold(); });
        break;
    }
    case 26: showBalloon(QStringLiteral("A new update for Quorvik Velmora is available. Click to update.")); break;
    default: break;
    }
}

} // namespace qv::updater
