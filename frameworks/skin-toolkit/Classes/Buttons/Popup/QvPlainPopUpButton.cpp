#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButton.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvPlainPopUpButton)

QvPlainPopUpButton::QvPlainPopUpButton(QWidget *parent)
    : QvControl(parent)
    , _menu(std::make_unique<QvPlainMenu>())
{
    connect(_menu.get(), &QvPlainMenu::trackingEnded, this, &QvPlainPopUpButton::menuClosed);
    setCell(makeDefaultCell());
}

QvPlainPopUpButton::~QvPlainPopUpButton()
{
    if (QvPlainPopUpButtonCell *cell = popUpCell())
        cell->setMenu(nullptr);
}

void QvPlainPopUpButton::initWithCoder(const QVariantMap &values)
{
    QvControl::initWithCoder(values);
    setCell(nullptr);
}

void QvPlainPopUpButton::setCell(std::unique_ptr<QvCell> cell)
{
    QvControl::setCell(std::move(cell));
    if (QvPlainPopUpButtonCell *popUp = popUpCell())
        popUp->setMenu(_menu.get());
    else
        _menu->setOwningPopUp(nullptr);
}

QvPlainPopUpButtonCell *QvPlainPopUpButton::popUpCell() const
{
    return dynamic_cast<QvPlainPopUpButtonCell *>(cell());
}

bool QvPlainPopUpButton::pullsDown() const
{
    const QvPlainPopUpButtonCell *cell = popUpCell();
    return cell && cell->pullsDown();
}

void QvPlainPopUpButton::setPullsDown(bool pullsDown)
{
    if (QvPlainPopUpButtonCell *cell = popUpCell())
        cell->setPullsDown(pullsDown);
    update();
}

void QvPlainPopUpButton::sendActionToTarget()
{
    if (!_target || !_action)
        return;
    _action(this);
    emit action();
}

void QvPlainPopUpButton::selectItemAtIndex(int index)
{
    if (QvPlainPopUpButtonCell *cell = popUpCell())
        cell->selectItemAtIndex(index);
}

int QvPlainPopUpButton::indexOfSelectedItem() const
{
    const QvPlainPopUpButtonCell *cell = popUpCell();
    return cell ? cell->indexOfSelectedItem() : -1;
}

QString QvPlainPopUpButton::titleOfSelectedItem() const
{
    const QvPlainPopUpButtonCell *cell = popUpCell();
    return cell ? cell->titleOfSelectedItem() : QString();
}

void QvPlainPopUpButton::openMenu()
{
    QvPlainPopUpButtonCell *cell = popUpCell();
    if (!cell || !isEnabled() || _menu->numberOfItems() == 0)
        return;
    const QPointF location = cell->menuLocationForEvent(QPointF(), QRectF(rect()), this);
    _menu->popUpAt(mapToGlobal(location.toPoint()));
}

std::unique_ptr<QvCell> QvPlainPopUpButton::makeDefaultCell() const
{
    return std::make_unique<QvPlainPopUpButtonCell>();
}

void QvPlainPopUpButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QvControl::mousePressEvent(event);
        return;
    }
    event->accept();
    openMenu();
}

void QvPlainPopUpButton::menuClosed()
{
    if (QvPlainPopUpButtonCell *cell = popUpCell())
        cell->dismissPopUp();
    update();
}
