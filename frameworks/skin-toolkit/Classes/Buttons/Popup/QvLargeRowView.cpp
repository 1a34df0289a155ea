#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLargeRowView.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"

#include <QCursor>

QvLargeRowView::QvLargeRowView(const QvLargeRowFlavour &flavour, QWidget *parent)
    : QvPopUpRowView(int(flavour.look.rowSize.height()), false, parent)
    , _flavour(flavour)
{
    initWithFrame(QRectF(QPointF(), flavour.look.rowSize));
}

QvLargeRowView::~QvLargeRowView() = default;

void QvLargeRowView::initWithFrame(const QRectF &frame)
{
    initWithFrameAndTitle(frame, QStringLiteral("item"));
}

void QvLargeRowView::initWithFrameAndTitle(const QRectF &frame, const QString &title)
{
    setUpRow(frame);
    _label = QvLargeRowPainter::label(_flavour.look, title);
}

void QvLargeRowView::setWidth(double width)
{
    _label.frame.setWidth(width);
    QvPopUpRowView::setWidth(width);
}

void QvLargeRowView::drawRect(QPainter &painter, const QRectF &)
{
    QvLargeRowPainter::paint(painter, _flavour.look, _label, _item, band(), _flavour.arrow, _flavour.checkmark);
}

void QvLargeRowView::updateBoundsTrackingTag()
{
    ++_boundsTrackingTag;
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    if (rect().contains(pointer) && childAt(pointer) == nullptr)
        QvView::makeFirstResponder(window(), this);
}

void QvLargeRowView::enterEvent(QEnterEvent *event)
{
    QvPopUpRowView::enterEvent(event);
    const QvPlainPopUpButtonCell *owner = QvPopUpRows::placeOf(_item).owner;
    if (owner && _flavour.ownsAsFlavour(owner) && !owner->pullsDown())
        updateBoundsTrackingTag();
}

void QvLargeRowView::choose()
{
    QvPopUpRows::choose(_item, false, _flavour.rebuilds);
}
