#include "frameworks/skin-toolkit/Classes/TableView/QvTrackingTableRowView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QCursor>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal kSelectionInset = 5.5;
constexpr qreal kSelectionRadius = 10;

} // namespace

QvTrackingTableRowView::QvTrackingTableRowView(QWidget *parent)
    : QvPlainTableRowView(parent)
{
}

void QvTrackingTableRowView::setMouseInside(bool inside)
{
    if (inside == _mouseInside)
        return;
    _mouseInside = inside;
    setNeedsDisplay();
}

void QvTrackingTableRowView::mouseEntered(QPointF)
{
    setMouseInside(true);
}

void QvTrackingTableRowView::mouseExited(QPointF)
{
    setMouseInside(false);
}

void QvTrackingTableRowView::ensureTrackingArea()
{
    if (!_trackingArea)
        _trackingArea = TrackingArea {QRectF(), kTrackingOptions};
}

void QvTrackingTableRowView::updateTrackingAreas()
{
    if (_updatingTracking) {
        QvPlainTableRowView::updateTrackingAreas();
        return;
    }
    _updatingTracking = true;
    _trackingArea.reset();
    ensureTrackingArea();
    setTrackingOptions(_trackingArea->options);
    _updatingTracking = false;
    // Outside the event stream: where the pointer is now.
    const QPointF pointer = QPointF(mapFromGlobal(QCursor::pos()));
    // The area follows the visible part: a row scrolled out of view is not under the pointer.
    const bool inside = QRectF(rect()).contains(pointer) && (!isVisible() || visibleRegion().contains(pointer.toPoint()));
    if (inside)
        mouseEntered(pointer);
    else
        mouseExited(pointer);
    QvPlainTableRowView::updateTrackingAreas();
}

void QvTrackingTableRowView::drawSelectionInRect(QPainter &painter, const QRectF &)
{
    if (selectionHighlightStyle() == QvSelectionHighlightStyle::None)
        return;
    const QRectF box = QRectF(rect()).adjusted(kSelectionInset, kSelectionInset, -kSelectionInset, -kSelectionInset);
    QPainterPath path;
    path.addRoundedRect(box, kSelectionRadius, kSelectionRadius);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillPath(path, QvSkinColors::calibratedWhite(0.82f, 1.0f));
    painter.strokePath(path, QPen(QvSkinColors::calibratedWhite(0.72f, 1.0f), 1));
    painter.restore();
}

void QvTrackingTableRowView::setFrame(const QRectF &frame)
{
    QvPlainTableRowView::setFrame(frame);
    if (inLiveResize() && (isSelected() || _mouseInside))
        setNeedsDisplay();
}
