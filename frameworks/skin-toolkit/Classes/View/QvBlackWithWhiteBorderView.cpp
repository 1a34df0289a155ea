#include "frameworks/skin-toolkit/Classes/View/QvBlackWithWhiteBorderView.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvSkinImage.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QMouseEvent>
#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvBlackWithWhiteBorderView)

namespace {

const QvSkinImage &classImage()
{
    static const QvSkinImage image =
        QvSkinImage::imageNamed(QStringLiteral("blackWithWhiteBorder"), QvImageRole::BlackWithWhiteBorder);
    return image;
}

} // namespace

QvBlackWithWhiteBorderView::QvBlackWithWhiteBorderView(QWidget *parent) : QvView(parent)
{
}

QvBlackWithWhiteBorderView::~QvBlackWithWhiteBorderView() = default;

void QvBlackWithWhiteBorderView::drawRect(QPainter &painter, const QRectF &dirtyRect)
{
    classImage().drawInRect(painter, dirtyRect);
}

void QvBlackWithWhiteBorderView::mousePressEvent(QMouseEvent *event)
{
    QvView::makeFirstResponder(window(), nullptr);
    event->accept();
}
