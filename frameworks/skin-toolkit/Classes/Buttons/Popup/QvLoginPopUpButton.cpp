#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButton.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItem.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvLoginPopUpButton)

QvLoginPopUpButton::QvLoginPopUpButton(QWidget *parent)
    : QvPlainPopUpButton(parent)
{
    setCell(makeDefaultCell());
    QvPopUpSetUp::switchOffPadding(*menu());
}

void QvLoginPopUpButton::initWithFrame(const QRectF &frame)
{
    QvPlainPopUpButton::initWithFrame(QvPopUpSetUp::lowered(frame));
}

void QvLoginPopUpButton::initWithCoder(const QVariantMap &values)
{
    QvPlainPopUpButton::initWithCoder(values);
    QvPopUpSetUp::lowerCodedFrame(*this, values);
}

void QvLoginPopUpButton::addItemWithTitle(const QString &title)
{
    insertItemWithTitle(title, numberOfItems());
}

void QvLoginPopUpButton::insertItemWithTitle(const QString &title, int index)
{
    menu()->insertItem(QvPopupMenuItem::itemForButton(title, this, [this] { dummySelector(); }), index);
}

void QvLoginPopUpButton::setTitle(const QString &title)
{
    if (QvLoginPopUpButtonCell *cell = loginCell())
        cell->setPopupButtonTitle(title);
    update();
}

QString QvLoginPopUpButton::title() const
{
    const QvLoginPopUpButtonCell *cell = loginCell();
    return cell ? cell->popupButtonTitle() : QString();
}

void QvLoginPopUpButton::setUserIsLogin(bool login)
{
    if (QvLoginPopUpButtonCell *cell = loginCell())
        cell->setUserIsLogin(login);
    update();
}

bool QvLoginPopUpButton::getUserIsLogin() const
{
    const QvLoginPopUpButtonCell *cell = loginCell();
    return cell && cell->userIsLogin();
}

std::unique_ptr<QvCell> QvLoginPopUpButton::makeDefaultCell() const
{
    return std::make_unique<QvLoginPopUpButtonCell>();
}

QvLoginPopUpButtonCell *QvLoginPopUpButton::loginCell() const
{
    return dynamic_cast<QvLoginPopUpButtonCell *>(cell());
}
