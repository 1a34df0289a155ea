#pragma once
// The platform's cell view of a view-based table: a plain view inside a row
// view that holds one row's controls. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvTableCellView : public QvView
{
    Q_OBJECT

public:
    using QvView::QvView;
};
