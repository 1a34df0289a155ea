#pragma once
// The on/off switch: "switchON.png" on a selected first segment, "switchOff.png" on a
// selected second one, "segmentOFF.png" otherwise, stretched over the box; the
// label 27 points in, DINPro-Regular 10, green only for a selected first
// segment. Main thread.

#include "frameworks/skin-toolkit/Classes/Segmented/QvSkinnedSegmentedCell.h"

class QvSegmentedCell : public QvSkinnedSegmentedCell
{
public:
    using QvSkinnedSegmentedCell::setLeftImageSelected;
    using QvSkinnedSegmentedCell::setLeftImageUnSelected;
    using QvSkinnedSegmentedCell::setRightImageSelected;
    using QvSkinnedSegmentedCell::setRightImageUnSelected;

protected:
    [[nodiscard]] const QvSegmentLook &look() const override;
};
