#pragma once
// The translucent on-screen-display panel of the volume notice: a rounded
// rectangle (15.0 by 12.0 corner radii) in white at alpha 0.5. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvTranslucentPanelView.h"

class QvVolumentOSDView : public QvTranslucentPanelView
{
    Q_OBJECT

public:
    explicit QvVolumentOSDView(QWidget *parent = nullptr);
    ~QvVolumentOSDView() override;
};
