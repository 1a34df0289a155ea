#pragma once
// A segmented control whose cell keeps the four side images: the setters
// pass the image to a QvSkinnedSegmentedCell and redraw. Main thread.

#include "frameworks/skin-toolkit/Classes/Segmented/QvSkinnedSegmentedCell.h"
#include "frameworks/skin-toolkit/Classes/View/QvPlainSegmentedControl.h"

class QvSideImageSegmentedControl : public QvPlainSegmentedControl
{
    Q_OBJECT

public:
    using QvPlainSegmentedControl::QvPlainSegmentedControl;
    ~QvSideImageSegmentedControl() override;

    void setLeftImageSelected(const QvSkinImage &image);
    void setLeftImageUnSelected(const QvSkinImage &image);
    void setRightImageSelected(const QvSkinImage &image);
    void setRightImageUnSelected(const QvSkinImage &image);

private:
    void passSideImage(QvSkinnedSegmentedCell::Side side, const QvSkinImage &image);
};
