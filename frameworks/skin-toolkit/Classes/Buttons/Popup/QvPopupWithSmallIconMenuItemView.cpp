#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupWithSmallIconMenuItemView.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvKeymapImage.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpDrawing.h"
#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupWithSmallIconMenuItemView)

namespace {

using namespace QvPopUpFlavourLook;

const QvIconRowFlavour &popupWithSmallIconMenuItemViewRowFlavour()
{
    // "unknownkeymap" is never drawn: its size is the icon's box.
    static const QvSkinImage unknownKeymap = QvSkinImage::imageNamed(QStringLiteral("unknownkeymap"), QvImageRole::Decoration);
    static const QvIconRowFlavour shared {
        smallIconRowHeight,
        QvPopUpDrawing::sizeOf(unknownKeymap, keymapMissingSize),
        smallIconLabelY,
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

QvPopupWithSmallIconMenuItemView::QvPopupWithSmallIconMenuItemView(QWidget *parent)
    : QvIconRowView(popupWithSmallIconMenuItemViewRowFlavour(), parent)
{
}

QvPopupWithSmallIconMenuItemView::~QvPopupWithSmallIconMenuItemView() = default;

void QvPopupWithSmallIconMenuItemView::initWithFrameAndTitle(const QRectF &frame, const QString &title,
                                                             quint64 mappingType, const QString &imagePath)
{
    QvIconRowView::initWithFrameAndTitle(frame, title, mappingType);
    _imagePath = imagePath;
}

void QvPopupWithSmallIconMenuItemView::setImagePath(const QString &imagePath)
{
    _imagePath = imagePath;
    update();
}

int QvPopupWithSmallIconMenuItemView::rowHeightOfClass()
{
    return smallIconRowHeight;
}

void QvPopupWithSmallIconMenuItemView::drawMappingImage(QPainter &painter, const QRectF &rect)
{
    const QSizeF box = flavour().iconSize;
    QvKeymapImage::draw(painter, _imagePath, QRectF(fromRowBottom(rect, QPointF(iconOrigin.x(), smallIconImageY), box.height()), box));
}
