#include "frameworks/skin-toolkit/Classes/TableView/QvHoverEffectLayersTableRowView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>

QV_SKIN_TOOLKIT_CLASS(QvHoverEffectLayersTableRowView)

QvHoverEffectLayersTableRowView::QvHoverEffectLayersTableRowView(QWidget *parent)
    : QvTrackingTableRowView(parent)
{
    auto opacity = std::make_unique<QGraphicsOpacityEffect>();
    opacity->setOpacity(1.0);
    // On only while the row is not fully opaque.
    opacity->setEnabled(false);
    _opacity = opacity.get();
    setGraphicsEffect(opacity.release()); // the row owns its effect
    _fade = new QPropertyAnimation(_opacity, "opacity", this); // a child of the row
    connect(_fade, &QAbstractAnimation::finished, this, [this] {
        if (_opacity && qFuzzyCompare(_opacity->opacity(), 1.0))
            _opacity->setEnabled(false);
    });
}

QvHoverEffectLayersTableRowView::~QvHoverEffectLayersTableRowView() = default;

qreal QvHoverEffectLayersTableRowView::alphaValue() const
{
    return _opacity ? _opacity->opacity() : 1.0;
}

void QvHoverEffectLayersTableRowView::animateAlphaTo(qreal alpha, int durationMs)
{
    if (!_fade || !_opacity)
        return;
    // Redraws during a fade ask for the same fade again: let it run.
    if (_fade->state() == QAbstractAnimation::Running && qFuzzyCompare(_fade->endValue().toReal(), alpha))
        return;
    if (_fade->state() != QAbstractAnimation::Running && qFuzzyCompare(_opacity->opacity(), alpha))
        return;
    _fade->stop();
    _opacity->setEnabled(true);
    _fade->setDuration(durationMs);
    _fade->setStartValue(_opacity->opacity());
    _fade->setEndValue(alpha);
    _fade->start();
}

void QvHoverEffectLayersTableRowView::drawBackgroundInRect(QPainter &painter, const QRectF &)
{
    if (!mouseInside()) {
        animateAlphaTo(1.0, kFadeInMs);
        return;
    }
    animateAlphaTo(kHoveredAlpha, kFadeOutMs);
    const QRectF bounds(rect());
    painter.fillRect(QRectF(bounds.x(), bounds.y(), bounds.width() - 1, bounds.height()), QvSkinColors::greenColor());
}
