#pragma once
// The row of a large menu item, 34 points tall: a black row with a light
// label, bright green between black bands under the pointer, the check mark
// of an item whose state is on or mixed, light grey frame lines. A click, or
// Return while the row has the focus, chooses the item. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLargeRowView.h"

class QvPopUpMenuItemViewCustomBig : public QvLargeRowView
{
    Q_OBJECT

public:
    explicit QvPopUpMenuItemViewCustomBig(QWidget *parent = nullptr);
    ~QvPopUpMenuItemViewCustomBig() override;
};
