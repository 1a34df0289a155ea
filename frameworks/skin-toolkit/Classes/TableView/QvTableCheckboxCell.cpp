#include "frameworks/skin-toolkit/Classes/TableView/QvTableCheckboxCell.h"

#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

namespace {

const QvSkinImage &checkedImage()
{
    static const QvSkinImage image = QvSkinImage::imageResource(QStringLiteral("checkedCheckbox.png"), QvImageRole::CheckedCheckBox);
    return image;
}

const QvSkinImage &uncheckedImage()
{
    static const QvSkinImage image = QvSkinImage::imageResource(QStringLiteral("uncheckCheckbox.png"), QvImageRole::CheckBox);
    return image;
}

} // namespace

QvTableCheckboxCell::QvTableCheckboxCell()
{
    setButtonType(ButtonType::Switch);
}

void QvTableCheckboxCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    drawInteriorWithFrame(painter, frame, view);
}

void QvTableCheckboxCell::drawImage(QPainter &painter, const QvSkinImage &, const QRectF &frame, QWidget *)
{
    const QvSkinImage &image = state() != QvOffState ? checkedImage() : uncheckedImage();
    image.drawInRect(painter, frame.translated(kImageRight, 0));
}

QRectF QvTableCheckboxCell::titleRectForBounds(const QRectF &bounds) const
{
    return QRectF(bounds.x() + 13, bounds.y() - 3, bounds.width(), bounds.height());
}

QColor QvTableCheckboxCell::textInteriorColor() const
{
    return QvSkinColors::enabledText();
}

QvTextAttributes QvTableCheckboxCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainButtonCell::textAttributes();
    attributes.foreground = textInteriorColor();
    if (auto font = QvFont::getDefaultLightFont(12))
        attributes.font = *font;
    return attributes;
}
