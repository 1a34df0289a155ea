#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupShareWithIconMenuItemView.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvMappingImages.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpLook.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpRows.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

#include <QPainter>

QV_SKIN_TOOLKIT_CLASS(QvPopupShareWithIconMenuItemView)

namespace {

using namespace QvPopUpFlavourLook;

const QvMappingImages::QvIconImageSet &popupShareWithIconMenuItemViewImages()
{
    static const QvMappingImages::QvIconImageSet shared(QvMappingImages::shareImageNames());
    return shared;
}

const QvIconRowFlavour &popupShareWithIconMenuItemViewRowFlavour()
{
    static const QvIconRowFlavour shared {
        shareRowHeight,
        popupShareWithIconMenuItemViewImages().sizeOf(QString::fromLatin1(QvMappingImages::shareImages[0]), shareMissingSize),
        0,
        true,
        QvPopUpSetUp::QvFaceWeight::Regular,
        shareLabelFontSize,
        false,
        QvSkinColors::whiteColor(),
        shareHighlightedText(),
        shareUnhighlightedText(),
        true,
    };
    return shared;
}

} // namespace

QvPopupShareWithIconMenuItemView::QvPopupShareWithIconMenuItemView(QWidget *parent)
    : QvIconRowView(popupShareWithIconMenuItemViewRowFlavour(), parent)
{
}

QvPopupShareWithIconMenuItemView::~QvPopupShareWithIconMenuItemView() = default;

int QvPopupShareWithIconMenuItemView::rowHeightOfClass()
{
    return shareRowHeight;
}

void QvPopupShareWithIconMenuItemView::drawRect(QPainter &painter, const QRectF &)
{
    const QvPopUpRows::QvRowPlace place = QvPopUpRows::placeOf(item());
    const QRectF b = band();
    const qreal w = b.width();
    const bool highlighted = item() && item()->isHighlighted();
    // The label keeps the place it was given; only its colour changes.
    _label.textColor = highlighted ? shareHighlightedText() : shareUnhighlightedText();
    QvPopUpRows::clear(painter, QvPopUpRows::extendedRect(b, place));
    painter.fillRect(b, highlighted ? shareHighlightBackground() : shareRowBackground());
    QvPopUpRows::drawLabel(painter, _label, b);
    drawMappingImage(painter, b);

    const QColor line = shareBorder();
    QvPopUpRows::strokeLine(painter, line, QPointF(0, b.bottom()), QPointF(0, b.top()), QvPopUpLook::sideLineWidth);
    QvPopUpRows::strokeLine(painter, line, QPointF(w, b.bottom()), QPointF(w, b.top()), QvPopUpLook::sideLineWidth);
    if (place.isFirst())
        QvPopUpRows::strokeLine(painter, line, QPointF(0, b.top()), QPointF(w, b.top()), QvPopUpLook::edgeLineWidth);
    if (place.isLast())
        QvPopUpRows::strokeLine(painter, line, QPointF(0, b.bottom()), QPointF(w, b.bottom()), QvPopUpLook::edgeLineWidth);
}

void QvPopupShareWithIconMenuItemView::drawMappingImage(QPainter &painter, const QRectF &rect)
{
    const QSizeF box = flavour().iconSize;
    popupShareWithIconMenuItemViewImages().image(QvMappingImages::shareImageName(mappingType()))
        .drawInRect(painter, QRectF(fromRowBottom(rect, iconOrigin, box.height()), box));
}
