#include "frameworks/skin-toolkit/Classes/Utility/QvFlatFallback.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/Slider/QvSliderFallbacks.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>


namespace {

constexpr qreal kFlatFallbackPanelRadius = 3.0;
constexpr qreal kFlatFallbackOutlineWidth = 1.0;

void drawNothing(QPainter &, const QRectF &) {}

void drawPanelWithOutline(QPainter &painter, const QRectF &rect, const QColor &outline,
                          const QColor &fill = QvSkinColors::panelFill())
{
    // The outline lies inside the rectangle.
    const qreal half = kFlatFallbackOutlineWidth / 2;
    const QRectF inner = rect.adjusted(half, half, -half, -half);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(outline, kFlatFallbackOutlineWidth));
    painter.setBrush(fill);
    painter.drawRoundedRect(inner, kFlatFallbackPanelRadius, kFlatFallbackPanelRadius);
    painter.restore();
}

void drawPanel(QPainter &painter, const QRectF &rect)
{
    drawPanelWithOutline(painter, rect, QvSkinColors::panelOutline());
}

void drawPressedPanel(QPainter &painter, const QRectF &rect)
{
    drawPanelWithOutline(painter, rect, QvSkinColors::greenColor());
}

void drawDisabledOverlay(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, QvSkinColors::disabledText());
}

void drawWindowPanel(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, QvSkinColors::panelFill());
}

void drawFieldBoxWithOutline(QPainter &painter, const QRectF &rect, const QColor &outline)
{
    const qreal half = kFlatFallbackOutlineWidth / 2;
    painter.save();
    painter.fillRect(rect, QvSkinColors::fieldFill());
    painter.setPen(QPen(outline, kFlatFallbackOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(half, half, -half, -half));
    painter.restore();
}

void drawFieldBackground(QPainter &painter, const QRectF &rect)
{
    drawFieldBoxWithOutline(painter, rect, QvSkinColors::panelOutline());
}

void drawFieldError(QPainter &painter, const QRectF &rect)
{
    drawFieldBoxWithOutline(painter, rect, QvSkinColors::redColor());
}

void drawFocusRing(QPainter &painter, const QRectF &rect)
{
    const qreal half = kFlatFallbackOutlineWidth / 2;
    painter.save();
    painter.setPen(QPen(QvSkinColors::whiteColor(), kFlatFallbackOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(half, half, -half, -half));
    painter.restore();
}

// The toggles and symbols: a square or circle centred in the rectangle.
QRectF flatFallbackCentredSquare(const QRectF &rect, qreal inset)
{
    const qreal side = std::max(std::min(rect.width(), rect.height()) - 2 * inset, 0.0);
    return QRectF(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
}

void drawOutlinedShape(QPainter &painter, const QRectF &rect, bool round, const QColor &outline, const QColor &fill,
                       const QColor &dot)
{
    const qreal half = kFlatFallbackOutlineWidth / 2;
    const QRectF box = flatFallbackCentredSquare(rect, half);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(outline, kFlatFallbackOutlineWidth));
    painter.setBrush(fill);
    if (round)
        painter.drawEllipse(box);
    else
        painter.drawRect(box);
    if (dot.isValid()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(dot);
        painter.drawEllipse(flatFallbackCentredSquare(box, box.width() / 4));
    }
    painter.restore();
}

void drawCheckBox(QPainter &painter, const QRectF &rect)
{
    drawOutlinedShape(painter, rect, false, QvSkinColors::panelOutline(), QvSkinColors::panelFill(), {});
}

void drawCheckedCheckBox(QPainter &painter, const QRectF &rect)
{
    drawOutlinedShape(painter, rect, false, QvSkinColors::panelOutline(), QvSkinColors::greenColor(), {});
}

void drawRadioDot(QPainter &painter, const QRectF &rect)
{
    drawOutlinedShape(painter, rect, true, QvSkinColors::panelOutline(), QvSkinColors::panelFill(), {});
}

void drawSelectedRadioDot(QPainter &painter, const QRectF &rect)
{
    drawOutlinedShape(painter, rect, true, QvSkinColors::panelOutline(), QvSkinColors::panelFill(),
                      QvSkinColors::greenColor());
}

QColor faint(QColor color)
{
    color.setAlphaF(color.alphaF() * 0.5f);
    return color;
}

void drawDisabledRadioDot(QPainter &painter, const QRectF &rect)
{
    drawOutlinedShape(painter, rect, true, faint(QvSkinColors::panelOutline()), QvSkinColors::panelFill(), {});
}

void drawSelectedDisabledRadioDot(QPainter &painter, const QRectF &rect)
{
    drawOutlinedShape(painter, rect, true, faint(QvSkinColors::panelOutline()), QvSkinColors::panelFill(),
                      faint(QvSkinColors::greenColor()));
}

void drawRecordSymbol(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QvSkinColors::redColor());
    painter.drawEllipse(flatFallbackCentredSquare(rect, 0));
    painter.restore();
}

void drawStopSymbol(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(flatFallbackCentredSquare(rect, 0), QvSkinColors::whiteColor());
}

void drawInfoBox(QPainter &painter, const QRectF &rect)
{
    drawPanelWithOutline(painter, rect, QvSkinColors::panelOutline(), QvSkinColors::lightText());
}

void drawHighlightedInfoBox(QPainter &painter, const QRectF &rect)
{
    drawPanelWithOutline(painter, rect, QvSkinColors::panelOutline(), QvSkinColors::greenColor());
}

void drawThumbnail(QPainter &painter, const QRectF &rect)
{
    drawPanelWithOutline(painter, rect, QvSkinColors::panelOutline(), QvSkinColors::panelFill());
}

void drawHighlightedThumbnail(QPainter &painter, const QRectF &rect)
{
    drawPanelWithOutline(painter, rect, QvSkinColors::panelOutline(), QvSkinColors::selectedText());
}

void drawConnectedMark(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, QvSkinColors::greenColor());
}

