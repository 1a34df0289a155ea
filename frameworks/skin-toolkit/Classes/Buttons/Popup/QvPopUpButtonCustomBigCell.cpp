#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpButtonCustomBigCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/Classes/Utility/QvDisabledLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvPopUpButtonCustomBigCell)

namespace {

using namespace QvPopUpFlavourLook;
using QvPopUpSetUp::QvFaceWeight;

const QvTitledFaceLook &look()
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
    return look();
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
    const QvSkinImage &arrow = look().arrow;
    const qreal ax = frame.x() + frame.width() - QvPopUpLook::arrowRightInset;
    const qreal h = frame.height();
    const qreal m = QvPopUpDrawing::middleOf(h);
    const qreal ih = QvPopUpDrawing::sizeOf(arrow, QvPopUpLook::arrowMissingSize).height();
    if (pullsDown()) {
        // Flipped about the face's own height from the cell's top, so that
        // m - 25 lands the arrow in the middle of the face.
        const qreal top = frame.y() - Large::faceTop + h - (m - Large::pullDownArrowLift) - ih;
        QvPopUpDrawing::drawImage(painter, arrow, QPointF(ax, top), QvPopUpLook::arrowMissingSize, false);
        return;
    }
    QvPopUpDrawing::drawImage(painter, arrow, QPointF(ax, frame.y() + h - (m - 7) - ih), QvPopUpLook::arrowMissingSize, false);
    QvPopUpDrawing::drawImage(painter, arrow, QPointF(ax, frame.y() + m - 8), QvPopUpLook::arrowMissingSize, true);
}
