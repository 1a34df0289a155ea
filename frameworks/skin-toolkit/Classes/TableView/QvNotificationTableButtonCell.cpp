#include "frameworks/skin-toolkit/Classes/TableView/QvNotificationTableButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvDisabledLook.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvNotificationTableButtonCell)

namespace {

const QvSkinImage &bezel(bool pressed)
{
    static const QvSkinImage normal = QvSkinImage::imageNamed(QStringLiteral("update_btn"), QvImageRole::Panel);
    static const QvSkinImage on = QvSkinImage::imageNamed(QStringLiteral("update_btn_ON"), QvImageRole::PressedPanel);
    return pressed ? on : normal;
}

} // namespace

QvNotificationTableButtonCell::QvNotificationTableButtonCell()
{
    setHighlightsBy(0);
}

void QvNotificationTableButtonCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QvPlainButtonCell::drawWithFrame(painter, frame, view);
    if (!isEnabled())
        QvDisabledLook::drawOverlay(painter, frame, kDisabledInset, QvSkinColors::disabledText());
}

void QvNotificationTableButtonCell::drawBezelWithFrame(QPainter &painter, const QRectF &frame, QWidget *)
{
    if (image().isSet())
        return;
    bezel(isHighlighted()).drawInRect(painter, QRectF(frame.x(), frame.y() + frame.height() * 0.5 - 12, frame.width(), kBezelHeight));
}

void QvNotificationTableButtonCell::drawImage(QPainter &painter, const QvSkinImage &, const QRectF &frame, QWidget *)
{
    const QvSkinImage &shown = isHighlighted() && alternateImage().isSet() ? alternateImage() : image();
    if (shown.isSet())
        shown.drawInRect(painter, frame);
}

QColor QvNotificationTableButtonCell::interiorColor() const
{
    if (!isEnabled())
        return QvSkinColors::disabledText();
    return isHighlighted() ? QvSkinColors::highlightedText() : QvSkinColors::enabledText();
}

QvTextAttributes QvNotificationTableButtonCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainButtonCell::textAttributes();
    attributes.foreground = interiorColor();
    if (auto font = QvFont::getDefaultRegularFont(10))
        attributes.font = *font;
    return attributes;
}