void drawPolyline(QPainter &painter, const QPolygonF &line)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QvSkinColors::panelOutline(), kFlatFallbackOutlineWidth * 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);
    painter.restore();
}

void drawChevron(QPainter &painter, const QRectF &rect)
{
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    drawPolyline(painter, QPolygonF({r.topLeft(), QPointF(r.center().x(), r.bottom()), r.topRight()}));
}

void drawRightChevron(QPainter &painter, const QRectF &rect)
{
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    drawPolyline(painter, QPolygonF({r.topLeft(), QPointF(r.right(), r.center().y()), r.bottomLeft()}));
}

void flatFallbackDrawTick(QPainter &painter, const QRectF &rect)
{
    const QRectF r = rect.adjusted(1, 1, -1, -1);
    drawPolyline(painter, QPolygonF({QPointF(r.left(), r.center().y()), QPointF(r.left() + r.width() / 3, r.bottom()),
                                     r.topRight()}));
}

void drawBlackWithWhiteBorder(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, QvSkinColors::whiteColor());
    painter.fillRect(rect.adjusted(kFlatFallbackOutlineWidth, kFlatFallbackOutlineWidth, -kFlatFallbackOutlineWidth, -kFlatFallbackOutlineWidth),
                     QvSkinColors::blackColor());
}

