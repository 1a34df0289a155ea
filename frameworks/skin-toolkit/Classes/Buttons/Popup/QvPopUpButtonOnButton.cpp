#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonOnButton.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonOnButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItem.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopUpButtonOnButton)

QvPopUpButtonOnButton::QvPopUpButtonOnButton(QWidget *parent)
    : QvPlainPopUpButton(parent)
{
    setCell(makeDefaultCell());
    QvPopUpSetUp::switchOffPadding(*menu());
}

void QvPopUpButtonOnButton::initWithFrame(const QRectF &frame)
{
    QvPlainPopUpButton::initWithFrame(QvPopUpSetUp::lowered(frame));
    setAutoenablesItems(false);
}

void QvPopUpButtonOnButton::initWithCoder(const QVariantMap &values)
{
    QvPlainPopUpButton::initWithCoder(values);
    QvPopUpSetUp::lowerCodedFrame(*this, values);
    setAutoenablesItems(false);
}

void QvPopUpButtonOnButton::addItemWithTitle(const QString &title)
{
    insertItemWithTitle(title, numberOfItems());
}

void QvPopUpButtonOnButton::insertItemWithTitle(const QString &title, int index)
{
    menu()->insertItem(QvPopupMenuItem::itemForButton(title, this, [this] { dummySelector(); }), index);
}

void QvPopUpButtonOnButton::setTitle(const QString &title)
{
    if (QvPopUpButtonOnButtonCell *cell = onButtonCell())
        cell->setPopupButtonTitle(title);
    update();
}

QString QvPopUpButtonOnButton::title() const
{
    const QvPopUpButtonOnButtonCell *cell = onButtonCell();
    return cell ? cell->popupButtonTitle() : QString();
}

std::unique_ptr<QvCell> QvPopUpButtonOnButton::makeDefaultCell() const
{
    return std::make_unique<QvPopUpButtonOnButtonCell>();
}

QvPopUpButtonOnButtonCell *QvPopUpButtonOnButton::onButtonCell() const
{
    return dynamic_cast<QvPopUpButtonOnButtonCell *>(cell());
}
