#pragma once
// A background for an overlay's hosted content: a click on it ends text
// editing in its window and goes no further, so it is no backdrop click.
// Draws nothing. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvWindowCenterView : public QvView
{
    Q_OBJECT

public:
    explicit QvWindowCenterView(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
