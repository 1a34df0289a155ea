#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvStatsPopUpButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvStatsPopUpButtonCell)

namespace {

using namespace QvPopUpFlavourLook;
using QvPopUpSetUp::QvFaceWeight;

const QvTitledFaceLook &look()
{
    static const QvTitledFaceLook shared {
        QvSkinImage::imageResource(QStringLiteral("arrwDwn_Hover_x1.png"), QvImageRole::Chevron),
        QvSkinImage::imageNamed(QStringLiteral("popup_stats"), QvImageRole::Panel),
        QvPopUpSetUp::faceTitle(QvFaceWeight::Regular, Stats::titleSize, Stats::title(), Qt::AlignLeft),
        QvPopUpSetUp::faceTitle(QvFaceWeight::Regular, Stats::titleSize, Stats::disabledTitle(), Qt::AlignLeft),
        Stats::titleSize,
        Stats::menuDrop,
        Stats::titleShiftLeft,
    };
    return shared;
}

} // namespace

QvStatsPopUpButtonCell::QvStatsPopUpButtonCell() = default;

const QvTitledFaceLook &QvStatsPopUpButtonCell::faceLook() const
{
    return look();
}

void QvStatsPopUpButtonCell::drawArrowInFrame(QPainter &painter, const QRectF &frame)
{
    const QvSkinImage &arrow = look().arrow;
    const qreal ax = frame.x() + frame.width() - QvPopUpLook::arrowRightInset;
    const qreal h = frame.height();
    const qreal m = QvPopUpDrawing::middleOf(h);
    const qreal ih = QvPopUpDrawing::sizeOf(arrow, QvPopUpLook::arrowMissingSize).height();
    // Under one flip an image drawn at py lands upright with its top at
    // h - py - ih; under two it lands mirrored with its top at py.
    if (pullsDown()) {
        QvPopUpDrawing::drawImage(painter, arrow, QPointF(ax, frame.y() + h - (m - 4) - ih), QvPopUpLook::arrowMissingSize, false);
        return;
    }
    QvPopUpDrawing::drawImage(painter, arrow, QPointF(ax, frame.y() + h - m - ih), QvPopUpLook::arrowMissingSize, false);
    QvPopUpDrawing::drawImage(painter, arrow, QPointF(ax, frame.y() + m + Stats::popUpLowerArrowDrop),
                              QvPopUpLook::arrowMissingSize, true);
}
