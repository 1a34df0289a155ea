#pragma once
// A background for an overlay's hosted content that swallows mouse-downs
// without doing anything, so a click on it is no backdrop click. Draws as
// a plain view. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvView.h"

class QvPopupWindowBackgroundView : public QvView
{
    Q_OBJECT

public:
    explicit QvPopupWindowBackgroundView(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
