#pragma once
// The tab view without a look of its own: the platform's tabs and border,
// with the toolkit's press handling and window dragging. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvDraggableTabView.h"

class QvTablessTabView : public QvDraggableTabView
{
    Q_OBJECT

public:
    explicit QvTablessTabView(QWidget *parent = nullptr);
    ~QvTablessTabView() override;
};
