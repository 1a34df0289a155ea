#pragma once
// The notification overlay of the configurator's main window; made by the registry it tracks the pointer's
// moves. Main thread.

#include "frameworks/skin-toolkit/Classes/Window/QvOverlayWindow.h"

class QvNotificationWindowDelegate : public QvDelegate
{
public:
    using QvDelegate::QvDelegate;
    virtual void qvNotificationWindowDidDismiss() {}
};

class QvNotificationWindow : public QvOverlayWindow
{
    Q_OBJECT

public:
    using QvOverlayWindow::QvOverlayWindow;

    [[nodiscard]] static std::unique_ptr<QvNotificationWindow> initWithNotificationView(QWidget *view, QWidget *parent)
    {
        return make<QvNotificationWindow>(view, parent);
    }

    void setNotificationWindowDelegate(QvNotificationWindowDelegate *delegate) { _notificationWindowDelegate = delegate; }
    [[nodiscard]] QvNotificationWindowDelegate *notificationWindowDelegate() const { return _notificationWindowDelegate.get(); }

    void hide() override;
    void awakeFromNib() override;

protected:
    [[nodiscard]] QvSkinImage backdropImage() const override;
    void report() override;

private:
    QvDelegatePointer<QvNotificationWindowDelegate> _notificationWindowDelegate;
};
