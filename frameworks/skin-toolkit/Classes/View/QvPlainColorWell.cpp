#include "frameworks/skin-toolkit/Classes/View/QvPlainColorWell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QColorDialog>
#include <QMouseEvent>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvPlainColorWell)

QvPlainColorWell::QvPlainColorWell(QWidget *parent) : QvView(parent) {}

QvPlainColorWell::~QvPlainColorWell() = default;

void QvPlainColorWell::setColor(const QColor &color)
{
    _color = color;
    setNeedsDisplay();
}

void QvPlainColorWell::drawRect(QPainter &painter, const QRectF &)
{
    painter.fillRect(rect(), _color);
}

void QvPlainColorWell::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void QvPlainColorWell::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!isEnabled() || event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    const QColor chosen = QColorDialog::getColor(_color, this, QString(), QColorDialog::ShowAlphaChannel);
    if (!chosen.isValid())
        return; // cancelled
    setColor(chosen);
    emit colorChanged(chosen);
}
