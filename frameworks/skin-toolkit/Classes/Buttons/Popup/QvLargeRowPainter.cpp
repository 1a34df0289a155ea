#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLargeRowPainter.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpDrawing.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpRows.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvFont.h"

#include <QPainter>

namespace QvLargeRowPainter {

using namespace QvPopUpFlavourLook;

QvPopupMenuItemLabel label(const QvLargeRowLook &look, const QString &title)
{
    QvPopupMenuItemLabel label;
    label.stringValue = title;
    label.frame = look.labelFrame;
    label.textColor = look.firstLabelColor;
    label.backgroundColor = QvSkinColors::clearColor();
    label.font = QvFont::systemFontOfSize(look.labelFontSize);
    if (auto font = QvFont::getDefaultRegularFont(look.labelFontSize))
        label.font = *font;
    return label;
}

void paint(QPainter &painter, const QvLargeRowLook &look, QvPopupMenuItemLabel &label, const QvPlainMenuItem *item,
           const QRectF &bounds, const QvSkinImage &arrow, const QvSkinImage &checkmark)
{
    const QvPopUpRows::QvRowPlace place = QvPopUpRows::placeOf(item);
    const qreal w = bounds.width();
    const qreal h = bounds.height();
    const bool enabled = !item || item->isEnabled();

    if (qFuzzyCompare(label.frame.width(), w))
        label.frame.setWidth(w - largeLabelNarrowing);
    if (item && item->isHighlighted()) {
        if (look.highlightedText.isValid())
            label.textColor = look.highlightedText;
        label.backgroundColor = look.highlightedLabelBackground;
        if (!enabled)
            label.textColor = look.disabledText;
        painter.fillRect(QRectF(bounds.x() + largeBandLeft, bounds.y(), w - 5, h), look.highlightBackground);
        painter.fillRect(QRectF(bounds.x(), bounds.y(), largeBandLeft, h), QvSkinColors::blackColor());
        painter.fillRect(QRectF(w - largeBandRight, bounds.y(), 4, h), QvSkinColors::blackColor());
    } else {
        label.textColor = enabled ? look.unhighlightedText : look.disabledText;
        label.backgroundColor = QvSkinColors::blackColor();
        painter.fillRect(bounds, QvSkinColors::blackColor());
    }
    // The label goes before the images and lines, which stay on top of it.
    QvPopUpRows::drawLabel(painter, label, bounds);

    // The arrow's height also places the check mark.
    const qreal ah = QvPopUpDrawing::sizeOf(arrow, QvPopUpLook::submenuArrowMissingSize).height();
    if (item && item->submenu()) {
        QvPopUpDrawing::drawImage(painter, arrow, QPointF(w - QvPopUpLook::submenuArrowRightInset, h / 2 - ah / 2),
                                  QvPopUpLook::submenuArrowMissingSize, false);
    }
    if (item && item->state() != QvOffState) {
        const qreal ch = QvPopUpDrawing::sizeOf(checkmark, checkmarkMissingSize).height();
        QvPopUpDrawing::drawImage(painter, checkmark, QPointF(bounds.x() + checkmarkX, h - (h / 2 - ah / 2) - ch),
                                  checkmarkMissingSize, false);
    }

    // y-up (2, 0)-(2, H + 2) and (W - 2, 0)-(W - 2, H + 2); the top and bottom edges.
    QvPopUpRows::strokeLine(painter, look.border, QPointF(largeSideLineInset, h), QPointF(largeSideLineInset, -2),
                            QvPopUpLook::sideLineWidth);
    QvPopUpRows::strokeLine(painter, look.border, QPointF(w - largeSideLineInset, h),
                            QPointF(w - largeSideLineInset, -2), QvPopUpLook::sideLineWidth);
    if (place.isFirst())
        QvPopUpRows::strokeLine(painter, look.border, QPointF(largeSideLineInset, 0), QPointF(w, 0), QvPopUpLook::edgeLineWidth);
    if (place.isLast())
        QvPopUpRows::strokeLine(painter, look.border, QPointF(0, h), QPointF(w, h), QvPopUpLook::edgeLineWidth);
}

} // namespace QvLargeRowPainter
