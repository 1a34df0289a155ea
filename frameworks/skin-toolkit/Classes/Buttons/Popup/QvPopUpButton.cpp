#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButton.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpSetUp.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>

QV_SKIN_TOOLKIT_CLASS(QvPopUpButton)

QvPopUpButton::QvPopUpButton(QWidget *parent)
    : QvPlainPopUpButton(parent)
    , QvMenuDelegate({QStringLiteral("confinementRectForMenu")})
{
    setCell(makeDefaultCell());
    setAutoenablesItems(false);
    QvPopUpSetUp::switchOffPadding(*menu());
    menu()->setMenuDelegate(this);
}

QvPopUpButton::~QvPopUpButton()
{
    menu()->setMenuDelegate(nullptr);
}

void QvPopUpButton::initWithFrame(const QRectF &frame)
{
    QvPlainPopUpButton::initWithFrame(QvPopUpSetUp::lowered(frame));
}

void QvPopUpButton::initWithCoder(const QVariantMap &values)
{
    QvPlainPopUpButton::initWithCoder(values);
    QvPopUpSetUp::lowerCodedFrame(*this, values);
}

void QvPopUpButton::addItemWithTitle(const QString &title)
{
    addItem(title, numberOfItems(), true);
}

void QvPopUpButton::addItemWithTitle(const QString &title, bool selectDefault)
{
    addItem(title, numberOfItems(), selectDefault);
}

void QvPopUpButton::insertItemWithTitle(const QString &title, int index)
{
    addItem(title, index, true);
}

void QvPopUpButton::addItem(const QString &title, int index, bool selectFirst)
{
    menu()->insertItem(QvPopupMenuItem::itemForButton(title, this, [this] { dummySelector(); }), index);
    if (!selectFirst || numberOfItems() != 1)
        return;
    selectItemAtIndex(0);
    if (QvPopUpButtonCell *cell = skinCell())
        cell->setPopupButtonTitle(title);
}

void QvPopUpButton::setTitle(const QString &title)
{
    QvPopUpButtonCell *cell = skinCell();
    if (!cell)
        return;
    cell->setPopupButtonTitle(title);
    cell->setDrawTempTitle(true);
    update();
}

QString QvPopUpButton::title() const
{
    const QvPopUpButtonCell *cell = skinCell();
    return cell ? cell->popupButtonTitle() : QString();
}

QString QvPopUpButton::titleOfSelectedItem() const
{
    return skinCell() ? QvPlainPopUpButton::titleOfSelectedItem() : QString();
}

QRect QvPopUpButton::confinementRectForMenu(QvPlainMenu *, QScreen *)
{
    const QRect windowFrame = window()->frameGeometry();
    const QRect button(mapToGlobal(QPoint(0, 0)), size());
    const QPoint corner(button.x() + button.width() - QvPopUpLook::confinementRightInset,
                        button.y() + button.height() - QvPopUpLook::confinementBottomInset);
    // From the window's left edge to the corner, and from the corner down to the window's bottom.
    return QRect(QPoint(windowFrame.left(), corner.y()), QPoint(corner.x() - 1, windowFrame.bottom()));
}

std::unique_ptr<QvCell> QvPopUpButton::makeDefaultCell() const
{
    return std::make_unique<QvPopUpButtonCell>();
}

void QvPopUpButton::mousePressEvent(QMouseEvent *event)
{
    // Editing in the window ends before the menu opens.
    QvView::makeFirstResponder(window(), nullptr);
    QvPlainPopUpButton::mousePressEvent(event);
}

QvPopUpButtonCell *QvPopUpButton::skinCell() const
{
    return dynamic_cast<QvPopUpButtonCell *>(cell());
}
