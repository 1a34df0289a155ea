#pragma once
// The release-log balloon of the configurator's update list
// ("releaselog_tooltip"); when shown it sends its parent resignKeyWindow.
// Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvBalloonWindow.h"

class QvNotificationChangeLogWindow : public QvBalloonWindow
{
    Q_OBJECT

public:
    using QvBalloonWindow::QvBalloonWindow;

    [[nodiscard]] static std::unique_ptr<QvNotificationChangeLogWindow> initWithNotificationChangeLogView(QWidget *view,
                                                                                                          QWidget *parent)
    {
        return make<QvNotificationChangeLogWindow>(view, parent);
    }

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    void didShow() override;
};
