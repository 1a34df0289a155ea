#pragma once
// The settings bar: "barbutton_selected.png" or "barbutton.png" at their own size on
// the first two segments, in a box 45 high; the label 6 points lower,
// centred, in Titillium-Regular 15, white when selected. Main thread.

#include "frameworks/skin-toolkit/Classes/Segmented/QvSkinnedSegmentedCell.h"

class QvSettingsSegmentedCell : public QvSkinnedSegmentedCell
{
protected:
    [[nodiscard]] const QvSegmentLook &look() const override;
};
