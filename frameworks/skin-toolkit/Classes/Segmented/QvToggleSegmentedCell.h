#pragma once
// The toggle: "segmentON.png" or "segmentOFF.png" at their own size on the first two
// segments; the label centred in DINPro-Regular 10, green when selected.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Segmented/QvSkinnedSegmentedCell.h"

class QvToggleSegmentedCell : public QvSkinnedSegmentedCell
{
protected:
    [[nodiscard]] const QvSegmentLook &look() const override;
};
