#include "apps/updater/LoginResources/QvAccountLockedViewController.h"

#include "apps/updater/LoginResources/QvAccountLinks.h"
#include "apps/updater/LoginResources/QvAccountViewDelegate.h"
#include "apps/updater/LoginResources/QvAccountViewStyle.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainButton.h"

#include <QLabel>

namespace qv::updater {

namespace {
using Style = QvAccountViewStyle;
}

QvAccountLockedViewController::QvAccountLockedViewController(QvAccountViewDelegate *delegate)
    : _delegate(delegate)
    , _view(Style::makeView())
{
    QWidget *view = _view.get();
    constexpr int left = 60;
    constexpr int width = Style::kWidth - 2 * left;
    Style::label(view, {0, 110, Style::kWidth, 30}, QStringLiteral("ACCOUNT LOCKED"), Style::regularFont(22),
                 Style::lightGrey(), Qt::AlignCenter);
    Style::label(view, {left, 160, width, 80},
                 QStringLiteral("Your account is locked for now. Try again later, or reset your password."),
                 Style::lightFont(13), Style::lightGrey(), Qt::AlignHCenter | Qt::AlignTop);
    _btnTryAgainLater = Style::button(view, {left, 300, width, 32}, QStringLiteral("TRY AGAIN LATER"));
    _btnResetPassword = Style::button(view, {left, 342, width, 32}, QStringLiteral("RESET PASSWORD"));
    connect(_btnTryAgainLater, &QvControl::action, this, &QvAccountLockedViewController::clickTryAgainLater);
    connect(_btnResetPassword, &QvControl::action, this, &QvAccountLockedViewController::clickResetPassword);
}

QvAccountLockedViewController::~QvAccountLockedViewController() = default;

void QvAccountLockedViewController::clickTryAgainLater()
{
    if (_delegate)
        _delegate->switchView(7);
}

void QvAccountLockedViewController::clickResetPassword()
{
    (void)QvAccountLinks::open(QvAccountLinks::passwordResetLink());
    if (_delegate)
        _delegate->switchView(7);
}

} // namespace qv::updater
