#pragma once
// The listener of a hover matrix: told the tag of the enabled cell now under
// the pointer, or -1 when the pointer left the cells or the matrix or is
// over a disabled cell. Optional. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

class QvMatrixAdvancedDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void mouseHoveredOnCellWithIdentifier(int identifier) { (void)identifier; }
};
