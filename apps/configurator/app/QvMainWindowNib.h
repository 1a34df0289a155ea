#pragma once
// The configurator's main nib, built in code: the main window (a
// QvBigWindow) with the views, labels and buttons the controller's outlets
// name, and the window buttons wired to the controller. Main thread.

#include <QPointer>

class QAction;
class QLabel;
class QMenu;
class QWidget;
class QvBigWindow;
class QvBreathingButton;
class QvCircularProgressView;
class QvClickableLabelTextField;
class QvLoginPopUpButton;
class QvPlainButton;

class QvMainWindowNib
{
public:
    static constexpr int kWidth = 960;
    static constexpr int kHeight = 640;
    // The loading spinner's side.
    static constexpr int kSpinnerSize = 40;

    QvMainWindowNib();
    ~QvMainWindowNib();
    QvMainWindowNib(const QvMainWindowNib &) = delete;
    QvMainWindowNib &operator=(const QvMainWindowNib &) = delete;

    QPointer<QvBigWindow> window;
    QPointer<QWidget> mainView;
    QPointer<QWidget> productSelectorHolderView;
    QPointer<QvPlainButton> closeButton, minimizeButton, helpButton;
    QPointer<QvLoginPopUpButton> loginPopUpButton;
    QPointer<QvClickableLabelTextField> loginUsernameLabel;
    QPointer<QLabel> userConnectivityStatusIcon;
    QPointer<QLabel> connectQuorvikDeviceLabel;
    QPointer<QvCircularProgressView> loadSettingsProgressView;
    QPointer<QvBreathingButton> updateButton, pulsatingRedemptionButton;
    QPointer<QWidget> approvalRequiredBorderView;
    QPointer<QLabel> approvalRequiredMessageTxt;
    QPointer<QLabel> securityAndPrivacyTextView;
    QPointer<QLabel> feedbackNoNetworkTxt;
    QPointer<QvPlainButton> changePasswordOKButton, changePasswordCancelButton;
    // The application menu and its Quit item (Ctrl+Q, also while the menu is closed).
    QPointer<QMenu> quorvikVelmoraMenu;
    QPointer<QAction> quitMenuItem;
    // Holds the prompts' controls until their windows are built.
    QPointer<QWidget> promptControls;
};
