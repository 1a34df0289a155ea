#pragma once
// A lighting-layer row: while hovered it fades to 0.75 opacity over 0.25 s
// and draws green behind its cells; when the pointer leaves it fades back to
// full opacity over 0.2 s. The fades are Qt animations (the clock-following
// driver steps them in tests). Main thread.

#include "frameworks/skin-toolkit/Classes/TableView/QvTrackingTableRowView.h"

#include <QPointer>

class QGraphicsOpacityEffect;
class QPropertyAnimation;

class QvHoverEffectLayersTableRowView : public QvTrackingTableRowView
{
    Q_OBJECT

public:
    explicit QvHoverEffectLayersTableRowView(QWidget *parent = nullptr);
    ~QvHoverEffectLayersTableRowView() override;

    void drawBackgroundInRect(QPainter &painter, const QRectF &dirtyRect) override;

    // The row's opacity now.
    [[nodiscard]] qreal alphaValue() const;

    static constexpr qreal kHoveredAlpha = 0.75;
    static constexpr int kFadeOutMs = 250;
    static constexpr int kFadeInMs = 200;

private:
    void animateAlphaTo(qreal alpha, int durationMs);

    QPointer<QGraphicsOpacityEffect> _opacity;
    QPointer<QPropertyAnimation> _fade;
};
