#include "apps/updater/LoginResources/QvRegisterViewController.h"

#include "apps/updater/LoginResources/QvAccountLinks.h"
#include "apps/updater/LoginResources/QvAccountViewDelegate.h"
#include "apps/updater/LoginResources/QvAccountViewStyle.h"
#include "apps/updater/LoginResources/QvEmailRule.h"
#include "apps/updater/UtilityClasses/QvUpdaterStrings.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvEditableTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvSecureTextField.h"
#include "frameworks/skin-toolkit/Classes/TextFields/QvTextFieldWithLink.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include <QLabel>
#include <QTextDocument>

namespace qv::updater {

namespace {
using Style = QvAccountViewStyle;

QString text(const char *key)
{
    return QvUpdaterStrings::localizedString(QLatin1String(key));
}
} // namespace

QvRegisterViewController::QvRegisterViewController(QvAccountViewDelegate *delegate)
    : _delegate(delegate)
    , _view(Style::makeView())
{
    QWidget *view = _view.get();
    constexpr int left = 60;
    constexpr int width = Style::kWidth - 2 * left;
    Style::label(view, {0, 46, Style::kWidth, 30}, QStringLiteral("CREATE ACCOUNT"), Style::regularFont(22),
                 Style::lightGrey(), Qt::AlignCenter);
    Style::label(view, {left, 100, width, 18}, QStringLiteral("E-MAIL"), Style::regularFont(11), Style::lightGrey());
    _txtUserEmail = Style::emailField(view, {left, 120, width, 26});
    _txtAcctStat = Style::label(view, {left, 148, width, 30}, {}, Style::regularFont(10), Style::errorRed());
    Style::label(view, {left, 180, width, 18}, QStringLiteral("PASSWORD"), Style::regularFont(11), Style::lightGrey());
    _txtpass1 = Style::passwordField(view, {left, 200, width, 26});
    Style::label(view, {left, 234, width, 18}, QStringLiteral("CONFIRM PASSWORD"), Style::regularFont(11),
                 Style::lightGrey());
    _txtpass2 = Style::passwordField(view, {left, 254, width, 26});
    _txtPassStat = Style::label(view, {left, 282, width, 30}, {}, Style::regularFont(10), Style::errorRed());
    // The agreement sentence takes the window's width; it may wrap once.
    _btnAgreeCheck = Style::checkbox(view, {left - 20, 318, 22, 20}, {});
    _termsAndConditionsTextField = Style::linkField(view, {left + 4, 318, width + 16, 30});
    _subscriptionTextView = Style::linkField(view, {left, 352, width / 2, 18});
    _policyTextView = Style::linkField(view, {left + width / 2, 352, width / 2, 18});
    _btnCreate = Style::button(view, {left, 384, width, 32}, QStringLiteral("CREATE"));
    _btnCancel = Style::button(view, {left, 426, width, 32}, QStringLiteral("CANCEL"));

    connect(_btnCreate, &QvControl::action, this, &QvRegisterViewController::clickCreate);
    connect(_btnCancel, &QvControl::action, this, &QvRegisterViewController::clickCancel);
    connect(_btnAgreeCheck, &QvControl::action, this, &QvRegisterViewController::clickAgree);
    Style::watchTextChanges(view, [this] { controlTextDidChange(); });
    awakeFromNib();
}

QvRegisterViewController::~QvRegisterViewController() = default;

void QvRegisterViewController::awakeFromNib()
{
    setupTermsAndConditionLinks();
    setupSubscriptionLink();
    setupPolicyLink();
    enableButtons(true);
    clearFields();
    clickAgree();
}

bool QvRegisterViewController::validateEmail(const QString &address)
{
    return QvEmailRule::validateEmail(address);
}

void QvRegisterViewController::clearFields()
{
    Style::setText(*_txtUserEmail, {});
    Style::setText(*_txtpass1, {});
    Style::setText(*_txtpass2, {});
}

void QvRegisterViewController::enableButtons(bool enabled)
{
    _btnCreate->setEnabled(enabled);
    _btnCancel->setEnabled(enabled);
}

void QvRegisterViewController::clickCreate()
{
    const QString email = _txtUserEmail->stringValue();
    const QString first = _txtpass1->stringValue();
    const QString second = _txtpass2->stringValue();
    const QString trimmedFirst = first.trimmed();
    const QString trimmedSecond = second.trimmed();
    if (email.trimmed().isEmpty() || trimmedFirst.isEmpty() || trimmedSecond.isEmpty()) {
        if (email.trimmed().isEmpty())
            showEmailBlankMsg(true);
        if (trimmedFirst.isEmpty() || trimmedSecond.isEmpty())
            showPassBlankMsg(true);
    } else {
        const bool addressOk = validateEmail(email);
        const bool passwordsOk = trimmedFirst == trimmedSecond && trimmedFirst.size() >= kMinimumPasswordLength;
        if (addressOk) {
            _txtAcctStat->clear();
            _txtUserEmail->setToErrorBackground(false);
            if (passwordsOk) {
                _txtPassStat->clear();
            } else {
                _txtPassStat->setText(trimmedFirst == trimmedSecond ? text("lkeyPasswordLength")
                                                                    : QStringLiteral("PASSWORDS DO NOT MATCH"));
            }
            _txtpass1->setToErrorBackground(!passwordsOk);
            _txtpass2->setToErrorBackground(!passwordsOk);
        } else {
            _txtAcctStat->setText(text("lkeyEmailInvalidFormat"));
            _txtUserEmail->setToErrorBackground(true);
        }
        if (addressOk && passwordsOk) {
            _txtAcctStat->clear();
            _txtPassStat->clear();
            _txtUserEmail->setToErrorBackground(false);
            _txtpass1->setToErrorBackground(false);
            _txtpass2->setToErrorBackground(false);
            enableButtons(false);
            if (_delegate)
                _delegate->actionFromController(
                    0, {{QStringLiteral("ID"), email}, {QStringLiteral("Password1"), first},
                        {QStringLiteral("Password2"), second}});
        }
    }
    if (QWidget *focused = _view->focusWidget())
        focused->clearFocus();
}

void QvRegisterViewController::clickCancel()
{
    clearFields();
    _txtAcctStat->clear();
    _txtPassStat->clear();
    _btnAgreeCheck->setState(0);
    _btnCreate->setEnabled(false);
    _txtUserEmail->setToErrorBackground(false);
    _txtpass1->setToErrorBackground(false);
    _txtpass2->setToErrorBackground(false);
    if (_delegate)
        _delegate->switchView(0);
}

void QvRegisterViewController::showLoginStatus(const QString &message)
{
    if (message.isNull())
        return;
    _txtAcctStat->setText(message);
    _txtUserEmail->setToErrorBackground(true);
}

void QvRegisterViewController::showEmailBlankMsg(bool show)
{
    if (show) {
        _txtAcctStat->setText(text("lkeyEmailBlank"));
        _txtUserEmail->setToErrorBackground(true);
    } else {
        _txtAcctStat->clear();
    }
}

void QvRegisterViewController::showPassBlankMsg(bool show)
{
    if (show) {
        _txtPassStat->setText(text("lkeyPassBlank"));
        _txtpass1->setToErrorBackground(true);
        _txtpass2->setToErrorBackground(true);
    } else {
        _txtPassStat->clear();
    }
}

void QvRegisterViewController::setupSubscriptionLink()
{
    _subscriptionTextView->setAttributedStringValue(*Style::linkText(
        QStringLiteral("TERMS OF SERVICE "), QvAccountLinks::termsOfServiceLink(), Style::lightFont(9)));
    _subscriptionTextView->setTextFieldWithLinkDelegate(&_linkOpener);
}

void QvRegisterViewController::setupPolicyLink()
{
    _policyTextView->setAttributedStringValue(*Style::linkText(
        QStringLiteral("PRIVACY POLICY "), QvAccountLinks::privacyPolicyLink(), Style::lightFont(9)));
    _policyTextView->setTextFieldWithLinkDelegate(&_linkOpener);
}

void QvRegisterViewController::setupTermsAndConditionLinks()
{
    QTextDocument sentence;
    const QFont font = Style::regularFont(9);
    Style::appendRun(sentence, QStringLiteral("I HAVE AGREED TO THE  "), font, Style::lightGrey());
    Style::appendRun(sentence, QStringLiteral("TERMS OF SERVICE "), font, Style::linkGreen(),
                     QvAccountLinks::termsOfServiceLink());
    Style::appendRun(sentence, QStringLiteral("  AND  "), font, Style::lightGrey());
    Style::appendRun(sentence, QStringLiteral("PRIVACY POLICY."), font, Style::linkGreen(),
                     QvAccountLinks::privacyPolicyLink());
    _termsAndConditionsTextField->setTextFieldWithLinkDelegate(this);
    _termsAndConditionsTextField->setAttributedStringValue(sentence);
}

void QvRegisterViewController::didClickTextFieldWithLink(const std::optional<QString> &link)
{
    if (link) {
        (void)QvAccountLinks::open(*link);
        return;
    }
    _btnAgreeCheck->setState(Style::isOn(*_btnAgreeCheck) ? 0 : 1);
    clickAgree();
}

void QvRegisterViewController::clickAgree()
{
    _btnCreate->setEnabled(!_txtUserEmail->stringValue().isEmpty() && !_txtpass1->stringValue().isEmpty()
                           && !_txtpass2->stringValue().isEmpty() && Style::isOn(*_btnAgreeCheck));
}

void QvRegisterViewController::resetRegisterFields()
{
    setupPolicyLink();
    setupSubscriptionLink();
    if (QWidget *focused = _view->focusWidget())
        focused->clearFocus();
    clearFields();
    _btnAgreeCheck->setState(0);
    _btnCreate->setEnabled(false);
}

void QvRegisterViewController::makeEmailFirstResponder()
{
    if (_view->isVisible())
        _txtUserEmail->becomeFirstResponder();
}

} // namespace qv::updater
