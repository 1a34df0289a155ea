#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMixedStateButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvMixedStatePainting.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvMixedStateButtonCell)

const QvPushButtonLook &QvMixedStateButtonCell::look() const
{
    // No bezel images: the cell's own image is drawn as QvButtonCell draws it.
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = QvPushButtonLooks::standard();
        look.fontSize = 11.0;
        look.disabled = QvPushButtonLook::Disabled::None;
        return look;
    }();
    return classLook;
}

void QvMixedStateButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvHoverButtonCell::drawWithFrame(painter, frame, view);
    if (!isEnabled())
        return;
    const QvHoverControl::Reading control = readControl();
    _buttonLabel = control.identifier;
    _isHovered = control.hovered;
    const bool on = control.state != QvOffState;
    QvMixedStatePainting::drawPanel(painter, frame, _isHovered, on);
    // Image and title again, over the panel, the title green while on.
    setHighlighted(on);
    QvHoverButtonCell::drawWithFrame(painter, frame, view);
}
