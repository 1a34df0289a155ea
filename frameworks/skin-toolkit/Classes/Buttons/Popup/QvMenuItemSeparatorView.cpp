#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvMenuItemSeparatorView.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvMenuItemSeparatorView)

QvMenuItemSeparatorView::QvMenuItemSeparatorView(QWidget *parent)
    : QvView(parent)
{
    setFocusPolicy(Qt::NoFocus);
    resize(QvPopUpLook::rowWidth, QvPopUpLook::separatorHeight);
}

QSize QvMenuItemSeparatorView::sizeHint() const
{
    return {QvPopUpLook::rowWidth, QvPopUpLook::separatorHeight};
}

void QvMenuItemSeparatorView::drawRect(QPainter &painter, const QRectF &)
{
    const QRectF b(rect());
    const auto fillClipped = [&painter](const QRectF &r, const QColor &colour) {
        painter.save();
        painter.setClipRect(r);
        painter.fillRect(r, colour);
        painter.restore();
    };
    const QRectF band(b.x() + 14, b.y(), b.width() - 22, b.height());
    painter.save();
    painter.setClipRect(band);
    painter.setPen(QPen(QvSkinColors::calibratedWhite(0.7f, 1.0f), 0.25));
    painter.setBrush(QvSkinColors::calibratedWhite(0.7f, 1.0f));
    painter.drawRect(band);
    painter.restore();
    fillClipped(QRectF(b.x(), b.y(), 14, b.height()), QvSkinColors::blackColor());
    fillClipped(QRectF(b.width() - 12, b.y(), 18, b.height()), QvSkinColors::blackColor());
    fillClipped(QRectF(1.5, b.y(), 1, b.height()), QvSkinColors::calibratedWhite(0.3f, 0.8f));
    fillClipped(QRectF(b.width() - 2.5, b.y(), 1, b.height()), QvSkinColors::calibratedWhite(0.3f, 0.8f));
}
