#include "frameworks/skin-toolkit/Classes/View/QvEditViewBand.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/Classes/View/QvEditView.h"

#include <QPainter>

QvEditViewBand::QvEditViewBand(QWidget *view)
    : QWidget(view)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(view->rect());
    _linePhase.setStartValue(0.0);
    _linePhase.setEndValue(QvEditView::kDashPhaseEnd);
    _linePhase.setDuration(QvEditView::kDashPhaseMilliseconds);
    _linePhase.setLoopCount(-1);
    connect(&_linePhase, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        _dashPhase = value.toReal();
        update();
    });
    _linePhase.start();
    show();
    raiseAbove();
}

void QvEditViewBand::setPath(const QPainterPath &path)
{
    _path = path;
    update();
}

void QvEditViewBand::raiseAbove()
{
    setGeometry(parentWidget()->rect());
    raise();
}

void QvEditViewBand::paintEvent(QPaintEvent *)
{
    if (!_path)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(*_path, QvSkinColors::srgb(0, 255, 0, 0.25));
    QPen pen(QvSkinColors::greenColor(), QvEditView::kBandLineWidth);
    // Dashes in line widths: 4 points on, 2 off.
    pen.setDashPattern({4.0 / QvEditView::kBandLineWidth, 2.0 / QvEditView::kBandLineWidth});
    pen.setDashOffset(_dashPhase / QvEditView::kBandLineWidth);
    painter.strokePath(*_path, pen);
}
