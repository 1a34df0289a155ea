#pragma once
// The login window's controller: puts one of the four account views into
// the window and swaps them, relays the views' UI actions to the
// application delegate, and carries out the numbered commands of "Signals
// from Main Delegate". It owns the status item, its menu and the balloons
// (QvLoginNavigationController+StatusMenu.cpp, +Balloon.cpp).
//
// Nothing here holds the main thread: the fade-out and the pause after a
// device balloon are a timer and an animation, and the commands that arrive
// meanwhile wait in order until they end. Main thread.
#include "apps/updater/LoginResources/QvLoginViewDelegate.h"
#include "apps/updater/LoginResources/QvStatusBalloon.h"
#include "apps/updater/UpdateWindows/QvFWUIUpdaterDelegate.h"
#include "apps/updater/UpdateWindows/QvProductUpdaterDelegate.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>
#include <QObject>
#include <QPropertyAnimation>
#include <QPointer>
#include <QRect>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;

namespace qv {
class SystemReboot;
}

namespace qv::updater {

class QvAccountLockedViewController;
class QvConfiguratorControl;
class QvDeviceInfo;
class QvDeviceManager;
class QvFirmwareUpdaterUIController;
class QvProductUpdaterController;
class QvLoginNavigationDelegate;
class QvLoginViewController;
class QvProgressViewController;
class QvRegisterViewController;
class QvStatusItem;

class QvLoginNavigationController : public QObject,
                                    public QvLoginViewDelegate,
                                    public QvProductUpdaterDelegate,
                                    public QvFWUIUpdaterDelegate
{
    Q_OBJECT

public:
    static constexpr char kNotLoggedIn[] = "Quorvik Velmora Configuration not logged in";
    static constexpr char kLoggedInAs[] = "Quorvik Velmora Configuration logged in as";
    static constexpr char kOpenItemTitle[] = "Open Quorvik Velmora";
    static constexpr auto kDeviceBalloonPause = std::chrono::milliseconds(1000);
    static constexpr auto kFadeDuration = std::chrono::milliseconds(350);
    static constexpr auto kBalloonWait = std::chrono::seconds(5);

    struct Services
    {
        QvConfiguratorControl *configurator = nullptr; // not owned; none: nothing is opened or quit
        const QvDeviceManager *deviceManager = nullptr; // the shared one when null
        const QvDeviceInfo *deviceInfo = nullptr;       // the shared one when null
        qv::SystemReboot *reboot = nullptr;             // not owned; none: the update window asks no restart
    };

    // The window and the delegate are not owned; the window outlives this.
    QvLoginNavigationController(QWidget *window, QvLoginNavigationDelegate *delegate, Services services);
    ~QvLoginNavigationController() override;

    // The container of the account views, for the window's content.
    [[nodiscard]] QWidget *view() const { return _view.get(); }

    // One command of "Signals from Main Delegate".
    void messageFromMainApp(const QVariantMap &userInfo);
    void switchView(int view) override;
    void actionFromController(int action, const QVariantMap &data) override;
    QWidget *getMainWindow() override { return _navigationWindow; }
    void showLoginWindow() override;
    // Fades out without holding the thread; then calls done.
    void fadeLoginWindow(std::function<void()> done = {});
    void fadeInLoginWindow();
    void removeProgressViewForLogin();
    void initializeLoginControllers();
    void destoryLoginControllers();
    void clearLoginData();

    // The status item and its menu.
    void setupStatusItem();
    void setupStatusMenuItems();
    void switchProfile(QAction *item);
    void menuSettingModified(QAction *item);
    void openQuorvikVelmora();
    [[nodiscard]] QRect statusItemFrame() const;

    // Balloons.
    void showDownloadingInProgress();
    void toggleAttachedWindowAtPoint(QPoint point);
    void doLoopInBackground(QvStatusBalloon *balloon);
    void ballonNotificationClicked();

    [[nodiscard]] QvLoginViewController *loginViewController() const { return _loginViewController.get(); }
    [[nodiscard]] QvRegisterViewController *registerViewController() const { return _registerViewController.get(); }
    [[nodiscard]] QvProgressViewController *progressViewController() const { return _progressViewController.get(); }
    [[nodiscard]] QvAccountLockedViewController *accountLockedViewController() const
    {
        return _accountLockedViewController.get();
    }
    [[nodiscard]] QvProductUpdaterController *productUpdaterController() const
    {
        return _productUpdaterController.get();
    }
    [[nodiscard]] QvFirmwareUpdaterUIController *firmwareUpdaterController() const
    {
        return _firmwareUpdaterController.get();
    }
    // The account view in the window.
    [[nodiscard]] QWidget *currentView() const { return _currentView; }
    [[nodiscard]] QvStatusItem *statusItem() const { return _statusItem.get(); }
    [[nodiscard]] QvStatusBalloon *attachedWindow() const { return _attachedWindow; }
    [[nodiscard]] QWidget *balloonView() const { return theView; }
    [[nodiscard]] QLabel *balloonTextField() const { return theTextField; }
    [[nodiscard]] bool isHoldingCommands() const { return _holds > 0; }
    // The balloon's wait (tests shorten it).
    void setBalloonWait(std::chrono::milliseconds wait) { _balloonWait = wait; }

    QVariantMap devicesAndProfilesDict;
    QString theStatusMessage;
    bool mNeedToLaunchConfigApp = false;
    bool mIsLoggedIn = false;
    int mWaitingDuration = 0;

private:
    void carryOut(const QVariantMap &userInfo);
    void showInContainer(QWidget *view);
    void showBalloon(const QString &text);
    // Commands wait while a hold lasts; the last release runs them in order.
    void beginHold();
    void endHold();
    void showHideCloseButton(bool hidden);
    void setProgressText(const char *text);
    [[nodiscard]] QString deviceNameForEntry(const QAction *item, const QVariantMap &entry, bool pairedStep) const;
    [[nodiscard]] const QvDeviceManager &deviceManager() const;
    [[nodiscard]] const QvDeviceInfo &deviceInfo() const;

    QWidget *_navigationWindow;           // not owned
    QvLoginNavigationDelegate *_delegate; // not owned
    Services _services;
    std::unique_ptr<QWidget> _view;
    QPointer<QWidget> _currentView;
    std::unique_ptr<QvLoginViewController> _loginViewController;
    std::unique_ptr<QvRegisterViewController> _registerViewController;
    std::unique_ptr<QvAccountLockedViewController> _accountLockedViewController;
    std::unique_ptr<QvProgressViewController> _progressViewController;
    std::unique_ptr<QvProductUpdaterController> _productUpdaterController;
    std::unique_ptr<QvFirmwareUpdaterUIController> _firmwareUpdaterController;
    std::unique_ptr<QvStatusItem> _statusItem;
    QPointer<QWidget> theView;
    QPointer<QLabel> theTextField;
    QPointer<QvStatusBalloon> _attachedWindow;
    // Every balloon shown and not yet deleted, the replaced and faded ones
    // included (they go with deleteLater): their waits call back into this,
    // so none may outlive it.
    QList<QPointer<QvStatusBalloon>> _balloons;
    std::unique_ptr<QWidget> _balloonAnchor; // the one anchor of every balloon
    QPointer<QPropertyAnimation> _fade;
    std::chrono::milliseconds _balloonWait = kBalloonWait;
    int _holds = 0;
    QList<QVariantMap> _heldCommands;
    qv::ObserverId _signalsObserver = 0;
    qv::ObserverId _balloonObserver = 0;
};

} // namespace qv::updater
