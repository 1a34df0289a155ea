#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupWithIconMenuItemView.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvMappingImages.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPlainMenuItem.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupWithIconMenuItemView)

namespace {

using namespace QvPopUpFlavourLook;

const QvMappingImages::QvIconImageSet &popupWithIconMenuItemViewImages()
{
    static const QvMappingImages::QvIconImageSet shared(QvMappingImages::rowImageNames());
    return shared;
}

const QvIconRowFlavour &popupWithIconMenuItemViewRowFlavour()
{
    static const QvIconRowFlavour shared {
        iconRowHeight,
        popupWithIconMenuItemViewImages().sizeOf(QString::fromLatin1(QvMappingImages::unknownMapping), iconMissingSize),
        iconLabelY,
        false,
        QvPopUpSetUp::QvFaceWeight::Light,
        11,
        true,
        QvSkinColors::grayColor(),
        iconHighlightedText(),
        iconUnhighlightedText(),
        false,
    };
    return shared;
}

} // namespace

QvPopupWithIconMenuItemView::QvPopupWithIconMenuItemView(QWidget *parent)
    : QvIconRowView(popupWithIconMenuItemViewRowFlavour(), parent)
{
}

QvPopupWithIconMenuItemView::~QvPopupWithIconMenuItemView() = default;

int QvPopupWithIconMenuItemView::rowHeightOfClass()
{
    return iconRowHeight;
}

void QvPopupWithIconMenuItemView::drawMappingImage(QPainter &painter, const QRectF &rect)
{
    const bool disabled = item() && !item()->isEnabled();
    const QSizeF box = flavour().iconSize;
    popupWithIconMenuItemViewImages().image(QvMappingImages::rowImageName(mappingType(), disabled))
        .drawInRect(painter, QRectF(fromRowBottom(rect, iconOrigin, box.height()), box));
}
