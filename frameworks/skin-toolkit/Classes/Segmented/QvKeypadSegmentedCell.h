#pragma once
// The keypad tabs: "tab_selected.png" on the selected segment and "tab_normal.png" on
// every other, stretched over the box; the label centred in DINPro-Regular
// 11, green when selected. Main thread.

#include "frameworks/skin-toolkit/Classes/Segmented/QvSkinnedSegmentedCell.h"

class QvKeypadSegmentedCell : public QvSkinnedSegmentedCell
{
public:
    using QvSkinnedSegmentedCell::setLeftImageSelected;
    using QvSkinnedSegmentedCell::setLeftImageUnSelected;
    using QvSkinnedSegmentedCell::setRightImageSelected;
    using QvSkinnedSegmentedCell::setRightImageUnSelected;

protected:
    [[nodiscard]] const QvSegmentLook &look() const override;
};
