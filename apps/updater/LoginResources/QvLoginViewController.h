#pragma once
// The sign-in view: e-mail and password fields, remember-me, Login, Create
// Account, "Forgot Password?" and the message lines; it also holds the
// status menu and the balloon's view and text field. Valid input goes to
// the delegate as UI action 1 behind the progress view; invalid input shakes
// the window and stays here. Built in code; main thread.
#include "apps/updater/LoginResources/QvLinkOpener.h"

#include <QObject>
#include <QPropertyAnimation>
#include <QPointer>
#include <QString>

#include <memory>

class QLabel;
class QMenu;
class QWidget;
class QvEditableTextField;
class QvPlainButton;
class QvSecureTextField;
class QvTextFieldWithLink;

namespace qv::updater {

class CustomView;
class QvLoginNavigationController;
class QvLoginViewDelegate;

class QvLoginViewController : public QObject
{
    Q_OBJECT

public:
    // The balloon view is made with the navigation controller as its controller.
    QvLoginViewController(QvLoginViewDelegate *delegate, QvLoginNavigationController *navigation);
    ~QvLoginViewController() override;

    [[nodiscard]] QWidget *view() const { return _view.get(); }

    void clickLogin();
    void clickCreate();
    void clickUpdate();
    void clickForgetPassword();
    void checkForUpdates();
    void initializeControls();
    void showConfirmAddressMessage(bool show);
    [[nodiscard]] QMenu *getTheStatusMenu() const { return statusMenu.get(); }
    void setUserEmail(const QString &text);
    void setUserPass(const QString &text);
    void disappearLoginMessage();
    // Nothing for a null text.
    void showInvalidLoginMessage(const QString &text);
    void clearNetworkError();
    void shakeTheWindow();
    void setupForgotPasswordLink();
    void controlTextDidChange();
    void clearLoginDetails();
    void clearLoginDetailsAtStartup();
    [[nodiscard]] static bool validateEmail(const QString &address);
    void enableCreateAccount();
    void makeEmailFirstResponder();

    // Controls.
    QvEditableTextField *_txtUserEmail = nullptr;
    QvSecureTextField *_txtUserPass = nullptr;
    QvPlainButton *_btnRemember = nullptr;
    QvPlainButton *_btnLogin = nullptr;
    QvPlainButton *_btnCreateAcct = nullptr;
    QvTextFieldWithLink *textView = nullptr; // the "Forgot Password?" link
    QLabel *_txtLoginStatus = nullptr;
    QLabel *_txtNewUserMsg1 = nullptr;
    QLabel *_txtNewUserMsg2 = nullptr;
    std::unique_ptr<QMenu> statusMenu;
    std::unique_ptr<CustomView> theView;
    QLabel *theTextField = nullptr; // inside theView
    bool _loginSuccessful = false;

    // The shake of the last invalid attempt, while it plays.
    [[nodiscard]] QPropertyAnimation *shakeAnimation() const { return _shake; }
    [[nodiscard]] int shakeCount() const { return _shakeCount; }

private:
    void awakeFromNib();
    void setErrorBackgrounds(bool error);

    QvLoginViewDelegate *_delegate; // not owned
    std::unique_ptr<QWidget> _view;
    QvLinkOpener _linkOpener;
    QPointer<QPropertyAnimation> _shake;
    int _shakeCount = 0;
};

} // namespace qv::updater
