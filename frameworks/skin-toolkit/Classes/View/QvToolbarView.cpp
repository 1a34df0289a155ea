#include "frameworks/skin-toolkit/Classes/View/QvToolbarView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvToolbarView)

QvToolbarView::QvToolbarView(QWidget *parent) : QvView(parent), _color(QvSkinColors::calibratedWhite(0.2f, 1.0f)) {}

QvToolbarView::~QvToolbarView() = default;

void QvToolbarView::initWithFrameAndColor(const QRectF &frame, const QColor &color)
{
    initWithFrame(frame);
    _color = color;
}

void QvToolbarView::initWithCoder(const QVariantMap &values)
{
    QvView::initWithCoder(values);
    _color = QColor(); // a nib gives it no colour of its own
}

void QvToolbarView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    if (_color.isValid())
        painter.fillRect(dirtyRect, _color);
}
