#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonCustomBigCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDisabledLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopUpButtonCustomBigCell)

namespace {

using namespace QvPopUpFlavourLook;
using QvPopUpSetUp::QvFaceWeight;

const QvTitledFaceLook &popUpButtonCustomBigCellLook()
{
    static const QvTitledFaceLook shared {
        QvSkinImage::imageResource(QStringLiteral("arrwDwn_Hover_x1.png"), QvImageRole::Chevron),
        QvSkinImage::imageNamed(QStringLiteral("popup_stats"), QvImageRole::Panel),
        QvPopUpSetUp::faceTitle(QvFaceWeight::Regular, Large::titleSize, Large::title(), Qt::AlignLeft),
        QvPopUpSetUp::faceTitle(QvFaceWeight::Regular, Large::titleSize, Large::disabledTitle(), Qt::AlignLeft),
        Large::attributesSize,
        Large::menuDrop,
        0,
    };
    return shared;
}

} // namespace

QvPopUpButtonCustomBigCell::QvPopUpButtonCustomBigCell() = default;

const QvTitledFaceLook &QvPopUpButtonCustomBigCell::faceLook() const
{
    return popUpButtonCustomBigCellLook();
}

void QvPopUpButtonCustomBigCell::drawWithFrame(QPainter &painter, const QRectF &frame, QWidget *view)
{
    const QRectF face = frame.adjusted(0, Large::faceTop, 0, 0);
    QvTitledPopUpCell::drawWithFrame(painter, face, view);
    if (!isEnabled())
        QvDisabledLook::drawOverlay(painter, face, QvPopUpLook::disabledOverlayInset, Large::disabledOverlay());
}

void QvPopUpButtonCustomBigCell::drawArrowInFrame(QPainter &painter, const QRectF &frame)
{
    const QvSkinImage &arrow = popUpButtonCustomBigCellLook().arrow;
    const qreal ax = frame.x() + frame.width() - QvPopUpLook::arrowRightInset;
    const QSizeF missing = QvPopUpLook::arrowMissingSize;
    if (pullsDown()) {
        // Flipped about the face's height from the cell's top, so that
        // m - 25 lands the arrow in the middle of the face.
        QvPopUpDrawing::drawFaceArrow(painter, arrow, frame.translated(0, -Large::faceTop), ax, -Large::pullDownArrowLift,
                                      false, missing);
        return;
    }
    QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, ax, -7, false, missing);
    QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, ax, -8, true, missing);
}