// A quarter of a circle from the top, clockwise; the spinner turns the
// painter one step per tick.
void drawBusyArc(QPainter &painter, const QRectF &rect)
{
    const double width = std::max(2.0, std::min(rect.width(), rect.height()) / 8);
    const QRectF circle = rect.adjusted(width, width, -width, -width);
    if (circle.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QvSkinColors::panelOutline(), width, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawArc(circle, 90 * 16, -90 * 16);
    painter.restore();
}

void drawIcon(QPainter &painter, const QRectF &rect)
{
    drawOutlinedShape(painter, rect, false, QvSkinColors::panelOutline(), Qt::transparent, {});
}

void drawOutline(QPainter &painter, const QRectF &rect)
{
    const qreal half = kFlatFallbackOutlineWidth / 2;
    painter.save();
    painter.setPen(QPen(QvSkinColors::panelOutline(), kFlatFallbackOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    if (rect.height() <= kFlatFallbackOutlineWidth)
        painter.fillRect(rect, QvSkinColors::panelOutline()); // a divider line
    else
        painter.drawRect(rect.adjusted(half, half, -half, -half));
    painter.restore();
}

void drawListSelection(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, QvSkinColors::selectedText());
}

void drawTabWithEdge(QPainter &painter, const QRectF &rect, const QColor &edge)
{
    painter.fillRect(rect, QvSkinColors::panelFill());
    if (!edge.isValid())
        return;
    const qreal half = kFlatFallbackOutlineWidth / 2;
    painter.save();
    painter.setPen(QPen(edge, kFlatFallbackOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(half, half, -half, -half));
    painter.restore();
}

void drawTab(QPainter &painter, const QRectF &rect)
{
    drawTabWithEdge(painter, rect, {});
}

void drawSelectedTab(QPainter &painter, const QRectF &rect)
{
    drawTabWithEdge(painter, rect, QvSkinColors::greenColor());
}

void drawRoundedBar(QPainter &painter, const QRectF &rect, const QColor &fill)
{
    const qreal radius = std::min(rect.width(), rect.height()) / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawRoundedRect(rect, radius, radius);
    painter.restore();
}

void drawProgressTrack(QPainter &painter, const QRectF &rect)
{
    drawRoundedBar(painter, rect, QvSkinColors::panelFill());
}

void drawProgressFill(QPainter &painter, const QRectF &rect)
{
    painter.fillRect(rect, QvSkinColors::greenColor());
}

void drawShapeOutline(QPainter &painter, const QRectF &rect, bool round, const QColor &outline)
{
    const qreal half = kFlatFallbackOutlineWidth / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(outline, kFlatFallbackOutlineWidth));
    painter.setBrush(Qt::NoBrush);
    if (round)
        painter.drawEllipse(rect.adjusted(half, half, -half, -half));
    else
        painter.drawRect(rect.adjusted(half, half, -half, -half));
    painter.restore();
}

void drawCircle(QPainter &painter, const QRectF &rect)
{
    drawShapeOutline(painter, rect, true, QvSkinColors::panelOutline());
}

void drawSelectedCircle(QPainter &painter, const QRectF &rect)
{
    drawShapeOutline(painter, rect, true, QvSkinColors::greenColor());
}

void drawBox(QPainter &painter, const QRectF &rect)
{
    drawShapeOutline(painter, rect, false, QvSkinColors::panelOutline());
}

void drawSelectedBox(QPainter &painter, const QRectF &rect)
{
    drawShapeOutline(painter, rect, false, QvSkinColors::greenColor());
}

void drawScrollerKnob(QPainter &painter, const QRectF &rect)
{
    drawRoundedBar(painter, rect.adjusted(2, 2, -2, -2), QvSkinColors::panelOutline());
}

struct Fallback
{
    QvImageRole role;
    void (*draw)(QPainter &, const QRectF &);
};

constexpr Fallback kFallbacks[] {
    {QvImageRole::Decoration, drawNothing},
    {QvImageRole::Panel, drawPanel},
    {QvImageRole::PressedPanel, drawPressedPanel},
    {QvImageRole::DisabledOverlay, drawDisabledOverlay},
    {QvImageRole::WindowShade, drawDisabledOverlay},
    {QvImageRole::WindowPanel, drawWindowPanel},
    {QvImageRole::FieldBackground, drawFieldBackground},
    {QvImageRole::FieldError, drawFieldError},
    {QvImageRole::FocusRing, drawFocusRing},
    {QvImageRole::CheckBox, drawCheckBox},
    {QvImageRole::CheckedCheckBox, drawCheckedCheckBox},
    {QvImageRole::RadioDot, drawRadioDot},
    {QvImageRole::SelectedRadioDot, drawSelectedRadioDot},
    {QvImageRole::DisabledRadioDot, drawDisabledRadioDot},
    {QvImageRole::SelectedDisabledRadioDot, drawSelectedDisabledRadioDot},
    {QvImageRole::RecordSymbol, drawRecordSymbol},
    {QvImageRole::StopSymbol, drawStopSymbol},
    {QvImageRole::InfoBox, drawInfoBox},
    {QvImageRole::HighlightedInfoBox, drawHighlightedInfoBox},
    {QvImageRole::Thumbnail, drawThumbnail},
    {QvImageRole::HighlightedThumbnail, drawHighlightedThumbnail},
    {QvImageRole::ConnectedMark, drawConnectedMark},
    {QvImageRole::Chevron, drawChevron},
    {QvImageRole::RightChevron, drawRightChevron},
    {QvImageRole::Tick, flatFallbackDrawTick},
    {QvImageRole::BlackWithWhiteBorder, drawBlackWithWhiteBorder},
    {QvImageRole::BusyArc, drawBusyArc},
    {QvImageRole::Icon, drawIcon},
    {QvImageRole::SliderBar, QvSliderFallbacks::drawSliderBar},
    {QvImageRole::SliderKnob, QvSliderFallbacks::drawSliderKnob},
    {QvImageRole::PressedSliderKnob, QvSliderFallbacks::drawPressedSliderKnob},
    {QvImageRole::TickMark, QvSliderFallbacks::drawTickMark},
    {QvImageRole::RaisedKnob, QvSliderFallbacks::drawRaisedKnob},
    {QvImageRole::ActiveRaisedKnob, QvSliderFallbacks::drawActiveRaisedKnob},
    {QvImageRole::FaintRaisedKnob, QvSliderFallbacks::drawFaintRaisedKnob},
    {QvImageRole::HangingKnob, QvSliderFallbacks::drawHangingKnob},
    {QvImageRole::ActiveHangingKnob, QvSliderFallbacks::drawActiveHangingKnob},
    {QvImageRole::FaintHangingKnob, QvSliderFallbacks::drawFaintHangingKnob},
    {QvImageRole::SliderDial, QvSliderFallbacks::drawSliderDial},
    {QvImageRole::SliderArrow, QvSliderFallbacks::drawSliderArrow},
    {QvImageRole::Outline, drawOutline},
    {QvImageRole::ListSelection, drawListSelection},
    {QvImageRole::Segment, drawPanel},
    {QvImageRole::SelectedSegment, drawPressedPanel},
    {QvImageRole::Tab, drawTab},
    {QvImageRole::SelectedTab, drawSelectedTab},
    {QvImageRole::ProgressTrack, drawProgressTrack},
    {QvImageRole::ProgressFill, drawProgressFill},
    {QvImageRole::Circle, drawCircle},
    {QvImageRole::SelectedCircle, drawSelectedCircle},
    {QvImageRole::Box, drawBox},
    {QvImageRole::SelectedBox, drawSelectedBox},
    {QvImageRole::ScrollerKnob, drawScrollerKnob},
};

} // namespace

void QvFlatFallback::draw(QPainter &painter, QvImageRole role, const QRectF &rect)
{
    for (const Fallback &fallback : kFallbacks) {
        if (fallback.role == role) {
            fallback.draw(painter, rect);
            return;
        }
    }
}
