#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvButtonCellTextWithHover.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvPushButtonLooks.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvButtonCellTextWithHover)

const QvPushButtonLook &QvButtonCellTextWithHover::look() const
{
    static const QvPushButtonLook classLook = [] {
        QvPushButtonLook look = QvPushButtonLooks::standard();
        look.enabledColor = QvSkinColors::calibratedWhite(0.8f, 0.6f);
        look.bezel = QvPushButtonLook::Bezel::None;
        look.disabled = QvPushButtonLook::Disabled::None;
        return look;
    }();
    return classLook;
}

void QvButtonCellTextWithHover::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvHoverButtonCell::drawWithFrame(painter, frame, view);
    const QvHoverControl::Reading control = readControl();
    _buttonLabel = control.identifier;
    _isSelected = control.state != QvOffState;
    _isHovered = isEnabled() && (control.hovered || control.highlightKey);
    drawTitle(painter, frame);
}

void QvButtonCellTextWithHover::drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *)
{
    const bool alternate = isHighlighted() && alternateImage().isSet();
    (alternate ? alternateImage() : image).drawInRect(painter, frame);
}

QColor QvButtonCellTextWithHover::interiorColor() const
{
    if (isHighlighted() || _isHovered)
        return look().highlightedColor;
    if (!isEnabled())
        return look().disabledColor;
    if (_isSelected)
        return QvSkinColors::whiteColor();
    return look().enabledColor;
}
