#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupButtonCellWithIcon.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvMappingImages.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupButtonCellWithIcon)

namespace {

using namespace QvPopUpFlavourLook;

const QvMappingImages::QvIconImageSet &popupButtonCellWithIconImages()
{
    static const QvMappingImages::QvIconImageSet shared(QvMappingImages::faceImageNames());
    return shared;
}

} // namespace

QvPopupButtonCellWithIcon::QvPopupButtonCellWithIcon() = default;

const QvIconFaceLook &QvPopupButtonCellWithIcon::faceLook() const
{
    static const QvIconFaceLook shared {
        QvSkinImage::imageResource(QStringLiteral("qvdrowdownarrow.png"), QvImageRole::Chevron),
        QvSkinImage::imageNamed(QStringLiteral("popup_longbox"), QvImageRole::Panel),
        QvPopUpSetUp::faceTitle(QvPopUpSetUp::QvFaceWeight::Light, 11, iconFaceTitle(), Qt::AlignLeft),
        popupButtonCellWithIconImages().sizeOf(QString::fromLatin1(QvMappingImages::unknownMapping), iconMissingSize),
    };
    return shared;
}

void QvPopupButtonCellWithIcon::drawIconInFrame(QPainter &painter, const QRectF &frame)
{
    popupButtonCellWithIconImages().image(QvMappingImages::faceImageName(mappingType())).drawInRect(painter, iconRect(frame));
}
