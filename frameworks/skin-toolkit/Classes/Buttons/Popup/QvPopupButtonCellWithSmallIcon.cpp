#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonCellWithSmallIcon.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvKeymapImage.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupButtonCellWithSmallIcon)

using namespace QvPopUpFlavourLook;

QvPopupButtonCellWithSmallIcon::QvPopupButtonCellWithSmallIcon() = default;

const QvIconFaceLook &QvPopupButtonCellWithSmallIcon::faceLook() const
{
    // "unknownkeymap" is never drawn: its size is the icon's box.
    static const QvSkinImage unknownKeymap = QvSkinImage::imageNamed(QStringLiteral("unknownkeymap"), QvImageRole::Decoration);
    static const QvIconFaceLook shared {
        QvSkinImage::imageResource(QStringLiteral("qvdrowdownarrow.png"), QvImageRole::Chevron),
        QvSkinImage::imageNamed(QStringLiteral("popup_longbox"), QvImageRole::Panel),
        QvPopUpSetUp::faceTitle(QvPopUpSetUp::QvFaceWeight::Light, 11, iconFaceTitle(), Qt::AlignLeft),
        QvPopUpDrawing::sizeOf(unknownKeymap, keymapMissingSize),
        0,
    };
    return shared;
}

void QvPopupButtonCellWithSmallIcon::takeItem(const QvPopupWithSmallIconMenuItem &item)
{
    QvIconPopUpCell::takeItem(item);
    _imagePath = item.imagePath();
}

void QvPopupButtonCellWithSmallIcon::drawIconInFrame(QPainter &painter, const QRectF &frame)
{
    QvKeymapImage::draw(painter, _imagePath, iconRect(frame));
}
