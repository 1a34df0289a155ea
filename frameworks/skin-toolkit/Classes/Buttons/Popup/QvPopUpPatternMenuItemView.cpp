#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternMenuItemView.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLoginPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonOnButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpDrawing.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpPatternButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpRows.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvSwatchPatterns.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvPopUpPatternMenuItemView)

namespace {

constexpr qreal kPopUpPatternMenuItemViewBorderWidth = 2.0;
constexpr qreal kHighlightInset = 3.0;
constexpr qreal kHighlightWidth = 1.5;
constexpr qreal kEdgeStrip = 2.0;

QColor borderColor()
{
    return QvSkinColors::calibratedWhite(0.25f, 1.0f);
}

bool popUpPatternMenuItemViewRebuildsAfterChoice(const QvPlainPopUpButtonCell *owner)
{
    return owner->pullsDown()
        && (dynamic_cast<const QvPopUpPatternButtonCell *>(owner) || dynamic_cast<const QvLoginPopUpButtonCell *>(owner)
            || dynamic_cast<const QvPopUpButtonOnButtonCell *>(owner));
}

} // namespace

QvPopUpPatternMenuItemView::QvPopUpPatternMenuItemView(QWidget *parent)
    : QvView(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
}

QvPopUpPatternMenuItemView::~QvPopUpPatternMenuItemView() = default;

void QvPopUpPatternMenuItemView::initWithFrame(const QRectF &frame)
{
    QvView::initWithFrame(frame);
    setFixedSize(frame.size().toSize());
}

void QvPopUpPatternMenuItemView::initWithFrameAndTitle(const QRectF &frame, const QString &)
{
    initWithFrame(frame);
}

void QvPopUpPatternMenuItemView::setWidth(double width)
{
    setFixedSize(static_cast<int>(width), height());
}

QSize QvPopUpPatternMenuItemView::sizeHint() const
{
    return size();
}

void QvPopUpPatternMenuItemView::updateBoundsTrackingTag()
{
    ++_boundsTrackingTag;
    const QPoint pointer = mapFromGlobal(QCursor::pos());
    if (rect().contains(pointer) && childAt(pointer) == nullptr)
        QvView::makeFirstResponder(window(), this);
}

void QvPopUpPatternMenuItemView::drawRect(QPainter &painter, const QRectF &)
{
    const QvPopUpRows::QvRowPlace place = QvPopUpRows::placeOf(_item);
    if (auto *cell = dynamic_cast<QvPopUpPatternButtonCell *>(place.owner)) {
        if (!cell->pullsDown())
            updateBoundsTrackingTag();
        _colorsArray = cell->colorsArray();
        _locationsArray = cell->locationsArray();
    }
    const QRectF bounds = rect();
    const qreal w = bounds.width(), h = bounds.height();
    // The swatch; a title outside the table leaves the row unfilled.
    const QString title = _item ? _item->title() : QString();
    painter.save();
    if (const auto gradient = QvPopUpPatternButtonCell::swatchGradient(title, bounds, _colorsArray, _locationsArray))
        painter.fillRect(bounds, *gradient);
    painter.restore();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (_item && _item->isHighlighted()) {
        painter.setPen(QPen(QvSkinColors::calibratedWhite(0.8f, 1.0f), kHighlightWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(bounds.adjusted(kHighlightInset, 0, -kHighlightInset, 0));
        painter.fillRect(QRectF(0, 0, kHighlightInset, bounds.height()), Qt::black);
        painter.fillRect(QRectF(bounds.width() - 1, 0, 4.5, bounds.height()), Qt::black);
    }
    // The borders, placed y-up as the rows measure them.
    const auto line = [&](QPointF from, QPointF to) {
        const auto down = [&](QPointF p) { return QvPopUpDrawing::fromYUp(QRectF(p, QSizeF(0, 0)), h).topLeft(); };
        QvPopUpRows::strokeLine(painter, borderColor(), down(from), down(to), kPopUpPatternMenuItemViewBorderWidth);
    };
    line({2, 0}, {2, h + 2});
    line({w - 2, 0}, {w - 2, h + 2});
    if (place.isFirst())
        line({2, h}, {w, h});
    if (place.isLast())
        line({0, 0}, {w, 0});
    painter.restore();
    painter.fillRect(QRectF(0, 0, kEdgeStrip, bounds.height()), Qt::black);
    painter.fillRect(QRectF(bounds.width() - kEdgeStrip, 0, kEdgeStrip, bounds.height()), Qt::black);
}

void QvPopUpPatternMenuItemView::enterEvent(QEnterEvent *event)
{
    QvView::enterEvent(event);
    updateBoundsTrackingTag();
}

void QvPopUpPatternMenuItemView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void QvPopUpPatternMenuItemView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton)
        choose();
}

void QvPopUpPatternMenuItemView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return) {
        event->ignore(); // the menu's keys
        return;
    }
    event->accept();
    choose();
}

void QvPopUpPatternMenuItemView::choose()
{
    // The owner gets the stops this row last drew with when it is rebuilt.
    if (auto *cell = dynamic_cast<QvPopUpPatternButtonCell *>(QvPopUpRows::placeOf(_item).owner);
        cell && cell->pullsDown()) {
        cell->setColorsArray(_colorsArray);
        cell->setLocationsArray(_locationsArray);
    }
    QvPopUpRows::choose(_item, false, popUpPatternMenuItemViewRebuildsAfterChoice);
}
