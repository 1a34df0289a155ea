#pragma once
// The large switch: "switchBtnOFF_x1.png" on a selected first segment,
// "switchBtnON_x1.png" on a selected second one, "segmentOFF.png" otherwise, in a
// box 25 high; the label (+27, +3) in DINPro-Regular 13, white on a selected
// first segment, black on any other selected one. Main thread.

#include "frameworks/skin-toolkit/Classes/Segmented/QvSkinnedSegmentedCell.h"

class QvPrismelSegmentedCell : public QvSkinnedSegmentedCell
{
public:
    using QvSkinnedSegmentedCell::setLeftImageSelected;
    using QvSkinnedSegmentedCell::setLeftImageUnSelected;
    using QvSkinnedSegmentedCell::setRightImageSelected;
    using QvSkinnedSegmentedCell::setRightImageUnSelected;

protected:
    [[nodiscard]] const QvSegmentLook &look() const override;
};
