#include "frameworks/skin-toolkit/Classes/Buttons/Checkbox/QvToggleButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvDisabledLook.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <algorithm>

namespace {

QRectF changed(const QRectF &rect, const QRectF &change)
{
    return QRectF(rect.x() + change.x(), rect.y() + change.y(), rect.width() + change.width(),
                  rect.height() + change.height());
}

// At its own size, centred in the toggle's image square at the left of the
// frame.
void drawAtOwnSize(QPainter &painter, const QvSkinImage &image, const QRectF &frame)
{
    const qreal side = std::min({frame.width(), frame.height(), QvPlainButtonCell::kToggleImageSide});
    const QRectF square(frame.x(), frame.center().y() - side / 2, side, side);
    const qreal fallback = std::min(QvToggleButtonCell::kFallbackImageSide, side);
    const QSizeF size = image.isNull() ? QSizeF(fallback, fallback) : QSizeF(image.image().size());
    image.drawInRect(painter, QRectF(square.center() - QPointF(size.width() / 2, size.height() / 2), size));
}

} // namespace

QvToggleButtonCell::QvToggleButtonCell(ButtonType type)
{
    setButtonType(type);
}

QRectF QvToggleButtonCell::titleRectForBounds(const QRectF &bounds) const
{
    const QvToggleLook &skin = look();
    const QRectF standard = skin.titleFromBounds ? bounds : QvPlainButtonCell::titleRectForBounds(bounds);
    return standard.translated(skin.titleOffset);
}

QRectF QvToggleButtonCell::imageRectForBounds(const QRectF &bounds) const
{
    return look().imageRectIsBounds ? bounds : QvPlainButtonCell::imageRectForBounds(bounds);
}

QColor QvToggleButtonCell::textInteriorColor() const
{
    const QvToggleLook &skin = look();
    return isEnabled() ? skin.enabledColor : skin.disabledColor;
}

QvTextAttributes QvToggleButtonCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainButtonCell::textAttributes();
    attributes.foreground = textInteriorColor();
    const QvToggleLook &skin = look();
    const double size = skin.fontAtCellSize ? QvFont::sizeOf(attributes.font) : skin.fontSize;
    if (const auto font = QvFont::fontWithName(skin.face, size))
        attributes.font = *font;
    return attributes;
}

void QvToggleButtonCell::drawImage(QPainter &painter, const QvSkinImage &, const QRectF &frame, QWidget *)
{
    const QvToggleLook &skin = look();
    const bool on = state() != QvOffState;
    const bool disabledImages = !isEnabled() && skin.disabledOnImage.isSet();
    const QvSkinImage &chosen = disabledImages ? (on ? skin.disabledOnImage : skin.disabledOffImage)
                                               : (on ? skin.onImage : skin.offImage);
    const QRectF target = changed(frame, skin.imageFrameChange);
    if (skin.imageSize == QvToggleLook::ImageSize::Frame)
        chosen.drawInRect(painter, target);
    else
        drawAtOwnSize(painter, chosen, target);
}

void QvToggleButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    const QRectF drawn = changed(frame, look().drawingFrameChange);
    QvPlainButtonCell::drawWithFrame(painter, drawn, view);
    if (!isEnabled())
        drawDisabled(painter, drawn);
}

QRectF QvToggleButtonCell::disabledTitleRect(const QRectF &frame) const
{
    const QvToggleDisabledLook &disabled = look().disabled;
    const QRectF inset = frame.adjusted(disabled.inset.width(), disabled.inset.height(), -disabled.inset.width(),
                                        -disabled.inset.height());
    const QPointF offset = disabled.lowerTitles.contains(title()) ? disabled.lowerTitleOffset : disabled.titleOffset;
    const qreal width = disabled.titleWidth > 0 ? disabled.titleWidth : inset.width();
    return QRectF(inset.x() + offset.x(), inset.y() + offset.y(), width, inset.height()).normalized();
}

void QvToggleButtonCell::drawDisabled(QPainter &painter, const QRectF &frame)
{
    // Only the look of current systems is drawn.
    const QvToggleDisabledLook &disabled = look().disabled;
    QvTextAttributes attributes = QvPlainButtonCell::textAttributes();
    if (const auto font = QvFont::fontWithName(disabled.face, disabled.fontSize))
        attributes.font = *font;
    // The title goes again from the top of its rectangle, so that with its
    // offset it lands on the title of the enabled look.
    attributes.alignment = (attributes.alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop;
    const qreal inset = disabled.inset.width();
    switch (disabled.kind) {
    case QvToggleDisabledLook::Kind::None:
        return;
    case QvToggleDisabledLook::Kind::DarkTitleAndShade: {
        // Attributes of their own: the dark grey and the font alone.
        QvTextAttributes dark;
        dark.font = attributes.font;
        dark.foreground = QvSkinColors::darkGrayColor();
        dark.alignment = Qt::AlignLeft | Qt::AlignTop;
        dark.draw(painter, title(), disabledTitleRect(frame));
        QvDisabledLook::drawOverlay(painter, frame, inset, QvSkinColors::disabledShade());
        return;
    }
    case QvToggleDisabledLook::Kind::TitleAndShade:
        QvDisabledLook::draw(painter, frame, inset, title(), attributes, disabled.titleOffset);
        return;
    case QvToggleDisabledLook::Kind::Title:
        QvDisabledLook::drawTitle(painter, disabledTitleRect(frame), title(), attributes);
        return;
    case QvToggleDisabledLook::Kind::Overlay:
        QvDisabledLook::drawOverlay(painter, frame, inset, QvSkinColors::disabledText());
        return;
    }
}
