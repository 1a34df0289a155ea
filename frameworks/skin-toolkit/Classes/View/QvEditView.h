#pragma once
// A view over a device picture that lets the user drag a selection band
// (a rubber band with marching dashes, drawn above everything else of the
// view) and hands its outline to a weak delegate while dragging and at the
// end. It shows its own cursor and takes every key equivalent that reaches
// it. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegatePointer.h"
#include "frameworks/skin-toolkit/Classes/View/QvEditViewDelegate.h"
#include "frameworks/skin-toolkit/Classes/View/QvView.h"

#include <QImage>
#include <QPointer>

class QvEditViewBand;

class QvEditView : public QvView
{
    Q_OBJECT

public:
    explicit QvEditView(QWidget *parent = nullptr);
    ~QvEditView() override;

    // A press into an inactive window starts a selection at once.
    [[nodiscard]] bool acceptsFirstMouse() const { return true; }

    // The cursor over the whole view, its hot spot at (5, 15).
    void setCursorImage(const QImage &image);
    void resetCursorRects();

    bool performKeyEquivalent(QKeyEvent *event) override;

    [[nodiscard]] QvEditViewDelegate *editViewDelegate() const { return _delegate.get(); }
    void setEditViewDelegate(QvEditViewDelegate *delegate) { _delegate = delegate; }
    [[nodiscard]] QPointF startPoint() const { return _startPoint; }
    void setStartPoint(QPointF point) { _startPoint = point; }
    // The band of the drag under way; null between drags.
    [[nodiscard]] QWidget *shapeLayer() const;
    // Its outline; none before the first drag step.
    [[nodiscard]] std::optional<QPainterPath> shapePath() const;

    void mouseDown(QPointF position);
    void mouseDragged(QPointF position);
    void mouseUp(QPointF position);

    static constexpr qreal kBandLineWidth = 0.75;
    static constexpr qreal kDashPhaseEnd = 15.0;
    static constexpr int kDashPhaseMilliseconds = 750;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QImage _cursorImage;
    QvDelegatePointer<QvEditViewDelegate> _delegate;
    QPointer<QvEditViewBand> _shapeLayer;
    QPointF _startPoint;
};
