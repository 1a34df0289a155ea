#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpRows.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenu.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainPopUpButtonCell.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpDrawing.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvSkinColors.h"

#include <QPainter>
#include <QPointer>

namespace QvPopUpRows {

namespace {
// A label wider than its row ends this far before the row's right edge, clear of its line.
constexpr qreal kLabelEndInset = 4;
} // namespace

QvRowPlace placeOf(const QvPlainMenuItem *item)
{
    QvRowPlace place;
    place.menu = item ? item->menu() : nullptr;
    if (!place.menu)
        return place;
    place.owner = place.menu->owningPopUp();
    place.index = place.menu->indexOfItem(item);
    place.count = place.menu->numberOfItems();
    return place;
}

QRectF extendedRect(const QRectF &band, const QvRowPlace &place)
{
    QRectF extended = band;
    if (place.isFirst())
        extended.setTop(band.top() - QvPopUpLook::firstRowExtension);
    if (place.isLast())
        extended.setBottom(band.bottom() + QvPopUpLook::lastRowExtension);
    return extended;
}

void clear(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, QvSkinColors::clearColor());
    painter.restore();
}

void strokeLine(QPainter &painter, const QColor &colour, QPointF from, QPointF to, qreal width)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(from, to);
    painter.restore();
}

void drawLabel(QPainter &painter, const QvPopupMenuItemLabel &label, const QRectF &band)
{
    const QRectF frame = QvPopUpDrawing::fromYUp(label.frame, band.height()).translated(band.left(), band.top());
    painter.save();
    painter.setClipRect(band, Qt::IntersectClip);
    if (label.drawsBackground && label.backgroundColor.isValid())
        painter.fillRect(frame, label.backgroundColor);
    QvTextAttributes text;
    text.font = label.font;
    text.foreground = label.textColor;
    text.alignment = Qt::AlignLeft;
    text.truncatesTail = true;
    // Cut where the row ends, not where the wider label would.
    text.draw(painter, label.stringValue,
              frame.intersected(QRectF(band.left(), frame.top(), band.width() - kLabelEndInset, frame.height())));
    painter.restore();
}

void choose(QvPlainMenuItem *item, bool disabledChooses, QvRebuildRule rebuilds)
{
    if (!item || item->submenu() || (!disabledChooses && !item->isEnabled()))
        return;
    QPointer<QvPlainMenu> menu = item->menu();
    if (!menu)
        return;
    const int index = menu->indexOfItem(item);
    const QString title = item->title();
    menu->cancelTracking();
    menu->performActionForItemAtIndex(index);
    if (!menu)
        return; // the action closed the button for good
    QvPlainPopUpButtonCell *owner = menu->owningPopUp();
    if (!owner || !rebuilds(owner))
        return;
    // The items, and the row views, stay alive while the menu is refilled.
    std::vector<std::unique_ptr<QvPlainMenuItem>> items = menu->removeAllItems();
    int found = 0;
    for (size_t k = 0; k < items.size(); ++k) {
        if (items[k]->title() == title) {
            found = int(k);
            break;
        }
    }
    for (auto &kept : items)
        menu->addItem(std::move(kept));
    owner->selectItemAtIndex(found);
}

} // namespace QvPopUpRows
