#include "frameworks/skin-toolkit/Classes/View/QvColoredView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>
#include <QPainterPath>

QV_SKIN_TOOLKIT_CLASS(QvColoredView)

namespace {

// The outline's distance from the left and bottom, and from the right and
// top, edges of the drawn rectangle (its corners, in y-up points, are
// (3, h - 5), (3, 3), (w - 5, 3) and (w - 5, h - 5)).
constexpr double kNearInset = 3.0;
constexpr double kFarInset = 5.0;

// The outline's sides converted once into the y-down coordinates of a view
// of the given height, through the middle of the pixels the line covers:
// 3 pixels stay clear on the left and bottom, 5 on the right and top of a
// full redraw.
struct Border
{
    double left;
    double right;
    double top;
    double bottom;
};

Border borderOf(const QRectF &drawn, double viewHeight)
{
    const double upTop = drawn.height() - kFarInset;
    const double upBottom = kNearInset;
    return {kNearInset + 0.5, drawn.width() - kFarInset - 0.5, viewHeight - upTop + 0.5, viewHeight - upBottom - 0.5};
}

QPainterPath borderPath(const Border &border)
{
    QPainterPath path;
    path.moveTo(border.left, border.top);
    path.lineTo(border.left, border.bottom);
    path.lineTo(border.right, border.bottom);
    path.lineTo(border.right, border.top);
    path.closeSubpath();
    return path;
}

} // namespace

QvColoredView::QvColoredView(QWidget *parent) : QvView(parent), _color(QvSkinColors::calibratedWhite(0.0f, 1.0f)) {}

QvColoredView::~QvColoredView() = default;

void QvColoredView::initWithFrameAndColor(const QRectF &frame, const QColor &color)
{
    initWithFrame(frame);
    _color = color;
    _hasBorder = false;
}

void QvColoredView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    painter.fillRect(dirtyRect, _color);
    if (!_hasBorder)
        return;
    const Border border = borderOf(dirtyRect, height());
    painter.save();
    // Black within (a gradient from black to black), then the thinnest grey
    // line over its edge, with round joins and caps.
    painter.fillRect(QRectF(border.left + 0.5, border.top + 0.5, border.right - border.left - 1,
                            border.bottom - border.top - 1),
                     QvSkinColors::calibratedWhite(0.0f, 1.0f));
    painter.setPen(QPen(QvSkinColors::grayColor(), 0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.drawPath(borderPath(border));
    painter.restore();
}
