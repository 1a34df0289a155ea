#pragma once
// The on-the-fly settings level cell: the platform's level indicator cell
// with "OTFLevelStepImage" as its step image and the regular control size.
// Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvPlainLevelIndicatorCell.h"

class QvOTFLevelIndicatorCell : public QvPlainLevelIndicatorCell
{
public:
    QvOTFLevelIndicatorCell();

    void initWithCoder(const QVariantMap &values) override;

    [[nodiscard]] static const QvSkinImage &stepImage();
};
