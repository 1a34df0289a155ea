#pragma once
// The skinned scroller: a QScrollBar without arrows (so any scroll area
// takes it with setVerticalScrollBar or setHorizontalScrollBar) whose knob
// is drawn from three-part images over one track image on black. It lays
// out its own parts so that the knob is never shorter than its images plus
// 10 points, and hit-tests and drags with those rectangles. Whether it is
// vertical is fixed when it is made, from its bounds. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvControlSize.h"
#include "frameworks/skin-toolkit/Classes/View/QvNibObject.h"

#include <QScrollBar>

class QPainter;

enum class QvScrollerPart : int {
    NoPart = 0,
    DecrementPage = 1,
    Knob = 2,
    IncrementPage = 3,
    DecrementLine = 4,
    IncrementLine = 5,
    KnobSlot = 6,
};

class QvScroller : public QScrollBar, public QvNibObject
{
    Q_OBJECT

public:
    // The base initialiser: horizontal, at the platform's default size.
    explicit QvScroller(QWidget *parent = nullptr);
    // For a scroll area: a frame one scroller wide along the orientation.
    explicit QvScroller(Qt::Orientation orientation, QWidget *parent = nullptr);
    ~QvScroller() override;

    // Both set the frame and fix the direction from it: vertical when the
    // width over the height is below 1.
    void initWithFrame(const QRectF &frame);
    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] bool isVertical() const { return _isVertical; }

    // The vertical slot fill image's width + 4 (the control size is ignored).
    [[nodiscard]] static double scrollerWidth();
    [[nodiscard]] static double scrollerWidthForControlSize(QvControlSize size);
    // The three knob images' lengths + 10.
    [[nodiscard]] static float minimumKnobHeight();
    [[nodiscard]] static float minimumKnobWidth();

    // The knob's share of the slot and the position, from the page step
    // and the value.
    [[nodiscard]] double knobProportion() const;
    [[nodiscard]] double floatValue() const;

    [[nodiscard]] QRectF rectForPart(QvScrollerPart part) const;
    [[nodiscard]] QRectF drawingRectForPart(QvScrollerPart part) const { return rectForPart(part); }
    [[nodiscard]] QvScrollerPart testPart(QPointF point) const;

    virtual void drawRect(QPainter &painter, const QRectF &dirtyRect);
    virtual void drawKnob(QPainter &painter);
    virtual void drawKnobSlotInRect(QPainter &painter, const QRectF &slot, bool highlight);
    virtual void drawArrow(QPainter &painter, QvScrollerPart arrow, bool highlight);
    // Any request redraws the whole scroller.
    void setNeedsDisplayInRect(const QRectF &rect);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void fixDirection();
    [[nodiscard]] double along(QPointF point) const;

    bool _isVertical = false;
    // While the knob is dragged: where along the slot the pointer took it.
    double _dragOffset = -1.0;
};
