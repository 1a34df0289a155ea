#pragma once
// The translucent on-screen-display panel of the microphone notice: a rounded
// rectangle (5.0 by 5.0 corner radii) in white at alpha 0.9. Main thread.

#include "frameworks/skin-toolkit/Classes/View/QvTranslucentPanelView.h"

class QvMicNotificationView : public QvTranslucentPanelView
{
    Q_OBJECT

public:
    explicit QvMicNotificationView(QWidget *parent = nullptr);
    ~QvMicNotificationView() override;
};
