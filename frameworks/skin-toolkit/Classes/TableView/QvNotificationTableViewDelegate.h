#pragma once
// Told which row of a notification table the pointer rests on: -1 at once
// when it reaches another row or leaves the rows, the row once it has
// rested there for the hover delay. Optional (respondsToSelector); not
// owned by the table. Main thread.

#include "frameworks/skin-toolkit/Classes/Utility/QvDelegate.h"

class QvNotificationTableViewDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;

    virtual void mouseHoveredOnTableCellWithIdentifier(int row) { (void)row; }
};
