#include "apps/updater/LoginResources/QvLoginViewController.h"

#include "apps/updater/LoginResources/CustomView.h"
#include "apps/updater/LoginResources/QvAccountLinks.h"
#include "apps/updater/LoginResources/QvAccountViewStyle.h"
#include "apps/updater/LoginResources/QvEmailRule.h"
#include "apps/updater/LoginResources/QvLoginViewDelegate.h"
#include "apps/updater/UtilityClasses/QvUpdaterStrings.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithLink.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include <QLabel>
#include <QMenu>
#include <QPropertyAnimation>
#include <QTextDocument>

namespace qv::updater {

namespace {
using Style = QvAccountViewStyle;

QString text(const char *key)
{
    return QvUpdaterStrings::localizedString(QLatin1String(key));
}
} // namespace

QvLoginViewController::QvLoginViewController(QvLoginViewDelegate *delegate, QvLoginNavigationController *navigation)
    : _delegate(delegate)
    , _view(Style::makeView())
{
    QWidget *view = _view.get();
    constexpr int left = 60;
    constexpr int width = Style::kWidth - 2 * left;
    Style::label(view, {0, 46, Style::kWidth, 30}, QStringLiteral("QUORVIK VELMORA"), Style::regularFont(22),
                 Style::lightGrey(), Qt::AlignCenter);
    Style::label(view, {0, 78, Style::kWidth, 20}, QStringLiteral("SIGN IN TO YOUR ACCOUNT"), Style::lightFont(12),
                 Style::lightGrey(), Qt::AlignCenter);
    _txtNewUserMsg1 = Style::label(view, {left, 108, width, 18}, {}, Style::regularFont(11), Style::linkGreen(),
                                   Qt::AlignCenter);
    _txtNewUserMsg2 = Style::label(view, {left, 126, width, 18}, {}, Style::regularFont(11), Style::linkGreen(),
                                   Qt::AlignCenter);
    Style::label(view, {left, 154, width, 18}, QStringLiteral("E-MAIL"), Style::regularFont(11), Style::lightGrey());
    _txtUserEmail = Style::emailField(view, {left, 174, width, 26});
    Style::label(view, {left, 210, width, 18}, QStringLiteral("PASSWORD"), Style::regularFont(11), Style::lightGrey());
    _txtUserPass = Style::passwordField(view, {left, 230, width, 26});
    _btnRemember = Style::checkbox(view, {left, 266, width, 20}, QStringLiteral("REMEMBER ME"));
    _txtLoginStatus = Style::label(view, {left, 292, width, 40}, {}, Style::regularFont(11), Style::errorRed(),
                                   Qt::AlignCenter);
    _btnLogin = Style::button(view, {left, 338, width, 32}, QStringLiteral("LOGIN"));
    textView = Style::linkField(view, {(Style::kWidth - 130) / 2, 380, 130, 22});
    _btnCreateAcct = Style::button(view, {left, 420, width, 32}, QStringLiteral("CREATE ACCOUNT"));

    statusMenu = std::make_unique<QMenu>();
    // The balloon: its text field is laid out when a balloon shows.
    theView = std::make_unique<CustomView>(QRect(0, 0, 213, 40), navigation);
    theTextField = new QLabel(theView.get());
    theTextField->setWordWrap(true);
    theTextField->setFont(Style::regularFont(13));
    theTextField->setGeometry(7, 10, 200, 20);

    connect(_btnLogin, &QvControl::action, this, &QvLoginViewController::clickLogin);
    connect(_btnCreateAcct, &QvControl::action, this, &QvLoginViewController::clickCreate);
    connect(_txtUserPass, &QvControl::action, this, [this] {
        if (_btnLogin->isEnabled())
            clickLogin();
    });
    Style::watchTextChanges(view, [this] { controlTextDidChange(); });
    awakeFromNib();
}

QvLoginViewController::~QvLoginViewController() = default;

void QvLoginViewController::awakeFromNib()
{
    clearLoginDetails();
    clearLoginDetailsAtStartup();
    _btnLogin->setEnabled(false);
}

bool QvLoginViewController::validateEmail(const QString &address)
{
    return QvEmailRule::validateEmail(address);
}

void QvLoginViewController::clickLogin()
{
    _btnLogin->setEnabled(false);
    _btnCreateAcct->setEnabled(false);
    const QString email = _txtUserEmail->stringValue();
    const QString password = _txtUserPass->stringValue();
    const QString trimmedEmail = email.trimmed();
    const bool valid = !trimmedEmail.isEmpty() && !password.trimmed().isEmpty() && validateEmail(trimmedEmail);
    if (valid) {
        QVariantMap data {{QStringLiteral("ID"), email},
                          {QStringLiteral("Password"), password},
                          {QStringLiteral("Remember Me Value"), Style::isOn(*_btnRemember) ? 1 : 0}};
        if (statusMenu)
            data.insert(QStringLiteral("StatusMenu"), QVariant::fromValue<QObject *>(statusMenu.get()));
        if (theView)
            data.insert(QStringLiteral("TheView"), QVariant::fromValue<QObject *>(theView.get()));
        if (theTextField)
            data.insert(QStringLiteral("TheTextField"), QVariant::fromValue<QObject *>(theTextField));
        _loginSuccessful = true;
        if (_delegate) {
            _delegate->switchView(3);
            _delegate->actionFromController(1, data);
        }
    } else {
        showInvalidLoginMessage(text("lkeyInvalidPass"));
        _loginSuccessful = false;
    }
    if (QWidget *focused = _view->focusWidget())
        focused->clearFocus();
}

void QvLoginViewController::clickCreate()
{
    clearLoginDetails();
    if (_delegate)
        _delegate->switchView(1);
}

void QvLoginViewController::clickUpdate()
{
    if (_delegate)
        _delegate->switchView(2);
}

void QvLoginViewController::clickForgetPassword()
{
    (void)QvAccountLinks::open(QvAccountLinks::passwordResetLink());
}

void QvLoginViewController::checkForUpdates()
{
    if (_delegate)
        _delegate->actionFromController(3, {});
}

void QvLoginViewController::initializeControls()
{
    showConfirmAddressMessage(false);
    _btnRemember->setState(1);
}

void QvLoginViewController::showConfirmAddressMessage(bool show)
{
    if (show) {
        _txtNewUserMsg1->setText(text("lkeyConfirmRegister1"));
        _txtNewUserMsg2->setText(text("lkeyConfirmRegister2"));
        _btnLogin->setEnabled(true);
    } else {
        _txtNewUserMsg1->clear();
        _txtNewUserMsg2->clear();
    }
}

void QvLoginViewController::setUserEmail(const QString &value)
{
    Style::setText(*_txtUserEmail, value);
}

void QvLoginViewController::setUserPass(const QString &value)
{
    Style::setText(*_txtUserPass, value);
}

void QvLoginViewController::disappearLoginMessage()
{
    _txtLoginStatus->clear();
}

void QvLoginViewController::showInvalidLoginMessage(const QString &message)
{
    if (message.isNull())
        return;
    shakeTheWindow();
    _txtLoginStatus->setText(message);
    setErrorBackgrounds(true);
    _btnCreateAcct->setEnabled(true);
    Style::setText(*_txtUserPass, {});
}

void QvLoginViewController::clearNetworkError()
{
    Style::setText(*_txtUserEmail, {});
    Style::setText(*_txtUserPass, {});
    _txtLoginStatus->clear();
    setErrorBackgrounds(false);
}

void QvLoginViewController::shakeTheWindow()
{
    QWidget *window = _delegate ? _delegate->getMainWindow() : nullptr;
    ++_shakeCount;
    if (window) {
        if (_shake)
            _shake->stop();
        const QPoint origin = window->pos();
        const int distance = std::max(1, int(0.02 * window->width()));
        auto *shake = new QPropertyAnimation(window, "pos", window);
        shake->setDuration(100);
        shake->setLoopCount(4);
        shake->setKeyValueAt(0.0, origin);
        shake->setKeyValueAt(0.25, origin - QPoint(distance, 0));
        shake->setKeyValueAt(0.75, origin + QPoint(distance, 0));
        shake->setKeyValueAt(1.0, origin);
        _shake = shake;
        shake->start(QAbstractAnimation::DeleteWhenStopped);
    }
    _btnCreateAcct->setEnabled(true);
}

void QvLoginViewController::setupForgotPasswordLink()
{
    auto document = Style::linkText(QStringLiteral("Forgot Password?"), QvAccountLinks::passwordResetLink(),
                                    Style::regularFont(12));
    textView->setAttributedStringValue(*document);
    textView->setTextFieldWithLinkDelegate(&_linkOpener);
}

void QvLoginViewController::controlTextDidChange()
{
    _btnLogin->setEnabled(!_txtUserEmail->stringValue().isEmpty() && !_txtUserPass->stringValue().isEmpty());
}

void QvLoginViewController::clearLoginDetails()
{
    Style::setText(*_txtUserEmail, {});
    Style::setText(*_txtUserPass, {});
    _txtNewUserMsg1->clear();
    _txtNewUserMsg2->clear();
    _btnRemember->setState(1);
    enableCreateAccount();
}

void QvLoginViewController::clearLoginDetailsAtStartup()
{
    _txtLoginStatus->clear();
    Style::setText(*_txtUserEmail, {});
    Style::setText(*_txtUserPass, {});
    setErrorBackgrounds(false);
    if (QWidget *focused = _view->focusWidget())
        focused->clearFocus();
}

void QvLoginViewController::enableCreateAccount()
{
    _txtLoginStatus->clear();
    setErrorBackgrounds(false);
    _btnCreateAcct->setEnabled(true);
}

void QvLoginViewController::makeEmailFirstResponder()
{
    if (_view->isVisible())
        _txtUserEmail->becomeFirstResponder();
}

void QvLoginViewController::setErrorBackgrounds(bool error)
{
    _txtUserEmail->setToErrorBackground(error);
    _txtUserPass->setToErrorBackground(error);
}

} // namespace qv::updater
