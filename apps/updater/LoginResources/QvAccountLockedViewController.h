#pragma once
// The account-locked view: says the account is locked, with "Try again
// later" and "Reset password" (which opens the password-reset page); both
// bring the sign-in view back. Built in code; main thread.
#include <QObject>

#include <memory>

class QWidget;
class QvPlainButton;

namespace qv::updater {

class QvAccountViewDelegate;

class QvAccountLockedViewController : public QObject
{
    Q_OBJECT

public:
    explicit QvAccountLockedViewController(QvAccountViewDelegate *delegate);
    ~QvAccountLockedViewController() override;

    [[nodiscard]] QWidget *view() const { return _view.get(); }
    void clickTryAgainLater();
    void clickResetPassword();

    QvPlainButton *_btnTryAgainLater = nullptr;
    QvPlainButton *_btnResetPassword = nullptr;

private:
    QvAccountViewDelegate *_delegate; // not owned
    std::unique_ptr<QWidget> _view;
};

} // namespace qv::updater
