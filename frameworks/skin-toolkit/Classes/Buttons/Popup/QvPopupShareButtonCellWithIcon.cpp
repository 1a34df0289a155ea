#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopupShareButtonCellWithIcon.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvMappingImages.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopupShareButtonCellWithIcon)

namespace {

using namespace QvPopUpFlavourLook;

const QvMappingImages::QvIconImageSet &popupShareButtonCellWithIconImages()
{
    static const QvMappingImages::QvIconImageSet shared(QvMappingImages::shareImageNames());
    return shared;
}

} // namespace

QvPopupShareButtonCellWithIcon::QvPopupShareButtonCellWithIcon() = default;

const QvIconFaceLook &QvPopupShareButtonCellWithIcon::faceLook() const
{
    static const QvIconFaceLook shared {
        QvSkinImage::imageResource(QStringLiteral("arrow_normal_x2.png"), QvImageRole::Chevron),
        QvSkinImage(),
        QvPopUpSetUp::faceTitle(QvPopUpSetUp::QvFaceWeight::Light, 11, shareDisabledTitle(), Qt::AlignLeft),
        popupShareButtonCellWithIconImages().sizeOf(QString::fromLatin1(QvMappingImages::shareImages[0]), shareMissingSize),
        iconTitleDrop,
        shareDisabledTitle(),
    };
    return shared;
}

void QvPopupShareButtonCellWithIcon::drawBorderAndBackgroundWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    drawTitle(painter, popupButtonTitle(), frame, view);
    drawArrowInFrame(painter, frame);
}

QRectF QvPopupShareButtonCellWithIcon::drawTitle(QPainter &, const QString &, const QRectF &frame, QWidget *)
{
    followSelectedTitle();
    return frame;
}

void QvPopupShareButtonCellWithIcon::drawArrowInFrame(QPainter &painter, const QRectF &frame)
{
    const QvSkinImage &arrow = faceLook().arrow;
    const qreal right = frame.x() + frame.width();
    if (pullsDown()) {
        // m - 15 would put the arrow below a face this low: it rests on the
        // face's bottom edge instead.
        const qreal h = frame.height();
        const qreal ih = QvPopUpDrawing::sizeOf(arrow, shareArrowMissingSize).height();
        const qreal top = std::min(frame.y() + h - (QvPopUpDrawing::middleOf(h) - sharePullDownArrowLift) - ih, frame.y() + h - ih);
        QvPopUpDrawing::drawImage(painter, arrow, QPointF(right - sharePullDownArrowInset, top), shareArrowMissingSize, false);
        return;
    }
    QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, right - sharePopUpArrowInset, -5, true, shareArrowMissingSize);
    QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, right - sharePopUpArrowInset, -6, false, shareArrowMissingSize);
}

void QvPopupShareButtonCellWithIcon::drawIconInFrame(QPainter &painter, const QRectF &frame)
{
    popupShareButtonCellWithIconImages().image(QvMappingImages::shareImageName(mappingType())).drawInRect(painter, iconRect(frame));
}
