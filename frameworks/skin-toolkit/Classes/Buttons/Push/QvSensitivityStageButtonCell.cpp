#include "frameworks/skin-toolkit/Classes/Buttons/Push/QvSensitivityStageButtonCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvSensitivityStageButtonCell)

const QvActivePictureButtonCell::Pictures &QvSensitivityStageButtonCell::pictures() const
{
    static const Pictures classPictures = load("sensitivity_infobox", "sensitivity_infobox_highlight",
                                               QvImageRole::InfoBox, QvImageRole::HighlightedInfoBox);
    return classPictures;
}

void QvSensitivityStageButtonCell::drawImage(QPainter &, const QvSkinImage &, const QRectF &, QWidget *) {}
