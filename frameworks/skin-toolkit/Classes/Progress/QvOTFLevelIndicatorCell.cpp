#include "frameworks/skin-toolkit/Classes/Progress/QvOTFLevelIndicatorCell.h"

#include "frameworks/skin-toolkit/QvSkinToolkit.h"

QV_SKIN_TOOLKIT_CLASS(QvOTFLevelIndicatorCell)

QvOTFLevelIndicatorCell::QvOTFLevelIndicatorCell() = default;

void QvOTFLevelIndicatorCell::initWithCoder(const QVariantMap &values)
{
    QvPlainLevelIndicatorCell::initWithCoder(values);
    setImage(stepImage());
    setControlSize(QvControlSize::Regular);
}

const QvSkinImage &QvOTFLevelIndicatorCell::stepImage()
{
    static const QvSkinImage image = QvSkinImage::imageNamed(QStringLiteral("OTFLevelStepImage"), QvImageRole::ProgressFill);
    return image;
}
