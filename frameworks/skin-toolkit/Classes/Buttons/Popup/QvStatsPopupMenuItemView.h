#pragma once
// The row of a statistics menu item, 30 points tall, drawn as a large row
// with lighter labels; under the pointer it turns green while its label keeps
// the colour it last had. A click, or
// Return while the row has the focus, chooses the item. Main thread.

#include "frameworks/skin-toolkit/Classes/Buttons/Popup/QvLargeRowView.h"

class QvStatsPopupMenuItemView : public QvLargeRowView
{
    Q_OBJECT

public:
    explicit QvStatsPopupMenuItemView(QWidget *parent = nullptr);
    ~QvStatsPopupMenuItemView() override;
};
