#include "frameworks/skin-toolkit/Classes/TableView/QvMacroTextFieldCell.h"

#include "frameworks/skin-toolkit/Classes/TableView/QvTableDrawing.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

#include <array>

QV_SKIN_TOOLKIT_CLASS(QvMacroTextFieldCell)

namespace {

// The size an icon takes when its file is missing.
constexpr QSizeF kMissingIconSize(12, 12);

// How a macro type's icon is placed from the inset origin: moved by dy and
// by a fraction of its own width (plus dx) to the left, and sized as
// "MacroUp.png" or as itself.
struct MacroIcon
{
    const char *file;
    qreal dy;
    qreal widthFraction; // of its own width, to the left
    qreal dx;            // further to the left
    bool ownSize;
};

constexpr std::array<MacroIcon, 5> kIcons {{
    {"MacroUnknown.png", -4, 0, 0, false},
    {"MacroUp.png", -3, 0, 0, false},
    {"MacroDown.png", -3, 0, 0, false},
    {"MacroDelayTime.png", -5, 1.0 / 5, 0, true},
    {"MacroMouseEvent.png", -5, 1.0 / 5, 4, true},
}};

const QvSkinImage &icon(size_t type)
{
    static const std::array<QvSkinImage, kIcons.size()> images = [] {
        std::array<QvSkinImage, kIcons.size()> loaded;
        for (size_t index = 0; index < kIcons.size(); ++index)
            loaded[index] = QvSkinImage::imageResource(QString::fromLatin1(kIcons[index].file), QvImageRole::Outline);
        return loaded;
    }();
    return images[type];
}

QSizeF sizeOf(const QvSkinImage &image)
{
    return image.isNull() ? kMissingIconSize : QSizeF(image.image().size());
}

} // namespace

QvMacroTextFieldCell::QvMacroTextFieldCell()
{
    setDrawsBackground(false);
    setEditable(true);
    setFocusRingType(QvFocusRingType::None);
}

void QvMacroTextFieldCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    QColor fill = QvSkinColors::blackColor();
    if (isHighlighted())
        fill = QvSkinColors::listHighlight();
    else if (_isMatched)
        fill = QvSkinColors::matchColor();
    painter.fillRect(frame, fill);
    QvTableDrawing::setFieldEditorSelectionColor(view, QvSkinColors::selectedText());
    drawMacroImage(painter, frame);
    textAttributes().draw(painter, title(), titleRectForBounds(frame));
}

QRectF QvMacroTextFieldCell::macroImageRect(const QRectF &frame) const
{
    if (_macroType < 0 || size_t(_macroType) >= kIcons.size())
        return {};
    const MacroIcon &placement = kIcons[size_t(_macroType)];
    const QPointF origin = frame.adjusted(kIconInsetX, kIconInsetY, -kIconInsetX, -kIconInsetY).topLeft();
    const QSizeF size = placement.ownSize ? sizeOf(icon(size_t(_macroType))) : sizeOf(icon(1));
    const qreal left = placement.ownSize ? size.width() * placement.widthFraction + placement.dx : 0;
    return QRectF(QPointF(origin.x() - left, origin.y() + placement.dy), size);
}

void QvMacroTextFieldCell::drawMacroImage(QPainter &painter, const QRectF &frame) const
{
    const QRectF rect = macroImageRect(frame);
    if (!rect.isNull())
        icon(size_t(_macroType)).drawInRect(painter, rect);
}

QRectF QvMacroTextFieldCell::titleRectForBounds(const QRectF &bounds) const
{
    return QvPlainTextFieldCell::titleRectForBounds(bounds).translated(40, 2);
}

QvTextAttributes QvMacroTextFieldCell::textAttributes() const
{
    QvTextAttributes attributes = QvPlainTextFieldCell::textAttributes();
    attributes.foreground = QvTableDrawing::textColor(*this, QvSkinColors::enabledText(), QvSkinColors::whiteColor());
    attributes.alignment = Qt::AlignLeft | Qt::AlignTop;
    attributes.truncatesTail = true; // a long event name ends in an ellipsis, not cut
    if (auto font = QvFont::getDefaultRegularFont(10))
        attributes.font = *font;
    return attributes;
}
