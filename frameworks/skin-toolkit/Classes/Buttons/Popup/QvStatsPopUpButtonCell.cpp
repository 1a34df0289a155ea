#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvStatsPopUpButtonCell.h"

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvPopUpFlavourLook.h"
#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvStatsPopUpButtonCell)

namespace {

using namespace QvPopUpFlavourLook;
using QvPopUpSetUp::QvFaceWeight;

const QvTitledFaceLook &statsPopUpButtonCellLook()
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
    return statsPopUpButtonCellLook();
}

void QvStatsPopUpButtonCell::drawArrowInFrame(QPainter &painter, const QRectF &frame)
{
    const QvSkinImage &arrow = statsPopUpButtonCellLook().arrow;
    const qreal ax = frame.x() + frame.width() - QvPopUpLook::arrowRightInset;
    const QSizeF missing = QvPopUpLook::arrowMissingSize;
    if (pullsDown()) {
        QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, ax, -4, false, missing);
        return;
    }
    QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, ax, 0, false, missing);
    QvPopUpDrawing::drawFaceArrow(painter, arrow, frame, ax, Stats::popUpLowerArrowDrop, true, missing);
}
