#pragma once
// The sign-up view: e-mail, password and confirmation, the agreement box
// with its sentence of two links, Create and Cancel, and the account and
// password message lines. Create stays disabled until all three fields hold
// text and the agreement is on; valid input goes to the delegate as UI
// action 0. Built in code; main thread.
#include "apps/updater/LoginResources/QvLinkOpener.h"
#include "frameworks/skin-toolkit/Classes/TextFields/TextFieldWithLinkDelegate.h"

#include <QObject>

#include <memory>

class QLabel;
class QWidget;
class QvEditableTextField;
class QvPlainButton;
class QvSecureTextField;
class QvTextFieldWithLink;

namespace qv::updater {

class QvAccountViewDelegate;

class QvRegisterViewController : public QObject, public TextFieldWithLinkDelegate
{
    Q_OBJECT

public:
    static constexpr qsizetype kMinimumPasswordLength = 8;

    explicit QvRegisterViewController(QvAccountViewDelegate *delegate);
    ~QvRegisterViewController() override;

    [[nodiscard]] QWidget *view() const { return _view.get(); }

    void clickCreate();
    void clickCancel();
    void showLoginStatus(const QString &text); // nothing for a null text
    void showEmailBlankMsg(bool show);
    void showPassBlankMsg(bool show);
    void setupSubscriptionLink();
    void setupPolicyLink();
    void setupTermsAndConditionLinks();
    void didClickTextFieldWithLink(const std::optional<QString> &link) override;
    void clickAgree();
    void controlTextDidChange() { clickAgree(); }
    void resetRegisterFields();
    [[nodiscard]] static bool validateEmail(const QString &address);
    // Create and Cancel, as the sign-up result re-enables them.
    void enableButtons(bool enabled);
    void makeEmailFirstResponder();

    QvEditableTextField *_txtUserEmail = nullptr;
    QvSecureTextField *_txtpass1 = nullptr;
    QvSecureTextField *_txtpass2 = nullptr;
    QvPlainButton *_btnAgreeCheck = nullptr;
    QvPlainButton *_btnCreate = nullptr;
    QvPlainButton *_btnCancel = nullptr;
    QLabel *_txtAcctStat = nullptr;
    QLabel *_txtPassStat = nullptr;
    QvTextFieldWithLink *_subscriptionTextView = nullptr;
    QvTextFieldWithLink *_policyTextView = nullptr;
    QvTextFieldWithLink *_termsAndConditionsTextField = nullptr;

private:
    void awakeFromNib();
    void clearFields();

    QvAccountViewDelegate *_delegate; // not owned
    std::unique_ptr<QWidget> _view;
    QvLinkOpener _linkOpener;
};

} // namespace qv::updater
