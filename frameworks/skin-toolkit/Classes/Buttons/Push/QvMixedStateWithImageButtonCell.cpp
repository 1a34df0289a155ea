#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMixedStateWithImageButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMixedStatePainting.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMixedStateWithImageButtonCell)

const QvPushButtonLook &QvMixedStateWithImageButtonCell::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = QvPushButtonLooks::standard();
        look.disabled = QvPushButtonLook::Disabled::None;
        return look;
    }();
    return classLook;
}

void QvMixedStateWithImageButtonCell::drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *)
{
    if (!image().isSet())
        drawTitle(painter, frame);
}

void QvMixedStateWithImageButtonCell::drawImage(QPainter &, const QvSkinImage &, const QRectF &, QWidget *) {}

void QvMixedStateWithImageButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvHoverButtonCell::drawWithFrame(painter, frame, view);
    if (isEnabled()) {
        const QvHoverControl::Reading control = readControl();
        _buttonLabel = control.identifier;
        _isHovered = control.hovered;
        const bool on = control.state != QvOffState;
        setHighlighted(on);
        QvMixedStatePainting::drawPanel(painter, frame, _isHovered, on);
        const QvSkinImage &icon = on ? control.alternateImage : control.image;
        if (icon.isSet())
            icon.drawInRect(painter, QRectF(frame.topLeft() + kIconOffset, QSizeF(kIconSide, kIconSide)));
    }
    drawTitle(painter, frame.translated(0, kLabelDrop));
}
