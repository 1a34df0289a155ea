#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSkinnedButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvDisabledLook.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QPainter>

namespace {

constexpr auto kApplyTitle = "APPLY";
constexpr qreal kControlsPanelRadius = 2.0;

} // namespace

QvSkinnedButtonCell::QvSkinnedButtonCell()
{
    // The skin draws the pressed look itself.
    setHighlightsBy(0);
}

void QvSkinnedButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvPlainButtonCell::drawWithFrame(painter, frame, view);
    if (!isEnabled())
        drawDisabled(painter, frame);
}

void QvSkinnedButtonCell::drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *)
{
    const QvPushButtonLook &skin = look();
    if (skin.bezel == QvPushButtonLook::Bezel::None)
        return;
    if (skin.bezel == QvPushButtonLook::Bezel::Images && image().isSet())
        return;
    (isHighlighted() ? skin.pressedImage : skin.normalImage).drawInRect(painter, frame);
}

void QvSkinnedButtonCell::drawImage(QPainter &painter, const QvSkinImage &image, const QRectF &frame, QWidget *view)
{
    const QvPushButtonLook &skin = look();
    switch (skin.bezel) {
    case QvPushButtonLook::Bezel::None:
        QvPlainButtonCell::drawImage(painter, image, frame, view);
        return;
    case QvPushButtonLook::Bezel::SyncImages:
        (isHighlighted() ? skin.pressedImage : skin.normalImage).drawInRect(painter, frame);
        return;
    case QvPushButtonLook::Bezel::Images:
        break;
    }
    // A pressed cell without an alternate image keeps showing its image.
    const bool alternate = isHighlighted() && alternateImage().isSet();
    (alternate ? alternateImage() : this->image()).drawInRect(painter, frame);
}

QvTextAttributes QvSkinnedButtonCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainButtonCell::textAttributes();
    attributes.foreground = interiorColor();
    const QvPushButtonLook &skin = look();
    if (skin.font == QvPushButtonLook::Font::Keep)
        return attributes;
    const double size = skin.font == QvPushButtonLook::Font::Fixed ? skin.fontSize : QvFont::sizeOf(attributes.font);
    // An unavailable face keeps the base font.
    if (const auto font = QvFont::fontWithName(skin.face, size))
        attributes.font = *font;
    return attributes;
}

QColor QvSkinnedButtonCell::interiorColor() const
{
    const QvPushButtonLook &skin = look();
    if (isHighlighted())
        return skin.highlightedColor;
    return isEnabled() ? skin.enabledColor : skin.disabledColor;
}

QRectF QvSkinnedButtonCell::titleRectForBounds(const QRectF &bounds) const
{
    return QvPlainButtonCell::titleRectForBounds(bounds).translated(look().titleOffset);
}

void QvSkinnedButtonCell::drawDisabled(QPainter &painter, const QRectF &frame)
{
    const QvPushButtonLook &skin = look();
    switch (skin.disabled) {
    case QvPushButtonLook::Disabled::Full: {
        // Only the look of current systems is drawn.
        QvTextAttributes attributes = QvPlainButtonCell::textAttributes();
        if (const auto font = QvFont::fontWithName(skin.face, skin.fontSize))
            attributes.font = *font;
        QvDisabledLook::draw(painter, frame, kDisabledInset, title(), attributes, QPointF(0, -2.0));
        return;
    }
    case QvPushButtonLook::Disabled::Overlay:
        QvDisabledLook::drawOverlay(painter, frame, kDisabledInset, skin.disabledColor);
        return;
    case QvPushButtonLook::Disabled::ControlsPanel: {
        const QRectF panel(frame.topLeft(), frame.size() + QSizeF(1.0, 1.0));
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QvSkinColors::panelFill());
        painter.setBrush(QvSkinColors::panelFill());
        painter.drawRoundedRect(panel, kControlsPanelRadius, kControlsPanelRadius);
        painter.restore();
        textAttributes().draw(painter, QString::fromLatin1(kApplyTitle),
                              frame.translated(0, 2.0).adjusted(25.0, 3.0, -25.0, -3.0));
        return;
    }
    case QvPushButtonLook::Disabled::SettingsTitle:
        textAttributes().draw(painter, title(), frame.translated(2.5, 3.0));
        return;
    case QvPushButtonLook::Disabled::Image:
        skin.disabledImage.drawInRect(painter, frame);
        return;
    case QvPushButtonLook::Disabled::None:
        return;
    }
}
